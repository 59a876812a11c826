#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/CountedObject.h"

// The ids of a hand, read in place; converts to a list where one is wanted.
class CardHandIds {
public:
    CardHandIds(const int* first, int count) : m_pFirst(first), m_iCount(count) {}

    const int* begin() const { return m_pFirst; }
    const int* end() const { return m_pFirst + m_iCount; }
    size_t size() const { return static_cast<size_t>(m_iCount); }
    bool empty() const { return m_iCount == 0; }
    int operator[](size_t i) const { return m_pFirst[i]; }
    operator std::vector<int>() const { return std::vector<int>(begin(), end()); }

    friend bool operator==(const CardHandIds& a, const CardHandIds& b);
    friend bool operator==(const CardHandIds& a, const std::vector<int>& b);

private:
    const int* m_pFirst;
    int m_iCount;
};

// One classified group of Mậu binh cards: a hand type and the ids that make it, in the
// order the evaluator found them. No kickers, except the five-card four of a kind.
// Up to kInline ids live in the hand itself, so a result costs one allocation.
class CardHand : public platform::CountedObject {
public:
    // --- hand types, weakest first
    static constexpr int HIGH_CARD = 1;
    static constexpr int PAIR = 2;
    static constexpr int TWO_PAIR = 3;
    static constexpr int THREE_OF_A_KIND = 4;
    static constexpr int STRAIGHT = 5;
    static constexpr int FLUSH = 6;
    static constexpr int FULL_HOUSE = 7;
    static constexpr int FOUR_OF_A_KIND = 8;
    static constexpr int STRAIGHT_FLUSH = 9;
    static constexpr int ROYAL_FLUSH = 10;  // known to the server; the evaluator never makes one

    static constexpr int kInline = 13;

    static CardHand* create(int type, const std::vector<int>& cards);                  // autoreleased
    static platform::Retained<CardHand> make(int type, const std::vector<int>& cards);  // the only reference is the holder's
    static platform::Retained<CardHand> make(int type, const int* cards, int count);

    // Hands come and go by the thousand while a player arranges: freed blocks are kept for
    // the next hand of the same thread.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);

    int getType() const { return m_iType; }
    std::vector<int> getCardIds() const { return cards(); }  // a copy
    CardHandIds cards() const { return {m_iCount <= kInline ? m_aInline : m_vMore.data(), m_iCount}; }  // valid while the hand lives

private:
    CardHand(int type, const int* cards, int count);

    int m_iType;
    int m_iCount;
    int m_aInline[kInline];
    std::vector<int> m_vMore;  // only for a list longer than kInline
};
