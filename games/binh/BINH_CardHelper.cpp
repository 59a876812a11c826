#include "games/binh/BINH_CardHelper.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace {

using Ids = BINH_CardHelper::Ids;
using Hand = BINH_CardHelper::Hand;
using Hands = BINH_CardHelper::Hands;
using IdLists = BINH_CardHelper::IdLists;

constexpr int kRowStart[3] = {0, 3, 8};  // front, middle, back
constexpr int kRowSize[3] = {3, 5, 5};
constexpr int kHandSize = 13;

// How many cards each rank has, and the ranks in order of first appearance.
struct RankCounts {
    int count[BINH_Card::RANK_ACE + 1] = {};
    int order[13] = {};
    int distinct = 0;

    explicit RankCounts(const Ids& cards)
    {
        for (int id : cards) {
            const int rank = BINH_CardHelper::getRank(id);
            if (rank == BINH_Card::RANK_NONE)
                continue;
            if (count[rank]++ == 0)
                order[distinct++] = rank;
        }
    }

    // The first rank whose count passes the test, RANK_NONE when none does.
    template <class Test>
    int firstRank(Test test, int after = BINH_Card::RANK_NONE) const
    {
        int i = 0;
        if (after != BINH_Card::RANK_NONE)
            while (i < distinct && order[i++] != after) {}
        for (; i < distinct; ++i)
            if (test(count[order[i]]))
                return order[i];
        return BINH_Card::RANK_NONE;
    }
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
            const int suit = BINH_CardHelper::getSuit(id);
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
        auto it = std::find(from.begin(), from.end(), id);
        if (it != from.end())
            from.erase(it);
    }
}

int firstCardOfRank(int rank, const Ids& cards)
{
    for (int id : cards)
        if (BINH_CardHelper::getRank(id) == rank)
            return id;
    return BINH_Card::kFaceDownId;
}

bool hasRank(int rank, const Ids& cards) { return firstCardOfRank(rank, cards) != BINH_Card::kFaceDownId; }

Ids sortedDistinctRanks(const Ids& cards)
{
    Ids ranks = BINH_CardHelper::getAllRanks(cards);
    std::sort(ranks.begin(), ranks.end());
    return ranks;
}

bool hasWheel(const Ids& cards)
{
    for (int rank : {BINH_Card::RANK_ACE, BINH_Card::RANK_2, BINH_Card::RANK_3, BINH_Card::RANK_4, BINH_Card::RANK_5})
        if (!hasRank(rank, cards))
            return false;
    return true;
}

Ids wheelCards(const Ids& cards)
{
    Ids wheel;
    for (int rank : {BINH_Card::RANK_ACE, BINH_Card::RANK_2, BINH_Card::RANK_3, BINH_Card::RANK_4, BINH_Card::RANK_5})
        wheel.push_back(firstCardOfRank(rank, cards));
    return wheel;
}

bool allKnown(const Ids& cards)
{
    return std::all_of(cards.begin(), cards.end(), [](int id) { return BINH_Card::isKnownId(id); });
}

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
    for (int d = 1; d <= k; ++d)
        combination.push_back(cards[static_cast<size_t>(index[static_cast<size_t>(d)] - 1)]);
    out.push_back(std::move(combination));
}

void findCombinationBinh(int depth, int k, const Ids& cards, std::vector<int>& index, IdLists& out)
{
    const int n = static_cast<int>(cards.size());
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
    Ids ids = hand.cards();
    std::sort(ids.begin(), ids.end(), sortIncreaseBinh);
    for (int& id : ids)
        id = BINH_CardHelper::getRank(id);
    return ids;
}

int rankWithThree(const CardHand& hand)
{
    const int rank = RankCounts(hand.cards()).firstRankOf(3);
    return rank != BINH_Card::RANK_NONE ? rank : -1;
}

int rankOfFour(const CardHand& hand)
{
    const Ids& ids = hand.cards();
    if (ids.empty())
        return -1;
    const int first = BINH_CardHelper::getRank(ids[0]);
    if (BINH_CardHelper::getCardsWithSameRank(first, ids).size() == 4)
        return first;
    return ids.size() > 1 ? BINH_CardHelper::getRank(ids[1]) : -1;
}

// The classifier chain shared by getBinhHand and getHand.
Hand classify(const Ids& cards, bool fiveCardFour)
{
    if (Hand h = BINH_CardHelper::getStraightFlushHand(cards))
        return h;
    if (Hand h = fiveCardFour ? BINH_CardHelper::getFourOfAKindHand(cards) : BINH_CardHelper::getExactFourOfAKindHand(cards))
        return h;
    if (Hand h = BINH_CardHelper::getFullHouseHand(cards))
        return h;
    if (Hand h = BINH_CardHelper::getFlushHand(cards))
        return h;
    if (Hand h = BINH_CardHelper::getStraightHand(cards))
        return h;
    if (Hand h = BINH_CardHelper::getThreeOfAKindHand(cards))
        return h;
    if (Hand h = BINH_CardHelper::getTwoPairHand(cards))
        return h;
    if (Hand h = BINH_CardHelper::getPairHand(cards))
        return h;
    const int strongest = BINH_CardHelper::getStrongestCard(cards);
    return handOf(CardHand::HIGH_CARD, strongest == BINH_Card::kFaceDownId ? Ids{} : Ids{strongest});
}

