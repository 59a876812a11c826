/*
 * Finds, compares and arranges Mậu binh hands given as lists of card ids. One classifier tries the
 * finders from straight flush down to high card and takes the first that returns a hand; arranging
 * thirteen cards repeats this on what is left, for back, middle and front. The finders count ranks
 * or suits in order of first appearance, so the order of the input can decide which of several
 * equal candidates is returned. The getAll functions list the alternatives of a kind instead of
 * one. No state is kept between calls.
 */
#include "tests/games/binh/BinhReferenceHelper.h"

#include <algorithm>
#include <utility>

namespace {

using Ids = BinhReferenceHelper::Ids;
using Hand = BinhReferenceHelper::Hand;
using Hands = BinhReferenceHelper::Hands;
using IdLists = BinhReferenceHelper::IdLists;

// A hand of 13 is split purely by position: 0 to 2, 3 to 7 and 8 to 12.
constexpr int kRowStart[3] = {0, 3, 8};  // front, middle, back
constexpr int kRowSize[3] = {3, 5, 5};
constexpr int kHandSize = 13;

// How many cards each rank has, and the ranks in order of first appearance.
struct RankCounts {
    // Indexed by the rank itself, so the array has to reach RANK_ACE inclusive.
    int count[BINH_Card::RANK_ACE + 1] = {};
    int order[13] = {};
    int distinct = 0;

    explicit RankCounts(const Ids& cards)
    {
        for (int id : cards) {
            const int rank = BinhReferenceHelper::getRank(id);
            if (rank == BINH_Card::RANK_NONE)
                continue;
            // The old count is tested before it grows, so a rank enters order once. For K, 7, K
            // the order is K, 7 with counts 2 and 1.
            if (count[rank]++ == 0)
                order[distinct++] = rank;
        }
    }

    // The first rank whose count passes the test, RANK_NONE when none does.
    template <class Test>
    int firstRank(Test test, int after = BINH_Card::RANK_NONE) const
    {
        int i = 0;
        // Moves just past the given rank, because i is advanced even on the match. With order K,
        // 7, 9 and after K the search goes on at 7. A rank that is not listed exhausts the list
        // and yields RANK_NONE.
        if (after != BINH_Card::RANK_NONE)
            while (i < distinct && order[i++] != after) {}
        for (; i < distinct; ++i)
            if (test(count[order[i]]))
                return order[i];
        return BINH_Card::RANK_NONE;
    }
    // The size must match exactly: a rank held three times is not found when two are asked for.
    int firstRankOf(int size) const { return firstRank([size](int n) { return n == size; }); }
};

// How many cards each suit has, and the suits in order of first appearance.
struct SuitCounts {
    int count[BINH_Card::SUIT_DIAMOND + 1] = {};
    int order[4] = {};
    int distinct = 0;

