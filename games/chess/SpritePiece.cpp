/*
 * Makes a piece's picture only after its texture is found to be real, so a failed lookup returns
 * null before anything is allocated.
 */
#include "games/chess/SpritePiece.h"

#include "platform/store/Texture.h"
#include "platform/store/TextureStore.h"

SpritePiece* SpritePiece::create(const std::string& fileName, int32_t index)
{
    platform::Texture* texture = platform::TextureStore::instance().find(fileName);
    if (!texture || texture->isPlaceholder())
        return nullptr;
    auto* sprite = new SpritePiece();
    sprite->init();
    sprite->setTexture(texture);
    sprite->m_iIndex = index;
    sprite->autorelease();
    return sprite;
}