// Moves up to `room` cards of the hand out of rest; what does not fit stays for the fill.
Ids takeHand(const Hand& hand, Ids& rest, size_t room)
{
    Ids taken = hand->getCardIds();
    if (taken.size() > room)
        taken.resize(room);
    removeEach(taken, rest);
    return taken;
}

// ---- the hot path on the stack: a row or a hand of up to kShort cards is classified and
// sorted in bit masks, without building a list per step; longer lists take the general
// finders above. Same finders, same order of tries, same ties.
//
// Here a rank is the id's rank index (id / 4: 0 the 2, 12 the ace) and a suit its letter
// (id % 4); only their order and equality matter.

constexpr int kShort = 15;        // a rank's count lives in a nibble
constexpr int kUnknownRank = 15;  // the slot of every unknown id: counted nowhere
constexpr int kNoStraight = -2;
constexpr uint64_t kNibbles = 0x1111111111111111ull;
constexpr uint64_t kLow3 = 0x7777777777777777ull;
constexpr uint64_t kEveryRank = 0x1111111111111ull;  // bit 4r for ranks 0..12, as the ids of one suit lie
constexpr uint64_t kRankNibbles = kEveryRank << 3;

// Bit 3 of every nibble of x that is zero, or not zero (exact: no borrow crosses nibbles).
constexpr uint64_t zeroNibbles(uint64_t x) { return ~(((x & kLow3) + kLow3) | x) & ~kLow3; }
constexpr uint64_t nonzeroNibbles(uint64_t x) { return (((x & kLow3) + kLow3) | x) & ~kLow3; }

