#include "games/binh/CardHand.h"

#include <utility>

CardHand::CardHand(int type, std::vector<int> cards) : m_iType(type), m_vCards(std::move(cards)) {}

CardHand* CardHand::create(int type, std::vector<int> cards)
{
    auto* hand = new CardHand(type, std::move(cards));
    hand->autorelease();
    return hand;
}

platform::Retained<CardHand> CardHand::make(int type, std::vector<int> cards)
{
    platform::Retained<CardHand> hand(new CardHand(type, std::move(cards)));
    hand->release();  // the holder took its own reference; drop the one of the birth
    return hand;
}
