// smartSort against the form it had before it was made fast, over a million random hands:
// dealt hands with their eaten cards, and hostile ones (stray ids, repeats, eaten cards the
// hand lacks, more than three eaten, lists longer than any deal), and long sets of distinct cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>

#include "games/tala/TALA_CardHelp.h"
#include "tests/games/tala/TalaReferenceHelp.h"

namespace {

using CardList = TALA_CardHelp::CardList;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kHands = 100'000;  // a million takes minutes under the sanitizers
#else
constexpr int kHands = 1'000'000;
#endif

constexpr int16_t kHostile[] = {-1, -4, -5, 52, 53, 100, -32768, 32767};

class HandMaker {
public:
    explicit HandMaker(uint32_t seed) : m_rng(seed) { std::iota(m_deck.begin(), m_deck.end(), int16_t{0}); }

    void next(CardList& hand, CardList& eaten)
    {
        hand.clear();
        eaten.clear();
        if (pick(10) < 7) {
            // A dealt hand of nine or ten, up to three of its cards eaten, in any order.
            const int size = 9 + pick(2);
            for (int k = 0; k < size; ++k)
                std::swap(m_deck[static_cast<size_t>(k)], m_deck[static_cast<size_t>(k + pick(52 - k))]);
            hand.assign(m_deck.begin(), m_deck.begin() + size);
            for (int e = pick(4); e > 0; --e)
                eaten.push_back(hand[static_cast<size_t>(pick(size))]);
            std::sort(eaten.begin(), eaten.end());
            eaten.erase(std::unique(eaten.begin(), eaten.end()), eaten.end());
            std::shuffle(hand.begin(), hand.end(), m_rng);
            return;
        }
        const int size = pick(10) == 0 ? 20 + pick(10) : pick(16);
        for (int k = 0; k < size; ++k)
            hand.push_back(anyId());
        for (int e = pick(6); e > 0; --e)
            eaten.push_back(!hand.empty() && pick(3) != 0 ? hand[static_cast<size_t>(pick(size))] : anyId());
    }

    // Any number of distinct cards in any order, up to five distinct eaten cards, each
    // from the hand or not: the sets longer than any deal.
    void nextSet(CardList& hand, CardList& eaten)
    {
        const int size = 11 + pick(42);
        for (int k = 0; k < 52; ++k)
            std::swap(m_deck[static_cast<size_t>(k)], m_deck[static_cast<size_t>(k + pick(52 - k))]);
        hand.assign(m_deck.begin(), m_deck.begin() + size);
        eaten.clear();
        for (int e = pick(6); e > 0; --e) {
            const int16_t c = pick(4) != 0 ? hand[static_cast<size_t>(pick(size))] : m_deck[static_cast<size_t>(pick(52))];
            if (std::find(eaten.begin(), eaten.end(), c) == eaten.end())
                eaten.push_back(c);
        }
    }

private:
    int pick(int n) { return static_cast<int>(m_rng() % static_cast<uint32_t>(n)); }
    int16_t anyId() { return pick(6) != 0 ? static_cast<int16_t>(pick(52)) : kHostile[pick(8)]; }

    std::mt19937 m_rng;
    std::array<int16_t, 52> m_deck;
};

std::string show(const CardList& cards)
{
    std::string text;
    for (const int16_t c : cards)
        text += (text.empty() ? "" : " ") + std::to_string(c);
    return "{" + text + "}";
}

void expectReferenceOrder(int hands, uint32_t seed, void (HandMaker::*next)(CardList&, CardList&))
{
    HandMaker maker(seed);
    CardList hand, eaten;
    int mismatches = 0;
    for (int i = 0; i < hands && mismatches < 5; ++i) {
        (maker.*next)(hand, eaten);
        const CardList fast = TALA_CardHelp::smartSort(hand, eaten);
        const CardList reference = TalaReferenceHelp::smartSort(hand, eaten);
        if (fast != reference) {
            ++mismatches;
            ADD_FAILURE() << "hand " << show(hand) << ", eaten " << show(eaten) << ": " << show(fast)
                          << " instead of " << show(reference);
        }
    }
}

TEST(TALA_SmartSortReference, SmartSortGivesTheReferenceOrderOverAMillionRandomHands)
{
    expectReferenceOrder(kHands, 20240702u, &HandMaker::next);
}

TEST(TALA_SmartSortReference, LongSetsOfDistinctCardsGetTheReferenceOrder)
{
    expectReferenceOrder(kHands / 10, 20240703u, &HandMaker::nextSet);
}

}  // namespace