// std::popcount is a library call without -mpopcnt.
constexpr int bitCount(uint64_t x)
{
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

constexpr uint64_t runsOfFive(uint64_t ranks) { return ranks & (ranks >> 4) & (ranks >> 8) & (ranks >> 12) & (ranks >> 16); }

// The lowest run of five ranks in a set spread a rank a nibble: its lowest rank, -1 for
// A-2-3-4-5 (only when there is no other run), kNoStraight when none.
int straightLow(uint64_t ranks)
{
    if (const uint64_t runs = runsOfFive(ranks))
        return std::countr_zero(runs) >> 2;
    constexpr uint64_t kWheel = 0x1000000001111ull;  // the ace and 2 to 5
    return (ranks & kWheel) == kWheel ? -1 : kNoStraight;
}

bool hasStraight(uint64_t ranks)
{
    constexpr uint64_t kWheel = 0x1000000001111ull;
    return (runsOfFive(ranks) != 0) | ((ranks & kWheel) == kWheel);
}

int straightRank(int low, int j) { return low + j < 0 ? 12 : low + j; }  // the wheel starts at the ace

// What one id adds to the masks of a row, read from a table: a shift by a count costs
// moves through one register on this target. Entry 52 stands for every unknown id.
struct CardBits {
    uint64_t id = 0;        // bit id
    uint64_t rankUnit = 0;  // one in the rank's nibble
    uint64_t suitUnit = 0;  // one in the suit's byte
    int rank = kUnknownRank;
};

constexpr auto kCardBits = [] {
    std::array<CardBits, BINH_Card::kCardCount + 1> bits{};
    for (int id = 0; id < BINH_Card::kCardCount; ++id) {
        CardBits& b = bits[static_cast<size_t>(id)];
        b.id = 1ull << id;
        b.rank = id >> 2;
        b.rankUnit = 1ull << (4 * b.rank);
        b.suitUnit = 1ull << (8 * (id & 3));
    }
    return bits;
}();

// The cards being classified, read in place.
struct Row {
    const int* v;
    int n;
};

// Cards the sort takes picks from.
struct Rest {
    int v[16];
    int n = 0;

    Row row() const { return {v, n}; }
    void push(int id) { v[n++] = id; }
    void eraseFirst(int id)
    {
        for (int i = 0; i < n; ++i)
            if (v[i] == id) {
                for (--n; i < n; ++i)
                    v[i] = v[i + 1];
                return;
            }
    }
};

struct Found {
    int type = 0;
    int v[5];
    int n = 0;

    void push(int id) { v[n++] = id; }
};

// The row in registers: the rank at each position, which ids it holds, and how many cards
// each rank and suit has. Positions are nibbles too: bit 4i+3 stands for position i.
struct Facts {
    uint64_t rankAt;      // nibble i: the rank at position i; 15 for an unknown id and past the row
    uint64_t ids;         // bit id for every known id
    uint64_t counts;      // nibble r: the cards of rank r
    uint64_t suitCounts;  // byte s: the cards of suit s
    uint64_t live;        // the positions still in play
    int n;                // how many

    explicit Facts(const Row& row)
    {
        // Sums in locals: the compiler cannot tell members from the row's cards.
        const int n = row.n;
        uint64_t ranks = 0, idBits = 0, rankCounts = 0, suits = 0, unit = 1;
        for (int i = 0; i < n; ++i, unit <<= 4) {
            const int id = row.v[i];
            const CardBits& c = kCardBits[BINH_Card::isKnownId(id) ? static_cast<size_t>(id) : BINH_Card::kCardCount];
            ranks |= static_cast<uint64_t>(c.rank) * unit;
            idBits |= c.id;
            rankCounts += c.rankUnit;
            suits += c.suitUnit;
        }
        rankAt = ranks | (~0ull << (4 * n));  // n stays below 16
        ids = idBits;
        counts = rankCounts;
        suitCounts = suits;
        live = ~kLow3 & ~(~0ull << (4 * n));
        this->n = n;
    }

    // Takes a known id at a position out of play: the rest is classified without reading
    // its cards again, at the positions they had.
    void drop(int position, int id)
    {
        const CardBits& c = kCardBits[static_cast<size_t>(id)];
        rankAt |= 0xfull << (4 * position);
        live &= ~(8ull << (4 * position));
        ids &= ~c.id;
        counts -= c.rankUnit;
        suitCounts -= c.suitUnit;
        --n;
    }

    uint64_t at(int rank) const { return zeroNibbles(rankAt ^ (kNibbles * static_cast<uint64_t>(rank))); }

    // Rank sets as bit 4r+3 for rank r.
    uint64_t ranksOfCount(int count) const { return zeroNibbles(counts ^ (kNibbles * static_cast<uint64_t>(count))) & kRankNibbles; }
    uint64_t ranksOfTwoOrMore() const { return nonzeroNibbles(counts & ~kNibbles) & kRankNibbles; }
    // The rank of the set whose first card comes first in the row; the set is not empty.
    int firstRankIn(uint64_t set) const
    {
        int first = std::countr_zero(set) >> 2;
        for (set &= set - 1; set != 0; set &= set - 1) {
            const int rank = std::countr_zero(set) >> 2;
            if (std::countr_zero(at(rank)) < std::countr_zero(at(first)))
                first = rank;
        }
        return first;
    }

    uint64_t ranks() const { return (nonzeroNibbles(counts) >> 3) & kEveryRank; }
    uint64_t suitIds(int suit) const { return ids & (kEveryRank << suit); }
    uint32_t suitsOfFive() const { return static_cast<uint32_t>((suitCounts + 0x7b7b7b7bull) & 0x80808080ull); }  // bit 8s+7
    int suitCount(int suit) const { return static_cast<int>((suitCounts >> (8 * suit)) & 0xff); }
    int strongest() const { return ids != 0 ? 63 - std::countl_zero(ids) : BINH_Card::kFaceDownId; }
};

int firstAt(uint64_t positions, const Row& row) { return row.v[(std::countr_zero(positions) >> 2) & 15]; }

// The cards at the set positions, in row order.
void pushAt(uint64_t positions, const Row& row, Found& out)
{
    for (; positions != 0; positions &= positions - 1)
        out.push(firstAt(positions, row));
}

// The suits of the row in the order they first appear, one per nibble from the lowest.
uint32_t suitOrder(const Row& row, const Facts& f, int& count)
{
    uint32_t order = 0, seen = 0;
    count = 0;
    for (uint64_t live = f.live; live != 0; live &= live - 1) {
        const int id = firstAt(live, row);
        if (BINH_Card::isKnownId(id) && (seen & (1u << (id & 3))) == 0) {
            seen |= 1u << (id & 3);
            order |= static_cast<uint32_t>(id & 3) << (4 * count++);
        }
    }
    return order;
}

// The kind of the row, branch-free: the chain of finders tries the kinds in the order of
// their values, so the kind is the highest one the row holds. Deciding it first leaves one
// jump to the finder instead of a branch per kind, which random hands mispredict.
int kindOf(const Facts& f, int n, bool fiveCardFour)
{
    const uint64_t ids = f.ids;
    // A run of one suit: five ids four apart; the wheel takes the suit's ace from bit 48.
    const uint64_t runs = runsOfFive(ids) | (ids & (ids >> 4) & (ids >> 8) & (ids >> 12) & (ids >> 48) & 0xf);
    const uint64_t pairs = f.ranksOfTwoOrMore();
    const bool four = f.ranksOfCount(4) != 0 && n >= (fiveCardFour ? 5 : 4);
    const bool three = f.ranksOfCount(3) != 0;
    const bool pair = f.ranksOfCount(2) != 0;
    const uint32_t met = 1u << CardHand::HIGH_CARD | static_cast<uint32_t>(runs != 0) << CardHand::STRAIGHT_FLUSH |
                         static_cast<uint32_t>(four) << CardHand::FOUR_OF_A_KIND |
                         static_cast<uint32_t>(three && pair) << CardHand::FULL_HOUSE |
                         static_cast<uint32_t>(f.suitsOfFive() != 0) << CardHand::FLUSH |
                         static_cast<uint32_t>(hasStraight(f.ranks())) << CardHand::STRAIGHT |
                         static_cast<uint32_t>(three) << CardHand::THREE_OF_A_KIND |
                         static_cast<uint32_t>((pairs & (pairs - 1)) != 0) << CardHand::TWO_PAIR |
                         static_cast<uint32_t>(pair) << CardHand::PAIR;
    return 31 - std::countl_zero(met);
}

void classifyShort(const Row& row, const Facts& f, bool fiveCardFour, Found& out)
{
    out.n = 0;
    out.type = kindOf(f, f.n, fiveCardFour);
    switch (out.type) {
    case CardHand::STRAIGHT_FLUSH: {
        // Of the suits holding a run, the one seen last.
        int suits = 0;
        const uint32_t order = suitOrder(row, f, suits);
        for (int k = suits - 1; k >= 0; --k) {
            const int suit = static_cast<int>((order >> (4 * k)) & 0xf);
            if (const int low = straightLow(f.suitIds(suit) >> suit); low != kNoStraight) {
                for (int j = 0; j < 5; ++j)
                    out.push(straightRank(low, j) * 4 + suit);
                return;
            }
        }
        return;
    }
    case CardHand::FOUR_OF_A_KIND: {
        // With the first other card when the hand takes five.
        const uint64_t at = f.at(f.firstRankIn(f.ranksOfCount(4)));
        pushAt(at, row, out);
        if (fiveCardFour)
            out.push(firstAt(f.live & ~at, row));
        return;
    }
    case CardHand::FULL_HOUSE:
        pushAt(f.at(f.firstRankIn(f.ranksOfCount(3))), row, out);
        pushAt(f.at(f.firstRankIn(f.ranksOfCount(2))), row, out);
        return;
    case CardHand::FLUSH: {
        // The first suit with five, its five lowest, highest first.
        const uint32_t fives = f.suitsOfFive();
        int suit = std::countr_zero(fives) >> 3;
        if ((fives & (fives - 1)) != 0) {  // two suits of five: the one seen first
            int suits = 0;
            const uint32_t order = suitOrder(row, f, suits);
            for (int k = 0; k < suits; ++k) {
                suit = static_cast<int>((order >> (4 * k)) & 0xf);
                if (((fives >> (8 * suit + 7)) & 1) != 0)
                    break;
            }
        }
        int low[16];
        int m = 0;
        uint64_t in = f.suitIds(suit);
        if (bitCount(in) == f.suitCount(suit)) {
            for (; m < 5; in &= in - 1)
                low[m++] = std::countr_zero(in);
        } else {  // a repeated id counts each time
            for (uint64_t live = f.live; live != 0; live &= live - 1)
                if (const int id = firstAt(live, row); BINH_Card::isKnownId(id) && (id & 3) == suit)
                    low[m++] = id;
            std::partial_sort(low, low + 5, low + m);
        }
        for (int j = 4; j >= 0; --j)
            out.push(low[j]);
        return;
    }
    case CardHand::STRAIGHT: {
        const int low = straightLow(f.ranks());
        for (int j = 0; j < 5; ++j)
            out.push(firstAt(f.at(straightRank(low, j)), row));
        return;
    }
    case CardHand::THREE_OF_A_KIND:
        pushAt(f.at(f.firstRankIn(f.ranksOfCount(3))), row, out);
        return;
    case CardHand::TWO_PAIR: {
        // The first two ranks holding two or more, each pair second card first.
        const uint64_t pairs = f.ranksOfTwoOrMore();
        const int first = f.firstRankIn(pairs);
        for (const int rank : {first, f.firstRankIn(pairs & ~(8ull << (4 * first)))}) {
            const uint64_t positions = f.at(rank);
            out.push(firstAt(positions & (positions - 1), row));
            out.push(firstAt(positions, row));
        }
        return;
    }
    case CardHand::PAIR:
        pushAt(f.at(f.firstRankIn(f.ranksOfCount(2))), row, out);
        return;
    default:
        if (const int strongest = f.strongest(); strongest != BINH_Card::kFaceDownId)
            out.push(strongest);
        return;
    }
}

void classifyShort(const Row& row, bool fiveCardFour, Found& out) { classifyShort(row, Facts(row), fiveCardFour, out); }

// The kind classifyShort would find for a row, without finding its cards.
int classifyTypeShort(const Row& row) { return kindOf(Facts(row), row.n, false); }

Hand classifyToHand(const Ids& cards, bool fiveCardFour)
{
    Found found;
    classifyShort({cards.data(), static_cast<int>(cards.size())}, fiveCardFour, found);
    return CardHand::make(found.type, found.v, found.n);
}

constexpr int kRoom[3] = {5, 5, 3};  // back, middle, front

// A hand with unknown or repeated ids: a pick leaves the rest by the first copy of each id.
void sortByHandAnyIds(Ids& cards, Rest rest)
{
    Found picks[3];
    for (int p = 0; p < 3; ++p) {
        classifyShort(rest.row(), true, picks[p]);
        // The third pick can hold four cards (six pairs and a single): the front keeps three.
        picks[p].n = std::min(picks[p].n, kRoom[p]);
        for (int i = 0; i < picks[p].n; ++i)
            rest.eraseFirst(picks[p].v[i]);
    }
    std::sort(rest.v, rest.v + rest.n);

    int next = 0;
    size_t at = 0;
    auto put = [&](const Found& pick, int size) {
        for (int i = 0; i < pick.n; ++i)
            cards[at++] = pick.v[i];
        for (int i = pick.n; i < size && next < rest.n; ++i)
            cards[at++] = rest.v[next++];
    };
    put(picks[2], 3);
    put(picks[1], 5);
    put(picks[0], 5);
    while (next < rest.n)
        cards[at++] = rest.v[next++];
}

void sortByHandShort(Ids& cards)
{
    const int n = static_cast<int>(cards.size());
    const Row all{cards.data(), n};  // read by the picks only: the rows are written after
    Facts f(all);
    // An unknown or repeated id leaves fewer ids than cards.
    if (bitCount(f.ids) != n) {
        Rest rest;
        for (int id : cards)
            rest.push(id);
        sortByHandAnyIds(cards, rest);
        return;
    }
    uint64_t left = f.ids;  // the ids not yet picked
    uint8_t positionOf[BINH_Card::kCardCount];
    for (int i = 0; i < n; ++i)
        positionOf[cards[static_cast<size_t>(i)]] = static_cast<uint8_t>(i);
    // Each pick leaves the rest where it was: the next one reads the same facts less its cards.
    Found picks[3];
    for (int p = 0; p < 3; ++p) {
        classifyShort(all, f, true, picks[p]);
        picks[p].n = std::min(picks[p].n, kRoom[p]);  // the front keeps three of a four-card pick
        for (int i = 0; i < picks[p].n; ++i) {
            const int id = picks[p].v[i];
            left &= ~(1ull << id);
            f.drop(positionOf[id], id);
        }
    }
    // What no pick took fills the rows, lowest id first.
    size_t at = 0;
    auto take = [&] {
        const int id = std::countr_zero(left);
        left &= left - 1;
        return id;
    };
    auto put = [&](const Found& pick, int size) {
        for (int i = 0; i < pick.n; ++i)
            cards[at++] = pick.v[i];
        for (int i = pick.n; i < size && left != 0; ++i)
            cards[at++] = take();
    };
    put(picks[2], 3);
    put(picks[1], 5);
    put(picks[0], 5);
    while (left != 0)
        cards[at++] = take();
}

}  // namespace

