#pragma once

#include <string>

#include "platform/store/Texture.h"
#include "platform/view/Widget.h"

namespace platform {

// An image that can take touches; touch-enabled it swallows every touch on it
// (the dimming overlay of popups). Touch-disabled at first.
class ImageWidget : public Widget {
public:
    static ImageWidget* create(const std::string& image = "");

    void loadTexture(const std::string& image);
    Texture* getTexture() const { return m_texture.get(); }
    const std::string& getImageName() const;

    const char* typeName() const override { return "ImageWidget"; }
    std::string describe() const override { return getImageName(); }

protected:
    ImageWidget() = default;

private:
    Retained<Texture> m_texture;
};

}  // namespace platform
