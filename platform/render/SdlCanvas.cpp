/*
 * Turns draw calls given in local units with y upwards into SDL draws in frame pixels with y
 * downwards, through one matrix, m_toPixels, joined to each call's world matrix. A frame runs from
 * beginFrame() through clips and draws to endFrame(), which presents it and then sweeps the
 * texture caches. Images, text lines and bitmap glyphs first try copy(), a plain blit, and fall
 * back to triangles in geometry() when the shape is sheared. Under the software renderer, copies
 * and see-through fills that recur in a later frame come from ready-made textures in m_prepared.
 * The clip stack, the frame counter and the caches are shared by all drawing methods.
 */
#include "platform/render/SdlCanvas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/host/DisplayView.h"
#include "platform/render/BitmapFont.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/WindowTarget.h"
#include "platform/view/TextLayout.h"

namespace platform {

namespace {

constexpr uint64_t kTextKeepFrames = 180;  // about three seconds at 60 frames a second
// A prepared copy is cheap to make again and can be large, so it goes sooner than a line of text.
constexpr uint64_t kPreparedKeepFrames = 60;
constexpr size_t kPreparedMaxPixels = 8u << 20;   // 32 MB of scaled and turned copies at most

// Reads four bytes a pixel with alpha last, and steps by the pitch because a row may be longer
// than its pixels. One pixel below 255 settles the answer.
bool opaquePixels(const PixelImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const uint8_t* row = image.data() + static_cast<ptrdiff_t>(y) * image.pitch();
        for (int x = 0; x < image.width(); ++x)
            if (row[x * 4 + 3] != 255)
                return false;
    }
    return true;
}

// Multiplies two channels as fractions of 255, rounded to nearest. 255 leaves the other value
// exactly as it was, and 128 by 128 gives (16384 + 127) / 255 = 64.
uint8_t mul(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// Only the tint's red, green and blue count. Alpha comes from the colour and the opacity, so a
// tint's own alpha has no effect.
SDL_Color modulated(Color8 color, Color8 tint, uint8_t opacity)
{
    return {mul(color.r, tint.r), mul(color.g, tint.g), mul(color.b, tint.b), mul(color.a, opacity)};
}

// The part of the image a call names, held inside the image.
ImageRect clampSource(const ImageRect& source, const PixelImage& image)
{
    // An empty source stands for the whole image, so callers need not know its size.
    if (source.empty())
        return {0, 0, image.width(), image.height()};
    // The position is held first because the room left for the size depends on it: x 60 and width
    // 20 in an image 64 wide become x 60 and width 4.
    ImageRect r = source;
    r.x = std::clamp(r.x, 0, image.width());
    r.y = std::clamp(r.y, 0, image.height());
    r.width = std::clamp(r.width, 0, image.width() - r.x);
    r.height = std::clamp(r.height, 0, image.height() - r.y);
    return r;
}

struct UvBox {
    float u0, v0, u1, v1;   // v0 at the top of the source
};

// Divides by the full image size, as texture coordinates run from 0 to 1 over the whole texture.
// Mirroring swaps the two ends here, so the corners on screen stay where they are.
UvBox uvOf(const ImageRect& r, const PixelImage& image, const Paint& paint)
{
    const float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
    UvBox uv{r.x / w, r.y / h, (r.x + r.width) / w, (r.y + r.height) / h};
    if (paint.flipX)
        std::swap(uv.u0, uv.u1);
    if (paint.flipY)
        std::swap(uv.v0, uv.v1);
    return uv;
}

// Written as "greater than" so that a NaN size fails along with zero and negative ones.
bool drawable(Extent2 size) { return size.width > 0.0f && size.height > 0.0f; }

}  // namespace

// --- construction

std::unique_ptr<SdlCanvas> SdlCanvas::offscreen(const DisplayView& view, RenderBackend backend)
{
    auto target = OffscreenTarget::create(view.frameSize(), backend);
    if (!target)
        return nullptr;
    return std::make_unique<SdlCanvas>(std::move(target), view.scaleX(), view.scaleY());
}

std::unique_ptr<SdlCanvas> SdlCanvas::window(const DisplayView& view)
{
    auto target = WindowTarget::create(view.title(), view.frameSize());
    if (!target)
        return nullptr;
    return std::make_unique<SdlCanvas>(std::move(target), view.scaleX(), view.scaleY());
}

// The matrix flips y: at scale 2 in a frame 720 high, the point (10, 10) lands on pixel (20, 700).
// The frame size is read through m_target, since the parameter is already moved from; m_target
// therefore has to be declared before m_toPixels.
SdlCanvas::SdlCanvas(std::unique_ptr<SdlTarget> target, float scaleX, float scaleY)
    : m_target(std::move(target)),
      m_toPixels{scaleX, 0.0f, 0.0f, -scaleY, 0.0f, m_target->frameSize().height},
      m_textScale(scaleY > 0.0f ? scaleY : 1.0f)
{
    // Blending is the resting state of the renderer. Untextured triangles take their blend mode
    // from it, so code that changes it has to put it back.
    SDL_SetRenderDrawBlendMode(m_target->renderer(), SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // If the query fails this stays false, and draws go straight to the renderer without prepared
    // copies.
    m_software = SDL_GetRendererInfo(m_target->renderer(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The body runs before the members are destroyed, so the renderer that owns these textures still
// exists. An m_prepared entry may hold no texture yet, hence the test.
SdlCanvas::~SdlCanvas()
{
    for (auto& [key, entry] : m_textures)
        SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : m_texts)
        SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : m_prepared)
        if (entry.texture)
            SDL_DestroyTexture(entry.texture);
}

// --- frame

void SdlCanvas::beginFrame(Color8 clear)
{
    // The counter is what the caches measure age by, and what tells a second draw in one frame
    // from a draw in a later one. The clip stack starts empty, so a push left open last frame
    // cannot cut this one.
    ++m_frame;
    m_clips.clear();
    SDL_Renderer* r = m_target->renderer();
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(r);
}

void SdlCanvas::endFrame()
{
    // The sweep comes after the present, when the frame's draws no longer need the textures it may
    // free.
    m_target->present();
    evict();
}

PixelImage SdlCanvas::readFrame() { return m_target->readPixels(); }

// Image textures live as long as their image, while text lines and prepared copies live by when
// they were last used. lastFrame is never ahead of m_frame, so the unsigned differences cannot
// wrap.
void SdlCanvas::evict()
{
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // The cache holds only a weak reference, so it never keeps an image alive itself.
        if (it->second.image.expired()) {
            // The copies made from this texture and its opaque mark are both filed under its
            // address, so they go before it does.
            dropPrepared(it->second.texture);
            m_opaque.erase(it->second.texture);
            SDL_DestroyTexture(it->second.texture);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        // A line last drawn in frame 100 is still kept in frame 280 and freed at the end of frame
        // 281.
        if (m_frame - it->second.lastFrame > kTextKeepFrames) {
            dropPrepared(it->second.texture);
            SDL_DestroyTexture(it->second.texture);
            it = m_texts.erase(it);
        } else {
            ++it;
        }
    }
    // Entries without a texture, which only note that a size was seen once, age out here as well.
    for (auto it = m_prepared.begin(); it != m_prepared.end();) {
        if (m_frame - it->second.lastFrame > kPreparedKeepFrames) {
            if (SDL_Texture* t = it->second.texture) {
                int w = 0, h = 0;
                SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
                // Gives back what was added when the copy was made. The min keeps the unsigned
                // total from wrapping below zero.
                m_preparedPixels -= std::min(m_preparedPixels, static_cast<size_t>(w) * static_cast<size_t>(h));
                SDL_DestroyTexture(t);
            }
            it = m_prepared.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlCanvas::dropPrepared(SDL_Texture* source)
{
    // A texture freed now may come back at the same address as another image.
    auto it = m_prepared.lower_bound(PreparedKey{source, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, LONG_MIN,
                                                 INT64_MIN});
    // Keys are ordered by source first, and the search began at the smallest key this source can
    // have, so its copies lie in one unbroken run.
    while (it != m_prepared.end() && std::get<0>(it->first) == source) {
        if (SDL_Texture* t = it->second.texture) {
            int w = 0, h = 0;
            SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
            m_preparedPixels -= std::min(m_preparedPixels, static_cast<size_t>(w) * static_cast<size_t>(h));
            SDL_DestroyTexture(t);
        }
        it = m_prepared.erase(it);
    }
}

// --- clipping

void SdlCanvas::pushClip(Extent2 size, const Affine2& world)
{
    // All four corners are needed because a turned view's extremes can be at any of them. The clip
    // is the upright box around them, so a turned view clips to more than its own outline.
    const Point2 corners[4] = {toPixels(world, {0, 0}), toPixels(world, {size.width, 0}),
                               toPixels(world, {size.width, size.height}), toPixels(world, {0, size.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const Extent2 frame = m_target->frameSize();
    // Held to the frame first, then rounded to whole pixels, since SDL clips to integer
    // rectangles.
    int x0 = static_cast<int>(std::lround(std::max(minX, 0.0f)));
    int y0 = static_cast<int>(std::lround(std::max(minY, 0.0f)));
    int x1 = static_cast<int>(std::lround(std::min(maxX, frame.width)));
    int y1 = static_cast<int>(std::lround(std::min(maxY, frame.height)));
    // Each clip is cut to the one below it, so the top of the stack alone says what is visible: 50
    // to 150 pushed on 0 to 100 becomes 50 to 100.
    if (!m_clips.empty()) {
        const Clip& below = m_clips.back();
        x0 = std::max(x0, below.x);
        y0 = std::max(y0, below.y);
        x1 = std::min(x1, below.x + below.w);
        y1 = std::min(y1, below.y + below.h);
    }
    // Clips that do not overlap would give a negative size. Held at 0 they count as empty, which
    // is the value the drawing methods test for.
    m_clips.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    applyClip();
}

void SdlCanvas::popClip()
{
    if (m_clips.empty())
        return;  // an unbalanced pop from a walker bug must not clip the rest of the frame
    m_clips.pop_back();
    // The renderer still holds the popped rectangle until the one below is set again.
    applyClip();
}

void SdlCanvas::applyClip()
{
    SDL_Renderer* r = m_target->renderer();
    if (m_clips.empty()) {
        SDL_RenderSetClipRect(r, nullptr);
        return;
    }
    // For an empty clip the renderer keeps its earlier rectangle, so every draw has to check the
    // top of the stack before it reaches SDL.
    const Clip& c = m_clips.back();
    // SDL reads an empty rect as "no clipping"; an empty clip is handled in geometry().
    if (c.w > 0 && c.h > 0) {
        const SDL_Rect rect{c.x, c.y, c.w, c.h};
        SDL_RenderSetClipRect(r, &rect);
    }
}

// --- drawing

Point2 SdlCanvas::toPixels(const Affine2& world, Point2 local) const { return (m_toPixels * world).apply(local); }

// The last step for everything drawn as triangles. Vertices are already in frame pixels and carry
// their colour; a null texture gives plain coloured triangles, which ignore the additive flag and
// use the renderer's blend mode.
void SdlCanvas::geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                         bool additive)
{
    if (vertices.empty() || (!m_clips.empty() && (m_clips.back().w == 0 || m_clips.back().h == 0)))
        return;
    // Set on every call because the same texture may have been drawn last with another mode.
    if (texture)
        SDL_SetTextureBlendMode(texture, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_target->renderer(), texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void SdlCanvas::fillRect(Extent2 size, const Affine2& world, Color8 color, uint8_t opacity)
{
    const Affine2 m = m_toPixels * world;
    if (!m.isAxisAligned() || !drawable(size)) {
        // Both colours are the same, which makes the direction irrelevant and keeps fillGradient()
        // out of its strip branch. That branch calls back into fillRect(), so the two cannot call
        // each other without end.
        fillGradient(size, world, color, color, {0, -1}, opacity);
        return;
    }
    // The fills below do not pass through geometry(), so the empty clip has to be caught here too.
    if (!m_clips.empty() && (m_clips.back().w == 0 || m_clips.back().h == 0))
        return;
    // An upright rectangle is a fill, far cheaper than two triangles in the software renderer.
    const Point2 a = m.apply({0, 0}), b = m.apply({size.width, size.height});
    // With y flipped, the local top corner has the smaller pixel y. A box 100 high standing at y
    // 50 in a frame 720 high, at scale 1, has a.y 670 and b.y 570, and gives y 570 and height 100.
    const SDL_FRect r{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    SDL_Renderer* renderer = m_target->renderer();
    const uint8_t alpha = mul(color.a, opacity);
    // The software renderer blends a fill several times slower than it blends a copy: a
    // see-through fill seen again (a dimmed backdrop) is drawn from a texture of its colour.
    const int w = static_cast<int>(r.w), h = static_cast<int>(r.h);
    // Only fills of at least 1024 pixels, such as 32 by 32, are worth a texture. solid() gives
    // null the first time a fill is seen, and the plain fill below then draws it.
    if (m_software && alpha > 0 && alpha < 255 && w * h >= 1024) {
        if (SDL_Texture* ready = solid(w, h, {color.r, color.g, color.b, alpha})) {
            const SDL_FRect at{r.x, r.y, static_cast<float>(w), static_cast<float>(h)};
            SDL_RenderCopyF(renderer, ready, nullptr, &at);
            return;
        }
    }
    // An opaque fill replaces what is below: blending it would cost a multiply a pixel for nothing.
    SDL_SetRenderDrawBlendMode(renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, alpha);
    SDL_RenderFillRectF(renderer, &r);
    // Back to the resting mode, which the next untextured triangles rely on.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void SdlCanvas::fillGradient(Extent2 size, const Affine2& world, Color8 start, Color8 end, Point2 along,
                             uint8_t opacity)
{
    if (!drawable(size))
        return;
    // Exact comparison with zero: a direction even slightly off an axis takes the triangle path
    // further down.
    const bool vertical = along.x == 0.0f && along.y != 0.0f, horizontal = along.y == 0.0f && along.x != 0.0f;
    // Equal colours are left to the triangles, which is what lets fillRect() hand its turned
    // rectangles over safely from recursion.
    if ((vertical || horizontal) && (m_toPixels * world).isAxisAligned() && !(start == end)) {
        // Strips one frame pixel thick, each a plain fill: triangles with blended colours are slow in software.
        const Affine2 m = m_toPixels * world;
        const float length = vertical ? size.height : size.width;
        const float pixels = std::fabs((vertical ? m.d : m.a) * length);
        // Rounded up so that no strip is thicker than a pixel: 100.2 pixels make 101 strips. Past
        // 4096 the strips grow thicker instead of more numerous.
        const int strips = std::clamp(static_cast<int>(std::ceil(pixels)), 1, 4096);
        const bool backwards = vertical ? along.y < 0.0f : along.x < 0.0f;   // start at the far side
        for (int i = 0; i < strips; ++i) {
            // Both edges come from the index rather than a running sum, so one strip's end is
            // exactly the next one's start and no gap builds up.
            const float a = length * static_cast<float>(i) / static_cast<float>(strips);
            const float b = length * static_cast<float>(i + 1) / static_cast<float>(strips);
            // The colour is taken at the middle of the strip. Four strips from 0 to 200 get t =
            // 0.125, 0.375, 0.625 and 0.875, so 25, 75, 125 and 175.
            float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(strips);
            if (backwards)
                t = 1.0f - t;
            auto mix = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
            const Color8 c{mix(start.r, end.r), mix(start.g, end.g), mix(start.b, end.b), mix(start.a, end.a)};
            // The shift is applied on the local side of the world matrix, so it is in the same
            // units as the size and is scaled with it.
            const Affine2 strip = vertical ? world * Affine2::translation(0, a) : world * Affine2::translation(a, 0);
            fillRect(vertical ? Extent2{size.width, b - a} : Extent2{b - a, size.height}, strip, c, opacity);
        }
        return;
    }
    const Point2 local[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    // Each corner's place along the direction, 0 at the start side and 1 at the end side.
    float proj[4], lo = 0, hi = 0;
    for (int i = 0; i < 4; ++i) {
        // For a direction of (1, 1) over 100 by 50 the corners project to 0, 100, 150 and 50, so t
        // becomes 0, 0.67, 1 and 0.33. Dividing by the span makes the length of the direction
        // irrelevant.
        proj[i] = local[i].x * along.x + local[i].y * along.y;
        lo = i == 0 ? proj[i] : std::min(lo, proj[i]);
        hi = i == 0 ? proj[i] : std::max(hi, proj[i]);
    }
    const Affine2 m = m_toPixels * world;
    std::vector<SDL_Vertex> v(4);
    for (int i = 0; i < 4; ++i) {
        // A zero direction projects every corner to the same place. t is then 0, which paints the
        // start colour and avoids dividing by zero.
        const float t = hi > lo ? (proj[i] - lo) / (hi - lo) : 0.0f;
        auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); };
        const Color8 c{mix(start.r, end.r), mix(start.g, end.g), mix(start.b, end.b), mix(start.a, end.a)};
        const Point2 p = m.apply(local[i]);
        v[static_cast<size_t>(i)] = {{p.x, p.y}, {c.r, c.g, c.b, mul(c.a, opacity)}, {0, 0}};
    }
    geometry(nullptr, v, {0, 1, 2, 0, 2, 3}, false);
}

// Uploads an image on its first draw and finds it by address afterwards. The pixels are read only
// at the upload, so later changes to the same image object do not reach its texture. Null means
// there is nothing to draw.
SDL_Texture* SdlCanvas::textureFor(const ImageRef& image)
{
    if (!image || image->empty())
        return nullptr;
    auto it = m_textures.find(image.get());
    if (it != m_textures.end()) {
        // A new image may sit at the address of one that has died. The weak reference tells them
        // apart: the dead one locks to null, and its texture is thrown away with all that was
        // derived from it.
        if (it->second.image.lock() == image)
            return it->second.texture;
        dropPrepared(it->second.texture);
        m_opaque.erase(it->second.texture);
        SDL_DestroyTexture(it->second.texture);
        m_textures.erase(it);
    }
    // This format is red, green, blue, alpha in byte order on any machine, which matches the alpha
    // position that opaquePixels() reads.
    SDL_Texture* texture = SDL_CreateTexture(m_target->renderer(), SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, image->width(), image->height());
    if (!texture)
        return nullptr;
    SDL_UpdateTexture(texture, nullptr, image->data(), image->pitch());
    m_textures[image.get()] = {image, texture};
    // The scan runs once per upload. copy() uses the mark to switch blending off for images
    // without see-through pixels.
    if (opaquePixels(*image))
        m_opaque.insert(texture);
    return texture;
}

void SdlCanvas::drawImage(const ImageRef& image, const ImageRect& source, Extent2 size, const Affine2& world,
                          const Paint& paint)
{
    SDL_Texture* texture = textureFor(image);
    // This has to come before the image is dereferenced below, because a null image gives a null
    // texture.
    if (!texture || !drawable(size))
        return;
    const Affine2 m = m_toPixels * world;
    const SDL_Color c = modulated({255, 255, 255, 255}, paint.tint, paint.opacity);
    // True means that nothing is left to do, which includes an image clipped away or thinner than
    // a pixel. False leaves the drawing to the triangles.
    if (copy(texture, clampSource(source, *image), size, m, c, paint))
        return;
    const UvBox uv = uvOf(clampSource(source, *image), *image, paint);
    auto vertex = [&](float x, float y, float u, float v) {
        const Point2 p = m.apply({x, y});
        return SDL_Vertex{{p.x, p.y}, c, {u, v}};
    };
    // Local y runs up and texture v runs down, so the corners at y 0 take v1, the bottom of the
    // source.
    std::vector<SDL_Vertex> v = {vertex(0, 0, uv.u0, uv.v1), vertex(size.width, 0, uv.u1, uv.v1),
                                 vertex(size.width, size.height, uv.u1, uv.v0), vertex(0, size.height, uv.u0, uv.v0)};
    geometry(texture, v, {0, 1, 2, 0, 2, 3}, paint.additive);
}

// A whole image quad that is only moved, scaled, turned or mirrored is a copy: the software
// renderer blits copies many times faster than it fills triangles.
bool SdlCanvas::copy(SDL_Texture* texture, const ImageRect& source, Extent2 size, const Affine2& m, SDL_Color c,
                     const Paint& paint, bool nearest)
{
    if (source.empty())
        return false;
    if (!m_clips.empty() && (m_clips.back().w == 0 || m_clips.back().h == 0))
        return true;  // clipped away
    // In frame pixels: the image's x axis runs along (a, b), its downward axis along -(c, d).
    // A size a hair under whole pixels (design units and back) is that many pixels, not one fewer scaled.
    auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f ? std::round(v) : v; };
    // 63.9996 becomes 64. Left alone, the cut to an integer further down would make it 63 and
    // force a rescale of an image that fits exactly.
    const float sx = whole(std::hypot(m.a, m.b) * size.width), sy = whole(std::hypot(m.c, m.d) * size.height);
    // The dot product of the two axes is near zero when they stand at right angles. The tolerance
    // grows with the drawn size, and the negated tests also turn away NaN.
    if (!(sx > 0.0f) || !(sy > 0.0f) || std::fabs(m.a * m.c + m.b * m.d) > 1e-4f * (sx + sy))
        return false;  // sheared: only triangles draw it
    // SDL turns by degrees, clockwise on screen. The angle of the x axis in y-down pixels is
    // already in that sense.
    const double angle = std::atan2(m.b, m.a) * 180.0 / 3.14159265358979323846;
    const float downX = -m.c, downY = -m.d;
    const float turnedDownX = -std::sin(static_cast<float>(angle * 3.14159265358979323846 / 180.0));
    const float turnedDownY = std::cos(static_cast<float>(angle * 3.14159265358979323846 / 180.0));
    // Compares where the image's downward side really points with where a pure turn would put it;
    // opposite directions mean a mirror. A world mirrored in x gives an angle of 180 with down
    // still down, so flipV is set, and a half turn plus a vertical flip is that mirror.
    bool flipV = downX * turnedDownX + downY * turnedDownY < 0.0f;
    bool flipH = paint.flipX;
    // Toggled rather than set, because a flip asked for on an already mirrored matrix cancels out.
    if (paint.flipY)
        flipV = !flipV;
    const Point2 centre = m.apply({size.width / 2, size.height / 2});
    // The rectangle as it would be before turning. SDL turns it about its own centre when given no
    // pivot, so the centre is the point to get right.
    SDL_FRect dst{centre.x - sx / 2, centre.y - sy / 2, sx, sy};
    if (nearest) {   // where triangles would have put it: the pixels whose centres it covers
        dst.x = std::round(dst.x);
        dst.y = std::round(dst.y);
    }
    const SDL_Rect src{source.x, source.y, source.width, source.height};
    const int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
    const bool turned = std::fabs(angle) >= 1e-3;
    if (!turned) {
        // Whole pixels from the rounded edges: copies side by side (a nine-slice's patches at
        // fractional places) then meet, where a truncated width leaves a pixel's seam between them.
        const float x0 = std::round(dst.x), y0 = std::round(dst.y);
        // Patches from 10 to 20.4 and from 20.4 to 30.8 become 10 to 20 and 20 to 31: the shared
        // edge rounds the same way for both.
        dst = {x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
        if (!(dst.w > 0.0f) || !(dst.h > 0.0f))
            return true;  // narrower than a pixel's centre: nothing to draw
    }
    SDL_Renderer* r = m_target->renderer();
    // A turned copy is excluded because the box around it has see-through corners, which would
    // overwrite the picture below if blending were off.
    const bool opaque = !turned && c.a == 255 && m_opaque.count(texture) > 0;
    const SDL_BlendMode blend = paint.additive ? SDL_BLENDMODE_ADD : opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;

    // The software renderer scales, turns and tints pixel by pixel on every copy, and blends a
    // tinted or faded copy on its slow path: a copy seen again is drawn from one made at its
    // final size, angle and colour, which then blits straight.
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);   // as the renderer cuts them
    const bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
    // A copy at its own size, upright and untinted already blits straight, so preparing one would
    // only cost memory.
    if (m_software && w > 0 && h > 0 && (turned || flip || tinted || w != src.w || h != src.h)) {
        int side = w, up = h;
        if (turned) {
            const double rad = angle * 3.14159265358979323846 / 180.0;
            const double cs = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
            // The upright box that holds the turned rectangle, with two pixels spare for its
            // edges. 100 by 50 at 30 degrees needs 111.6 by 93.3, so 114 by 96.
            side = static_cast<int>(std::ceil(w * cs + h * sn)) + 2;
            up = static_cast<int>(std::ceil(w * sn + h * cs)) + 2;
        }
        // Null on a first sighting, on failure or when the pixel budget is used up; the direct
        // copy below then does the work.
        if (SDL_Texture* ready = prepared(texture, source, w, h, angle, flip, side, up, c)) {
            SDL_SetTextureBlendMode(ready, blend);
            // The turned box is larger than the image, so it is placed around the same centre.
            // Tint and fade are already in its pixels and are not applied again.
            const SDL_FRect at = turned ? SDL_FRect{centre.x - side / 2.0f, centre.y - up / 2.0f, static_cast<float>(side),
                                                    static_cast<float>(up)}
                                        : SDL_FRect{dst.x, dst.y, static_cast<float>(w), static_cast<float>(h)};
            return SDL_RenderCopyF(r, ready, nullptr, &at) == 0;
        }
    }
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    int result;
    if (!turned)
        result = flip ? SDL_RenderCopyExF(r, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip))
                      : SDL_RenderCopyF(r, texture, &src, &dst);
    else
        result = SDL_RenderCopyExF(r, texture, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    // The texture is shared by all draws of the image, so this draw's tint and fade must not stay
    // on it.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return result == 0;
}

// Shares m_prepared with the scaled copies. The null source marks a plain colour, whose channels
// fill the key's places for the source rectangle, and no real texture can match it.
SDL_Texture* SdlCanvas::solid(int w, int h, Color8 color)
{
    const PreparedKey key{nullptr, color.r, color.g, color.b, color.a, w, h, 0, 0};
    auto [it, fresh] = m_prepared.try_emplace(key);
    // Needs a sighting in an earlier frame. A fill first met in frame 10 gets null however often
    // it is drawn in that frame, and its texture is made in frame 11.
    const bool seenBefore = !fresh && it->second.lastFrame != m_frame;
    it->second.lastFrame = m_frame;
    if (it->second.texture || !seenBefore)
        return it->second.texture;
    const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
    // Over budget, the entry stays without a texture, so a later frame tries again once evict()
    // has made room.
    if (m_preparedPixels + pixels > kPreparedMaxPixels)
        return nullptr;
    SDL_Texture* made = SDL_CreateTexture(m_target->renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!made)
        return nullptr;
    PixelImage pixelsOf(w, h, color);
    SDL_UpdateTexture(made, nullptr, pixelsOf.data(), pixelsOf.pitch());
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    m_preparedPixels += pixels;
    it->second.texture = made;
    return made;
}

SDL_Texture* SdlCanvas::prepared(SDL_Texture* texture, const ImageRect& source, int w, int h, double angle, int flip,
                                 int side, int up, SDL_Color c)
{
    const SDL_Rect src{source.x, source.y, source.width, source.height};
    // Widened to 64 bits because the key shifts the packed colour two further places to make room
    // for the flip bits, which range from 0 to 3. The angle is kept in hundredths of a degree, so
    // 30.004 and 30 share one copy.
    const int64_t colour = static_cast<int64_t>(c.r) << 24 | c.g << 16 | c.b << 8 | c.a;
    const PreparedKey key{texture, src.x, src.y, src.w, src.h, w, h, std::lround(angle * 100.0), colour << 2 | flip};
    auto [it, fresh] = m_prepared.try_emplace(key);
    const bool seenBefore = !fresh && it->second.lastFrame != m_frame;
    it->second.lastFrame = m_frame;
    if (it->second.texture || !seenBefore)
        return it->second.texture;   // a size seen once may be a motion's passing step
    const size_t pixels = static_cast<size_t>(side) * static_cast<size_t>(up);
    if (m_preparedPixels + pixels > kPreparedMaxPixels)
        return nullptr;
    SDL_Renderer* r = m_target->renderer();
    SDL_Texture* made = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, side, up);
    if (!made)
        return nullptr;
    // The current target is remembered rather than assumed to be the window, as an offscreen
    // canvas may be drawing into a target of its own.
    SDL_Texture* frame = SDL_GetRenderTarget(r);
    if (SDL_SetRenderTarget(r, made) != 0) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    // Drawn without blending: the copy keeps the source's own alpha, blended once where it lands.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    // Clears to fully transparent, so the margin and the corners around a turned image stay
    // see-through.
    SDL_RenderClear(r);
    // This mode stays on the source afterwards, which is harmless because copy() and geometry()
    // each set the mode before drawing from it.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    // Centred in the box: 100 by 50 in 114 by 96 starts at (7, 23). An upright copy fills its
    // texture from (0, 0).
    const SDL_FRect inner{(side - w) / 2.0f, (up - h) / 2.0f, static_cast<float>(w), static_cast<float>(h)};
    const int result = flip || std::fabs(angle) >= 1e-3
                           ? SDL_RenderCopyExF(r, texture, &src, &inner, angle, nullptr,
                                               static_cast<SDL_RendererFlip>(flip))
                           : SDL_RenderCopyF(r, texture, &src, &inner);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // The target goes back before the result is looked at, so a failure cannot leave the rest of
    // the frame drawing into the copy. Switching targets can lose the clip rectangle, so it is set
    // again from the stack.
    SDL_SetRenderTarget(r, frame);
    applyClip();
    if (result != 0) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    m_preparedPixels += pixels;
    it->second.texture = made;
    return made;
}

// Caps are measured in source pixels, and capScale turns them into local units. The source and the
// drawn grid are each cut at four places per axis, and the nine patches between them are drawn so
// that only the middle ones stretch freely.
void SdlCanvas::drawNineSlice(const ImageRef& image, const ImageRect& source, const Insets& caps, Extent2 size,
                              const Affine2& world, const Paint& paint, float capScale)
{
    SDL_Texture* texture = textureFor(image);
    if (!texture || !drawable(size))
        return;
    const ImageRect r = clampSource(source, *image);
    const float sw = static_cast<float>(r.width), sh = static_cast<float>(r.height);
    // Caps wider than the source, or than the size asked for, shrink in proportion.
    float left = std::max(caps.left, 0.0f), right = std::max(caps.right, 0.0f);
    float top = std::max(caps.top, 0.0f), bottom = std::max(caps.bottom, 0.0f);
    // Caps of 40 and 40 in a source 60 wide become 30 and 30, which leaves no middle column.
    if (left + right > sw) {
        const float k = sw / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > sh) {
        const float k = sh / (top + bottom);
        top *= k;
        bottom *= k;
    }
    const float scale = capScale > 0.0f ? capScale : 1.0f;
    float dl = left * scale, dr = right * scale, dt = top * scale, db = bottom * scale;
    // Only the drawn caps shrink here; the source cuts stay. Caps of 20 and 20 drawn 30 wide
    // become 15 and 15, so the corners are squeezed, not cropped.
    if (dl + dr > size.width) {
        const float k = size.width / (dl + dr);
        dl *= k;
        dr *= k;
    }
    if (dt + db > size.height) {
        const float k = size.height / (dt + db);
        dt *= k;
        db *= k;
    }
    const float iw = static_cast<float>(image->width()), ih = static_cast<float>(image->height());
    const float xs[4] = {0, dl, size.width - dr, size.width};
    const float ys[4] = {0, db, size.height - dt, size.height};   // y up: the bottom row first
    float us[4] = {r.x / iw, (r.x + left) / iw, (r.x + sw - right) / iw, (r.x + sw) / iw};
    // Runs from the bottom of the source to its top, in step with ys.
    float vs[4] = {(r.y + sh) / ih, (r.y + sh - bottom) / ih, (r.y + top) / ih, r.y / ih};
    if (paint.flipX)
        std::reverse(us, us + 4);
    if (paint.flipY)
        std::reverse(vs, vs + 4);
    const Affine2 m = m_toPixels * world;
    const SDL_Color c = modulated({255, 255, 255, 255}, paint.tint, paint.opacity);
    // Mirrored slices go to the triangles, since the source cuts used for the copies are not
    // reversed.
    if (m.isAxisAligned() && !paint.flipX && !paint.flipY) {
        // Nine copies: each patch blits, where nine quads of triangles would fill pixel by pixel.
        const float sx[4] = {static_cast<float>(r.x), r.x + left, r.x + sw - right, r.x + sw};
        const float sy[4] = {r.y + sh, r.y + sh - bottom, r.y + top, static_cast<float>(r.y)};  // from the bottom up
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                // Neighbouring patches round the same cut, so they neither share nor skip a source
                // pixel.
                const int x0 = static_cast<int>(std::lround(sx[col])), x1 = static_cast<int>(std::lround(sx[col + 1]));
                const int y0 = static_cast<int>(std::lround(sy[row + 1])), y1 = static_cast<int>(std::lround(sy[row]));
                const Extent2 patch{xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
                // A zero cap or a middle that the caps have used up leaves an empty patch. It must
                // not reach clampSource-style defaults or a copy, so it is passed over.
                if (x1 <= x0 || y1 <= y0 || !drawable(patch))
                    continue;
                Paint plain = paint;
                copy(texture, {x0, y0, x1 - x0, y1 - y0}, patch, m * Affine2::translation(xs[col], ys[row]), c, plain);
            }
        return;
    }
    std::vector<SDL_Vertex> v;
    v.reserve(16);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            const Point2 p = m.apply({xs[col], ys[row]});
            v.push_back({{p.x, p.y}, c, {us[col], vs[row]}});
        }
    std::vector<int> idx;
    // Nine patches of two triangles take 54 indices over the 16 shared grid points. The centre
    // patch has a 5, b 6, d 9 and e 10, giving 5, 6, 10 and 5, 10, 9.
    idx.reserve(54);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const int a = row * 4 + col, b = a + 1, d = a + 4, e = d + 1;
            idx.insert(idx.end(), {a, b, e, a, e, d});
        }
    geometry(texture, v, idx, paint.additive);
}

// Draws a pie-shaped part of the image as a fan of triangles around its centre, starting at 12
// o'clock. Zero, negative and NaN percentages draw nothing, and anything above 100 counts as the
// full image.
void SdlCanvas::drawRadial(const ImageRef& image, const ImageRect& source, Extent2 size, float percent, bool reverse,
                           const Affine2& world, const Paint& paint)
{
    SDL_Texture* texture = textureFor(image);
    if (!texture || !drawable(size) || !(percent > 0.0f))
        return;
    const float turn = 2.0f * 3.14159265358979f;
    const float end = std::min(percent, 100.0f) / 100.0f * turn;
    const float hw = size.width / 2, hh = size.height / 2;
    // Angles clockwise from 12 o'clock; the rectangle's corners are where the sweep turns.
    const float corner = std::atan2(hw, hh);
    // Corners inside the sweep are added so that the fan follows the rectangle's outline instead
    // of cutting across it. A square at 50 percent gets 0, 45, 135 and 180 degrees, which makes
    // three triangles.
    std::vector<float> angles = {0.0f};
    for (float a : {corner, turn / 2 - corner, turn / 2 + corner, turn - corner})
        if (a < end)
            angles.push_back(a);
    angles.push_back(end);

    const UvBox uv = uvOf(clampSource(source, *image), *image, paint);
    const Affine2 m = m_toPixels * world;
    const SDL_Color c = modulated({255, 255, 255, 255}, paint.tint, paint.opacity);
    auto vertex = [&](float x, float y) {
        const Point2 p = m.apply({x, y});
        // Kept inside the image: a sweep's edge point may come out a hair below 0, and the software
        // renderer drops a triangle whose texture coordinates leave the texture.
        const float fx = std::clamp(x / size.width, 0.0f, 1.0f), fy = std::clamp(y / size.height, 0.0f, 1.0f);
        return SDL_Vertex{{p.x, p.y}, c, {uv.u0 + (uv.u1 - uv.u0) * fx, uv.v1 + (uv.v0 - uv.v1) * fy}};
    };
    std::vector<SDL_Vertex> v = {vertex(hw, hh)};
    for (float a : angles) {
        // Sine gives x and cosine gives y because the angle starts at the top and runs clockwise.
        float dx = std::sin(a), dy = std::cos(a);
        // Only the direction of the sweep is mirrored. The texture coordinates follow from the
        // position, so the picture itself stays the right way round.
        if (reverse)
            dx = -dx;
        // The distance to the nearer of the two sides the ray can hit; a ray parallel to a side
        // gets a huge value instead of a division by zero. At 45 degrees in 100 by 50 these are
        // 70.7 and 35.4, so the point is (75, 50), on the top edge.
        const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                                 std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
        v.push_back(vertex(hw + dx * t, hh + dy * t));
    }
    std::vector<int> idx;
    // Each triangle joins the centre, vertex 0, to two neighbouring points on the outline.
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i)
        idx.insert(idx.end(), {0, i, i + 1});
    geometry(texture, v, idx, paint.additive);
}

// Finds or makes the texture of one line at one size. Null, when the face or the rendering fails,
// is not remembered, so the next draw tries again.
const SdlCanvas::TextTexture* SdlCanvas::lineFor(const std::string& line, const std::string& fontName, int pixelSize)
{
    std::string key = fontName;
    // The separator keeps the parts of the key apart: without it, a name ending in 1 at size 2
    // could match the same name without the 1 at size 12.
    key += '\x1f';
    key += std::to_string(pixelSize);
    key += '\x1f';
    key += line;
    auto it = m_texts.find(key);
    if (it != m_texts.end()) {
        // Marks the line as in use, which is what keeps evict() from freeing it.
        it->second.lastFrame = m_frame;
        return &it->second;
    }
    TTF_Font* font = FontLibrary::instance().open(fontName, pixelSize);
    if (!font)
        return nullptr;
    // Rendered white: the text colour is laid on as the vertex colour, so one texture serves every colour.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), {255, 255, 255, 255});
    if (!rendered)
        return nullptr;
    TextTexture entry;
    entry.texture = SDL_CreateTextureFromSurface(m_target->renderer(), rendered);
    entry.width = rendered->w;
    entry.height = rendered->h;
    // Freed before the texture is checked, so both ways out release it; the size was read
    // beforehand.
    SDL_FreeSurface(rendered);
    if (!entry.texture)
        return nullptr;
    entry.lastFrame = m_frame;
    return &(m_texts[key] = entry);
}

void SdlCanvas::drawText(const TextLayout& layout, const TextStyle& style, const Affine2& world, const Paint& paint)
{
    // Text is rendered at its size in frame pixels, so it is not stretched later: size 20 at a
    // text scale of 1.5 is asked for as 30.
    const int px = FontMetrics::pixelSize(style.size * m_textScale);
    const Affine2 m = m_toPixels * world;
    const SDL_Color c = modulated(style.color, paint.tint, paint.opacity);
    // Tested before the lines are looked up, so invisible text costs no rendering and no texture.
    if (c.a == 0)
        return;
    for (const TextLayout::Line& line : layout.lines()) {
        if (line.text.empty())
            continue;
        const TextTexture* entry = lineFor(line.text, style.fontName, px);
        if (!entry)
            continue;
        // The glyph box hangs from the top of the line the layout gave it.
        const float w = entry->width / m_textScale, h = entry->height / m_textScale;
        const float x0 = line.origin.x, top = line.origin.y + layout.lineHeight();
        auto vertex = [&](float x, float y, float u, float v) {
            const Point2 p = m.apply({x, y});
            return SDL_Vertex{{p.x, p.y}, c, {u, v}};
        };
        // A copy where it can: the software renderer fills triangles many times slower than it blits.
        if (copy(entry->texture, {0, 0, entry->width, entry->height}, {w, h}, m * Affine2::translation(x0, top - h), c,
                 paint, true))
            continue;
        // Reached when copy() declines, as for sheared text. The corners match the copy's box,
        // from top - h up to top.
        std::vector<SDL_Vertex> v = {vertex(x0, top - h, 0, 1), vertex(x0 + w, top - h, 1, 1), vertex(x0 + w, top, 1, 0),
                                     vertex(x0, top, 0, 0)};
        geometry(entry->texture, v, {0, 1, 2, 0, 2, 3}, paint.additive);
    }
}

void SdlCanvas::drawBitmapText(const BitmapFont& font, const std::string& line, float scale, const Affine2& world,
                               const Paint& paint)
{
    if (font.lineHeight() <= 0 || !(scale > 0.0f))
        return;
    const Affine2 m = m_toPixels * world;
    const SDL_Color c = modulated({255, 255, 255, 255}, paint.tint, paint.opacity);
    // The line stands on local y 0 and its top is at the scaled line height. Glyph offsets are
    // measured downwards from that top.
    const float lineTop = static_cast<float>(font.lineHeight()) * scale;
    float pen = 0.0f;
    uint32_t previous = 0;
    for (uint32_t cp : BitmapFont::codepoints(line)) {
        // A character without a glyph is skipped whole: the pen stays put and previous is
        // unchanged, so kerning applies between the glyphs on either side of it.
        const BitmapFont::Glyph* g = font.glyph(cp);
        if (!g)
            continue;
        pen += static_cast<float>(font.kerning(previous, cp)) * scale;
        previous = cp;
        const ImageRef page = font.page(g->page);
        SDL_Texture* texture = textureFor(page);
        // A glyph without pixels, such as a space, draws nothing but still moves the pen below.
        if (texture && g->width > 0 && g->height > 0) {
            const float x0 = pen + g->xoffset * scale, x1 = x0 + g->width * scale;
            // With a line height of 32, scale 2, offset 4 and glyph height 20, the line top is 64,
            // so the glyph reaches from y 16 up to 56.
            const float y1 = lineTop - g->yoffset * scale, y0 = y1 - g->height * scale;
            const float iw = static_cast<float>(page->width()), ih = static_cast<float>(page->height());
            const float u0 = g->x / iw, u1 = (g->x + g->width) / iw, v0 = g->y / ih, v1 = (g->y + g->height) / ih;
            auto vertex = [&](float x, float y, float u, float v) {
                const Point2 p = m.apply({x, y});
                return SDL_Vertex{{p.x, p.y}, c, {u, v}};
            };
            std::vector<SDL_Vertex> v = {vertex(x0, y0, u0, v1), vertex(x1, y0, u1, v1), vertex(x1, y1, u1, v0),
                                         vertex(x0, y1, u0, v0)};
            // The copy takes the glyph's rectangle in page pixels and the triangles take the same
            // area as fractions of the page, so either way shows the same glyph.
            if (!copy(texture, {g->x, g->y, g->width, g->height}, {x1 - x0, y1 - y0}, m * Affine2::translation(x0, y0), c,
                      paint, true))
                geometry(texture, v, {0, 1, 2, 0, 2, 3}, paint.additive);
        }
        pen += static_cast<float>(g->xadvance) * scale;
    }
}

}  // namespace platform