// ---------------------------------------------------------------- what the table asks

BINH_CardHelper::Hand BINH_CardHelper::getBinhHand(const Ids& cards)
{
    return cards.size() <= kShort ? classifyToHand(cards, false) : classify(cards, false);
}

int BINH_CardHelper::getBinhHandType(const int* first, int count)
{
    if (count <= 0)
        return CardHand::HIGH_CARD;
    if (count <= kShort)
        return classifyTypeShort({first, count});
    return classify(Ids(first, first + count), false)->getType();
}

BINH_CardHelper::Hand BINH_CardHelper::getHand(const Ids& cards)
{
    return cards.size() <= kShort ? classifyToHand(cards, true) : classify(cards, true);
}

bool BINH_CardHelper::compare(const CardHand& lhs, const CardHand& rhs)
{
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
        return rankWithThree(lhs) > rankWithThree(rhs);
    case CardHand::FLUSH:
    case CardHand::STRAIGHT_FLUSH: {
        const Ids a = ranksByAscendingId(lhs);
        const Ids b = ranksByAscendingId(rhs);
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            const int ra = a[a.size() - 1 - i];
            const int rb = b[b.size() - 1 - i];
            if (ra != rb)
                return ra > rb;
        }
        return getStrongestCard(lhs.cards()) > getStrongestCard(rhs.cards());
    }
    case CardHand::FOUR_OF_A_KIND:
        return rankOfFour(lhs) > rankOfFour(rhs);
    default:
        return false;
    }
}

