// The Mậu binh evaluator on random 13-card hands: sorting into rows, then labelling each
// row, as the table does after every "Sắp xếp".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "games/binh/BINH_CardHelper.h"

namespace {

using Ids = BINH_CardHelper::Ids;

constexpr size_t kPool = 1 << 16;        // distinct hands, cycled
constexpr int64_t kHands = 1'000'000;
constexpr size_t kBatch = 4096;          // hands dealt fresh between timed stretches

const std::vector<Ids>& randomHands()
{
    static const std::vector<Ids> hands = [] {
        std::mt19937 rng(20240517);  // fixed: every run sees the same hands
        Ids deck(52);
        std::iota(deck.begin(), deck.end(), 0);
        std::vector<Ids> all;
        all.reserve(kPool);
        for (size_t i = 0; i < kPool; ++i) {
            std::shuffle(deck.begin(), deck.end(), rng);
            all.emplace_back(deck.begin(), deck.begin() + 13);
        }
        return all;
    }();
    return hands;
}

// The three rows' labels after the sort, read in place as the table reads them; their types
// are summed so nothing is optimised away.
int rowLabels(const Ids& hand)
{
    const int* ids = hand.data();
    return BINH_CardHelper::getBinhHandType(ids, 3) + BINH_CardHelper::getBinhHandType(ids + 3, 5) +
           BINH_CardHelper::getBinhHandType(ids + 8, 5);
}

int sortAndClassify(Ids& hand)
{
    BINH_CardHelper::sortByHand(hand);
    return rowLabels(hand);
}

// The figure asked for: one iteration is a million distinct hands, not a smaller pool
// cycled. They are dealt a batch at a time outside the timing; what is timed is the copy a
// caller makes, the sort and the three labels, on hands as warm as one just received.
void BM_SortAndClassifyAMillionHands(benchmark::State& state)
{
    std::mt19937 rng(20240517);  // fixed: every run sees the same hands
    Ids deck(52);
    std::iota(deck.begin(), deck.end(), 0);
    std::vector<int> batch(kBatch * 13);
    Ids hand;
    for (auto _ : state) {
        int sum = 0;
        for (int64_t done = 0; done < kHands; done += static_cast<int64_t>(kBatch)) {
            const size_t size = static_cast<size_t>(std::min<int64_t>(kHands - done, static_cast<int64_t>(kBatch)));
            state.PauseTiming();
            for (size_t i = 0; i < size; ++i) {
                std::shuffle(deck.begin(), deck.end(), rng);
                std::copy(deck.begin(), deck.begin() + 13, batch.begin() + static_cast<std::ptrdiff_t>(13 * i));
            }
            state.ResumeTiming();
            for (size_t i = 0; i < size; ++i) {
                hand.assign(batch.begin() + static_cast<std::ptrdiff_t>(13 * i), batch.begin() + static_cast<std::ptrdiff_t>(13 * i + 13));
                sum += sortAndClassify(hand);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kHands);
}
BENCHMARK(BM_SortAndClassifyAMillionHands)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SortByHand(benchmark::State& state)
{
    const auto& hands = randomHands();
    size_t i = 0;
    Ids hand;
    for (auto _ : state) {
        hand = hands[i++ % kPool];
        BINH_CardHelper::sortByHand(hand);
        benchmark::DoNotOptimize(hand.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SortByHand);

void BM_ClassifyRows(benchmark::State& state)
{
    const auto& hands = randomHands();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rowLabels(hands[i++ % kPool]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClassifyRows);

// The slowest hand there is: 13 cards of one suit make every flush and straight flush.
void BM_SortByHandOneSuit(benchmark::State& state)
{
    Ids suit;
    for (int rank = 12; rank >= 0; --rank)
        suit.push_back(rank * 4 + 2);
    Ids hand;
    for (auto _ : state) {
        hand = suit;
        BINH_CardHelper::sortByHand(hand);
        benchmark::DoNotOptimize(hand.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SortByHandOneSuit);

}  // namespace
