/*
 * Builds textures for a whole image, an atlas frame and a placeholder, sharing the pixels by
 * pointer instead of copying them. Each factory returns its object after autorelease(), so a
 * caller that means to keep it takes its own reference, as TextureStore does with Retained.
 */
#include "platform/store/Texture.h"

namespace platform {

Texture* Texture::create(std::string name, std::shared_ptr<const DecodedImage> image)
{
    auto* t = new Texture();
    t->m_imageName = name;
    t->m_name = std::move(name);
    // Without an image the frame keeps its default size and rect. The sides are read here because
    // the move below empties the pointer.
    if (image) {
        const auto w = static_cast<float>(image->width), h = static_cast<float>(image->height);
        t->m_frame.sourceRect = {0, 0, w, h};
        t->m_frame.size = {w, h};
    }
    t->m_image = std::move(image);
    t->autorelease();
    return t;
}

Texture* Texture::createFrame(std::string name, std::string imageName, std::shared_ptr<const DecodedImage> image,
                              const Frame& frame)
{
    auto* t = new Texture();
    t->m_name = std::move(name);
    t->m_imageName = std::move(imageName);
    t->m_image = std::move(image);
    t->m_frame = frame;
    t->m_atlasFrame = true;
    t->autorelease();
    return t;
}

Texture* Texture::createPlaceholder(std::string name, Extent2 size, std::shared_ptr<const DecodedImage> art)
{
    auto* t = new Texture();
    t->m_imageName = name;
    t->m_name = std::move(name);
    // The art is stretched over the fixed size, so the layout never depends on it.
    t->m_frame.sourceRect = art ? Rect2(0, 0, static_cast<float>(art->width), static_cast<float>(art->height))
                                : Rect2(0, 0, size.width, size.height);
    t->m_image = std::move(art);
    t->m_frame.size = size;
    t->m_placeholder = true;
    t->autorelease();
    return t;
}

}  // namespace platform