bool BINH_CardHelper::checkThreeStraights(const Ids& cards13)
{
    if (cards13.size() != kHandSize || !allKnown(cards13))
        return false;
    Ids front = row(cards13, 0);
    std::sort(front.begin(), front.end(), sortIncreaseBinh);
    const int r0 = getRank(front[0]), r1 = getRank(front[1]), r2 = getRank(front[2]);
    const bool aceTwoThree = hasRank(BINH_Card::RANK_ACE, front) && hasRank(BINH_Card::RANK_2, front) &&
                             hasRank(BINH_Card::RANK_3, front);
    const bool run = getNextRank(r0) == r1 && getNextRank(r1) == r2;
    if (!aceTwoThree && !run)
        return false;
    return getStraightHand(row(cards13, 1)) && getStraightHand(row(cards13, 2));
}

bool BINH_CardHelper::checkThreeFlushes(const Ids& cards13)
{
    if (cards13.size() != kHandSize || !allKnown(cards13))
        return false;
    for (int which = 0; which < 3; ++which)
        if (getAllSuits(row(cards13, which)).size() != 1)
            return false;
    return true;
}

void BINH_CardHelper::sortByUpRank(Ids& cards) { std::sort(cards.begin(), cards.end(), sortIncreaseBinh); }

void BINH_CardHelper::sortBySuit(Ids& cards)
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
    std::stable_sort(cards.begin(), cards.end(), [&group](int a, int b) { return group(a) < group(b); });
}

