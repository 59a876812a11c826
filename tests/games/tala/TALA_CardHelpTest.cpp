/*
 * Checks the rules that recognise and lay out a hand: cạ (two cards that could grow into a meld),
 * melds of one rank or one suit's run, and the sorts built on them. Small tables fix the single
 * rules first, then the layouts of sortCardCa, smartSort and arrange, including results that
 * depend on scan order. Two randomised tests at the end check what must hold for any hand, such as
 * no card being lost. Ids follow (rank - 1) * 4 + suit, so a step of 4 is the next rank in the
 * same suit.
 */
#include "games/tala/TALA_CardHelp.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

using CardList = TALA_CardHelp::CardList;

// "2C 10B KR" -> ids; rank text then suit letter, as the card pictures name them.
CardList cards(const std::string& text)
{
    // The last character is the suit and everything before it the rank, which is how "10B" works:
    // (10 - 1) * 4 + 0 = 36. The text must use the letters B, T, R and C only, because another
    // letter is not reported.
    CardList out;
    std::istringstream in(text);
    std::string t;
    while (in >> t) {
        const int suit = static_cast<int>(std::string("BTRC").find(t.back()));
        const std::string r = t.substr(0, t.size() - 1);
        const int rank = r == "A" ? 1 : r == "J" ? 11 : r == "Q" ? 12 : r == "K" ? 13 : std::stoi(r);
        out.push_back(static_cast<int16_t>((rank - 1) * 4 + suit));
    }
    return out;
}

// A set of distinct cards of one rank, or a sorted run of one suit.
bool isValidMeld(const CardList& m)
{
    // A repeated card would pass the one-rank test below, so repeats are ruled out first.
    if (m.size() < 3 || std::set<int16_t>(m.begin(), m.end()).size() != m.size())
        return false;
    // Dividing by 4 drops the suit and leaves the rank.
    const bool set = std::all_of(m.begin(), m.end(), [&](int16_t c) { return c / 4 == m[0] / 4; });
    bool run = true;
    // Each card must be exactly 4 above the one before it, so a run counts only in ascending
    // order, and none can wrap from king to ace.
    for (size_t i = 1; i < m.size(); ++i)
        run = run && m[i] == m[i - 1] + 4;
    return set || run;
}

}  // namespace

TEST(TALA_CardHelp, CardsHelperReadsTheirNames)
{
    EXPECT_EQ(cards("AB AC 2B 10C KC"), (CardList{0, 3, 4, 39, 51}));
}

