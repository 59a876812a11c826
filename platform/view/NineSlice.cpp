/*
 * Holds a texture with a source rect and cap insets. The short create works out both rects from
 * the image size and passes them to the long one.
 */
#include "platform/view/NineSlice.h"

#include "platform/store/Texture.h"
#include "platform/store/TextureStore.h"

namespace platform {

NineSlice* NineSlice::create(const std::string& image)
{
    Texture* t = TextureStore::instance().get(image);
    const Extent2 s = t->getSize();
    // A 30 x 60 image gets the insets (10, 20, 10, 20).
    return create(image, {0, 0, s.width, s.height}, {s.width / 3, s.height / 3, s.width / 3, s.height / 3});
}

NineSlice* NineSlice::create(const std::string& image, const Rect2& sourceRect, const Rect2& capInsets)
{
    auto* n = new NineSlice();
    n->init();
    n->m_texture = TextureStore::instance().get(image);
    const Extent2 s = n->m_texture->getSize();
    // A source rect with a zero or negative side stands for the whole image; the insets are kept
    // as given.
    n->m_source = sourceRect.size.width > 0 && sourceRect.size.height > 0 ? sourceRect : Rect2(0, 0, s.width, s.height);
    n->m_insets = capInsets;
    n->setContentSize(n->m_source.size);
    n->autorelease();
    return n;
}

NineSlice::NineSlice() { setAnchorPoint({0.5f, 0.5f}); }

const std::string& NineSlice::getImageName() const { return m_texture->getName(); }

}  // namespace platform
