/*
 * Checks BINH_CardHelper with GoogleTest: how it names a row of cards, finds and lists hands,
 * compares two rows, recognises special thirteen-card hands and sorts a hand for the table. Cards
 * are written as short texts; card() and cards() turn them into ids, and names() and describe()
 * turn results back, so tables of cases compare plain strings, including card order. Other tests
 * draw random hands from a locally seeded generator and check general properties. The tests share
 * no changing state, so they can run alone or in any order. A full hand is laid out as slots 0-2
 * for the front, 3-7 for the middle and 8-12 for the back.
 */
#include "games/binh/BINH_CardHelper.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

using Ids = BINH_CardHelper::Ids;
using Hand = BINH_CardHelper::Hand;
using Hands = BINH_CardHelper::Hands;

// The index is id / 4, so the ace sits at 12 as the highest rank. card() and names() both use this
// table, and a changed order would shift the ids behind the expected texts.
constexpr const char* kRankTexts[13] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
// The index is id % 4, so between cards of equal rank C has the largest id and B the smallest: 5B
// is 12 and 5C is 15.
constexpr std::string_view kLetters = "BTRC";

// "10R" is id 34; "#52" is the raw id 52, for what the server should not send.
int card(const std::string& name)
{
    // The text after '#' goes to std::stoi, so "#-1" gives -1. Reading name[0] relies on a name
    // that is not empty, which stream extraction in cards() guarantees.
    if (name[0] == '#')
        return std::stoi(name.substr(1));
    // The letter is taken from the end because "10" has two characters: "10R" splits into "10" and
    // 'R', which is 8 * 4 + 2 = 34.
    const std::string rank = name.substr(0, name.size() - 1);
    const auto letter = kLetters.find(name.back());
    for (int r = 0; r < 13; ++r)
        if (rank == kRankTexts[r] && letter != std::string_view::npos)
            return r * 4 + static_cast<int>(letter);
    // A misspelt card marks the test as failed but lets it run on with -1, which names() then
    // prints as "#-1" in the same report.
    ADD_FAILURE() << "bad card name " << name;
    return -1;
}

// Splits at white space and keeps the order of the text. Many expected results depend on which
// card comes first, so reordering an input row can change its answer. An empty text gives an empty
// list.
Ids cards(const std::string& text)
{
    Ids ids;
    std::istringstream in(text);
    for (std::string name; in >> name;)
        ids.push_back(card(name));
    return ids;
}

// The reverse of card(): id 34 gives index 8, "10", and letter 2, "R". An id outside the deck is
// written as '#' and its number, so texts survive a trip both ways.
std::string names(const Ids& ids)
{
    std::string text;
    for (int id : ids) {
        if (!text.empty())
            text += ' ';
        // The check has to come before the lookup: id 1000 would give index 250 in a table of 13,
        // and a negative id a negative index.
        if (BINH_Card::isKnownId(id))
            text += std::string(kRankTexts[id / 4]) + kLetters[static_cast<size_t>(id % 4)];
        else
            text += "#" + std::to_string(id);
    }
    return text;
}

// A null hand gives "none" while a hand without cards gives an empty text, so a finder that found
// nothing can't be mistaken for one that returned an empty hand.
std::string names(const Hand& hand) { return hand ? names(hand->cards()) : "none"; }

// A hand as "TYPE: cards", so one string shows both.
std::string describe(const Hand& hand)
{
    if (!hand)
        return "none";
    // The position in this list has to match the type number in CardHand, with HIGH_CARD at 1 and
    // ROYAL_FLUSH at 10. Renumbering the types there without this list would print wrong names.
    static const char* kTypeNames[] = {"?", "HIGH_CARD", "PAIR", "TWO_PAIR", "THREE_OF_A_KIND", "STRAIGHT",
                                       "FLUSH", "FULL_HOUSE", "FOUR_OF_A_KIND", "STRAIGHT_FLUSH", "ROYAL_FLUSH"};
    const int type = hand->getType();
    // A type outside 1 to 10 prints as "?" instead of reading past the list, so a bad type shows
    // up as a failed comparison.
    return std::string(type >= 1 && type <= 10 ? kTypeNames[type] : "?") + ": " + names(hand->cards());
}

// Joins the hands with " | " and leaves out their types. An empty list gives an empty text, and
// the order of the hands is part of what is compared.
std::string describe(const Hands& hands)
{
    std::string text;
    for (const Hand& h : hands)
        text += (text.empty() ? "" : " | ") + names(h);
    return text;
}

// Gives a permutation of 0 to kCardCount - 1, so the ids are known and distinct. The generator is
// passed by reference, so successive calls go on through its sequence. A fixed seed repeats the
// hands with the same standard library, but std::shuffle may give another order with a different
// one.
Ids shuffledDeck(std::mt19937& rng)
{
    Ids deck(BINH_Card::kCardCount);
    std::iota(deck.begin(), deck.end(), 0);
    std::shuffle(deck.begin(), deck.end(), rng);
    return deck;
}

// Random hands of 5 to 13 distinct cards, often from a narrow part of the deck so that
// flushes, straights and repeated ranks turn up far more than in a fair deal.
Ids randomHand(std::mt19937& rng)
{
    Ids pool;
    switch (rng() % 4) {
    case 0: pool = shuffledDeck(rng); break;
    case 1:  // two letters only
        // Keeps B and T, 26 cards, so five or more of a hand often share a letter and ranks often
        // come in twos.
        for (int id = 0; id < BINH_Card::kCardCount; ++id)
            if (id % 4 < 2) pool.push_back(id);
        break;
    case 2:  // seven ranks only, with the ace
        // Indexes 0 to 5 are the ranks 2 to 7, and 12 is the ace, giving 28 cards. The ace is kept
        // so that A-2-3-4-5 turns up often.
        for (int id = 0; id < BINH_Card::kCardCount; ++id)
            if (id / 4 < 6 || id / 4 == 12) pool.push_back(id);
        break;
    default:  // one letter
        // Starts at one of the first four ids and steps by 4, which keeps the letter and walks
        // through the 13 ranks.
        for (int id = static_cast<int>(rng() % 4); id < BINH_Card::kCardCount; id += 4) pool.push_back(id);
        break;
    }
    std::shuffle(pool.begin(), pool.end(), rng);
    // The size is 5 plus 0 to 8. The smallest pool has 13 cards, so resize() cuts and does not
    // grow; growing would append id 0 and break the promise of distinct cards.
    const size_t n = std::min<size_t>(pool.size(), 5 + rng() % 9);
    pool.resize(n);
    return pool;
}