    explicit SuitCounts(const Ids& cards)
    {
        for (int id : cards) {
            const int suit = BinhReferenceHelper::getSuit(id);
            // Ids without a suit are left out, so they can never help a suit reach five.
            if (suit == BINH_Card::SUIT_NONE)
                continue;
            if (count[suit]++ == 0)
                order[distinct++] = suit;
        }
    }
};

// Removes one entry per given id, so a list with repeated ids stays a multiset.
void removeEach(const Ids& taken, Ids& from)
{
    for (int id : taken) {
        // Erases the first match only: taking 2 from 2, 2, 5 leaves 2, 5. An id that is not in the
        // list is ignored.
        auto it = std::find(from.begin(), from.end(), id);
        if (it != from.end())
            from.erase(it);
    }
}

int firstCardOfRank(int rank, const Ids& cards)
{
    for (int id : cards)
        if (BinhReferenceHelper::getRank(id) == rank)
            return id;
    // The face-down id doubles as "not found", which works because the callers ask for real ranks.
    return BINH_Card::kFaceDownId;
}

bool hasRank(int rank, const Ids& cards) { return firstCardOfRank(rank, cards) != BINH_Card::kFaceDownId; }

// Repeated ranks are dropped, so a pair inside a run does not interrupt it when neighbours are
// compared.
Ids sortedDistinctRanks(const Ids& cards)
{
    Ids ranks = BinhReferenceHelper::getAllRanks(cards);
    std::sort(ranks.begin(), ranks.end());
    return ranks;
}

// The ace sorts above the other ranks, so ace to five never appears as five neighbours in the
// sorted ranks and needs this separate test.
bool hasWheel(const Ids& cards)
{
    for (int rank : {BINH_Card::RANK_ACE, BINH_Card::RANK_2, BINH_Card::RANK_3, BINH_Card::RANK_4, BINH_Card::RANK_5})
        if (!hasRank(rank, cards))
            return false;
    return true;
}

// To be called only after hasWheel is true; otherwise a missing rank would put the face-down id
// into the hand.
Ids wheelCards(const Ids& cards)
{
    Ids wheel;
    for (int rank : {BINH_Card::RANK_ACE, BINH_Card::RANK_2, BINH_Card::RANK_3, BINH_Card::RANK_4, BINH_Card::RANK_5})
        wheel.push_back(firstCardOfRank(rank, cards));
    return wheel;
}

// True for an empty list, so callers check the size first.
bool allKnown(const Ids& cards)
{
    return std::all_of(cards.begin(), cards.end(), [](int id) { return BINH_Card::isKnownId(id); });
}

// Needs all 13 cards, as the iterators are not checked. Row 1, for example, covers positions 3 to
// 7.
Ids row(const Ids& cards13, int which)
{
    return Ids(cards13.begin() + kRowStart[which], cards13.begin() + kRowStart[which] + kRowSize[which]);
}

// The recursion behind getCombinations; index[0] stays 0 and index[1..k] hold 1-based positions.
void findCombinationBinh(int depth, int k, const Ids& cards, std::vector<int>& index, IdLists& out);

void getCombinationBinh(int k, const Ids& cards, const std::vector<int>& index, IdLists& out)
{
    Ids combination;
    combination.reserve(static_cast<size_t>(k));
    // The stored positions count from 1, hence the minus one when a card is fetched.
    for (int d = 1; d <= k; ++d)
        combination.push_back(cards[static_cast<size_t>(index[static_cast<size_t>(d)] - 1)]);
    out.push_back(std::move(combination));
}

void findCombinationBinh(int depth, int k, const Ids& cards, std::vector<int>& index, IdLists& out)
{
    const int n = static_cast<int>(cards.size());
    // Starting after the previous position keeps the picks ascending, so no subset comes twice.
    // The upper bound leaves enough cards for the levels still to fill: with n = 4 and k = 2 the
    // first pick stops at 3 and the second at 4, giving 12, 13, 14, 23, 24, 34.
    for (int i = index[static_cast<size_t>(depth - 1)] + 1; i <= n - k + depth; ++i) {
        index[static_cast<size_t>(depth)] = i;
        if (depth == k)
            getCombinationBinh(k, cards, index, out);
        else
            findCombinationBinh(depth + 1, k, cards, index, out);
    }
}

Hand handOf(int type, Ids cards) { return CardHand::make(type, std::move(cards)); }

// The ranks of the hand, sorted by ascending id, for comparing flushes from the top down.
Ids ranksByAscendingId(const CardHand& hand)
{
    // Works on a copy, so the hand keeps its own card order.
    Ids ids = hand.cards();
    std::sort(ids.begin(), ids.end(), sortIncreaseBinh);
    for (int& id : ids)
        id = BinhReferenceHelper::getRank(id);
    return ids;
}

int rankWithThree(const CardHand& hand)
{
    const int rank = RankCounts(hand.cards()).firstRankOf(3);
    // -1 lies below the real ranks, so a hand without a triple loses to one that has it.
    return rank != BINH_Card::RANK_NONE ? rank : -1;
}

int rankOfFour(const CardHand& hand)
{
    const Ids& ids = hand.cards();
    if (ids.empty())
        return -1;
    const int first = BinhReferenceHelper::getRank(ids[0]);
    // If the first card is not one of the four, it must be the odd fifth one, and the second card
    // gives the rank: K, 9, 9, 9, 9 yields 9. The second card is not counted again, so the
    // argument must really be a four of a kind.
    if (BinhReferenceHelper::getCardsWithSameRank(first, ids).size() == 4)
        return first;
    return ids.size() > 1 ? BinhReferenceHelper::getRank(ids[1]) : -1;
}

// The classifier chain shared by getBinhHand and getHand.
Hand classify(const Ids& cards, bool fiveCardFour)
{
    // The order of the tests is the ranking. A full house also contains a triple and a pair, so
    // the weaker finders may only run once the stronger ones came back empty.
    if (Hand h = BinhReferenceHelper::getStraightFlushHand(cards))
        return h;
    // The flag decides how a four is accepted. Given just four sevens, the exact finder returns
    // them. The five-card finder refuses, no later finder takes a rank held four times alone, and
    // the result is a high card.
    if (Hand h = fiveCardFour ? BinhReferenceHelper::getFourOfAKindHand(cards) : BinhReferenceHelper::getExactFourOfAKindHand(cards))
        return h;
    if (Hand h = BinhReferenceHelper::getFullHouseHand(cards))
        return h;
    if (Hand h = BinhReferenceHelper::getFlushHand(cards))
        return h;
    if (Hand h = BinhReferenceHelper::getStraightHand(cards))
        return h;
    if (Hand h = BinhReferenceHelper::getThreeOfAKindHand(cards))
        return h;
    if (Hand h = BinhReferenceHelper::getTwoPairHand(cards))
        return h;
    if (Hand h = BinhReferenceHelper::getPairHand(cards))
        return h;
    const int strongest = BinhReferenceHelper::getStrongestCard(cards);
    // The chain ends in a hand even for an empty list or unknown ids: a high card without cards.
    // Callers can therefore use the result without a null test.
    return handOf(CardHand::HIGH_CARD, strongest == BINH_Card::kFaceDownId ? Ids{} : Ids{strongest});
}

// Moves up to `room` cards of the hand out of rest; what does not fit stays for the fill.
Ids takeHand(const Hand& hand, Ids& rest, size_t room)
{
    Ids taken = hand->getCardIds();
    if (taken.size() > room)
        taken.resize(room);
    // Runs after the cut, so only the cards actually taken leave rest.
    removeEach(taken, rest);
    return taken;
}

}  // namespace

