#pragma once

#include <vector>

#include "games/binh/BINH_Card.h"
#include "games/binh/CardHand.h"

// The Mậu binh hand evaluator: static, pure operations over lists of card ids. It labels
// the three rows while the player arranges, compares rows, spots the two special hands
// the client claims by itself and offers three sorts. The server decides every result.
//
// Unknown ids (outside 0..51) have no rank or suit: they never join a pair, a suit or a
// straight, and the special-hand checks refuse a hand holding one.
// A hand result that is empty means "none"; getBinhHand and getHand always give a hand.
class BINH_CardHelper {
public:
    using Ids = std::vector<int>;
    using Hand = platform::Retained<CardHand>;
    using Hands = std::vector<Hand>;
    using IdLists = std::vector<Ids>;

    static constexpr int HAND_TYPES[9] = {
        CardHand::HIGH_CARD, CardHand::PAIR, CardHand::TWO_PAIR, CardHand::THREE_OF_A_KIND,
        CardHand::STRAIGHT, CardHand::FLUSH, CardHand::FULL_HOUSE, CardHand::FOUR_OF_A_KIND,
        CardHand::STRAIGHT_FLUSH};

    // --- what the table asks
    static Hand getBinhHand(const Ids& cards);                  // one row of 3 or 5 cards
    // getBinhHand's type alone, for labels: no hand is made, the row is read in place.
    static int getBinhHandType(const int* first, int count);
    static int getBinhHandType(const Ids& cards) { return getBinhHandType(cards.data(), static_cast<int>(cards.size())); }
    static bool compare(const CardHand& lhs, const CardHand& rhs);  // lhs strictly stronger
    static bool checkThreeStraights(const Ids& cards13);         // on the slot order as it stands
    static bool checkThreeFlushes(const Ids& cards13);
    static void sortByUpRank(Ids& cards);                        // ascending id
    static void sortBySuit(Ids& cards);                          // diamond, club, heart, spade groups
    static void sortByHand(Ids& cards);                          // greedy back, middle, front

    // --- card facts
    static int getRank(int id) { return BINH_Card::rankOf(id); }
    static int getSuit(int id) { return BINH_Card::suitOf(id); }
    static int getNextRank(int rank);                            // the 2 follows the ace
    static int getHandLevel(int type);                           // 0..8; -1 for ROYAL_FLUSH and strays
    static int getStrongestCard(const Ids& cards);               // largest known id, -1 when none
    static Ids getAllRanks(const Ids& cards);                    // distinct, in order of first appearance
    static Ids getAllSuits(const Ids& cards);
    static Ids getCardsWithSameRank(int rank, const Ids& cards); // input order
    static Ids getCardsWithSameSuit(int suit, const Ids& cards);
    static IdLists getCombinations(int k, const Ids& cards);     // k-subsets, lexicographic by position

    // --- finders: the first hand of each kind, in the order the lists below give them
    static Hand getStraightFlushHand(const Ids& cards);
    static Hand getExactFourOfAKindHand(const Ids& cards);       // the four alone
    static Hand getFourOfAKindHand(const Ids& cards);            // the four and the first other card
    static Hand getFullHouseHand(const Ids& cards, const Ids& only = {});
    static Hand getFlushHand(const Ids& cards);                  // the suit's five lowest, descending
    static Hand getStraightHand(const Ids& cards);               // the lowest; A-2-3-4-5 only as the last resort
    static Hand getThreeOfAKindHand(const Ids& cards, const Ids& only = {});  // only: try the rank of only[0] alone
    static Hand getTwoPairHand(const Ids& cards);
    static Hand getPairHand(const Ids& cards);                   // exactly two of a rank
    static Hand getHand(const Ids& cards);                       // getBinhHand with the five-card four

    // --- every hand of a kind, in the evaluator's order
    static Hands getAllStraightFlushHands(const Ids& cards);
    static Hands getAllFlushHands(const Ids& cards);
    static Hands getAllStraightHands(const Ids& cards);
    static Hands getAllTwoPairHands(const Ids& cards);
    static Hands getAllPairHands(const Ids& cards);              // ranks with two or more cards
};

// Every way to take one card of each rank, the first rank changing fastest; the first
// list holds the first card of every rank. A rank missing from cards gives no list.
BINH_CardHelper::IdLists getStraightCardsFromRanksBinh(const BINH_CardHelper::Ids& ranks,
                                                       const BINH_CardHelper::Ids& cards);
