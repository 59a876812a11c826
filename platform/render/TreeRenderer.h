#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/render/Affine2.h"
#include "platform/render/Canvas.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"

namespace platform {

class BitmapFont;
struct DecodedImage;
class TextLayout;
class Texture;
class ViewElement;

// Draws the running screen's tree onto a Canvas once a frame: children of
// negative z behind their parent, the rest in front, each in its parent's
// transform, with the opacity multiplied down the tree and the element's own
// tint. An element that clips its children (scroll panes) clips them to its
// content rect. Hidden elements, and everything under them, draw nothing.
// A capture asked for is written after the tree, before the frame is shown.
class TreeRenderer : public Renderer {
public:
    explicit TreeRenderer(std::unique_ptr<Canvas> canvas);
    ~TreeRenderer() override;
    // None for an undrawable frame size, or a backend with no context here.
    static std::shared_ptr<TreeRenderer> offscreen(const DisplayView& view, RenderBackend backend = RenderBackend::Software);
    static std::shared_ptr<TreeRenderer> window(const DisplayView& view);     // none without a display

    void draw(Screen* screen, const DisplayView& view) override;
    Canvas& canvas() { return *m_canvas; }
    void setClearColor(Color8 color) { m_clear = color; }
    size_t lastFrameDraws() const { return m_draws; }   // drawing calls made by the last frame

    TreeRenderer(const TreeRenderer&) = delete;
    TreeRenderer& operator=(const TreeRenderer&) = delete;

private:
    void visit(ViewElement* element, const Affine2& parentWorld, uint8_t parentOpacity);
    void drawSelf(ViewElement* element, const Affine2& world, const Paint& paint);
    void drawTexture(const Texture* texture, Extent2 size, const Affine2& world, const Paint& paint,
                     float fractionX = 1.0f, float fractionY = 1.0f, Point2 from = {});
    void drawNine(const Texture* texture, const Rect2& sourceRect, const Rect2& capInsets, Extent2 size,
                  const Affine2& world, const Paint& paint);
    void drawLayout(const TextLayout& layout, const std::string& font, float size, Color8 color,
                    const Affine2& world, const Paint& paint);
    ImageRef imageOf(const Texture* texture);
    ImageRef uprightOf(const Texture* texture);   // a frame stored turned, turned back
    const BitmapFont* bitmapFont(const std::string& file);
    void evict();

    struct CachedImage {
        ImageRef image;               // holds the store's pixels while the canvas may draw them
        uint64_t lastFrame = 0;
    };

    using UprightKey = std::tuple<const DecodedImage*, int, int, int, int>;   // the pixels and the frame's rect
    struct UprightImage {
        ImageRef stored;              // keeps the key's pixels alive
        ImageRef image;
        uint64_t lastFrame = 0;
    };

    std::unique_ptr<Canvas> m_canvas;
    std::unordered_map<const DecodedImage*, CachedImage> m_images;
    std::map<UprightKey, UprightImage> m_uprights;
    std::map<std::string, std::shared_ptr<BitmapFont>> m_bitmapFonts;  // none for a file that is no font
    Color8 m_clear{0, 0, 0, 255};
    uint64_t m_frame = 0;
    size_t m_draws = 0;
};

}  // namespace platform
