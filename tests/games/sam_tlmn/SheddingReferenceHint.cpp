#include "tests/games/sam_tlmn/SheddingReferenceHint.h"

#include <algorithm>

namespace shedding_reference {

namespace {

int so(int32_t id) { return static_cast<int>((static_cast<int64_t>(id) - 1) / 4); }
bool isFaceUp(int32_t id) { return id >= 1 && id <= 52; }

}  // namespace

Ids getSameNumber(int32_t id, int count, const Ids& hand)
{
    if (!isFaceUp(id))
        return {};
    Ids result{id};
    for (const int32_t card : hand) {
        // so(-1) and so(0) equal the rank of "3": a face-down card must not pair with one.
        if (!isFaceUp(card) || so(card) != so(id))
            continue;
        if (std::find(result.begin(), result.end(), card) != result.end())
            continue;  // the tapped card itself, or an id the server sent twice
        result.push_back(card);
        if (static_cast<int>(result.size()) == count)  // checked after an append: count 1 never matches
            return result;
    }
    return {};
}

Ids getSanh(int32_t id, int length, const Ids& hand)
{
    if (!isFaceUp(id))
        return {};
    Ids result{id};
    // Upward in hand order meets the lowest suit of each next rank; "2" follows "A", nothing follows "2".
    int current = so(id);
    for (auto it = hand.begin(); it != hand.end(); ++it) {
        if (!isFaceUp(*it) || so(*it) != current + 1)
            continue;
        result.push_back(*it);
        current = so(*it);
        if (static_cast<int>(result.size()) == length)
            return result;
    }
    // Downward keeps what was found above and meets the highest suit of each lower rank.
    current = so(id);
    for (auto it = hand.rbegin(); it != hand.rend(); ++it) {
        if (!isFaceUp(*it) || so(*it) + 1 != current)
            continue;
        result.push_back(*it);
        current = so(*it);
        if (static_cast<int>(result.size()) == length)
            return result;
    }
    return {};
}

Ids getDoiThong(int32_t id, int pairs, const Ids& hand)
{
    Ids result = getSameNumber(id, 2, hand);
    if (result.empty())
        return {};
    const int64_t wanted = 2 * static_cast<int64_t>(pairs);
    // A lone card of the next rank changes nothing: the walk goes on looking for a pair of it.
    int current = so(id);
    for (auto it = hand.begin(); it != hand.end(); ++it) {
        if (!isFaceUp(*it) || so(*it) != current + 1)
            continue;
        const Ids pair = getSameNumber(*it, 2, hand);
        if (pair.empty())
            continue;
        result.insert(result.end(), pair.begin(), pair.end());
        if (static_cast<int64_t>(result.size()) == wanted)
            return result;
        current = so(*it);
    }
    current = so(id);
    for (auto it = hand.rbegin(); it != hand.rend(); ++it) {
        if (!isFaceUp(*it) || so(*it) + 1 != current)
            continue;
        const Ids pair = getSameNumber(*it, 2, hand);
        if (pair.empty())
            continue;
        result.insert(result.end(), pair.begin(), pair.end());
        if (static_cast<int64_t>(result.size()) == wanted)
            return result;
        current = so(*it);
    }
    return {};
}

Ids hint(int boardType, int32_t id, const Ids& hand, int boardCount)
{
    Ids result;
    switch (boardType) {
    case 2:
        return getSameNumber(id, 2, hand);
    case 3:
        return getSameNumber(id, 3, hand);
    case 4:
        return getSanh(id, boardCount, hand);
    case 10:
        result = getDoiThong(id, 4, hand);
        if (result.empty()) result = getDoiThong(id, 3, hand);
        if (result.empty()) result = getSameNumber(id, 4, hand);
        return result;
    case 11:
        result = getDoiThong(id, 4, hand);
        if (result.empty()) result = getSameNumber(id, 2, hand);
        return result;
    case 12:
        result = getDoiThong(id, 4, hand);
        if (result.empty()) result = getSameNumber(id, 4, hand);
        if (result.empty()) result = getDoiThong(id, 3, hand);
        return result;
    case 13:
        result = getDoiThong(id, 4, hand);
        if (result.empty()) result = getSameNumber(id, 4, hand);
        return result;
    case 14:
        return getDoiThong(id, 4, hand);
    default:
        return {};  // 0 after a new round, -1 after a reset, and types with no answer
    }
}

}  // namespace shedding_reference