// ---------------------------------------------------------------- what the table asks

BinhReferenceHelper::Hand BinhReferenceHelper::getBinhHand(const Ids& cards) { return classify(cards, false); }

// Here a four of a kind brings a fifth card along and so fills a whole row.
BinhReferenceHelper::Hand BinhReferenceHelper::getHand(const Ids& cards) { return classify(cards, true); }

// Answers whether lhs strictly beats rhs. Two equal hands give false in both directions, so false
// alone does not mean that rhs wins.
bool BinhReferenceHelper::compare(const CardHand& lhs, const CardHand& rhs)
{
    // The position in HAND_TYPES is the strength. A type not listed there gets -1 and loses to
    // each listed one.
    const int lhsLevel = getHandLevel(lhs.getType());
    const int rhsLevel = getHandLevel(rhs.getType());
    if (lhsLevel != rhsLevel)
        return lhsLevel > rhsLevel;
    switch (lhs.getType()) {
    case CardHand::HIGH_CARD:
    case CardHand::PAIR:
    case CardHand::TWO_PAIR:
    case CardHand::THREE_OF_A_KIND:
    case CardHand::STRAIGHT:
        // Kickers are never looked at; equal ranks fall to the picture letter.
        return getStrongestCard(lhs.cards()) > getStrongestCard(rhs.cards());
    case CardHand::FULL_HOUSE:
        // The pair is not consulted, since the triple decides.
        return rankWithThree(lhs) > rankWithThree(rhs);
    case CardHand::FLUSH:
    case CardHand::STRAIGHT_FLUSH: {
        const Ids a = ranksByAscendingId(lhs);
        const Ids b = ranksByAscendingId(rhs);
        // The ranks are ascending, so both lists are read from the end. K 9 7 4 2 against K 9 6 5
        // 3 ties twice and is then decided by 7 over 6.
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            const int ra = a[a.size() - 1 - i];
            const int rb = b[b.size() - 1 - i];
            if (ra != rb)
                return ra > rb;
        }
        // Reached when the compared ranks are all equal; the higher id of the strongest card then
        // decides.
        return getStrongestCard(lhs.cards()) > getStrongestCard(rhs.cards());
    }
    case CardHand::FOUR_OF_A_KIND:
        return rankOfFour(lhs) > rankOfFour(rhs);
    default:
        return false;
    }
}