void BINH_CardHelper::sortByHand(Ids& cards)
{
    if (cards.size() <= kShort) {
        sortByHandShort(cards);
        return;
    }
    Ids rest = cards;
    Ids back = takeHand(getHand(rest), rest, 5);
    Ids middle = takeHand(getHand(rest), rest, 5);
    // The third pick can hold four cards (six pairs and a single): the front keeps three.
    Ids front = takeHand(getHand(rest), rest, 3);
    sortByUpRank(rest);

    size_t next = 0;
    auto fill = [&](Ids& target, size_t size) {
        while (target.size() < size && next < rest.size())
            target.push_back(rest[next++]);
    };
    fill(front, 3);
    fill(middle, 5);
    fill(back, 5);

    Ids sorted;
    sorted.reserve(cards.size());
    sorted.insert(sorted.end(), front.begin(), front.end());
    sorted.insert(sorted.end(), middle.begin(), middle.end());
    sorted.insert(sorted.end(), back.begin(), back.end());
    sorted.insert(sorted.end(), rest.begin() + static_cast<std::ptrdiff_t>(next), rest.end());  // more than 13 cards
    cards = std::move(sorted);
}

// ---------------------------------------------------------------- card facts

int BINH_CardHelper::getNextRank(int rank) { return rank == BINH_Card::RANK_ACE ? BINH_Card::RANK_2 : rank + 1; }

int BINH_CardHelper::getHandLevel(int type)
{
    for (int level = 0; level < 9; ++level)
        if (HAND_TYPES[level] == type)
            return level;
    return -1;
}

int BINH_CardHelper::getStrongestCard(const Ids& cards)
{
    int strongest = BINH_Card::kFaceDownId;
    for (int id : cards)
        if (BINH_Card::isKnownId(id) && id > strongest)
            strongest = id;
    return strongest;
}

BINH_CardHelper::Ids BINH_CardHelper::getAllRanks(const Ids& cards)
{
    Ids ranks;
    for (int id : cards) {
        const int rank = getRank(id);
        if (rank != BINH_Card::RANK_NONE && std::find(ranks.begin(), ranks.end(), rank) == ranks.end())
            ranks.push_back(rank);
    }
    return ranks;
}

BINH_CardHelper::Ids BINH_CardHelper::getAllSuits(const Ids& cards)
{
    Ids suits;
    for (int id : cards) {
        const int suit = getSuit(id);
        if (suit != BINH_Card::SUIT_NONE && std::find(suits.begin(), suits.end(), suit) == suits.end())
            suits.push_back(suit);
    }
    return suits;
}

BINH_CardHelper::Ids BINH_CardHelper::getCardsWithSameRank(int rank, const Ids& cards)
{
    Ids same;
    if (rank == BINH_Card::RANK_NONE)
        return same;
    for (int id : cards)
        if (getRank(id) == rank)
            same.push_back(id);
    return same;
}

