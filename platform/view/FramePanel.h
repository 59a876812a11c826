#pragma once

#include <string>

#include "platform/store/Texture.h"
#include "platform/view/Widget.h"

namespace platform {

// A container widget with an optional background: an image (stretched to the
// panel, nine-sliced when asked) or a colour. Touch-disabled at first, anchor (0, 0).
class FramePanel : public Widget {
public:
    static FramePanel* create();
    static FramePanel* create(const Extent2& size);

    void setBackgroundImage(const std::string& image, bool nineSlice = false, const Rect2& capInsets = {});
    void removeBackgroundImage();
    Texture* getBackgroundTexture() const { return m_background.get(); }
    bool isBackgroundNineSlice() const { return m_nineSlice; }
    const Rect2& getBackgroundCapInsets() const { return m_capInsets; }
    void setBackgroundColor(const Rgba4& color) { m_backgroundColor = color; m_hasColor = true; }
    bool hasBackgroundColor() const { return m_hasColor; }
    const Rgba4& getBackgroundColor() const { return m_backgroundColor; }

    const char* typeName() const override { return "FramePanel"; }
    std::string describe() const override;

protected:
    FramePanel();

private:
    Retained<Texture> m_background;
    bool m_nineSlice = false;
    Rect2 m_capInsets;
    Rgba4 m_backgroundColor;
    bool m_hasColor = false;
};

}  // namespace platform
