/*
 * Builds a hint that carries its board cell; its screen position is left to the caller.
 */
#include "games/chess/SuggestSprite.h"

SuggestSprite* SuggestSprite::create(const std::string& fileName, int32_t x, int32_t y)
{
    auto* hint = new SuggestSprite();
    hint->init();
    hint->setImage(fileName);
    hint->m_iX = x;
    hint->m_iY = y;
    hint->autorelease();
    return hint;
}
