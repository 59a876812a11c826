// The tap hint over a fixed sample of 100,000 random 13-card hands: every card of
// every hand tapped against every board type the hint answers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "games/sam_tlmn/TLMN_CardManager.h"

namespace {

using Ids = std::vector<int32_t>;

constexpr int kHands = 100000;
constexpr int kHandSize = 13;
constexpr int kBoardTypes[] = {2, 3, 4, 10, 11, 12, 13, 14};
constexpr int kStraightLength = 5;  // what a type-4 board asks for

// Partial Fisher-Yates on a fixed seed; the modulo keeps the sample the same on every library.
const std::vector<Ids>& sample()
{
    static const std::vector<Ids> hands = [] {
        std::mt19937 rng(20240612u);
        std::vector<Ids> out;
        out.reserve(kHands);
        Ids deck(52);
        for (int h = 0; h < kHands; ++h) {
            for (int i = 0; i < 52; ++i)
                deck[i] = i + 1;
            for (int i = 0; i < kHandSize; ++i)
                std::swap(deck[i], deck[i + static_cast<int>(rng() % static_cast<uint32_t>(52 - i))]);
            Ids hand(deck.begin(), deck.begin() + kHandSize);
            std::sort(hand.begin(), hand.end());  // the table keeps the hand ascending
            out.push_back(std::move(hand));
        }
        return out;
    }();
    return hands;
}

void BM_HintOverSampledHands(benchmark::State& state)
{
    const std::vector<Ids>& hands = sample();
    int64_t found = 0;
    for (auto _ : state) {
        for (const Ids& hand : hands)
            for (const int32_t id : hand)
                for (const int type : kBoardTypes) {
                    const Ids play = TLMN_CardManager::hint(type, id, hand, kStraightLength);
                    found += !play.empty();
                    benchmark::DoNotOptimize(play.data());
                }
    }
    const int64_t calls = static_cast<int64_t>(state.iterations()) * kHands * kHandSize * std::size(kBoardTypes);
    state.counters["hands"] = benchmark::Counter(static_cast<double>(state.iterations()) * kHands, benchmark::Counter::kIsRate);
    state.counters["hints"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(calls);  // share of taps that get a play
}
BENCHMARK(BM_HintOverSampledHands)->Unit(benchmark::kMillisecond);

}  // namespace
