#pragma once

#include <vector>

#include "platform/base/CountedObject.h"

// One classified group of Mậu binh cards: a hand type and the ids that make it, in the
// order the evaluator found them. No kickers, except the five-card four of a kind.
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

    static CardHand* create(int type, std::vector<int> cards);                  // autoreleased
    static platform::Retained<CardHand> make(int type, std::vector<int> cards);  // the only reference is the holder's

    int getType() const { return m_iType; }
    std::vector<int> getCardIds() const { return m_vCards; }  // a copy
    const std::vector<int>& cards() const { return m_vCards; }  // for reading without a copy

private:
    CardHand(int type, std::vector<int> cards);

    int m_iType;
    std::vector<int> m_vCards;
};