// Judges the rows as they are laid out and does not look for a better split of the same cards.
bool BinhReferenceHelper::checkThreeStraights(const Ids& cards13)
{
    // The size check protects row(), and knowing each card means that the three front cards have
    // real ranks to compare.
    if (cards13.size() != kHandSize || !allKnown(cards13))
        return false;
    Ids front = row(cards13, 0);
    std::sort(front.begin(), front.end(), sortIncreaseBinh);
    const int r0 = getRank(front[0]), r1 = getRank(front[1]), r2 = getRank(front[2]);
    // Sorted, ace-two-three reads 2, 3, ace, and the step from 3 to ace is no neighbour step. It
    // therefore gets its own test, while queen-king-ace passes as a normal run.
    const bool aceTwoThree = hasRank(BINH_Card::RANK_ACE, front) && hasRank(BINH_Card::RANK_2, front) &&
                             hasRank(BINH_Card::RANK_3, front);
    const bool run = getNextRank(r0) == r1 && getNextRank(r1) == r2;
    if (!aceTwoThree && !run)
        return false;
    // A row has exactly five cards, so finding a straight in it means the entire row is the
    // straight.
    return getStraightHand(row(cards13, 1)) && getStraightHand(row(cards13, 2));
}

bool BinhReferenceHelper::checkThreeFlushes(const Ids& cards13)
{
    // getAllSuits skips unknown ids, so without this check a row with a hidden card could pass as
    // one suit.
    if (cards13.size() != kHandSize || !allKnown(cards13))
        return false;
    for (int which = 0; which < 3; ++which)
        if (getAllSuits(row(cards13, which)).size() != 1)
            return false;
    return true;
}

void BinhReferenceHelper::sortByUpRank(Ids& cards) { std::sort(cards.begin(), cards.end(), sortIncreaseBinh); }

void BinhReferenceHelper::sortBySuit(Ids& cards)
{
    // Unknown ids have no group; they go last so the list keeps every card.
    auto group = [](int id) {
        switch (getSuit(id)) {
        case BINH_Card::SUIT_DIAMOND: return 0;
        case BINH_Card::SUIT_CLUB: return 1;
        case BINH_Card::SUIT_HEART: return 2;
        case BINH_Card::SUIT_SPADE: return 3;
        default: return 4;
        }
    };
    // The stable sort leaves the order within a suit as it was, so a list sorted by rank
    // beforehand stays in rank order inside each group.
    std::stable_sort(cards.begin(), cards.end(), [&group](int a, int b) { return group(a) < group(b); });
}

void BinhReferenceHelper::sortByHand(Ids& cards)
{
    Ids rest = cards;
    // The strongest hand is taken for the back row first, and each later pick sees only what
    // remains. Reversing the picks would put the strongest hand in front.
    Ids back = takeHand(getHand(rest), rest, 5);
    Ids middle = takeHand(getHand(rest), rest, 5);
    // The third pick can hold four cards (six pairs and a single): the front keeps three.
    Ids front = takeHand(getHand(rest), rest, 3);
    // Sorted ascending before filling, so the weakest loose cards go to the front and the
    // strongest to the back.
    sortByUpRank(rest);

    size_t next = 0;
    auto fill = [&](Ids& target, size_t size) {
        while (target.size() < size && next < rest.size())
            target.push_back(rest[next++]);
    };
    // Take three pairs and seven singles with no straight or flush. The picks hold 4, 2 and 1
    // cards and leave six: the front gets the two lowest, the middle the next three and the back
    // the highest one.
    fill(front, 3);
    fill(middle, 5);
    fill(back, 5);

    // Written in display order, front to back, which is the reverse of the order of picking and
    // matches kRowStart.
    Ids sorted;
    sorted.reserve(cards.size());
    sorted.insert(sorted.end(), front.begin(), front.end());
    sorted.insert(sorted.end(), middle.begin(), middle.end());
    sorted.insert(sorted.end(), back.begin(), back.end());
    sorted.insert(sorted.end(), rest.begin() + static_cast<std::ptrdiff_t>(next), rest.end());  // more than 13 cards
    cards = std::move(sorted);
}