BINH_CardHelper::Ids BINH_CardHelper::getCardsWithSameSuit(int suit, const Ids& cards)
{
    Ids same;
    if (suit == BINH_Card::SUIT_NONE)
        return same;
    for (int id : cards)
        if (getSuit(id) == suit)
            same.push_back(id);
    return same;
}

BINH_CardHelper::IdLists BINH_CardHelper::getCombinations(int k, const Ids& cards)
{
    IdLists out;
    if (k <= 0 || k > static_cast<int>(cards.size()))
        return out;
    std::vector<int> index(static_cast<size_t>(k) + 1, 0);  // a local index array keeps it re-entrant
    findCombinationBinh(1, k, cards, index, out);
    return out;
}

BINH_CardHelper::IdLists getStraightCardsFromRanksBinh(const BINH_CardHelper::Ids& ranks,
                                                       const BINH_CardHelper::Ids& cards)
{
    IdLists result;
    for (int rank : ranks) {
        const Ids same = BINH_CardHelper::getCardsWithSameRank(rank, cards);
        if (same.empty())
            return {};  // no card of a rank: no way to take one of each
        if (result.empty())
            result.emplace_back();
        const size_t n = result.size();
        for (size_t i = 1; i < same.size(); ++i)
            for (size_t j = 0; j < n; ++j) {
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

BINH_CardHelper::Hand BINH_CardHelper::getStraightFlushHand(const Ids& cards)
{
    if (cards.size() < 5)
        return {};
    const SuitCounts suits(cards);
    for (int i = suits.distinct - 1; i >= 0; --i) {  // the suit seen last is tried first
        if (suits.count[suits.order[i]] < 5)
            continue;
        if (Hand straight = getStraightHand(getCardsWithSameSuit(suits.order[i], cards)))
            return handOf(CardHand::STRAIGHT_FLUSH, straight->getCardIds());
    }
    return {};
}

BINH_CardHelper::Hand BINH_CardHelper::getExactFourOfAKindHand(const Ids& cards)
{
    if (cards.size() < 4)
        return {};
    const int rank = RankCounts(cards).firstRankOf(4);
    return rank != BINH_Card::RANK_NONE ? handOf(CardHand::FOUR_OF_A_KIND, getCardsWithSameRank(rank, cards)) : Hand{};
}

BINH_CardHelper::Hand BINH_CardHelper::getFourOfAKindHand(const Ids& cards)
{
    if (cards.size() < 5)
        return {};
    const int rank = RankCounts(cards).firstRankOf(4);
    if (rank == BINH_Card::RANK_NONE)
        return {};
    Ids hand = getCardsWithSameRank(rank, cards);
    for (int id : cards)
        if (getRank(id) != rank) {
            hand.push_back(id);
            break;
        }
    return handOf(CardHand::FOUR_OF_A_KIND, std::move(hand));
}

BINH_CardHelper::Hand BINH_CardHelper::getFullHouseHand(const Ids& cards, const Ids& only)
{
    Hand three = getThreeOfAKindHand(cards, only);
    if (!three)
        return {};
    Ids rest = cards;
    removeEach(three->cards(), rest);
    Hand pair = getPairHand(rest);
    if (!pair)
        return {};
    Ids hand = three->getCardIds();
    hand.insert(hand.end(), pair->cards().begin(), pair->cards().end());
    return handOf(CardHand::FULL_HOUSE, std::move(hand));
}

BINH_CardHelper::Hand BINH_CardHelper::getFlushHand(const Ids& cards)
{
    if (cards.size() < 5)
        return {};
    const SuitCounts suits(cards);
    for (int i = 0; i < suits.distinct; ++i) {
        if (suits.count[suits.order[i]] < 5)
            continue;
        // The first of every flush of the suit: its five lowest, highest first.
        Ids same = getCardsWithSameSuit(suits.order[i], cards);
        std::sort(same.begin(), same.end(), sortIncreaseBinh);
        same.resize(5);
        std::reverse(same.begin(), same.end());
        return handOf(CardHand::FLUSH, std::move(same));
    }
    return {};
}

BINH_CardHelper::Hand BINH_CardHelper::getStraightHand(const Ids& cards)
{
    if (cards.size() < 5)
        return {};
    const Ids ranks = sortedDistinctRanks(cards);
    if (ranks.size() < 5)
        return {};
    size_t runStart = 0;
    for (size_t i = 1; i < ranks.size(); ++i) {
        if (ranks[i] != getNextRank(ranks[i - 1]))
            runStart = i;
        else if (i - runStart + 1 == 5) {
            Ids hand;
            for (size_t r = runStart; r <= i; ++r)
                hand.push_back(firstCardOfRank(ranks[r], cards));
            return handOf(CardHand::STRAIGHT, std::move(hand));
        }
    }
    return hasWheel(cards) ? handOf(CardHand::STRAIGHT, wheelCards(cards)) : Hand{};
}

BINH_CardHelper::Hand BINH_CardHelper::getThreeOfAKindHand(const Ids& cards, const Ids& only)
{
    if (cards.size() < 3)
        return {};
    const int rank = only.empty() ? RankCounts(cards).firstRankOf(3) : getRank(only[0]);
    Ids same = getCardsWithSameRank(rank, cards);
    return same.size() == 3 ? handOf(CardHand::THREE_OF_A_KIND, std::move(same)) : Hand{};
}

BINH_CardHelper::Hand BINH_CardHelper::getTwoPairHand(const Ids& cards)
{
    // The first pair of each of the first two ranks holding two cards or more, second
    // card first, as the pair list gives them.
    const RankCounts counts(cards);
    auto twoOrMore = [](int n) { return n >= 2; };
    const int first = counts.firstRank(twoOrMore);
    if (first == BINH_Card::RANK_NONE)
        return {};
    const int second = counts.firstRank(twoOrMore, first);
    if (second == BINH_Card::RANK_NONE)
        return {};
    const Ids a = getCardsWithSameRank(first, cards);
    const Ids b = getCardsWithSameRank(second, cards);
    return handOf(CardHand::TWO_PAIR, {a[1], a[0], b[1], b[0]});
}

BINH_CardHelper::Hand BINH_CardHelper::getPairHand(const Ids& cards)
{
    if (cards.size() < 2)
        return {};
    const int rank = RankCounts(cards).firstRankOf(2);
    return rank != BINH_Card::RANK_NONE ? handOf(CardHand::PAIR, getCardsWithSameRank(rank, cards)) : Hand{};
}

// ---------------------------------------------------------------- every hand of a kind

BINH_CardHelper::Hands BINH_CardHelper::getAllStraightFlushHands(const Ids& cards)
{
    Hands hands;
    if (cards.size() < 5)
        return hands;
    const Ids suits = getAllSuits(cards);
    for (auto it = suits.rbegin(); it != suits.rend(); ++it) {
        const Ids same = getCardsWithSameSuit(*it, cards);
        if (same.size() < 5)
            continue;
        for (const Hand& straight : getAllStraightHands(same))
            hands.push_back(handOf(CardHand::STRAIGHT_FLUSH, straight->getCardIds()));
    }
    return hands;
}

BINH_CardHelper::Hands BINH_CardHelper::getAllFlushHands(const Ids& cards)
{
    Hands hands;
    if (cards.size() < 5)
        return hands;
    for (int suit : getAllSuits(cards)) {
        Ids same = getCardsWithSameSuit(suit, cards);
        if (same.size() < 5)
            continue;
        std::sort(same.begin(), same.end(), sortIncreaseBinh);
        std::reverse(same.begin(), same.end());
        IdLists subsets = getCombinations(5, same);
        std::reverse(subsets.begin(), subsets.end());
        for (Ids& subset : subsets)
            hands.push_back(handOf(CardHand::FLUSH, std::move(subset)));
    }
    return hands;
}

BINH_CardHelper::Hands BINH_CardHelper::getAllStraightHands(const Ids& cards)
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
            run.assign(1, rank);
            continue;
        }
        run.push_back(rank);
        if (run.size() == 5) {
            for (Ids& way : getStraightCardsFromRanksBinh(run, cards))
                hands.push_back(handOf(CardHand::STRAIGHT, std::move(way)));
            run.erase(run.begin());
        }
    }
    if (hasWheel(cards))
        hands.push_back(handOf(CardHand::STRAIGHT, wheelCards(cards)));
    return hands;
}

