#pragma once

#include <string>

#include "platform/store/Texture.h"
#include "platform/view/ViewElement.h"

namespace platform {

// A container whose Picture children come from one image (an atlas), so a
// renderer can draw them in one go. The capacity is a hint; it grows past it.
class ImageBatch : public ViewElement {
public:
    static ImageBatch* create(const std::string& image, size_t capacity = 29);

    Texture* getTexture() const { return m_texture.get(); }
    size_t getCapacity() const { return m_capacity; }

    const char* typeName() const override { return "ImageBatch"; }

protected:
    ImageBatch() = default;

private:
    Retained<Texture> m_texture;
    size_t m_capacity = 0;
};

}  // namespace platform