// ---------------------------------------------------------------- card facts

int BinhReferenceHelper::getNextRank(int rank) { return rank == BINH_Card::RANK_ACE ? BINH_Card::RANK_2 : rank + 1; }

int BinhReferenceHelper::getHandLevel(int type)
{
    // A linear search; the index is the level, so HAND_TYPES must run from weakest to strongest
    // for compare to work.
    for (int level = 0; level < 9; ++level)
        if (HAND_TYPES[level] == type)
            return level;
    return -1;
}

int BinhReferenceHelper::getStrongestCard(const Ids& cards)
{
    // The face-down id serves as the starting value and comes back unchanged when no card is
    // known.
    int strongest = BINH_Card::kFaceDownId;
    for (int id : cards)
        if (BINH_Card::isKnownId(id) && id > strongest)
            strongest = id;
    return strongest;
}

// Ranks are listed in order of first appearance, not by strength. Callers that need them ascending
// sort the result themselves.
BinhReferenceHelper::Ids BinhReferenceHelper::getAllRanks(const Ids& cards)
{
    Ids ranks;
    for (int id : cards) {
        const int rank = getRank(id);
        if (rank != BINH_Card::RANK_NONE && std::find(ranks.begin(), ranks.end(), rank) == ranks.end())
            ranks.push_back(rank);
    }
    return ranks;
}

// The order of first appearance matters to getAllStraightFlushHands, which walks this list
// backwards.
BinhReferenceHelper::Ids BinhReferenceHelper::getAllSuits(const Ids& cards)
{
    Ids suits;
    for (int id : cards) {
        const int suit = getSuit(id);
        if (suit != BINH_Card::SUIT_NONE && std::find(suits.begin(), suits.end(), suit) == suits.end())
            suits.push_back(suit);
    }
    return suits;
}

BinhReferenceHelper::Ids BinhReferenceHelper::getCardsWithSameRank(int rank, const Ids& cards)
{
    Ids same;
    // Without this guard a request for RANK_NONE would collect the unknown cards as if they shared
    // a rank.
    if (rank == BINH_Card::RANK_NONE)
        return same;
    // Input order is preserved, and the pair and straight functions rely on it to know which card
    // counts as the first.
    for (int id : cards)
        if (getRank(id) == rank)
            same.push_back(id);
    return same;
}

BinhReferenceHelper::Ids BinhReferenceHelper::getCardsWithSameSuit(int suit, const Ids& cards)
{
    Ids same;
    if (suit == BINH_Card::SUIT_NONE)
        return same;
    for (int id : cards)
        if (getSuit(id) == suit)
            same.push_back(id);
    return same;
}

BinhReferenceHelper::IdLists BinhReferenceHelper::getCombinations(int k, const Ids& cards)
{
    IdLists out;
    // Asking for more cards than there are gives no subset at all, not a shorter one.
    if (k <= 0 || k > static_cast<int>(cards.size()))
        return out;
    std::vector<int> index(static_cast<size_t>(k) + 1, 0);  // a local index array keeps it re-entrant
    findCombinationBinh(1, k, cards, index, out);
    return out;
}

