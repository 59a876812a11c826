/*
 * Builds table cards and copies them, leaving the id rules and touch geometry to TALA_CardFace.
 * New cards and clones both take their picture through initWithTexture().
 */
#include "games/tala/TALA_Card.h"

#include "platform/input/Touch.h"
#include "platform/store/TextureStore.h"

TALA_Card* TALA_Card::create(int id)
{
    TALA_Card* card = platform::autoreleased<TALA_Card>();
    card->init(id);
    return card;
}

bool TALA_Card::init(int cardId)
{
    // The cleaned id is what the card keeps: 60 is stored as -1, so id and picture agree.
    id = TALA_CardFace::normalize(cardId);
    return initWithTexture(platform::TextureStore::instance().get(TALA_CardFace::pictureFile(id)));
}

bool TALA_Card::initWithTexture(platform::Texture* texture)
{
    setTexture(texture);
    if (!texture)
        return false;
    state = kCardStateNormal;
    return true;
}

TALA_Card* TALA_Card::clone() const
{
    TALA_Card* copy = platform::autoreleased<TALA_Card>();
    // Must come before the state is copied, since it sets the state to normal itself. The copy's
    // savedZOrder, selectable and home keep their defaults.
    copy->initWithTexture(getTexture());
    copy->state = state;
    copy->id = id;
    copy->setPosition(getPosition());
    copy->setAnchorPoint(getAnchorPoint());
    return copy;
}

platform::Rect2 TALA_Card::getRect() const { return TALA_CardFace::cardRect(getImageSize()); }

bool TALA_Card::containsTouchLocation(const platform::Touch& touch) const
{
    return TALA_CardFace::containsLocal(convertToNodeSpace(touch.location), getAnchorPoint(), getImageSize());
}