// ---------------------------------------------------------------- classification

TEST(BINH_CardHelper, RowsAreClassifiedWithTheirCardsInOrder)
{
    // The expected text fixes the order of the cards as well as the type. A pair keeps input
    // order, yet two pair turns each pair round: 8B before 8R in the row gives "8R 8B". A
    // five-card wheel puts the ace first although its index is the highest. Three-card rows stay
    // at high card, pair or three of a kind, even when they form a run in one suit.
    const struct { const char* why; const char* row; const char* hand; } cases[] = {
        {"three cards: a pair", "5B 5T 9R", "PAIR: 5B 5T"},
        {"three cards: trips", "7B 7T 7R", "THREE_OF_A_KIND: 7B 7T 7R"},
        {"three cards: A-2-3 is no straight", "AB 2T 3R", "HIGH_CARD: AB"},
        {"three cards of one suit in a run: still a high card", "QB KB AB", "HIGH_CARD: AB"},
        {"three cards: high card", "4C JB 9T", "HIGH_CARD: JB"},
        {"wheel: the ace comes first", "2B 3T 4R 5C AB", "STRAIGHT: AB 2B 3T 4R 5C"},
        {"straight: cards in rank order", "9R 7B 8C JT 10B", "STRAIGHT: 7B 8C 9R 10B JT"},
        {"straight up to the ace", "AC KT QR JB 10B", "STRAIGHT: 10B JB QR KT AC"},
        {"no wrap over the ace", "KB AT 2R 3C 4B", "HIGH_CARD: AT"},
        {"one suit in a run is a straight flush", "6R 2R 4R 5R 3R", "STRAIGHT_FLUSH: 2R 3R 4R 5R 6R"},
        {"wheel straight flush", "5T AT 3T 2T 4T", "STRAIGHT_FLUSH: AT 2T 3T 4T 5T"},
        {"full house: the three, then the pair", "4B QB 4T QT QR", "FULL_HOUSE: QB QT QR 4B 4T"},
        {"four of a kind holds the four alone", "9B 9T 3R 9R 9C", "FOUR_OF_A_KIND: 9B 9T 9R 9C"},
        {"four cards of a rank alone", "9B 9T 9R 9C", "FOUR_OF_A_KIND: 9B 9T 9R 9C"},
        {"flush: highest first", "3C 9C 5C KC 7C", "FLUSH: KC 9C 7C 5C 3C"},
        {"three of a kind over its kickers", "7B KT 7R 9C 7T", "THREE_OF_A_KIND: 7B 7R 7T"},
        {"two pair: each pair second card first", "8B 3T 8R KC 3C", "TWO_PAIR: 8R 8B 3C 3T"},
        {"pair in input order", "JB 4T 9R JC 2B", "PAIR: JB JC"},
        {"high card holds only the largest", "2B 7T 9R JC KB", "HIGH_CARD: KB"},
        {"unknown ids join nothing", "#-1 #-1 #-1", "HIGH_CARD: "},
        {"unknown ids beside a pair", "#-1 5B #52 5T #1000", "PAIR: 5B 5T"},
        {"unknown ids are never the high card", "#-1 2B #1000", "HIGH_CARD: 2B"},
    };
    // The trace adds the reason of the case to a failure message, and EXPECT_EQ lets the remaining
    // cases run after one has failed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(describe(BINH_CardHelper::getBinhHand(cards(c.row))), c.hand);
    }
}