// Builds each way of taking one card per rank. With two fives a, b and two sixes c, d the list
// grows from a, b to ac, bc, ad, bd, so the first way uses the first card of each rank.
BinhReferenceHelper::IdLists referenceStraightCardsFromRanks(const BinhReferenceHelper::Ids& ranks,
                                                       const BinhReferenceHelper::Ids& cards)
{
    IdLists result;
    for (int rank : ranks) {
        const Ids same = BinhReferenceHelper::getCardsWithSameRank(rank, cards);
        if (same.empty())
            return {};  // no card of a rank: no way to take one of each
        // Seeds the list with one empty way for the first rank; without it there would be nothing
        // to extend.
        if (result.empty())
            result.emplace_back();
        // The count is fixed before the list grows, so ways added for this rank are not extended a
        // second time.
        const size_t n = result.size();
        for (size_t i = 1; i < same.size(); ++i)
            for (size_t j = 0; j < n; ++j) {
                // The copies are made before the original ways receive same[0]; otherwise a copy
                // would carry two cards of this rank.
                Ids grown = result[j];
                grown.push_back(same[i]);
                result.push_back(std::move(grown));
            }
        for (size_t j = 0; j < n; ++j)
            result[j].push_back(same[0]);
    }
    return result;
}

// ---------------------------------------------------------------- finders

BinhReferenceHelper::Hand BinhReferenceHelper::getStraightFlushHand(const Ids& cards)
{
    if (cards.size() < 5)
        return {};
    const SuitCounts suits(cards);
    for (int i = suits.distinct - 1; i >= 0; --i) {  // the suit seen last is tried first
        if (suits.count[suits.order[i]] < 5)
            continue;
        // The search stays within one suit, so any straight found is a straight flush. A suit with
        // five cards but no run just passes the turn to the next suit.
        if (Hand straight = getStraightHand(getCardsWithSameSuit(suits.order[i], cards)))
            return handOf(CardHand::STRAIGHT_FLUSH, straight->getCardIds());
    }
    return {};
}

BinhReferenceHelper::Hand BinhReferenceHelper::getExactFourOfAKindHand(const Ids& cards)
{
    if (cards.size() < 4)
        return {};
    // Returns the four cards alone, whatever else is in the list, unlike getFourOfAKindHand.
    const int rank = RankCounts(cards).firstRankOf(4);
    return rank != BINH_Card::RANK_NONE ? handOf(CardHand::FOUR_OF_A_KIND, getCardsWithSameRank(rank, cards)) : Hand{};
}

BinhReferenceHelper::Hand BinhReferenceHelper::getFourOfAKindHand(const Ids& cards)
{
    if (cards.size() < 5)
        return {};
    const int rank = RankCounts(cards).firstRankOf(4);
    if (rank == BINH_Card::RANK_NONE)
        return {};
    Ids hand = getCardsWithSameRank(rank, cards);
    // The extra card is the first one of another rank in input order, not the weakest: K, 9, 9, 3,
    // 9, 9 gives the four nines and then K.
    for (int id : cards)
        if (getRank(id) != rank) {
            hand.push_back(id);
            break;
        }
    return handOf(CardHand::FOUR_OF_A_KIND, std::move(hand));
}

BinhReferenceHelper::Hand BinhReferenceHelper::getFullHouseHand(const Ids& cards, const Ids& only)
{
    Hand three = getThreeOfAKindHand(cards, only);
    if (!three)
        return {};
    Ids rest = cards;
    removeEach(three->cards(), rest);
    // The pair must come from a rank held exactly twice in the rest. With 7 7 7 9 9 9 the rest is
    // three nines, so no full house is reported.
    Hand pair = getPairHand(rest);
    if (!pair)
        return {};
    Ids hand = three->getCardIds();
    hand.insert(hand.end(), pair->cards().begin(), pair->cards().end());
    return handOf(CardHand::FULL_HOUSE, std::move(hand));
}

BinhReferenceHelper::Hand BinhReferenceHelper::getFlushHand(const Ids& cards)
{
    if (cards.size() < 5)
        return {};
    const SuitCounts suits(cards);
    // Suits are tried in order of first appearance here, the opposite of getStraightFlushHand.
    for (int i = 0; i < suits.distinct; ++i) {
        if (suits.count[suits.order[i]] < 5)
            continue;
        // The first of every flush of the suit: its five lowest, highest first.
        Ids same = getCardsWithSameSuit(suits.order[i], cards);
        std::sort(same.begin(), same.end(), sortIncreaseBinh);
        // At least five cards are certain at this point, so the resize can only shorten the list.
        same.resize(5);
        std::reverse(same.begin(), same.end());
        return handOf(CardHand::FLUSH, std::move(same));
    }
    return {};
}

