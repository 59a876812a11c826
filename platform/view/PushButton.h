#pragma once

#include <string>

#include "platform/store/Texture.h"
#include "platform/view/Widget.h"

namespace platform {

class TextLabel;

// A button of up to three images: normal, pressed and disabled (an empty name:
// none; the normal one stands in). Its content size is the normal image's.
// Touch-enabled from the start: a touch on it is swallowed.
class PushButton : public Widget {
public:
    static PushButton* create(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "");

    // --- images
    void loadTextureNormal(const std::string& image);
    void loadTexturePressed(const std::string& image);
    void loadTextureDisabled(const std::string& image);
    Extent2 getNormalTextureSize() const;
    Texture* getCurrentTexture() const;      // the one its state shows; none for an empty button
    Texture* getNormalTexture() const { return m_normal.get(); }

    // --- title
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& font);
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleColor(const Rgb3& color);
    TextLabel* getTitleLabel();              // made on first use, centred on the button

    // --- pressed look
    void setPressedActionEnabled(bool enabled) { m_zoomOnPress = enabled; }
    void setZoomScale(float scale) { m_zoomScale = scale; }       // 0.1: 10% larger while pressed
    float getPressZoom() const;              // the factor a renderer applies about the centre

    void setContentSize(const Extent2& size) override;
    const char* typeName() const override { return "PushButton"; }
    std::string describe() const override;

protected:
    PushButton();

private:
    Retained<Texture> m_normal, m_pressed, m_disabled;
    TextLabel* m_title = nullptr;            // a child, kept by the tree
    bool m_zoomOnPress = false;
    float m_zoomScale = 0.1f;
};

}  // namespace platform