TEST(BINH_CardHelper, SortingClassifierTakesAFifthCardWithAFour)
{
    // getBinhHand() and getHand() part ways over a four. The first returns the four cards alone;
    // the second needs a fifth and takes the first other card of the input, so "3B 9B 5T 9T 9R 9C"
    // takes 3B and not the higher 5T. With just four nines, getHand() falls to the high card 9C,
    // the largest id.
    const struct { const char* why; const char* cards; const char* binhHand; const char* hand; } cases[] = {
        {"four then kicker", "9B 9T 9R 9C 3B", "FOUR_OF_A_KIND: 9B 9T 9R 9C", "FOUR_OF_A_KIND: 9B 9T 9R 9C 3B"},
        {"the kicker is the first other card", "3B 9B 5T 9T 9R 9C", "FOUR_OF_A_KIND: 9B 9T 9R 9C",
         "FOUR_OF_A_KIND: 9B 9T 9R 9C 3B"},
        {"four cards alone make no hand there", "9B 9T 9R 9C", "FOUR_OF_A_KIND: 9B 9T 9R 9C", "HIGH_CARD: 9C"},
        {"otherwise the same chain", "4B QB 4T QT QR", "FULL_HOUSE: QB QT QR 4B 4T", "FULL_HOUSE: QB QT QR 4B 4T"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(describe(BINH_CardHelper::getBinhHand(cards(c.cards))), c.binhHand);
        EXPECT_EQ(describe(BINH_CardHelper::getHand(cards(c.cards))), c.hand);
    }
}

TEST(BINH_CardHelper, FindersPickTheFirstHandOfTheirKind)
{
    using Finder = std::function<Hand(const Ids&)>;
    const Finder straight = BINH_CardHelper::getStraightHand;
    const Finder flush = BINH_CardHelper::getFlushHand;
    const Finder straightFlush = BINH_CardHelper::getStraightFlushHand;
    const Finder pair = BINH_CardHelper::getPairHand;
    const Finder twoPair = BINH_CardHelper::getTwoPairHand;
    // The finder has a second parameter with a default value. A std::function that passes one
    // argument can't use that default, so a lambda makes the call.
    const Finder three = [](const Ids& c) { return BINH_CardHelper::getThreeOfAKindHand(c); };
    const Finder fullHouse = [](const Ids& c) { return BINH_CardHelper::getFullHouseHand(c); };
    // The second argument limits the three to the rank of the given card. One king is enough to
    // ask for kings, and the result still lists the three kings in input order.
    const Finder kingsFull = [](const Ids& c) { return BINH_CardHelper::getFullHouseHand(c, cards("KB")); };
    const Finder four = BINH_CardHelper::getFourOfAKindHand;
    const Finder exactFour = BINH_CardHelper::getExactFourOfAKindHand;
    // Each case holds a reference to a finder declared above, so those have to stay alive until
    // the loop ends. Note the opposite suit orders: a flush takes the suit seen first, a straight
    // flush tries the suit seen last first. For the flush of seven, the ranks 2 4 5 7 9 K A are
    // cut to the five lowest and then shown from 9 down to 2. In the first full house case kings
    // and eights are also threes, and the pair skips them for the exact pair 2B 2T.
    const struct { const char* why; const Finder& find; const char* cards; const char* hand; } cases[] = {
        {"seven ranks in a run: the lowest window", straight, "8B 2T 5R 3C 7B 4T 6R", "2T 3C 4T 5R 6R"},
        {"the first card of each rank", straight, "5T 2B 3B 4B 5B 6B", "2B 3B 4B 5T 6B"},
        {"any other straight before the wheel", straight, "AB 2T 3R 4C 5B 6T", "2T 3R 4C 5B 6T"},
        {"the wheel as the last resort", straight, "9T AB 3R 2T 4C KR 5B", "AB 2T 3R 4C 5B"},
        {"a gap restarts the run", straight, "2B 3B 4B 5B 7B 8T 9T 10T JT", "7B 8T 9T 10T JT"},
        {"four distinct ranks", straight, "2B 2T 3B 4B 5B", "none"},
        {"seven of a suit: its five lowest, highest first", flush, "KR 2R 9R 4R AR 7R 5R", "9R 7R 5R 4R 2R"},
        {"the suit seen first", flush, "3T 2B 4B 6B 8B 10B 5T 7T 9T JT", "JT 9T 7T 5T 3T"},
        {"four of a suit", flush, "2B 4B 6B 8B 10T", "none"},
        {"the suit seen last is tried first", straightFlush, "2B 3B 4B 5B 6B 9T 10T JT QT KT", "9T 10T JT QT KT"},
        {"a suit without a run gives way", straightFlush, "2B 3B 4B 5B 6B 9T 10T JT QT 2T", "2B 3B 4B 5B 6B"},
        {"run and suit apart", straightFlush, "2B 3B 4B 5B 6T 9B", "none"},
        {"trips are no pair", pair, "7B 7T 7R 9C 9B", "9C 9B"},
        {"a four is no pair", pair, "7B 7T 7R 7C 2B", "none"},
        {"exactly three", three, "7B 7T 7R 7C 2B 2T 2R", "2B 2T 2R"},
        {"the first trips and the first exact pair", fullHouse, "5B KT 5T KB 5R KR 8B 8T 8R 2B 2T JC QC",
         "5B 5T 5R 2B 2T"},
        {"trips beside a four", fullHouse, "5B 5T 5R 9B 9T 9R 9C", "none"},
        {"only the rank asked for", kingsFull, "5B KT 5T KB 5R KR 8B 8T 8R 2B 2T JC QC", "KT KB KR 2B 2T"},
        {"pairs out of trips", twoPair, "7B 7T 7R 9C 9B", "7T 7B 9B 9C"},
        {"one rank only", twoPair, "7B 7T 7R 7C 2B", "none"},
        {"four and the first other card", four, "3B 9B 9T 9R 9C", "9B 9T 9R 9C 3B"},
        {"four cards alone", four, "9B 9T 9R 9C", "none"},
        {"exactly four", exactFour, "3B 9B 9T 9R 9C", "9B 9T 9R 9C"},
        {"three of a rank", exactFour, "3B 9B 9T 9R 2C", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // names() turns a null result into "none", so cases without a hand fit the same table.
        EXPECT_EQ(names(c.find(cards(c.cards))), c.hand);
    }
}

TEST(BINH_CardHelper, ListsComeInTheEvaluatorsOrder)
{
    using Lister = std::function<Hands(const Ids&)>;
    const Lister pairs = BINH_CardHelper::getAllPairHands;
    const Lister twoPairs = BINH_CardHelper::getAllTwoPairHands;
    const Lister straights = BINH_CardHelper::getAllStraightHands;
    const Lister straightFlushes = BINH_CardHelper::getAllStraightFlushHands;
    // The order of a list is part of its contract, since its first entry has to match the finder.
    // Pairs run with the later card in front: three fives give T-B, R-B, R-T. Straights multiply
    // out doubled ranks: two 2s and two 3s in 2 to 6 give 2 * 2 = 4 hands. The wheel is not
    // multiplied, so two aces still give one hand.
    const struct { const char* why; const Lister& list; const char* cards; const char* hands; } cases[] = {
        {"pairs of two", pairs, "5B 9T 5T", "5T 5B"},
        {"pairs of three", pairs, "5B 5T 5R", "5T 5B | 5R 5B | 5R 5T"},
        {"pairs of four", pairs, "9B 9T 9R 9C", "9T 9B | 9R 9B | 9R 9T | 9C 9B | 9C 9T | 9C 9R"},
        {"two pairs of different ranks only", twoPairs, "7B 7T 7R 9C 9B",
         "7T 7B 9B 9C | 7R 7B 9B 9C | 7R 7T 9B 9C"},
        {"seven ranks in a run: three windows lowest first, then the wheel", straights, "7B AT 2B 3T 8C 4R 5C 6B",
         "2B 3T 4R 5C 6B | 3T 4R 5C 6B 7B | 4R 5C 6B 7B 8C | AT 2B 3T 4R 5C"},
        {"every card of a doubled rank, first rank fastest", straights, "2B 3B 3T 4B 5B 6B 2T",
         "2B 3B 4B 5B 6B | 2T 3B 4B 5B 6B | 2B 3T 4B 5B 6B | 2T 3T 4B 5B 6B"},
        {"the wheel takes the first card of each rank", straights, "AB 2B 3B 4B 5B AT 9C",
         "AB 2B 3B 4B 5B"},
        {"straight flushes suit by suit, last seen first", straightFlushes, "2B 3B 4B 5B 6B 7B 9T 10T JT QT KT",
         "9T 10T JT QT KT | 2B 3B 4B 5B 6B | 3B 4B 5B 6B 7B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(describe(c.list(cards(c.cards))), c.hands);
    }

    const Hands flushes = BINH_CardHelper::getAllFlushHands(cards("KR 2R 9R 4R AR 7R 5R 3B"));
    // The 3B belongs to another suit and drops out, leaving C(7,5) = 21 choices. Choices are made
    // from the ranks in rising order, so the first is 2 4 5 7 9 and the last 5 7 9 K A, both shown
    // highest first.
    ASSERT_EQ(flushes.size(), 21u);  // every five of seven
    EXPECT_EQ(names(flushes.front()), "9R 7R 5R 4R 2R");
    EXPECT_EQ(names(flushes.back()), "AR KR 9R 7R 5R");
}

TEST(BINH_CardHelper, CombinationsRunInPositionOrder)
{
    // The choice goes by position and not by value: four entries taken two at a time give 6 lists,
    // with the last position moving fastest.
    const auto pairs = BINH_CardHelper::getCombinations(2, {10, 20, 30, 40});
    const BINH_CardHelper::IdLists expected = {{10, 20}, {10, 30}, {10, 40}, {20, 30}, {20, 40}, {30, 40}};
    EXPECT_EQ(pairs, expected);

    Ids thirteen(13);
    std::iota(thirteen.begin(), thirteen.end(), 0);
    // C(13,5) = 1287. The values equal their positions here, so is_sorted() on the lists proves
    // the position order over the full result.
    const auto fives = BINH_CardHelper::getCombinations(5, thirteen);
    ASSERT_EQ(fives.size(), 1287u);
    EXPECT_EQ(fives.front(), (Ids{0, 1, 2, 3, 4}));
    EXPECT_EQ(fives.back(), (Ids{8, 9, 10, 11, 12}));
    EXPECT_TRUE(std::is_sorted(fives.begin(), fives.end()));

    // Taking as many as there are gives one list. A count that is too large, zero or negative
    // gives no lists at all, not one empty list.
    EXPECT_EQ(BINH_CardHelper::getCombinations(3, {1, 2, 3}).size(), 1u);
    EXPECT_TRUE(BINH_CardHelper::getCombinations(4, {1, 2, 3}).empty());
    EXPECT_TRUE(BINH_CardHelper::getCombinations(0, {1, 2, 3}).empty());
    EXPECT_TRUE(BINH_CardHelper::getCombinations(-1, {1, 2, 3}).empty());
}

TEST(BINH_CardHelper, OneCardOfEachRankFirstRankChangingFastest)
{
    // Three 2s and two 3s give 3 * 2 = 6 ways. The 2 runs through B, T, R before the 3 moves from
    // B to T, which is the order getAllStraightHands() shows for doubled ranks.
    const auto ways = getStraightCardsFromRanksBinh({BINH_Card::RANK_2, BINH_Card::RANK_3}, cards("2B 3B 2T 3T 2R"));
    std::string text;
    for (const Ids& way : ways)
        text += (text.empty() ? "" : " | ") + names(way);
    EXPECT_EQ(text, "2B 3B | 2T 3B | 2R 3B | 2B 3T | 2T 3T | 2R 3T");
    // There is no 4 among the cards, and one rank without cards leaves no way to fill the run.
    EXPECT_TRUE(getStraightCardsFromRanksBinh({BINH_Card::RANK_2, BINH_Card::RANK_4}, cards("2B 3B")).empty());
}

// The finders skip building every hand; they must still give the first of each list.
TEST(BINH_CardHelper, FindersAgreeWithTheFirstOfEveryList)
{
    // The fixed seed makes a failing round repeatable. getPairHand() can't be held to this rule:
    // it skips a rank with three cards and keeps input order, whereas getAllPairHands() also draws
    // pairs from a three and puts the later card first.
    std::mt19937 rng(17);
    for (int round = 0; round < 3000; ++round) {
        const Ids hand = randomHand(rng);
        SCOPED_TRACE(names(hand));
        // An empty list becomes a null hand, which prints "none" just like a finder without a
        // result.
        auto first = [](const Hands& all) { return all.empty() ? Hand{} : all.front(); };
        EXPECT_EQ(names(BINH_CardHelper::getStraightFlushHand(hand)),
                  names(first(BINH_CardHelper::getAllStraightFlushHands(hand))));
        EXPECT_EQ(names(BINH_CardHelper::getFlushHand(hand)), names(first(BINH_CardHelper::getAllFlushHands(hand))));
        EXPECT_EQ(names(BINH_CardHelper::getStraightHand(hand)),
                  names(first(BINH_CardHelper::getAllStraightHands(hand))));
        EXPECT_EQ(names(BINH_CardHelper::getTwoPairHand(hand)),
                  names(first(BINH_CardHelper::getAllTwoPairHands(hand))));
    }
}

// ---------------------------------------------------------------- comparing rows

TEST(BINH_CardHelper, CompareTellsTheStrictlyStrongerRow)
{
    // Two flags are needed because neither row may win: 5B 5T meets 5B 5T as equal, whatever the
    // kickers. The type decides first. Within pairs the largest id counts, so 5C (15) beats 5R
    // (14). Full houses look at the three, so queens over fours beat jacks over aces. Flushes
    // compare ranks from the top before ids: A-K beats A-Q although AC has a larger id than AB.
    const struct { const char* why; const char* lhs; const char* rhs; bool lhsWins; bool rhsWins; } cases[] = {
        {"a pair beats a high card", "2B 2T 3R", "AB KT QR", true, false},
        {"a flush beats a straight", "2C 5C 7C 9C JC", "10B JT QR KC AB", true, false},
        {"a four beats a full house", "3B 3T 3R 3C", "AB AT AR KB KT", true, false},
        {"a straight flush beats a four", "2R 3R 4R 5R 6R", "AB AT AR AC", true, false},
        {"high card: the larger id", "AC 3B 4T", "AB KC QC", true, false},
        {"pair: equal ranks fall to the letter, kickers unseen", "5B 5C 9R", "5T 5R AB", true, false},
        {"pairs of the same cards: neither", "5B 5T 2R", "5B 5T AR", false, false},
        {"two pair: the largest card only", "KB KT 2R 2C 3B", "QB QT JR JC AB", true, false},
        {"three of a kind by its largest card", "8B 8T 8R", "7B 7T 7C", true, false},
        {"wheel against the ace-high straight: the larger ace", "AC 2B 3T 4R 5B", "10B JB QR KT AB", true, false},
        {"the other way round", "AB 2B 3T 4R 5B", "10B JB QR KT AC", false, true},
        {"the wheel counts its ace", "AB 2T 3R 4C 5B", "2B 3T 4R 5C 6B", true, false},
        {"full house by its three", "QB QT QR 4B 4T", "JB JT JR AB AT", true, false},
        {"flush: rank by rank from the top", "AB 9B 7B 5B 3B", "AT 9T 7T 5T 2T", true, false},
        {"flush: a higher second card beats a higher letter", "AB KB 4B 3B 2B", "AC QC JC 9C 8C", true, false},
        {"flush: equal ranks fall to the largest id", "AC 9C 7C 5C 3C", "AB 9B 7B 5B 3B", true, false},
        {"straight flush: the wheel holds the ace", "AB 2B 3B 4B 5B", "9T 10T JT QT KT", true, false},
        {"straight flush: higher run", "3R 4R 5R 6R 7R", "2T 3T 4T 5T 6T", true, false},
        {"four by rank", "9B 9T 9R 9C", "8B 8T 8R 8C", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const Hand lhs = BINH_CardHelper::getBinhHand(cards(c.lhs));
        const Hand rhs = BINH_CardHelper::getBinhHand(cards(c.rhs));
        // Both directions are checked, since a compare() that returned true for equal rows could
        // pass in one direction alone.
        EXPECT_EQ(BINH_CardHelper::compare(*lhs, *rhs), c.lhsWins);
        EXPECT_EQ(BINH_CardHelper::compare(*rhs, *lhs), c.rhsWins);
        EXPECT_FALSE(BINH_CardHelper::compare(*lhs, *lhs));
    }
}

TEST(BINH_CardHelper, CompareReadsHandsBuiltElsewhere)
{
    // A four handed over with its kicker in front is ranked by the second card.
    const Hand kickerFirst = CardHand::make(CardHand::FOUR_OF_A_KIND, cards("3B 9B 9T 9R 9C"));
    const Hand eights = CardHand::make(CardHand::FOUR_OF_A_KIND, cards("8B 8T 8R 8C"));
    // Going by the first card would set the 3 against the 8 and turn both results round. The
    // second card is a nine whether the kicker stands in front or at the end.
    EXPECT_TRUE(BINH_CardHelper::compare(*kickerFirst, *eights));
    EXPECT_FALSE(BINH_CardHelper::compare(*eights, *kickerFirst));

    // A royal flush has no level: it is never stronger, not even than a high card.
    const Hand royal = CardHand::make(CardHand::ROYAL_FLUSH, cards("10B JB QB KB AB"));
    const Hand high = BINH_CardHelper::getBinhHand(cards("2T 4R 7C"));
    EXPECT_FALSE(BINH_CardHelper::compare(*royal, *royal));
    EXPECT_FALSE(BINH_CardHelper::compare(*royal, *high));
    // getHandLevel() gives -1 for ROYAL_FLUSH and 0 for HIGH_CARD, so a plain 7C wins. A caller
    // that builds a hand with this type gets the lowest place of all.
    EXPECT_TRUE(BINH_CardHelper::compare(*high, *royal));

    // Empty and short hands are read without stepping outside them.
    const Hand emptyFour = CardHand::make(CardHand::FOUR_OF_A_KIND, {});
    const Hand emptyFlush = CardHand::make(CardHand::FLUSH, {});
    const Hand flush = BINH_CardHelper::getBinhHand(cards("2C 5C 7C 9C JC"));
    // With equal types, a hand with cards beats one without. Two empty hands are equal, so neither
    // is stronger.
    EXPECT_TRUE(BINH_CardHelper::compare(*eights, *emptyFour));
    EXPECT_TRUE(BINH_CardHelper::compare(*flush, *emptyFlush));
    EXPECT_FALSE(BINH_CardHelper::compare(*emptyFlush, *flush));
    EXPECT_FALSE(BINH_CardHelper::compare(*emptyFour, *emptyFour));
}

TEST(BINH_CardHelper, CompareIsAStrictOrderOverRandomRows)
{
    // Checks what sorting by compare() relies on: no row beats itself, no two rows beat each
    // other, and winning carries over from one row to the next.
    std::mt19937 rng(5);
    std::vector<Hand> rows;
    for (int i = 0; i < 150; ++i) {
        Ids hand = randomHand(rng);  // five cards or more, all different
        // A third of the rows get three cards and the rest five, as in the front and the longer
        // rows. randomHand() gives at least five, so this cuts and never pads with id 0.
        hand.resize(i % 3 == 0 ? 3 : 5);
        rows.push_back(BINH_CardHelper::getBinhHand(hand));
    }
    for (const Hand& a : rows) {
        EXPECT_FALSE(BINH_CardHelper::compare(*a, *a)) << describe(a);
        for (const Hand& b : rows) {
            const bool ab = BINH_CardHelper::compare(*a, *b);
            const bool ba = BINH_CardHelper::compare(*b, *a);
            EXPECT_FALSE(ab && ba) << describe(a) << " / " << describe(b);
            const int la = BINH_CardHelper::getHandLevel(a->getType());
            const int lb = BINH_CardHelper::getHandLevel(b->getType());
            // Different levels settle the result whatever the cards are. Rows of the same level
            // may tie, so they are left to the two-way check above.
            if (la != lb) {
                EXPECT_EQ(ab, la > lb) << describe(a) << " / " << describe(b);
            }
        }
    }
    // Three nested loops grow with the cube: 60 rows give 216,000 triples, where 150 would give
    // 3,375,000.
    for (size_t i = 0; i < 60 && i < rows.size(); ++i)
        for (size_t j = 0; j < 60 && j < rows.size(); ++j)
            for (size_t k = 0; k < 60 && k < rows.size(); ++k)
                if (BINH_CardHelper::compare(*rows[i], *rows[j]) && BINH_CardHelper::compare(*rows[j], *rows[k])) {
                    EXPECT_TRUE(BINH_CardHelper::compare(*rows[i], *rows[k]))
                        << describe(rows[i]) << " > " << describe(rows[j]) << " > " << describe(rows[k]);
                }
}

// ---------------------------------------------------------------- special hands

TEST(BINH_CardHelper, ThreeStraightsAndThreeFlushesOnTheSlotOrder)
{
    // Rows are cut by position, 3 then 5 then 5 cards, and the order inside a row doesn't matter.
    // The front counts Q-K-A and A-2-3 as straights, although getBinhHand() calls such three cards
    // a high card; K-A-2 doesn't count. One unknown id or a count other than thirteen makes both
    // checks false.
    const struct { const char* why; const char* hand; bool straights; bool flushes; } cases[] = {
        {"Q-K-A front", "QB KT AR 2B 3T 4R 5C 6B 7T 8R 9C 10B JT", true, false},
        {"A-2-3 front", "3B AT 2R 4B 5T 6R 7C 8B 9T 10R JC QB KT", true, false},
        {"K-A-2 front", "KB AT 2R 3B 4T 5R 6C 7B 8T 9R 10C JB QT", false, false},
        {"front in any slot order", "AB QT KR 2B 3T 4R 5C 6B 7T 8R 9C 10B JT", true, false},
        {"wheel in the middle", "8B 9T 10R AB 2T 3R 4C 5B 10B JT QR KC AT", true, false},
        {"middle without a straight", "QB KT AR 2B 3T 4R 5C 7B 7T 8R 9C 10B JT", false, false},
        {"back without a straight", "QB KT AR 2B 3T 4R 5C 6B 7T 8R 9C 10B QT", false, false},
        {"front not a run", "QB KT 2R 3B 4T 5R 6C 7B 8T 9R 10C JB AT", false, false},
        {"each row one suit", "2B 5B 9B 3T 6T 8T JT KT 4R 7R 10R QR AR", false, true},
        {"a front of two suits", "2B 5B 9T 3T 6T 8T JT KT 4R 7R 10R QR AR", false, false},
        {"a back of two suits", "2B 5B 9B 3T 6T 8T JT KT 4R 7R 10R QR AC", false, false},
        {"straight flushes in every row are both", "2B 3B 4B 5T 6T 7T 8T 9T 10R JR QR KR AR", true, true},
        {"an unknown card is never claimed", "QB KT AR 2B 3T 4R 5C 6B 7T 8R 9C 10B #-1", false, false},
        {"an unknown card among flushes", "#52 5B 9B 3T 6T 8T JT KT 4R 7R 10R QR AR", false, false},
        {"twelve cards", "QB KT AR 2B 3T 4R 5C 6B 7T 8R 9C 10B", false, false},
        {"fourteen cards", "2B 3B 4B 5T 6T 7T 8T 9T 10R JR QR KR AR AB", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(BINH_CardHelper::checkThreeStraights(cards(c.hand)), c.straights);
        EXPECT_EQ(BINH_CardHelper::checkThreeFlushes(cards(c.hand)), c.flushes);
    }
}

// ---------------------------------------------------------------- sorts

TEST(BINH_CardHelper, SortsGiveTheTablesOrders)
{
    // sortByHand() fills from the back. In its first case the four nines and 2B, the first other
    // card, take the last five slots; KB KT KR 5B 5T are the best of the rest and fill the middle;
    // the front gets its high card JR and then the other two. Unknown ids go last in the suit sort
    // and keep their input order.
    const struct { const char* why; void (*sort)(Ids&); const char* before; const char* after; } cases[] = {
        {"by rank", BINH_CardHelper::sortByUpRank, "AB 2C 3T 4R 5C 6B 7T", "2C 3T 4R 5C 6B 7T AB"},
        {"by suit: diamond, club, heart, spade", BINH_CardHelper::sortBySuit, "AB 2C 3T 4R 5C 6B 7T",
         "2C 5C AB 6B 4R 3T 7T"},
        {"by suit without diamonds", BINH_CardHelper::sortBySuit, "3T KB 4R 2B", "KB 2B 4R 3T"},
        {"by suit: unknown ids last", BINH_CardHelper::sortBySuit, "#-1 3T 5B #52", "5B 3T #-1 #52"},
        {"by hand: four, full house, high card and fill", BINH_CardHelper::sortByHand,
         "2B 9B KB 5B 9T KT 7T 9R JR 3C 5T KR 9C", "JR 3C 7T KB KT KR 5B 5T 9B 9T 9R 9C 2B"},
        {"by hand: four trips and a single", BINH_CardHelper::sortByHand,
         "KB 2B 5C 9R QT 2T 5B 9C QR 2R 5T 9B QC", "9R 9C 9B 5C 5B 5T QT QR 2B 2T 2R QC KB"},
        {"by hand: six pairs and a single, the front keeps three", BINH_CardHelper::sortByHand,
         "2B 2T 4R 4C 6B 6T 8R 8C 10B 10T QR QC KB", "10T 10B QC 6T 6B 8C 8R QR 2T 2B 4C 4R KB"},
        {"by hand: one suit", BINH_CardHelper::sortByHand, "2T 3T 4T 5T 6T 7T 8T 9T 10T JT QT KT AT",
         "AT QT KT 7T 8T 9T 10T JT 2T 3T 4T 5T 6T"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The sorts work in place, so each case starts from a freshly parsed list.
        Ids ids = cards(c.before);
        c.sort(ids);
        EXPECT_EQ(names(ids), c.after);
    }
}

// Takes both lists by value, so sorting them leaves the caller's order alone. Repeats count: two
// copies of a card on one side need two on the other.
bool sameCards(Ids a, Ids b)
{
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

TEST(BINH_CardHelper, SortsKeepEveryCard)
{
    std::mt19937 rng(13);
    std::vector<Ids> hands;
    for (int i = 0; i < 2000; ++i) {
        Ids deck = shuffledDeck(rng);
        deck.resize(13);
        hands.push_back(deck);
    }
    for (const char* adversarial : {"2B 2T 4R 4C 6B 6T 8R 8C 10B 10T QR QC KB",
                                    "AB AT 2R 2C 3B 3T 4R 4C 5B 5T 6R 6C 7B",
                                    "KB 2B 5C 9R QT 2T 5B 9C QR 2R 5T 9B QC",
                                    "2B 2T 2R 2C 3B 3T 3R 3C 4B 4T 4R 4C 5B",
                                    "2T 3T 4T 5T 6T 7T 8T 9T 10T JT QT KT AT"})
        hands.push_back(cards(adversarial));
    // What a hostile server could make of a hand: unknown ids, repeats, a wrong count.
    for (int i = 0; i < 500; ++i) {
        // The size runs from 0 to 19 and the ids from -4 to 55, so unknown ids lie at both ends
        // and repeats are common. The cast has to come before the - 4, because the generator's
        // unsigned result would wrap instead of going below zero.
        Ids odd(rng() % 20);
        for (int& id : odd)
            id = static_cast<int>(rng() % 60) - 4;
        hands.push_back(odd);
    }
    // The round brackets mean thirteen copies of one id; braces would make a list of two ids.
    // Thirteen times 20 is 7B over and over, a known card that no real deal repeats.
    hands.push_back(Ids(13, -1));
    hands.push_back(Ids(13, 20));
    hands.push_back({});

    for (const Ids& hand : hands) {
        SCOPED_TRACE(names(hand));
        for (auto sort : {BINH_CardHelper::sortByUpRank, BINH_CardHelper::sortBySuit, BINH_CardHelper::sortByHand}) {
            // Each sort gets its own copy, so none of them sees the order left by the one before.
            Ids sorted = hand;
            sort(sorted);
            EXPECT_TRUE(sameCards(sorted, hand)) << names(sorted);
        }
        // The back row rule is asked of thirteen different ids. Other lists only have to keep
        // their cards.
        if (hand.size() == 13 && std::set<int>(hand.begin(), hand.end()).size() == 13) {
            // The back row opens with the strongest pick of the whole hand.
            Ids sorted = hand;
            BINH_CardHelper::sortByHand(sorted);
            // getHand() reads the unsorted hand, the same order that sortByHand() was given,
            // because input order decides between equal choices such as the kicker.
            const Ids back = BINH_CardHelper::getHand(hand)->getCardIds();
            // Slot 8 is where the back row starts, after 3 + 5 cards. The comparison runs for as
            // many cards as the hand holds, so a pair checks slots 8 and 9 and leaves the fill
            // open.
            EXPECT_TRUE(std::equal(back.begin(), back.end(), sorted.begin() + 8)) << names(sorted);
        }
    }
}

TEST(BINH_CardHelper, SuitSortIsStableWithinEachSuit)
{
    std::mt19937 rng(3);
    // Turns a suit value into its expected place in the row: value 4 comes at place 0 and value 1
    // at place 3.
    const int groupOf[5] = {4, 3, 2, 1, 0};  // by suit value: spade last, diamond first
    for (int round = 0; round < 200; ++round) {
        Ids hand = shuffledDeck(rng);
        hand.resize(13);
        Ids sorted = hand;
        BINH_CardHelper::sortBySuit(sorted);
        SCOPED_TRACE(names(hand));
        for (size_t i = 1; i < sorted.size(); ++i) {
            const int ga = groupOf[BINH_CardHelper::getSuit(sorted[i - 1])];
            const int gb = groupOf[BINH_CardHelper::getSuit(sorted[i])];
            // Comparing neighbours is enough, as places that never fall from one card to the next
            // are in order over the whole row.
            ASSERT_LE(ga, gb);
            if (ga == gb) {
                // The cards are distinct, so std::find gives the one original position. Within a
                // suit, rank plays no part: KB stays before 2B if it was dealt first.
                const auto pa = std::find(hand.begin(), hand.end(), sorted[i - 1]);
                const auto pb = std::find(hand.begin(), hand.end(), sorted[i]);
                EXPECT_LT(pa, pb);
            }
        }
    }
}

// ---------------------------------------------------------------- hostile input and ownership

TEST(BINH_CardHelper, HostileIdsNeverBreakTheEvaluator)
{
    // Covers ids just outside the deck (-1 and 52), far outside it, repeats of a known card, an
    // empty list and a single card. The 32-bit limits catch arithmetic done on an id before it is
    // checked.
    const Ids hostile[] = {
        Ids(13, -1), Ids(13, 52), Ids(5, 20), {-2, 1000, 51, 0, 52}, {INT32_MIN, INT32_MAX, -1}, {}, {7},
    };
    for (const Ids& ids : hostile) {
        SCOPED_TRACE(names(ids));
        const Hand hand = BINH_CardHelper::getBinhHand(ids);
        // ASSERT stops here on a null hand, because the lines below dereference it. Even an empty
        // list has to give a hand.
        ASSERT_TRUE(hand);
        // Unknown ids may go in but must not come out, since a holder may use the cards of a hand
        // as table indexes.
        for (int id : hand->cards())
            EXPECT_TRUE(BINH_Card::isKnownId(id));
        EXPECT_TRUE(BINH_CardHelper::getHand(ids));
        EXPECT_FALSE(BINH_CardHelper::compare(*hand, *hand));
        EXPECT_FALSE(BINH_CardHelper::checkThreeStraights(ids));
        EXPECT_FALSE(BINH_CardHelper::checkThreeFlushes(ids));
        for (const Hands& all : {BINH_CardHelper::getAllStraightFlushHands(ids), BINH_CardHelper::getAllFlushHands(ids),
                                 BINH_CardHelper::getAllStraightHands(ids), BINH_CardHelper::getAllTwoPairHands(ids),
                                 BINH_CardHelper::getAllPairHands(ids)})
            for (const Hand& h : all)
                for (int id : h->cards())
                    EXPECT_TRUE(BINH_Card::isKnownId(id));
    }
    // Here -1 means that no card was found; it is not a known id, so it can't be confused with
    // one.
    EXPECT_EQ(BINH_CardHelper::getStrongestCard({}), -1);
    EXPECT_EQ(BINH_CardHelper::getStrongestCard({-1, 52, 1000}), -1);
    EXPECT_TRUE(BINH_CardHelper::getAllRanks({-1, 52}).empty());
    // Unknown ids must not match even when the "none" rank or suit is asked for; otherwise three
    // of them could pass for three of a kind.
    EXPECT_TRUE(BINH_CardHelper::getCardsWithSameRank(BINH_Card::RANK_NONE, {-1, 52}).empty());
    EXPECT_TRUE(BINH_CardHelper::getCardsWithSameSuit(BINH_Card::SUIT_NONE, {-1, 52}).empty());
    // The cards do hold three sevens, but the search is limited to the rank of -1, which no card
    // has.
    EXPECT_FALSE(BINH_CardHelper::getThreeOfAKindHand(cards("7B 7T 7R"), {-1}));
}

TEST(BINH_CardHelper, RanksFollowTheAceByTheTwo)
{
    // The step from ace to 2 goes round in a circle, but a straight doesn't: the classification
    // cases reject K-A-2-3-4.
    EXPECT_EQ(BINH_CardHelper::getNextRank(BINH_Card::RANK_ACE), BINH_Card::RANK_2);
    EXPECT_EQ(BINH_CardHelper::getNextRank(BINH_Card::RANK_KING), BINH_Card::RANK_ACE);
    EXPECT_EQ(BINH_CardHelper::getNextRank(BINH_Card::RANK_2), BINH_Card::RANK_3);
    // Levels 0 to 8 follow the type numbers without gaps from HIGH_CARD up, so a type inserted
    // between them would break this. Types outside that range give -1, below the high card.
    for (int level = 0; level < 9; ++level)
        EXPECT_EQ(BINH_CardHelper::getHandLevel(CardHand::HIGH_CARD + level), level);
    EXPECT_EQ(BINH_CardHelper::getHandLevel(CardHand::ROYAL_FLUSH), -1);
    EXPECT_EQ(BINH_CardHelper::getHandLevel(0), -1);
}

TEST(BINH_CardHelper, HandsBelongToTheirHolderAlone)
{
    // The count is compared with its value at the start and not with zero, so objects kept alive
    // elsewhere don't disturb the test. The inner block makes the hands go out of scope before the
    // second reading.
    const int64_t before = platform::CountedObject::liveObjects();
    {
        const Hand row = BINH_CardHelper::getBinhHand(cards("4B QB 4T QT QR"));
        // A count of one shows that the evaluator kept no reference of its own; with a second one
        // the hand would outlive its holder.
        EXPECT_EQ(row->referenceCount(), 1u);
        const Ids ids = row->getCardIds();
        EXPECT_EQ(names(ids), "QB QT QR 4B 4T");
        Ids copy = row->getCardIds();
        copy.clear();
        EXPECT_EQ(row->cards().size(), 5u);  // a copy, not the hand's own list

        // Thirteen cards of one suit give the longest flush list a full hand can have, C(13,5) =
        // 1287 hands, so a reference lost per hand would show clearly in the final count.
        const Hands flushes = BINH_CardHelper::getAllFlushHands(cards("2T 3T 4T 5T 6T 7T 8T 9T 10T JT QT KT AT"));
        EXPECT_EQ(flushes.size(), 1287u);
        Ids hand = cards("2B 2T 4R 4C 6B 6T 8R 8C 10B 10T QR QC KB");
        // The sort returns no hands, so whatever it builds on the way has to be released by the
        // time it is done.
        BINH_CardHelper::sortByHand(hand);
    }
    EXPECT_EQ(platform::CountedObject::liveObjects(), before);  // nothing left behind, nothing in the pool
}

}  // namespace
