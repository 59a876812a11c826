#pragma once

#include <cstdint>
#include <memory>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/Canvas.h"
#include "platform/render/FontMetrics.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/SdlTarget.h"

struct SDL_Texture;
struct SDL_Color;
struct SDL_Vertex;

namespace platform {

class DisplayView;

// The SDL2 canvas: draws with SDL_RenderGeometry into a window or an offscreen
// surface. Images are uploaded once and kept while their PixelImage lives;
// lines of text are rasterised once per (line, font, pixel size) and dropped
// when unused for a few seconds of frames. Main thread only.
class SdlCanvas : public Canvas {
public:
    // None for an undrawable frame size, or a backend with no context here.
    static std::unique_ptr<SdlCanvas> offscreen(const DisplayView& view, RenderBackend backend = RenderBackend::Software);
    static std::unique_ptr<SdlCanvas> window(const DisplayView& view);      // none without a display
    SdlCanvas(std::unique_ptr<SdlTarget> target, float scaleX, float scaleY);  // design units to frame pixels
    ~SdlCanvas() override;

    // --- Canvas
    void beginFrame(Color8 clear) override;
    void endFrame() override;
    PixelImage readFrame() override;
    void pushClip(Extent2 size, const Affine2& world) override;
    void popClip() override;
    void fillRect(Extent2 size, const Affine2& world, Color8 color, uint8_t opacity = 255) override;
    void fillGradient(Extent2 size, const Affine2& world, Color8 start, Color8 end, Point2 along,
                      uint8_t opacity = 255) override;
    void drawImage(const ImageRef& image, const ImageRect& source, Extent2 size, const Affine2& world,
                   const Paint& paint) override;
    void drawNineSlice(const ImageRef& image, const ImageRect& source, const Insets& caps, Extent2 size,
                       const Affine2& world, const Paint& paint, float capScale = 1.0f) override;
    void drawRadial(const ImageRef& image, const ImageRect& source, Extent2 size, float percent, bool reverse,
                    const Affine2& world, const Paint& paint) override;
    void drawText(const TextLayout& layout, const TextStyle& style, const Affine2& world, const Paint& paint) override;
    void drawBitmapText(const BitmapFont& font, const std::string& line, float scale, const Affine2& world,
                        const Paint& paint) override;

    // --- backend
    SdlTarget& target() { return *m_target; }
    size_t cachedTextures() const { return m_textures.size() + m_texts.size(); }

private:
    struct ImageTexture {
        std::weak_ptr<const PixelImage> image;   // a freed image at a reused address must not match
        SDL_Texture* texture = nullptr;
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;               // pixels
        uint64_t lastFrame = 0;
    };

    struct Prepared {
        SDL_Texture* texture = nullptr;          // none until the same copy is asked for again
        uint64_t lastFrame = 0;
    };
    // The source texture and rect, the size in whole pixels, the angle in hundredths of a degree, the
    // flips and the colour laid on; for a fill's colour, no texture and the colour in place of the rect.
    using PreparedKey = std::tuple<SDL_Texture*, int, int, int, int, int, int, long, int64_t>;

    SDL_Texture* textureFor(const ImageRef& image);
    bool copy(SDL_Texture* texture, const ImageRect& source, Extent2 size, const Affine2& m, SDL_Color c,
              const Paint& paint, bool nearest = false);   // false: not a plain copy, draw triangles
    SDL_Texture* prepared(SDL_Texture* texture, const ImageRect& source, int w, int h, double angle, int flip, int side,
                          int up, SDL_Color c);
    SDL_Texture* solid(int w, int h, Color8 color);   // a see-through fill's colour at its size
    void dropPrepared(SDL_Texture* source);
    const TextTexture* lineFor(const std::string& line, const std::string& fontName, int pixelSize);
    void geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                  bool additive);
    Point2 toPixels(const Affine2& world, Point2 local) const;
    void applyClip();
    void evict();

    std::unique_ptr<SdlTarget> m_target;
    Affine2 m_toPixels;                          // design space (y up) to the frame (y down)
    float m_textScale = 1.0f;                    // frame pixels per design unit, for glyph sizes
    std::unordered_map<const PixelImage*, ImageTexture> m_textures;
    std::unordered_map<std::string, TextTexture> m_texts;
    std::unordered_set<SDL_Texture*> m_opaque;    // image textures with no pixel see-through
    std::map<PreparedKey, Prepared> m_prepared;   // scaled, turned and tinted copies, software renderers only
    size_t m_preparedPixels = 0;
    bool m_software = false;
    struct Clip { int x, y, w, h; };
    std::vector<Clip> m_clips;                   // each already intersected with the one below
    uint64_t m_frame = 0;
};

}  // namespace platform
