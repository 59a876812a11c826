// smartSort over 1,000,000 random 10-card hands, as the property tests use it.
// Hands are dealt once, outside the timing, from a fixed seed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <vector>

#include "games/tala/TALA_CardHelp.h"

namespace {

constexpr size_t kHands = 1'000'000;
constexpr size_t kHandSize = 10;

struct Deal {
    std::vector<TALA_CardHelp::CardList> hands;
    std::vector<TALA_CardHelp::CardList> eaten;  // 0..3 cards of the hand, as after eating
};

const Deal& deal()
{
    static const Deal d = [] {
        Deal out;
        out.hands.reserve(kHands);
        out.eaten.reserve(kHands);
        std::mt19937 rng(20240623);
        std::array<int16_t, 52> deck;
        std::iota(deck.begin(), deck.end(), int16_t{0});
        for (size_t h = 0; h < kHands; ++h) {
            // A partial shuffle: the first ten places are a uniform hand.
            for (size_t k = 0; k < kHandSize; ++k)
                std::swap(deck[k], deck[k + rng() % (deck.size() - k)]);
            out.hands.emplace_back(deck.begin(), deck.begin() + kHandSize);
            out.eaten.emplace_back(deck.begin(), deck.begin() + rng() % 4);
        }
        return out;
    }();
    return d;
}

void BM_SmartSortMillionHands(benchmark::State& state)
{
    const Deal& d = deal();
    const bool withEaten = state.range(0) != 0;
    const TALA_CardHelp::CardList none;
    for (auto _ : state) {
        for (size_t h = 0; h < kHands; ++h) {
            TALA_CardHelp::CardList sorted = TALA_CardHelp::smartSort(d.hands[h], withEaten ? d.eaten[h] : none);
            benchmark::DoNotOptimize(sorted.data());
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kHands));
}

}  // namespace

BENCHMARK(BM_SmartSortMillionHands)->ArgName("eaten")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