BinhReferenceHelper::Hand BinhReferenceHelper::getStraightHand(const Ids& cards)
{
    if (cards.size() < 5)
        return {};
    const Ids ranks = sortedDistinctRanks(cards);
    if (ranks.size() < 5)
        return {};
    // Index where the current run begins. It moves to i whenever a rank does not follow its
    // neighbour.
    size_t runStart = 0;
    for (size_t i = 1; i < ranks.size(); ++i) {
        if (ranks[i] != getNextRank(ranks[i - 1]))
            runStart = i;
        else if (i - runStart + 1 == 5) {
            // The scan is ascending and stops at the first five in a row, so the lowest run wins:
            // ranks 3 to 8 give 3 to 7.
            Ids hand;
            for (size_t r = runStart; r <= i; ++r)
                hand.push_back(firstCardOfRank(ranks[r], cards));
            return handOf(CardHand::STRAIGHT, std::move(hand));
        }
    }
    // The wheel is tried only after the normal runs, so ace to six gives 2 to 6 and not ace to
    // five.
    return hasWheel(cards) ? handOf(CardHand::STRAIGHT, wheelCards(cards)) : Hand{};
}

BinhReferenceHelper::Hand BinhReferenceHelper::getThreeOfAKindHand(const Ids& cards, const Ids& only)
{
    if (cards.size() < 3)
        return {};
    // With only given, its first card names the rank to look for and the remaining entries are not
    // read.
    const int rank = only.empty() ? RankCounts(cards).firstRankOf(3) : getRank(only[0]);
    Ids same = getCardsWithSameRank(rank, cards);
    // Four cards of the rank are not cut down to three: the result is then empty. The same holds
    // when no rank was found, as the list is empty.
    return same.size() == 3 ? handOf(CardHand::THREE_OF_A_KIND, std::move(same)) : Hand{};
}

BinhReferenceHelper::Hand BinhReferenceHelper::getTwoPairHand(const Ids& cards)
{
    // The first pair of each of the first two ranks holding two cards or more, second
    // card first, as the pair list gives them.
    const RankCounts counts(cards);
    // Unlike getPairHand this accepts larger groups, so a triple can lend two of its cards.
    auto twoOrMore = [](int n) { return n >= 2; };
    const int first = counts.firstRank(twoOrMore);
    if (first == BINH_Card::RANK_NONE)
        return {};
    // The search resumes behind the first rank, so one rank cannot supply both pairs. With pairs
    // of 4, 9 and K appearing in that order, the result is 4 and 9, not the strongest two.
    const int second = counts.firstRank(twoOrMore, first);
    if (second == BINH_Card::RANK_NONE)
        return {};
    const Ids a = getCardsWithSameRank(first, cards);
    const Ids b = getCardsWithSameRank(second, cards);
    return handOf(CardHand::TWO_PAIR, {a[1], a[0], b[1], b[0]});
}

BinhReferenceHelper::Hand BinhReferenceHelper::getPairHand(const Ids& cards)
{
    if (cards.size() < 2)
        return {};
    // Ranks held three or four times are passed over, which keeps a triple from being broken up
    // for a pair.
    const int rank = RankCounts(cards).firstRankOf(2);
    return rank != BINH_Card::RANK_NONE ? handOf(CardHand::PAIR, getCardsWithSameRank(rank, cards)) : Hand{};
}

// ---------------------------------------------------------------- every hand of a kind

BinhReferenceHelper::Hands BinhReferenceHelper::getAllStraightFlushHands(const Ids& cards)
{
    Hands hands;
    if (cards.size() < 5)
        return hands;
    const Ids suits = getAllSuits(cards);
    // Suits are walked in the same direction as in getStraightFlushHand, so for distinct cards the
    // first hand listed is the one that function returns.
    for (auto it = suits.rbegin(); it != suits.rend(); ++it) {
        const Ids same = getCardsWithSameSuit(*it, cards);
        if (same.size() < 5)
            continue;
        for (const Hand& straight : getAllStraightHands(same))
            hands.push_back(handOf(CardHand::STRAIGHT_FLUSH, straight->getCardIds()));
    }
    return hands;
}

