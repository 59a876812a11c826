// The tap hint against the form it had before it was made fast, over a million random taps:
// real hands and hostile ones (face-down and out-of-range ids, repeats, any order).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "games/sam_tlmn/CardManager.h"
#include "tests/games/sam_tlmn/SheddingReferenceHint.h"

namespace {

using Ids = std::vector<int32_t>;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kTaps = 100'000;  // a million takes minutes under the sanitizers
#else
constexpr int kTaps = 1'000'000;
#endif

constexpr int32_t kHostile[] = {-1, 0, 53, 54, -5, 100, INT32_MIN, INT32_MAX};
constexpr int kBoardTypes[] = {-1, 0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14, 15};

struct Tap {
    Ids hand;
    int32_t id = 0;
    int boardType = 0;
    int count = 0;  // the board's count, and the count, length or pairs of the single finders
};

class TapMaker {
public:
    explicit TapMaker(uint32_t seed) : m_rng(seed) {}

    Tap next()
    {
        Tap tap;
        if (pick(10) < 7) {
            // The table's own case: 13 distinct cards, ascending.
            Ids deck(52);
            for (int i = 0; i < 52; ++i)
                deck[static_cast<size_t>(i)] = i + 1;
            for (int i = 0; i < 13; ++i)
                std::swap(deck[static_cast<size_t>(i)], deck[static_cast<size_t>(i + pick(52 - i))]);
            tap.hand.assign(deck.begin(), deck.begin() + 13);
            std::sort(tap.hand.begin(), tap.hand.end());
        } else {
            const int size = pick(17);
            for (int i = 0; i < size; ++i)
                tap.hand.push_back(anyId());
            if (pick(2) == 0)
                std::sort(tap.hand.begin(), tap.hand.end());
        }
        tap.id = !tap.hand.empty() && pick(5) != 0 ? tap.hand[static_cast<size_t>(pick(static_cast<int>(tap.hand.size())))]
                                                  : anyId();
        tap.boardType = kBoardTypes[pick(static_cast<int>(std::size(kBoardTypes)))];
        tap.count = pick(16) - 1;
        return tap;
    }

private:
    int pick(int n) { return static_cast<int>(m_rng() % static_cast<uint32_t>(n)); }
    int32_t anyId() { return pick(8) != 0 ? pick(52) + 1 : kHostile[pick(static_cast<int>(std::size(kHostile)))]; }

    std::mt19937 m_rng;
};

std::string show(const Tap& tap)
{
    std::string text = "hand";
    for (const int32_t id : tap.hand)
        text += " " + std::to_string(id);
    return text + "; tapped " + std::to_string(tap.id) + ", board type " + std::to_string(tap.boardType) +
           ", count " + std::to_string(tap.count);
}

TEST(HintReference, EveryFinderGivesTheReferencePlayOverAMillionRandomTaps)
{
    TapMaker maker(20240701u);
    int mismatches = 0;
    int64_t found = 0;
    for (int i = 0; i < kTaps && mismatches < 5; ++i) {
        const Tap tap = maker.next();
        const Ids hint = CardManager::hint(tap.boardType, tap.id, tap.hand, tap.count);
        found += !hint.empty();
        const bool same = hint == shedding_reference::hint(tap.boardType, tap.id, tap.hand, tap.count) &&
                          CardManager::getSameNumber(tap.id, tap.count, tap.hand) ==
                              shedding_reference::getSameNumber(tap.id, tap.count, tap.hand) &&
                          CardManager::getSanh(tap.id, tap.count, tap.hand) ==
                              shedding_reference::getSanh(tap.id, tap.count, tap.hand) &&
                          CardManager::getDoiThong(tap.id, tap.count, tap.hand) ==
                              shedding_reference::getDoiThong(tap.id, tap.count, tap.hand);
        if (!same) {
            ++mismatches;
            ADD_FAILURE() << show(tap);
        }
    }
    // The sample must reach the plays, not only the empty answers.
    EXPECT_GT(found, kTaps / 20);
}

}  // namespace
