// The evaluator's sort and row labels against the form they had before they were made fast,
// over a million random hands: dealt hands, hands crowded into few suits or ranks so the rare
// kinds come up, and hostile ones (unknown ids, repeats, lists longer than a hand).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <random>
#include <string>

#include "games/binh/BINH_CardHelper.h"
#include "tests/games/binh/BinhReferenceHelper.h"

namespace {

using Ids = BINH_CardHelper::Ids;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kHands = 100'000;  // a million takes minutes under the sanitizers
#else
constexpr int kHands = 1'000'000;
#endif

constexpr int kHostile[] = {-1, 52, 53, -5, 100, INT_MIN, INT_MAX};

class HandMaker {
public:
    explicit HandMaker(uint32_t seed) : m_rng(seed) {}

    Ids next()
    {
        switch (pick(10)) {
        case 0:
        case 1:
        case 2:
        case 3:
            return dealt(allCards());
        case 4:
        case 5: {
            // One or two suits: flushes and straight flushes.
            Ids pool;
            const int a = pick(4), b = pick(4);
            for (int id = 0; id < 52; ++id)
                if (id % 4 == a || id % 4 == b)
                    pool.push_back(id);
            return dealt(pool);
        }
        case 6:
        case 7: {
            // Four to six neighbouring ranks: fours, full houses and straights.
            Ids pool;
            const int low = pick(13), width = 4 + pick(3);
            for (int r = 0; r < width; ++r)
                for (int s = 0; s < 4; ++s)
                    pool.push_back(((low + r) % 13) * 4 + s);
            return dealt(pool);
        }
        default: {
            Ids hand;
            const int size = pick(8) == 0 ? 17 + pick(4) : pick(17);
            for (int i = 0; i < size; ++i)
                hand.push_back(pick(6) != 0 ? pick(52) : kHostile[pick(7)]);
            return hand;
        }
        }
    }

    int pick(int n) { return static_cast<int>(m_rng() % static_cast<uint32_t>(n)); }

private:
    static Ids allCards()
    {
        Ids all(52);
        std::iota(all.begin(), all.end(), 0);
        return all;
    }

    Ids dealt(Ids pool)
    {
        const int size = std::min(13, static_cast<int>(pool.size()));
        for (int k = 0; k < size; ++k)
            std::swap(pool[static_cast<size_t>(k)], pool[static_cast<size_t>(k + pick(static_cast<int>(pool.size()) - k))]);
        pool.resize(static_cast<size_t>(size));
        return pool;
    }

    std::mt19937 m_rng;
};

std::string show(const Ids& ids)
{
    std::string text;
    for (const int id : ids)
        text += (text.empty() ? "" : " ") + std::to_string(id);
    return "{" + text + "}";
}

template <class A, class B>
bool sameHand(const A& a, const B& b)
{
    return a->getType() == b->getType() && a->cards() == b->cards();
}

TEST(BINH_FastEvaluator, SortAndRowLabelsGiveTheReferenceResultsOverAMillionRandomHands)
{
    HandMaker maker(20240703u);
    int mismatches = 0;
    int kinds[CardHand::ROYAL_FLUSH + 1] = {};
    for (int i = 0; i < kHands && mismatches < 5; ++i) {
        const Ids hand = maker.next();
        Ids fast = hand, reference = hand;
        BINH_CardHelper::sortByHand(fast);
        BinhReferenceHelper::sortByHand(reference);
        if (fast != reference) {
            ++mismatches;
            ADD_FAILURE() << "sortByHand " << show(hand) << ": " << show(fast) << " instead of " << show(reference);
            continue;
        }
        // The rows as the sort left them, and one slice of the unsorted hand.
        const int from = maker.pick(static_cast<int>(hand.size()) + 1);
        const int to = from + maker.pick(static_cast<int>(hand.size()) - from + 1);
        Ids rows[4] = {Ids(hand.begin() + from, hand.begin() + to)};
        if (fast.size() >= 13) {
            rows[1].assign(fast.begin(), fast.begin() + 3);
            rows[2].assign(fast.begin() + 3, fast.begin() + 8);
            rows[3].assign(fast.begin() + 8, fast.begin() + 13);
        }
        for (const Ids& row : rows) {
            const auto binh = BINH_CardHelper::getBinhHand(row);
            const auto withKicker = BINH_CardHelper::getHand(row);
            const auto reference = BinhReferenceHelper::getBinhHand(row);
            kinds[binh->getType()]++;
            if (!sameHand(binh, reference) || !sameHand(withKicker, BinhReferenceHelper::getHand(row)) ||
                BINH_CardHelper::getBinhHandType(row) != reference->getType()) {
                ++mismatches;
                ADD_FAILURE() << "row " << show(row) << " of " << show(hand);
            }
        }
    }
    // The sample reaches every kind the evaluator makes.
    for (int type = CardHand::HIGH_CARD; type <= CardHand::STRAIGHT_FLUSH; ++type) {
        SCOPED_TRACE(type);
        EXPECT_GT(kinds[type], kHands / 1000);
    }
}

// A later pick reads the hand less the cards taken: one left with exactly the four of a rank
// has too few cards for a five-card four. Random hands almost never come this short.
TEST(BINH_FastEvaluator, APickLeftWithOnlyAFourFindsNoFour)
{
    const Ids cases[] = {
        {2, 6, 10, 14, 18, 44, 45, 46, 47},                      // a straight flush, then the kings
        {44, 45, 2, 6, 46, 10, 14, 18, 47},
        {2, 6, 10, 14, 18, 27, 31, 35, 39, 43, 44, 45, 46, 47},  // two straight flushes, then the kings
        {47, 43, 46, 39, 45, 35, 44, 31, 27, 18, 14, 10, 6, 2},
    };
    for (const Ids& hand : cases) {
        SCOPED_TRACE(show(hand));
        Ids fast = hand, reference = hand;
        BINH_CardHelper::sortByHand(fast);
        BinhReferenceHelper::sortByHand(reference);
        EXPECT_EQ(fast, reference);
    }
}

TEST(BINH_FastEvaluator, HandsKeepEveryIdOnEitherSideOfTheInlineRoom)
{
    for (const int size : {0, 1, 5, CardHand::kInline, CardHand::kInline + 1, 20}) {
        SCOPED_TRACE(size);
        Ids ids(static_cast<size_t>(size));
        std::iota(ids.begin(), ids.end(), 7);
        const auto first = CardHand::make(CardHand::FLUSH, ids);
        const auto second = CardHand::make(CardHand::PAIR, ids.data(), size);  // may reuse a freed block
        EXPECT_EQ(first->getCardIds(), ids);
        EXPECT_TRUE(second->cards() == ids);
        EXPECT_EQ(second->getType(), CardHand::PAIR);
    }
}

}  // namespace