// Same suit means an id difference of 4 or 8: 16 and 24 pair up, 16 and 28 do not. For one rank it
// is id / 4 that must match, so 3 and 4 fail although they are neighbours.
TEST(TALA_CardHelp, CaIsSameRankOrOneSuitOneOrTwoRanksApart)
{
    const struct { const char* why; short a, b; bool ca; } cases[] = {
        {"5B 6B", 16, 20, true},
        {"5B 7B", 16, 24, true},
        {"5B 8B", 16, 28, false},
        {"5B 5C", 16, 19, true},
        {"KB AB: no wrap", 48, 0, false},
        {"itself", 16, 16, false},
        {"AB 3B", 0, 8, true},
        {"order does not matter", 24, 16, true},
        {"AC 2B: ids one apart, ranks differ", 3, 4, false},
        {"5B 6T: neighbours of two suits", 16, 21, false},
        {"2R KR", 6, 50, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(TALA_CardHelp::checkCa(c.a, c.b), c.ca);
    }
}

// Both checks look at three cards after sorting, so {12, 40, 4, 8} becomes 4, 8, 12, 40 and passes
// as a run with the 40 ignored. In the same way {0, 1, 4, 5} fails as a set because of its third
// card.
TEST(TALA_CardHelp, SetAndRunLookAtTheFirstThreeAfterSorting)
{
    const struct { const char* why; CardList list; bool ngang, doc; } cases[] = {
        {"AB 2B 3B", {0, 4, 8}, false, true},
        {"unsorted run", {8, 0, 4}, false, true},
        {"QB KB AB: the ace is low only", {44, 48, 0}, false, false},
        {"JB QB KB: the highest run", {40, 44, 48}, false, true},
        {"AT 2T 3T", {1, 5, 9}, false, true},
        {"gap in the run", {0, 4, 12}, false, false},
        {"run of two suits", {0, 4, 9}, false, false},
        {"three aces", {0, 1, 2}, true, false},
        {"three aces and a J", {0, 1, 2, 40}, true, false},
        {"J in the middle: sorting brings the aces first", {0, 1, 40, 2}, true, false},
        {"two aces and a J", {0, 1, 40}, false, false},
        {"fourth card ignored", {0, 1, 4, 5}, false, false},
        {"run in the first three of four", {12, 40, 4, 8}, false, true},
        {"two cards", {0, 1}, false, false},
        {"empty", {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(TALA_CardHelp::checkPhomNgang(c.list), c.ngang);
        EXPECT_EQ(TALA_CardHelp::checkPhomDoc(c.list), c.doc);
    }
}

// The order of the three arguments is free, but a repeat rules the meld out: 0, 0, 1 are all aces
// and still fail.
TEST(TALA_CardHelp, PhomNeedsThreeDistinctCards)
{
    const struct { const char* why; short a, b, c; bool phom; } cases[] = {
        {"run", 8, 0, 4, true},
        {"set", 2, 0, 1, true},
        {"repeated card", 0, 0, 1, false},
        {"repeated last", 0, 4, 4, false},
        {"repeated first and last", 4, 0, 4, false},
        {"mixed", 0, 1, 4, false},
        {"Q K A", 44, 48, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(TALA_CardHelp::checkPhom(c.a, c.b, c.c), c.phom);
    }
}

// The card is tried with the first two cards of the meld and then with the last two. For 2B-5B
// plus 6B, {4, 8, 20} fails but {12, 16, 20} is a run. A meld of fewer than three cards takes
// nothing, even where the result would be a run, as with {4, 8} and 0.
TEST(TALA_CardHelp, SendFitsTheTwoFirstOrTwoLastCards)
{
    const struct { const char* why; CardList meld; int card; bool fits; } cases[] = {
        {"two-card meld", {4, 8}, 0, false},
        {"two-card meld, other end", {4, 8}, 12, false},
        {"empty meld", {}, 0, false},
        {"run 2B-4B + AB", {4, 8, 12}, 0, true},
        {"run 2B-4B + 5B", {4, 8, 12}, 16, true},
        {"run 2B-4B + 6B", {4, 8, 12}, 20, false},
        {"run 2B-4B + 3B again", {4, 8, 12}, 8, false},
        {"run 2B-4B + 2T", {4, 8, 12}, 5, false},
        {"set of three aces + the fourth", {0, 1, 2}, 3, true},
        {"set of three aces + 2B", {0, 1, 2}, 4, false},
        // Only the three cards passed are compared: a card already in the meld's
        // middle or end is not noticed (a real hand never holds it twice).
        {"set of four + its own last card", {0, 1, 2, 3}, 3, true},
        {"set of four + a 2", {0, 1, 2, 3}, 4, false},
        {"4-run 2B-5B + AB", {4, 8, 12, 16}, 0, true},
        {"4-run 2B-5B + 6B", {4, 8, 12, 16}, 20, true},
        {"4-run 2B-5B + 7B", {4, 8, 12, 16}, 24, false},
        // Positional: an unsorted meld hides its real ends.
        {"unsorted 4-run + AB", {4, 16, 8, 12}, 0, false},
        {"unsorted 4-run + 6B", {4, 16, 8, 12}, 20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(TALA_CardHelp::checkAddCayLeOnPhom(c.meld, c.card), c.fits);
    }
}

// Pairs are tried in list order and the first that melds with the card wins; the result comes back
// sorted with the card included. With card 0, the list {1, 3, 4, 8} gives the aces because 1, 3 is
// met before 4, 8, while {4, 1, 8, 3} gives the run through 4, 8. No meld gives an empty list.
TEST(TALA_CardHelp, MeldWithACardTakesTheFirstPairInScanOrder)
{
    const struct { const char* why; CardList list; short card; CardList meld; } cases[] = {
        {"eaten 4B", {5, 6, 16, 20, 27, 33, 34, 43, 47}, 12, {12, 16, 20}},
        {"run pair comes first", {4, 1, 8, 3}, 0, {0, 4, 8}},
        {"set pair comes first", {1, 3, 4, 8}, 0, {0, 1, 3}},
        {"card in the middle of the run", {20, 12}, 16, {12, 16, 20}},
        {"a pair of equal cards is skipped", {4, 4}, 5, {}},
        {"a pair holding the card is skipped", {4, 5}, 4, {}},
        {"the card itself in the list is no partner", {0, 4, 8}, 0, {0, 4, 8}},
        {"no meld", {4, 20}, 0, {}},
        {"two cards", {4, 8}, 0, {0, 4, 8}},
        {"one card", {4}, 0, {}},
        {"empty", {}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(TALA_CardHelp::getPhomWithCardEat(c.list, c.card), c.meld);
    }
}

TEST(TALA_CardHelp, ListHelpers)
{
    EXPECT_FALSE(TALA_CardHelp::checkDuplicateCard({}, 0));
    EXPECT_TRUE(TALA_CardHelp::checkDuplicateCard({3, 5}, 5));
    EXPECT_FALSE(TALA_CardHelp::checkDuplicateCard({3, 5}, 4));

    // A card is odd when nothing in the list forms a cạ with it, and copies of itself do not
    // count. 5 and 9 are one rank apart in one suit, so 9 is not odd; 5 and 21 are four ranks
    // apart.
    const struct { const char* why; CardList list; int card; bool odd; } oddCases[] = {
        {"empty", {}, 5, true},
        {"only itself", {5}, 5, true},
        {"3T partners 2T", {5, 9}, 9, false},
        {"6T is no partner of 2T", {21}, 5, true},
        {"twice itself", {5, 5}, 5, true},
    };
    for (const auto& c : oddCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(TALA_CardHelp::checkCayLe(c.list, c.card), c.odd);
    }

    // Only the first copy goes, and the cards that stay keep their order.
    EXPECT_EQ(TALA_CardHelp::eraseCardFormVector(5, {3, 5, 7, 5}), (CardList{3, 7, 5}));
    EXPECT_EQ(TALA_CardHelp::eraseCardFormVector(4, {3, 5}), (CardList{3, 5}));
    EXPECT_EQ(TALA_CardHelp::eraseCardFormVector(4, {}), CardList{});
    // The cards to remove come first and the list second. Each entry takes out one copy, so two 5s
    // remove two of the three, and the 9 that is not there is ignored.
    EXPECT_EQ(TALA_CardHelp::eraseVectorFromVector({5, 5, 9}, {5, 3, 5, 5, 7}), (CardList{3, 5, 7}));
    EXPECT_EQ(TALA_CardHelp::eraseVectorFromVector({1}, {2}), (CardList{2}));

    CardList list{9, -1, 3, 9};
    TALA_CardHelp::sortByUpRank(list);
    EXPECT_EQ(list, (CardList{-1, 3, 9, 9}));
}

// The result can be longer than the hand: a leftover that joins a group is shown there and again
// at the end. In the second case five cards come back as seven, since 3T appears in both groups
// and once more on its own. Code that uses the result must not take it for the hand itself.
TEST(TALA_CardHelp, CaGroupsComeFirstAndEveryLeftoverFollows)
{
    const struct { const char* why; CardList in; CardList out; } cases[] = {
        {"two groups, a joiner each, lone cards", cards("AB 2B 3B 5T 5R 5C 9B JT QR KC"),
         cards("AB 2B 3B 5T 5R 5C 3B 5C 9B JT QR KC")},
        // 3T pairs with the low cards of both groups: it joins each and still follows.
        {"one leftover joins two groups", cards("AT AR 2T 2R 3T"), cards("AT AR 3T 2T 2R 3T 3T")},
        // 3B joins {AC, 3C} and becomes its second lowest card, so 4C, a cạ of
        // 3C only, is not taken in.
        {"only the two lowest at that moment count", cards("AC 3B 3C 4C"), cards("AC 3B 3C 3B 4C")},
        {"no pair", cards("AB 5T 9R"), cards("AB 5T 9R")},
        {"unsorted pair", CardList{5, 1}, CardList{1, 5}},
        {"one card", CardList{7}, CardList{7}},
        {"empty", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(TALA_CardHelp::sortCardCa(c.in), c.out);
    }
}

// In the first case 2C 3C 4C is found as a run and 5C is sent onto its end, then 7B 8B 9B follows,
// and 7T, QT and KR have no partner. Eaten cards are placed in ascending order whatever order they
// arrive in, which is why {30, 12} comes out as 12, 30.
TEST(TALA_CardHelp, SmartSortLaysOutMeldsThenCaThenOddCards)
{
    const struct { const char* why; CardList hand, eaten, out; } cases[] = {
        {"two runs, a sent card and odd cards", {24, 25, 28, 32, 7, 11, 15, 19, 50, 45}, {},
         cards("2C 3C 4C 5C 7B 8B 9B 7T QT KR")},
        {"the eaten card's meld first", {16, 20, 12, 33, 34, 43, 47, 5, 6, 27}, {12},
         cards("4B 5B 6B 2T 2R 9T 9R JC QC 7C")},
        // After the set of threes is taken out, 7B slides into the scan position
        // and is passed over: 7T 8T 9T is found before 7B 8B 9B.
        {"the card that slides into place is skipped", {8, 10, 11, 24, 25, 28, 29, 32, 33, 47}, {},
         cards("3B 3R 3C 7T 8T 9T 7B 8B 9B QC")},
        // 2C is tried before 3C extends the run, and is not tried again.
        {"cards are sent in one pass", {7, 11, 15, 19, 24, 28, 32, 25, 45, 23}, {23},
         cards("3C 4C 5C 6C 7B 8B 9B 2C 7T QT")},
        {"empty", {}, {}, {}},
        {"one card", {30}, {}, {30}},
        {"only eaten cards", {30, 12}, {30, 12}, {12, 30}},
        {"an eaten card missing from the hand is added", {5, 40}, {13}, {13, 5, 40}},
        {"three eaten cards, each with its meld", cards("AB 2B 3B 4T 5T 6T 7R 8R 9R QC"),
         cards("9R AB 6T"), cards("AB 2B 3B 4T 5T 6T 7R 8R 9R QC")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(TALA_CardHelp::smartSort(c.hand, c.eaten), c.out);
    }
}

TEST(TALA_CardHelp, ArrangementKeepsThreeSlotsAtMost)
{
    // Three eaten melds fill the slots; the JB QB KB run of the rest has none left.
    const auto a = TALA_CardHelp::arrange(cards("AB 2B 3B 4T 5T 6T 7R 8R 9R JB QB KB"), cards("AB 6T 9R"));
    EXPECT_EQ(a.slots[0], cards("AB 2B 3B"));
    EXPECT_EQ(a.slots[1], cards("4T 5T 6T"));
    EXPECT_EQ(a.slots[2], cards("7R 8R 9R"));
    // The run stays whole in rest, where its cards are each other's partners, so none of them is
    // odd.
    EXPECT_EQ(a.rest, cards("JB QB KB"));
    EXPECT_TRUE(a.odd.empty());

    // An eaten card with no meld holds its slot alone; melds of the rest take the next ones.
    const auto b = TALA_CardHelp::arrange(cards("KC 2B 3B 4B 9T"), cards("KC"));
    // An eaten card never shares its slot with an unrelated meld, so a slot holding a single card
    // is a valid result.
    EXPECT_EQ(b.slots[0], cards("KC"));
    EXPECT_EQ(b.slots[1], cards("2B 3B 4B"));
    EXPECT_TRUE(b.slots[2].empty());
    EXPECT_EQ(b.odd, cards("9T"));
}

// The eaten cards are sorted before the slots are handed out: QT comes first in the argument but
// has the highest id, so it is the one left without a slot.
TEST(TALA_CardHelp, FourthEatenCardIsSortedWithTheHand)
{
    // Play ends the hand before a fourth eat; if one reaches us it gets no slot.
    const CardList hand = cards("AB 2B 3B 4T 5T 6T 7R 8R 9R QT");
    const auto a = TALA_CardHelp::arrange(hand, cards("QT 9R AB 6T"));
    EXPECT_EQ(a.slots[0], cards("AB 2B 3B"));
    EXPECT_EQ(a.slots[1], cards("4T 5T 6T"));
    EXPECT_EQ(a.slots[2], cards("7R 8R 9R"));
    EXPECT_EQ(a.odd, cards("QT"));
    EXPECT_EQ(TALA_CardHelp::smartSort(hand, cards("QT 9R AB 6T")), hand);
}

TEST(TALA_CardHelp, SmartSortOfRandomHandsKeepsEveryCardAndValidMelds)
{
    // The fixed seed repeats the same hands on each run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(20240611);
    CardList deck(52);
    for (int i = 0; i < 52; ++i)
        deck[i] = static_cast<int16_t>(i);
    for (int round = 0; round < 20000; ++round) {
        std::shuffle(deck.begin(), deck.end(), rng);
        const CardList hand(deck.begin(), deck.begin() + 10);
        // Between 0 and 3, as many as there are meld slots, so each eaten card is due a slot of
        // its own.
        const int eatenCount = static_cast<int>(rng() % 4);
        CardList eaten(hand.begin(), hand.begin() + eatenCount);
        // The eaten cards are the start of the hand; shuffling them again shows that their order
        // has no influence.
        std::shuffle(eaten.begin(), eaten.end(), rng);
        SCOPED_TRACE(::testing::PrintToString(hand) + " eaten " + ::testing::PrintToString(eaten));

        CardList out = TALA_CardHelp::smartSort(hand, eaten);
        CardList sortedHand = hand;
        std::sort(sortedHand.begin(), sortedHand.end());
        std::sort(out.begin(), out.end());
        // Both sides are sorted, so this compares exact counts: a card shown twice fails just as a
        // lost one does.
        ASSERT_EQ(out, sortedHand);

        const auto a = TALA_CardHelp::arrange(hand, eaten);
        CardList sortedEaten = eaten;
        std::sort(sortedEaten.begin(), sortedEaten.end());
        for (int k = 0; k < TALA_CardHelp::kMeldSlots; ++k) {
            const CardList& slot = a.slots[k];
            if (k < eatenCount) {
                // Slot k belongs to the k-th eaten card in ascending order, whether or not a meld
                // was found for it.
                ASSERT_EQ(std::count(slot.begin(), slot.end(), sortedEaten[k]), 1) << "slot " << k;
            }
            // A single card is let through here because an eaten card may hold its slot alone.
            if (slot.size() > 1) {
                ASSERT_TRUE(isValidMeld(slot)) << "slot " << k << ": " << ::testing::PrintToString(slot);
            } else if (slot.empty()) {
                // One empty slot means that the later ones are empty too, so a reader of slots can
                // stop at the first gap.
                for (int later = k + 1; later < TALA_CardHelp::kMeldSlots; ++later)
                    ASSERT_TRUE(a.slots[later].empty()) << "slots fill in order";
            }
        }
        // Being odd is judged against rest, not the whole hand: a card whose only partner went
        // into a meld is odd as well.
        for (const int16_t o : a.odd)
            ASSERT_TRUE(TALA_CardHelp::checkCayLe(a.rest, o));
    }
}

TEST(TALA_CardHelp, HostileIdsNeverCrashAndNoCardIsLost)
{
    // Stray ids, repeats, -1 and eaten cards beyond the hand: the rules only do
    // arithmetic on them, and every distinct card still shows once at least.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> anyId(-32768, 32767);
    // Reaches slightly past both ends of 0 to 51, and the narrow range makes repeats likely.
    std::uniform_int_distribution<int> nearId(-3, 55);
    for (int round = 0; round < 5000; ++round) {
        // Hands of 0 to 13 cards and 0 to 5 eaten ones, so empty lists and more eaten cards than
        // slots both occur.
        CardList hand(rng() % 14), eaten(rng() % 6);
        // Odd rounds draw from the whole 16-bit range, even rounds from the ids near the deck.
        for (auto& c : hand)
            c = static_cast<int16_t>(round % 2 ? anyId(rng) : nearId(rng));
        for (auto& c : eaten)
            c = static_cast<int16_t>(nearId(rng));
        SCOPED_TRACE(::testing::PrintToString(hand) + " eaten " + ::testing::PrintToString(eaten));

        const CardList out = TALA_CardHelp::smartSort(hand, eaten);
        // Compared as sets, because repeats are allowed here and an eaten card absent from the
        // hand is added to the layout.
        std::set<int16_t> want(hand.begin(), hand.end());
        want.insert(eaten.begin(), eaten.end());
        ASSERT_EQ(std::set<int16_t>(out.begin(), out.end()), want);
        // The result is not compared; the call only has to return for such ids.
        TALA_CardHelp::sortCardCa(hand);
    }
}
