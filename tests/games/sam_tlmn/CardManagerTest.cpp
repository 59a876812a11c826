/*
 * Pins down how card ids map to ranks and image files, which cards the same-rank, straight and
 * consecutive-pair finders pick, and which finder a hint tries first. Each typed test runs against
 * both managers, so the two have to give the same answers. Tables spell hands as text, which
 * cards() turns into ids, and results are compared as whole lists, so the order of the cards
 * counts as well as the choice. The last test drops the tables and checks the finders against
 * plain rank counts over a fixed sample of hands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "games/sam_tlmn/CardManager.h"
#include "games/sam_tlmn/TLMN_CardManager.h"

namespace {

using Ids = std::vector<int32_t>;

// The position in this list is the rank: 3 is 0 and lowest, 2 is 12 and highest. cardId() builds
// ids from it, so reordering it changes what the tables below mean.
constexpr std::array<std::string_view, 13> kRanks = {"3", "4", "5", "6", "7", "8", "9",
                                                     "10", "J", "Q", "K", "A", "2"};
// Suits ascend in this order within a rank. 7B has rank 4 and suit 0, so its id is 4 * 4 + 0 + 1 =
// 17, and 7C is 20.
constexpr std::string_view kSuits = "BTRC";

// "7B" is the seven of spades; "#-1" is a raw id, for face-down and hostile values.
int32_t cardId(std::string_view text)
{
    // The size check keeps a lone # away from std::stoi, which throws when there is no number to
    // read.
    if (text.size() > 1 && text.front() == '#')
        return std::stoi(std::string(text.substr(1)));
    // The suit is the last character and the rank is whatever stands before it, so 10B splits into
    // 10 and B. The text must not be empty, since back() needs a character.
    const std::string_view rank = text.substr(0, text.size() - 1);
    const size_t suit = kSuits.find(text.back());
    for (size_t r = 0; r < kRanks.size(); ++r)
        if (kRanks[r] == rank && suit != std::string_view::npos)
            return static_cast<int32_t>(r * 4 + suit + 1);
    // A typo in a table has to fail here: the 0 returned next is also what #0 gives, so it could
    // pass for a deliberate bad id.
    ADD_FAILURE() << "not a card: " << text;
    return 0;
}

// Words are split on whitespace, so an empty text gives an empty list. The tables rely on that to
// write "no answer".
Ids cards(std::string_view list)  // "5B 6T #-1"
{
    Ids ids;
    std::istringstream in{std::string(list)};
    for (std::string word; in >> word;)
        ids.push_back(cardId(word));
    return ids;
}

template <class Manager>
class CardManagerTwins : public ::testing::Test {};

using Twins = ::testing::Types<CardManager, TLMN_CardManager>;

// Gives the typed tests the suffixes Sam and Tlmn, where GoogleTest would otherwise number the
// types.
struct TwinNames {
    template <class T>
    static std::string GetName(int)
    {
        return std::is_same_v<T, CardManager> ? "Sam" : "Tlmn";
    }
};

TYPED_TEST_SUITE(CardManagerTwins, Twins, TwinNames);

// ---- ids and files

TYPED_TEST(CardManagerTwins, RankTruncatesTowardZeroWithoutOverflow)
{
    using M = TypeParam;
    // The rank is (id - 1) / 4 rounded toward zero: -5 gives -6 / 4 = -1, while -1 and 0 both give
    // 0, the same rank as a 3. For INT32_MIN the subtraction does not fit in 32 bits, yet the
    // expected rank is still the exact quotient, -536870912.
    const struct { int32_t id; int rank; } cases[] = {
        {1, 0}, {4, 0}, {5, 1}, {45, 11}, {48, 11}, {49, 12}, {52, 12},
        {-1, 0}, {0, 0}, {-5, -1}, {INT32_MIN, -536870912}, {INT32_MAX, 536870911},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(M::so(c.id), c.rank);
    }
}

TYPED_TEST(CardManagerTwins, FileNamesOfKnownAndHostileIds)
{
    using M = TypeParam;
    // Ids 0 and 53 lie just outside the deck. Rank alone cannot reject -1 and 0, because so() puts
    // them with the 3s, so the file name has to depend on the id's range.
    const struct { int32_t id; const char* file; } cases[] = {
        {1, "Card/3B.png"}, {4, "Card/3C.png"}, {45, "Card/AB.png"}, {48, "Card/AC.png"},
        {49, "Card/2B.png"}, {52, "Card/2C.png"}, {-1, "Card/0.png"},
        // never a rank or suit looked up past its table
        {0, "Card/0.png"}, {53, "Card/0.png"}, {-2, "Card/0.png"}, {-5, "Card/0.png"},
        {INT32_MIN, "Card/0.png"}, {INT32_MAX, "Card/0.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(M::getFileName(c.id), c.file);
        EXPECT_EQ(M::isFaceUp(c.id), c.id >= 1 && c.id <= 52);
    }
}

TYPED_TEST(CardManagerTwins, IdsAscendByRankThenSuit)
{
    using M = TypeParam;
    // Suits vary fastest, so 3B to 3C are 1 to 4 and 4B is 5. Walking all 52 ids also confirms
    // that kRanks and kSuits, on which cardId() rests, agree with the manager.
    int32_t id = 1;
    for (const std::string_view rank : kRanks) {
        for (const char suit : kSuits) {
            SCOPED_TRACE(id);
            EXPECT_EQ(M::getFileName(id), "Card/" + std::string(rank) + suit + ".png");
            ++id;
        }
    }
}

// ---- the three shapes

struct ShapeCase {
    const char* why;
    const char* hand;
    const char* tapped;
    // Counts cards for getSameNumber and getSanh, but pairs for getDoiThong, where 3 asks for six
    // cards.
    int n;
    const char* expected;  // "" for no answer
};

TYPED_TEST(CardManagerTwins, SameNumberTakesPartnersInHandOrder)
{
    using M = TypeParam;
    // The tapped card leads and the others follow as they stand in the hand, so tapping 5R among
    // four 5s gives 5R 5B 5T 5C. The tapped card need not be in the hand: 3B with a hand of 3T 3T
    // makes a pair, but not a triple, because the repeated 3T counts once.
    const ShapeCase cases[] = {
        {"pair with the first partner", "9B 9R 9C", "9C", 2, "9C 9B"},
        {"three 4s, the middle tapped", "#5 #6 #8", "#6", 3, "#6 #5 #8"},
        {"four of a kind", "5B 5T 5R 5C 9B", "5R", 4, "5R 5B 5T 5C"},
        {"no partner is no answer, not the tapped card", "3B 5B 9C", "5B", 2, ""},
        {"fewer than asked", "5B 5T 9C", "5B", 3, ""},
        {"count 1 never matches", "5B 5T", "5B", 1, ""},
        {"count 0", "5B 5T", "5B", 0, ""},
        {"face-down and zero ids do not pair with a 3", "#-1 #0 3B", "3B", 2, ""},
        {"a face-down tap", "#-1 #-1 3B", "#-1", 2, ""},
        {"an id sent twice counts once", "3T 3T", "3B", 3, ""},
        {"an id sent twice still pairs", "3T 3T", "3B", 2, "3B 3T"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(M::getSameNumber(cardId(c.tapped), c.n, cards(c.hand)), cards(c.expected));
    }
}

TYPED_TEST(CardManagerTwins, SanhGoesUpFirstThenDown)
{
    using M = TypeParam;
    // The run climbs from the tapped rank first and goes below it only if still short: 7R with
    // length 5 takes 8C and 9B, then 6T and 5B. The hostile ids sit where a run could leak past
    // the ends: -5 has rank -1, right below the 3s, and 53 has rank 13, right above the 2s.
    const ShapeCase cases[] = {
        {"5 to 9 with the 7 tapped", "5B 6T 7R 8C 9B", "7R", 5, "7R 8C 9B 6T 5B"},
        {"shorter than the run stops early", "5B 6T 7R 8C 9B", "7R", 3, "7R 8C 9B"},
        {"upward takes the lowest suit", "7B 8B 8T 8C 9R 9C", "7B", 3, "7B 8B 9R"},
        {"downward takes the highest suit", "5B 5C 6T 6R 7B", "7B", 3, "7B 6R 5C"},
        {"2 follows A", "QB KB AB 2B", "QB", 4, "QB KB AB 2B"},
        {"down from the 2", "JB QB KB AB 2B", "2B", 5, "2B AB KB QB JB"},
        {"no wrap from 2 to 3", "KB AB 2C 3B 4B", "2C", 4, ""},
        {"no wrap, down only", "KB AB 2C 3B 4B", "2C", 3, "2C AB KB"},
        {"no wrap below 3", "KB AB 2C 3B 4B", "3B", 3, ""},
        {"a gap breaks the run", "5B 6B 8B 9B", "6B", 3, ""},
        {"longer than the run", "5B 6T 7R 8C 9B", "7R", 6, ""},
        {"length 1 never matches", "5B 6T 7R", "6T", 1, ""},
        {"length 0", "5B 6T 7R", "6T", 0, ""},
        {"negative length", "5B 6T 7R", "6T", -1, ""},
        {"longer than any hand", "5B 6T 7R", "6T", 14, ""},
        {"ids below 3 are no cards", "#-5 #-1 #0 3B 4B", "4B", 3, ""},
        {"ids above 2 are no cards", "AB 2B #53", "2B", 3, ""},
        {"a face-down tap", "3B 4B 5B", "#-1", 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(M::getSanh(cardId(c.tapped), c.n, cards(c.hand)), cards(c.expected));
    }
}

TYPED_TEST(CardManagerTwins, DoiThongGoesUpFirstThenDown)
{
    using M = TypeParam;
    // The tapped card and its partner come first, then whole pairs upward, then downward. A pair
    // above lists its two lowest suits in ascending order; a pair below lists its highest and then
    // its lowest, so 3B 3T 3R gives 3R 3B and skips 3T.
    const ShapeCase cases[] = {
        {"3 4 5 with a 4 tapped", "3B 3T 4B 4T 5B 5T", "4B", 3, "4B 4T 5B 5T 3T 3B"},
        {"downward pairs the highest with the lowest", "3B 3T 3R 4B 4T 5B 5T", "4B", 3,
         "4B 4T 5B 5T 3R 3B"},
        {"upward pairs the two lowest", "6B 6T 7B 7T 7R 8T 8C", "6T", 3, "6T 6B 7B 7T 8T 8C"},
        {"through A to 2", "QB QT KB KT AB AT 2B 2T", "2T", 4, "2T 2B AT AB KT KB QT QB"},
        {"a lone card of the next rank breaks it", "3B 3T 4B 5B 5T", "3B", 2, ""},
        {"the tapped card has no partner", "3B 4B 4T 5B 5T", "3B", 3, ""},
        {"fewer pairs than asked", "3B 3T 4B 4T 5B 5T", "4B", 4, ""},
        {"one pair never matches", "3B 3T 4B 4T", "3B", 1, ""},
        {"no pairs asked", "3B 3T 4B 4T", "3B", 0, ""},
        {"face-down ids are no partners", "#-1 #0 3B 4B 4T", "4B", 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(M::getDoiThong(cardId(c.tapped), c.n, cards(c.hand)), cards(c.expected));
    }
}

// ---- the hint

struct HintCase {
    const char* why;
    int boardType;
    // Only the type 4 rows vary this: there it is the length of the straight the answer must have.
    int boardCount;
    const char* hand;
    const char* tapped;
    const char* expected;
};

// Hands that offer several answers at once, so the table pins which try comes first.
constexpr const char* kDt4AndQuad = "5B 5T 5R 5C 6B 6T 7B 7T 8B 8T";
// With no 8 in the hand, four consecutive pairs are impossible, which exposes the second try.
// Tapping 5B gives the three pairs under type 10, the four 5s under types 12 and 13, and nothing
// under type 14.
constexpr const char* kDt3AndQuad = "5B 5T 5R 5C 6B 6T 7B 7T";
constexpr const char* kDt3 = "5B 5T 6B 6T 7B 7T";
constexpr const char* kQuad = "5B 5T 5R 5C 9B";
// The two pairs are not on neighbouring ranks and no rank holds four cards, so neither kind of
// bomb can answer.
constexpr const char* kPairs = "5B 5T 9B 9T";

TYPED_TEST(CardManagerTwins, HintTriesEachBoardTypeInOrder)
{
    using M = TypeParam;
    const char* dt4 = "5B 5T 6B 6T 7B 7T 8B 8T";
    const char* dt3 = "5B 5T 6B 6T 7B 7T";
    // From 6T the partner 6B comes first, then the 7s upward, then the 5s downward with the higher
    // suit leading.
    const char* dt3Down = "6T 6B 7B 7T 5T 5B";
    const char* quad = "5B 5T 5R 5C";
    const HintCase cases[] = {
        {"pair", 2, 2, "3B 5B 5R 9C", "5B", "5B 5R"},
        {"pair, none", 2, 2, "3B 5B 5R 9C", "3B", ""},
        {"triple", 3, 3, "4B 4T 4C 7B", "4T", "4T 4B 4C"},
        {"triple, only a pair", 3, 3, "4B 4T 7B", "4T", ""},
        {"straight as long as the board's", 4, 5, "5B 6T 7R 8C 9B", "7R", "7R 8C 9B 6T 5B"},
        {"straight of three", 4, 3, "5B 6T 7R 8C 9B", "7R", "7R 8C 9B"},
        {"straight longer than the hand's", 4, 6, "5B 6T 7R 8C 9B", "7R", ""},
        {"straight of one card", 4, 1, "5B 6T 7R 8C 9B", "7R", ""},
        {"straight up to the 2", 4, 5, "JB QB KB AB 2B", "2B", "2B AB KB QB JB"},

        {"10: four pairs first", 10, 1, kDt4AndQuad, "5B", dt4},
        {"10: three pairs before four of a kind", 10, 1, kDt3AndQuad, "5B", dt3},
        {"10: four of a kind last", 10, 1, kQuad, "5R", "5R 5B 5T 5C"},
        {"10: none", 10, 1, kPairs, "5B", ""},

        {"11: four pairs first", 11, 2, kDt4AndQuad, "5B", dt4},
        {"11: no four pairs, a pair", 11, 2, kDt3, "6T", "6T 6B"},
        {"11: none", 11, 2, "5B 6B 7B", "6B", ""},

        {"12: four pairs first", 12, 6, kDt4AndQuad, "5B", dt4},
        {"12: four of a kind before three pairs", 12, 6, kDt3AndQuad, "5B", quad},
        {"12: three pairs last", 12, 6, kDt3, "6T", dt3Down},
        {"12: none", 12, 6, kPairs, "5B", ""},

        {"13: four pairs first", 13, 4, kDt4AndQuad, "5B", dt4},
        {"13: four of a kind", 13, 4, kDt3AndQuad, "5B", quad},
        {"13: three pairs do not answer", 13, 4, kDt3, "6T", ""},

        {"14: four pairs", 14, 8, kDt4AndQuad, "5B", dt4},
        {"14: four pairs through A to 2", 14, 8, "QB QT KB KT AB AT 2B 2T", "2T",
         "2T 2B AT AB KT KB QT QB"},
        {"14: four of a kind does not answer", 14, 8, kDt3AndQuad, "5B", ""},

        {"a face-down tap", 2, 2, "#-1 #-1 3B", "#-1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // hint() takes the board's count last, after the hand, unlike the field order of HintCase.
        EXPECT_EQ(M::hint(c.boardType, cardId(c.tapped), cards(c.hand), c.boardCount),
                  cards(c.expected));
    }
}

TYPED_TEST(CardManagerTwins, HintWithoutARuleGivesNothing)
{
    using M = TypeParam;
    // This hand answers every rule, with a pair, a triple, a quad, a straight and four pairs.
    const Ids hand = cards("5B 5T 5R 5C 6B 6T 7B 7T 8B 8T 9B");
    for (const int type : {0, 1, 5, 6, 7, 8, 9, 15, 16, -1, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(type);
        for (const int count : {0, 2, 4, 5, 8})
            EXPECT_TRUE(M::hint(type, cardId("5B"), hand, count).empty());
    }
    // The control for the loop above: the same hand and tap do answer under these types, so the
    // empty results there come from the type and not from the cards.
    for (const int type : {2, 3, 4, 10, 11, 12, 13, 14}) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(M::hint(type, cardId("5B"), hand, 5).empty());
    }
}

// ---- against a count of ranks, over a fixed sample of hands

struct RankCounts {
    // Cards held per rank, with index 0 for the 3s. Ids must lie in 1 to 52, because 53 would
    // index one past the end.
    std::array<int, 13> n{};
    explicit RankCounts(const Ids& hand)
    {
        for (const int32_t id : hand) ++n[(id - 1) / 4];
    }
    // Widens from the given rank in both directions until a rank falls short. With 5 6 7 9 in hand
    // and the 6 given, it spans ranks 2 to 4 and returns 3; the 9 is cut off by the missing 8.
    // Stopping at 0 and 12 means a 2 never joins a 3.
    int runThrough(int rank, int atLeast) const  // consecutive ranks holding `atLeast` cards each
    {
        if (n[rank] < atLeast) return 0;
        int lo = rank, hi = rank;
        while (lo > 0 && n[lo - 1] >= atLeast) --lo;
        while (hi < 12 && n[hi + 1] >= atLeast) ++hi;
        return hi - lo + 1;
    }
};

Ids sampleHand(std::mt19937& rng, int size, bool narrow)
{
    // A narrow window of six ranks makes pairs, quads and pair runs common.
    const int low = narrow ? static_cast<int>(rng() % 8) : 0;
    // The narrow window starts at rank 7 at the latest, so its top is at most 7 + 5 = 12 and stays
    // inside the deck.
    const int high = narrow ? low + 5 : 12;
    Ids deck;
    for (int32_t id = 1; id <= 52; ++id)
        if ((id - 1) / 4 >= low && (id - 1) / 4 <= high) deck.push_back(id);
    for (size_t i = deck.size() - 1; i > 0; --i)  // own shuffle: std::shuffle differs by library
        std::swap(deck[i], deck[rng() % (i + 1)]);
    // The size must not exceed the deck, which has 24 cards when narrow; a larger one would pad
    // the hand with zero ids.
    deck.resize(static_cast<size_t>(size));
    // expectDrawnFrom() looks cards up by binary search, which needs ascending order.
    std::sort(deck.begin(), deck.end());
    return deck;
}

// Empty, or starting with id, every id distinct and from the hand.
void expectDrawnFrom(const Ids& result, int32_t id, const Ids& hand)
{
    if (result.empty()) return;
    EXPECT_EQ(result.front(), id);
    // A set drops repeats, so equal sizes prove that no card was used twice.
    EXPECT_EQ(std::set<int32_t>(result.begin(), result.end()).size(), result.size());
    for (const int32_t card : result)
        EXPECT_TRUE(std::binary_search(hand.begin(), hand.end(), card)) << card;
}

// Sorting discards the order of play, leaving only the shape: 7R 8C 9B 6T 5B becomes 2 3 4 5 6.
std::vector<int> ranksOf(const Ids& ids)
{
    std::vector<int> ranks;
    for (const int32_t id : ids) ranks.push_back((id - 1) / 4);
    std::sort(ranks.begin(), ranks.end());
    return ranks;
}

TYPED_TEST(CardManagerTwins, ShapesMatchRankCountsOverASampleOfHands)
{
    using M = TypeParam;
    constexpr int kHandSize = M::GameRules::kHandSize;
    std::mt19937 rng(20261226);
    // These count answers received, not hands, so one hand can add to them once per tapped card
    // and length.
    int quads = 0, longStraights = 0, fourPairs = 0;
    for (int h = 0; h < 400; ++h) {
        const Ids hand = sampleHand(rng, kHandSize, h % 2 == 1);
        const RankCounts counts(hand);
        for (const int32_t id : hand) {
            SCOPED_TRACE(::testing::Message() << "hand " << h << " tapped " << id);
            const int rank = (id - 1) / 4;
            for (int k = 2; k <= 4; ++k) {
                const Ids same = M::getSameNumber(id, k, hand);
                // An answer must exist exactly when the rank holds enough cards, so both missed
                // and invented plays fail.
                ASSERT_EQ(same.empty(), counts.n[rank] < k) << "same " << k;
                expectDrawnFrom(same, id, hand);
                if (same.empty()) continue;
                EXPECT_EQ(same.size(), static_cast<size_t>(k));
                EXPECT_EQ(ranksOf(same), std::vector<int>(k, rank));
                quads += k == 4;
            }
            for (int length = 2; length <= 13; ++length) {
                const Ids sanh = M::getSanh(id, length, hand);
                // Since a run may extend to both sides of the tapped card, any length up to the
                // full run through its rank has an answer.
                ASSERT_EQ(sanh.empty(), counts.runThrough(rank, 1) < length) << "sanh " << length;
                expectDrawnFrom(sanh, id, hand);
                if (sanh.empty()) continue;
                const std::vector<int> ranks = ranksOf(sanh);
                EXPECT_EQ(ranks.size(), static_cast<size_t>(length));
                for (size_t i = 1; i < ranks.size(); ++i) EXPECT_EQ(ranks[i], ranks[i - 1] + 1);
                longStraights += length >= 5;
            }
            for (int pairs = 2; pairs <= 6; ++pairs) {
                const Ids doi = M::getDoiThong(id, pairs, hand);
                // The same rule as for straights, counting only ranks that hold at least two
                // cards.
                ASSERT_EQ(doi.empty(), counts.runThrough(rank, 2) < pairs) << "pairs " << pairs;
                expectDrawnFrom(doi, id, hand);
                if (doi.empty()) continue;
                const std::vector<int> ranks = ranksOf(doi);
                EXPECT_EQ(ranks.size(), static_cast<size_t>(2 * pairs));
                // Sorted ranks must read like 1 1 2 2 3 3: this loop checks that both cards of
                // each pair match, the next that each pair is one rank above the last.
                for (size_t i = 0; i + 1 < ranks.size(); i += 2) EXPECT_EQ(ranks[i], ranks[i + 1]);
                for (size_t i = 2; i < ranks.size(); i += 2) EXPECT_EQ(ranks[i], ranks[i - 2] + 1);
                fourPairs += pairs == 4;
            }
            // Covers types with and without a rule. Type 4 gets every count from 0 to 13, the
            // others just 0 and 13. An empty hint passes here; only what a non-empty one contains
            // is checked.
            for (int type = -1; type <= 16; ++type)
                for (int count = 0; count <= 13; count += type == 4 ? 1 : 13)
                    expectDrawnFrom(M::hint(type, id, hand, count), id, hand);
        }
    }
    // The sample must reach the rare shapes, or the checks above prove little.
    EXPECT_GT(quads, 0);
    EXPECT_GT(longStraights, 0);
    EXPECT_GT(fourPairs, 0);
}

}  // namespace
