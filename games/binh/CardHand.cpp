#include "games/binh/CardHand.h"

#include <algorithm>

bool operator==(const CardHandIds& a, const CardHandIds& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

bool operator==(const CardHandIds& a, const std::vector<int>& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

CardHand::CardHand(int type, const int* cards, int count) : m_iType(type), m_iCount(std::max(count, 0))
{
    if (m_iCount <= kInline)
        std::copy(cards, cards + m_iCount, m_aInline);
    else
        m_vMore.assign(cards, cards + m_iCount);
}

CardHand* CardHand::create(int type, const std::vector<int>& cards)
{
    auto* hand = new CardHand(type, cards.data(), static_cast<int>(cards.size()));
    hand->autorelease();
    return hand;
}

platform::Retained<CardHand> CardHand::make(int type, const std::vector<int>& cards)
{
    return make(type, cards.data(), static_cast<int>(cards.size()));
}

platform::Retained<CardHand> CardHand::make(int type, const int* cards, int count)
{
    platform::Retained<CardHand> hand(new CardHand(type, cards, count));
    hand->release();  // the holder took its own reference; drop the one of the birth
    return hand;
}