BinhReferenceHelper::Hands BinhReferenceHelper::getAllFlushHands(const Ids& cards)
{
    Hands hands;
    if (cards.size() < 5)
        return hands;
    for (int suit : getAllSuits(cards)) {
        Ids same = getCardsWithSameSuit(suit, cards);
        if (same.size() < 5)
            continue;
        std::sort(same.begin(), same.end(), sortIncreaseBinh);
        // Descending input makes each subset read from its highest card down.
        std::reverse(same.begin(), same.end());
        IdLists subsets = getCombinations(5, same);
        // getCombinations yields the highest five first; reversed, the list starts with the five
        // lowest, the hand getFlushHand picks. Six cards of a suit give six flushes.
        std::reverse(subsets.begin(), subsets.end());
        for (Ids& subset : subsets)
            hands.push_back(handOf(CardHand::FLUSH, std::move(subset)));
    }
    return hands;
}

BinhReferenceHelper::Hands BinhReferenceHelper::getAllStraightHands(const Ids& cards)
{
    Hands hands;
    if (cards.size() < 5)
        return hands;
    const Ids ranks = sortedDistinctRanks(cards);
    if (ranks.size() < 5)
        return hands;
    Ids run{ranks[0]};
    for (size_t i = 1; i < ranks.size(); ++i) {
        const int rank = ranks[i];
        if (rank != getNextRank(ranks[i - 1])) {
            // A gap starts a new run with the current rank, so run always holds consecutive ranks.
            run.assign(1, rank);
            continue;
        }
        run.push_back(rank);
        if (run.size() == 5) {
            // Each run of five is expanded over its duplicate ranks: 3 to 7 with two fives gives
            // two straights.
            for (Ids& way : referenceStraightCardsFromRanks(run, cards))
                hands.push_back(handOf(CardHand::STRAIGHT, std::move(way)));
            // Dropping the lowest rank slides the window on by one, so ranks 3 to 8 produce both 3
            // to 7 and 4 to 8.
            run.erase(run.begin());
        }
    }
    // The wheel comes last and adds a single hand from the first card of each rank; duplicates are
    // not expanded here.
    if (hasWheel(cards))
        hands.push_back(handOf(CardHand::STRAIGHT, wheelCards(cards)));
    return hands;
}

BinhReferenceHelper::Hands BinhReferenceHelper::getAllTwoPairHands(const Ids& cards)
{
    Hands hands;
    const Hands pairs = getAllPairHands(cards);
    // The inner index starts after the outer one, so each combination of two pairs is listed once.
    for (size_t i = 0; i < pairs.size(); ++i)
        for (size_t j = i + 1; j < pairs.size(); ++j) {
            // Pairs of one rank may share a card, so they are not joined. For 7 7 7 9 9 there are
            // three pairs of sevens and one of nines, which leaves three two-pair hands.
            if (getRank(pairs[i]->cards()[0]) == getRank(pairs[j]->cards()[0]))
                continue;
            Ids hand = pairs[i]->getCardIds();
            hand.insert(hand.end(), pairs[j]->cards().begin(), pairs[j]->cards().end());
            hands.push_back(handOf(CardHand::TWO_PAIR, std::move(hand)));
        }
    return hands;
}

BinhReferenceHelper::Hands BinhReferenceHelper::getAllPairHands(const Ids& cards)
{
    Hands hands;
    for (int rank : getAllRanks(cards)) {
        const Ids same = getCardsWithSameRank(rank, cards);
        if (same.size() < 2)
            continue;
        // Reversing before and after the combinations fixes the order. Cards a, b, c of one rank
        // give ba, ca, cb: the pair of the first two cards leads, second card first, just as
        // getTwoPairHand writes it.
        Ids reversed(same.rbegin(), same.rend());
        IdLists subsets = getCombinations(2, reversed);
        std::reverse(subsets.begin(), subsets.end());
        for (Ids& subset : subsets)
            hands.push_back(handOf(CardHand::PAIR, std::move(subset)));
    }
    return hands;
}
