#include "games/sam_tlmn/SheddingCardManager.h"

#include <algorithm>
#include <bit>

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/SheddingCard.h"
#include "games/sam_tlmn/TlmnRules.h"

namespace {

constexpr const char* kRankTexts[] = {"3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "2"};
constexpr const char* kSuitLetters[] = {"B", "T", "R", "C"};

constexpr int32_t kFirstId = 1;
constexpr int32_t kLastId = 52;

}  // namespace

template <class Rules>
int SheddingCardManager<Rules>::so(int32_t id)
{
    // Widened so that a hostile id near INT32_MIN cannot overflow.
    return static_cast<int>((static_cast<int64_t>(id) - 1) / 4);
}

template <class Rules>
bool SheddingCardManager<Rules>::isFaceUp(int32_t id)
{
    return id >= kFirstId && id <= kLastId;
}

template <class Rules>
std::string SheddingCardManager<Rules>::getFileName(int32_t id)
{
    if (!isFaceUp(id))
        return "Card/0.png";  // no id outside 1..52 may index the texts or name a file
    return std::string("Card/") + kRankTexts[(id - 1) / 4] + kSuitLetters[(id - 1) % 4] + ".png";
}

template <class Rules>
SheddingCard<Rules>* SheddingCardManager<Rules>::getCard(int32_t id)
{
    return SheddingCard<Rules>::createCard(id, getFileName(id));
}

namespace {

using Ids = std::vector<int32_t>;

bool faceUp(int32_t id) { return id >= kFirstId && id <= kLastId; }
int rankOf(int32_t id) { return (id - 1) >> 2; }  // face-up ids only

// A play being built on the stack, so a tap that finds nothing allocates nothing. The
// longest: one pair of each of the 13 ranks.
struct Play {
    int32_t ids[26];
    int n = 0;

    void push(int32_t id) { ids[n++] = id; }
    bool has(int32_t id) const { return std::find(ids, ids + n, id) != ids + n; }
    Ids list() const { return Ids(ids, ids + n); }
};

// For each rank, the first face-up card of the hand and the first one after it that differs
// from it: enough to answer every "this card and one more of its rank" without a scan.
struct PairIndex {
    int32_t first[13] = {};
    int32_t second[13] = {};

    explicit PairIndex(const Ids& hand)
    {
        for (const int32_t card : hand) {
            if (!faceUp(card))
                continue;
            const int r = rankOf(card);
            if (first[r] == 0)
                first[r] = card;
            else if (second[r] == 0 && card != first[r])
                second[r] = card;
        }
    }

