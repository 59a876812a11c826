/*
 * Each way of giving a picture its image ends in setTexture, which changes the texture and the
 * content size together. A null texture is the empty state, with size zero and the name "". The
 * other create calls start from the plain one, so init and autorelease stay in one place.
 */
#include "platform/view/Picture.h"

#include "platform/store/Texture.h"
#include "platform/store/TextureStore.h"

namespace platform {

Picture* Picture::create()
{
    auto* p = new Picture();
    p->init();
    p->autorelease();
    return p;
}

Picture* Picture::create(const std::string& image)
{
    Picture* p = create();
    p->setImage(image);
    return p;
}

Picture* Picture::createWithTexture(Texture* texture)
{
    Picture* p = create();
    p->setTexture(texture);
    return p;
}

Picture::Picture() { setAnchorPoint({0.5f, 0.5f}); }

void Picture::setImage(const std::string& image)
{
    setTexture(image.empty() ? nullptr : TextureStore::instance().get(image));
}

void Picture::setTexture(Texture* texture)
{
    m_texture = texture;
    setContentSize(texture ? texture->getSize() : Extent2{});
}

const std::string& Picture::getImageName() const
{
    static const std::string none;
    return m_texture ? m_texture->getName() : none;
}

Extent2 Picture::getImageSize() const { return m_texture ? m_texture->getSize() : Extent2{}; }

}  // namespace platform