BINH_CardHelper::Hands BINH_CardHelper::getAllTwoPairHands(const Ids& cards)
{
    Hands hands;
    const Hands pairs = getAllPairHands(cards);
    for (size_t i = 0; i < pairs.size(); ++i)
        for (size_t j = i + 1; j < pairs.size(); ++j) {
            if (getRank(pairs[i]->cards()[0]) == getRank(pairs[j]->cards()[0]))
                continue;
            Ids hand = pairs[i]->getCardIds();
            hand.insert(hand.end(), pairs[j]->cards().begin(), pairs[j]->cards().end());
            hands.push_back(handOf(CardHand::TWO_PAIR, std::move(hand)));
        }
    return hands;
}

BINH_CardHelper::Hands BINH_CardHelper::getAllPairHands(const Ids& cards)
{
    Hands hands;
    for (int rank : getAllRanks(cards)) {
        const Ids same = getCardsWithSameRank(rank, cards);
        if (same.size() < 2)
            continue;
        Ids reversed(same.rbegin(), same.rend());
        IdLists subsets = getCombinations(2, reversed);
        std::reverse(subsets.begin(), subsets.end());
        for (Ids& subset : subsets)
            hands.push_back(handOf(CardHand::PAIR, std::move(subset)));
    }
    return hands;
}