    // The first card of id's rank in hand order that is not id itself; 0 when none.
    int32_t partner(int32_t id) const
    {
        const int r = rankOf(id);
        return first[r] != id ? first[r] : second[r];
    }
};

// `count` distinct cards of id's rank, id first, the others in hand order.
bool sameNumber(int32_t id, int count, const Ids& hand, Play& play)
{
    if (!faceUp(id))
        return false;
    play.n = 0;
    play.push(id);
    const int rank = rankOf(id);
    for (const int32_t card : hand) {
        if (!faceUp(card) || rankOf(card) != rank || play.has(card))
            continue;
        play.push(card);
        if (play.n == count)  // checked after an append: count 1 never matches
            return true;
    }
    return false;
}

bool pairOf(int32_t id, const PairIndex& index, Play& play)
{
    if (!faceUp(id))
        return false;
    const int32_t other = index.partner(id);
    if (other == 0)
        return false;
    play.push(id);
    play.push(other);
    return true;
}

bool sanh(int32_t id, int length, const Ids& hand, Play& play)
{
    if (!faceUp(id))
        return false;
    play.n = 0;
    play.push(id);
    // Upward in hand order meets the lowest suit of each next rank; "2" follows "A", nothing follows "2".
    int current = rankOf(id);
    for (const int32_t card : hand) {
        if (!faceUp(card) || rankOf(card) != current + 1)
            continue;
        play.push(card);
        current = rankOf(card);
        if (play.n == length)
            return true;
    }
    // Downward keeps what was found above and meets the highest suit of each lower rank.
    current = rankOf(id);
    for (auto it = hand.rbegin(); it != hand.rend(); ++it) {
        if (!faceUp(*it) || rankOf(*it) + 1 != current)
            continue;
        play.push(*it);
        current = rankOf(*it);
        if (play.n == length)
            return true;
    }
    return false;
}

bool doiThong(int32_t id, int pairs, const Ids& hand, const PairIndex& index, Play& play)
{
    play.n = 0;
    if (!pairOf(id, index, play))
        return false;
    const int64_t wanted = 2 * static_cast<int64_t>(pairs);
    // A lone card of the next rank changes nothing: the walk goes on looking for a pair of it.
    int current = rankOf(id);
    for (const int32_t card : hand) {
        if (!faceUp(card) || rankOf(card) != current + 1 || !pairOf(card, index, play))
            continue;
        if (play.n == wanted)
            return true;
        current = rankOf(card);
    }
    current = rankOf(id);
    for (auto it = hand.rbegin(); it != hand.rend(); ++it) {
        if (!faceUp(*it) || rankOf(*it) + 1 != current || !pairOf(*it, index, play))
            continue;
        if (play.n == wanted)
            return true;
        current = rankOf(*it);
    }
    return false;
}

// ---- The hint on bit masks, for the table's own hand: face up, ascending, no repeats. Then
// "the first card of a rank in hand order" is its lowest suit, "from the end" its highest,
// and every walk above is a run of ranks. Other hands take the walks above.

using Mask = uint64_t;   // bit id - 1: four bits a rank, suits upward

constexpr Mask kRankLow = 0x1111111111111;   // bit 0 of each of the 13 ranks
constexpr Mask kNoRank = Mask{1} << 52;      // stops a walk past "2"

// The hand's set, or false when the hand is not the table's own shape.
bool handSet(const Ids& hand, Mask& set)
{
    set = 0;
    int32_t prev = 0;
    for (const int32_t card : hand) {
        if (card <= prev || card > kLastId)
            return false;
        set |= Mask{1} << (card - 1);
        prev = card;
    }
    return true;
}

int lowestBit(Mask m) { return std::countr_zero(m); }
int highestBit(Mask m) { return 63 - std::countl_zero(m); }

// Cards of one rank, four bits.
Mask suitsOf(Mask set, int rank) { return (set >> (4 * rank)) & 0xF; }
int32_t idOf(int rank, int suit) { return 4 * rank + suit + 1; }

// Each rank's card count in its four bits.
Mask rankCounts(Mask set)
{
    const Mask pairs = set - ((set >> 1) & 0x5555555555555555);
    return (pairs & 0x3333333333333333) + ((pairs >> 2) & 0x3333333333333333);
}

// How many ranks in a row above and below rank hold a bit of marks (bit 0 of each rank).
int runAbove(Mask marks, int rank)
{
    const Mask gaps = ((~marks & kRankLow) | kNoRank) & ~((Mask{1} << (4 * rank + 4)) - 1);
    return lowestBit(gaps) / 4 - rank - 1;
}

int runBelow(Mask marks, int rank)
{
    const Mask gaps = ~marks & kRankLow & ((Mask{1} << (4 * rank)) - 1);
    return gaps == 0 ? rank : rank - 1 - highestBit(gaps) / 4;
}

// `count` cards of id's rank: id, then the lowest others.
bool sameNumberIn(Mask set, int32_t id, int count, Play& play)
{
    const int rank = rankOf(id);
    Mask others = suitsOf(set, rank) & ~(Mask{1} << ((id - 1) & 3));
    if (count < 2 || (rankCounts(others) & 0xF) < static_cast<Mask>(count - 1))
        return false;
    play.n = 0;
    play.push(id);
    for (int i = 1; i < count; ++i, others &= others - 1)
        play.push(idOf(rank, lowestBit(others)));
    return true;
}

bool sanhIn(Mask set, int32_t id, int length, Play& play)
{
    const Mask present = (set | set >> 1 | set >> 2 | set >> 3) & kRankLow;
    const int rank = rankOf(id);
    const int up = runAbove(present, rank);
    if (length < 2 || 1 + up + runBelow(present, rank) < length)
        return false;
    play.n = 0;
    play.push(id);
    for (int r = rank + 1; r <= rank + up && play.n < length; ++r)
        play.push(idOf(r, lowestBit(suitsOf(set, r))));
    for (int r = rank - 1; play.n < length; --r)
        play.push(idOf(r, highestBit(suitsOf(set, r))));
    return true;
}

// Pairs upward are a rank's two lowest, downward its highest then its lowest.
bool doiThongIn(Mask set, Mask pairRanks, int32_t id, int pairs, Play& play)
{
    const int rank = rankOf(id);
    const Mask others = suitsOf(set, rank) & ~(Mask{1} << ((id - 1) & 3));
    const int up = runAbove(pairRanks, rank);
    if (pairs < 2 || others == 0 || 1 + up + runBelow(pairRanks, rank) < pairs)
        return false;
    const int wanted = 2 * pairs;
    play.n = 0;
    play.push(id);
    play.push(idOf(rank, lowestBit(others)));
    for (int r = rank + 1; r <= rank + up && play.n < wanted; ++r) {
        const Mask suits = suitsOf(set, r);
        play.push(idOf(r, lowestBit(suits)));
        play.push(idOf(r, lowestBit(suits & (suits - 1))));
    }
    for (int r = rank - 1; play.n < wanted; --r) {
        const Mask suits = suitsOf(set, r);
        play.push(idOf(r, highestBit(suits)));
        play.push(idOf(r, lowestBit(suits)));
    }
    return true;
}

// The hint's answer for a hand of the table's shape; boardType is one the hint answers.
bool hintIn(int boardType, int32_t id, Mask set, int boardCount, Play& play)
{
    switch (boardType) {
    case 2:
        return sameNumberIn(set, id, 2, play);
    case 3:
        return sameNumberIn(set, id, 3, play);
    case 4:
        return sanhIn(set, id, boardCount, play);
    default:
        break;
    }
    const Mask counts = rankCounts(set);
    const Mask pairRanks = ((counts >> 1) | (counts >> 2)) & kRankLow;
    switch (boardType) {
    case 10:
        return doiThongIn(set, pairRanks, id, 4, play) || doiThongIn(set, pairRanks, id, 3, play) ||
               sameNumberIn(set, id, 4, play);
    case 11:
        return doiThongIn(set, pairRanks, id, 4, play) || sameNumberIn(set, id, 2, play);
    case 12:
        return doiThongIn(set, pairRanks, id, 4, play) || sameNumberIn(set, id, 4, play) ||
               doiThongIn(set, pairRanks, id, 3, play);
    case 13:
        return doiThongIn(set, pairRanks, id, 4, play) || sameNumberIn(set, id, 4, play);
    default:
        return doiThongIn(set, pairRanks, id, 4, play);
    }
}

}  // namespace

template <class Rules>
auto SheddingCardManager<Rules>::getSameNumber(int32_t id, int count, const Ids& hand) -> Ids
{
    Play play;
    return sameNumber(id, count, hand, play) ? play.list() : Ids{};
}

template <class Rules>
auto SheddingCardManager<Rules>::getSanh(int32_t id, int length, const Ids& hand) -> Ids
{
    Play play;
    return sanh(id, length, hand, play) ? play.list() : Ids{};
}

template <class Rules>
auto SheddingCardManager<Rules>::getDoiThong(int32_t id, int pairs, const Ids& hand) -> Ids
{
    if (!faceUp(id))
        return {};
    Play play;
    return doiThong(id, pairs, hand, PairIndex(hand), play) ? play.list() : Ids{};
}

template <class Rules>
auto SheddingCardManager<Rules>::hint(int boardType, int32_t id, const Ids& hand, int boardCount) -> Ids
{
    if (!faceUp(id))
        return {};  // every play starts with the tapped card
    const bool answered = (boardType >= 2 && boardType <= 4) || (boardType >= 10 && boardType <= 14);
    if (!answered)
        return {};  // 0 after a new round, -1 after a reset, and types with no answer
    Play play;
    if (Mask set; handSet(hand, set))
        return hintIn(boardType, id, set, boardCount, play) ? play.list() : Ids{};
    switch (boardType) {
    case 2:
        return sameNumber(id, 2, hand, play) ? play.list() : Ids{};
    case 3:
        return sameNumber(id, 3, hand, play) ? play.list() : Ids{};
    case 4:
        return sanh(id, boardCount, hand, play) ? play.list() : Ids{};
    default:
        break;
    }
    const PairIndex index(hand);
    bool found = false;
    switch (boardType) {
    case 10:
        found = doiThong(id, 4, hand, index, play) || doiThong(id, 3, hand, index, play) || sameNumber(id, 4, hand, play);
        break;
    case 11:
        found = doiThong(id, 4, hand, index, play) || sameNumber(id, 2, hand, play);
        break;
    case 12:
        found = doiThong(id, 4, hand, index, play) || sameNumber(id, 4, hand, play) || doiThong(id, 3, hand, index, play);
        break;
    case 13:
        found = doiThong(id, 4, hand, index, play) || sameNumber(id, 4, hand, play);
        break;
    case 14:
        found = doiThong(id, 4, hand, index, play);
        break;
    }
    return found ? play.list() : Ids{};
}

template class SheddingCardManager<SamRules>;
template class SheddingCardManager<TlmnRules>;
