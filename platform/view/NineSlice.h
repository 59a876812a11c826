#pragma once

#include <string>

#include "platform/store/Texture.h"
#include "platform/view/ViewElement.h"

namespace platform {

// An image stretched by its middle: the cap insets (a rect inside the source
// rect) keep their size, the rest stretches to the preferred size.
class NineSlice : public ViewElement {
public:
    static NineSlice* create(const std::string& image);        // insets: the middle third
    static NineSlice* create(const std::string& image, const Rect2& sourceRect, const Rect2& capInsets);

    void setPreferredSize(const Extent2& size) { setContentSize(size); }
    Extent2 getPreferredSize() const { return getContentSize(); }
    Texture* getTexture() const { return m_texture.get(); }
    const std::string& getImageName() const;
    const Rect2& getSourceRect() const { return m_source; }   // in the texture, from its top-left
    const Rect2& getCapInsets() const { return m_insets; }    // in the source rect

    const char* typeName() const override { return "NineSlice"; }
    std::string describe() const override { return getImageName(); }

protected:
    NineSlice();

private:
    Retained<Texture> m_texture;
    Rect2 m_source;
    Rect2 m_insets;
};

}  // namespace platform
