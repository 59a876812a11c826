/*
 * Makes a batch node that holds one texture from the TextureStore and a capacity kept only as a
 * number.
 */
#include "platform/view/ImageBatch.h"

#include "platform/store/Texture.h"
#include "platform/store/TextureStore.h"

namespace platform {

ImageBatch* ImageBatch::create(const std::string& image, size_t capacity)
{
    auto* b = new ImageBatch();
    b->init();
    b->m_texture = TextureStore::instance().get(image);
    b->m_capacity = capacity;
    b->autorelease();
    return b;
}

}  // namespace platform
