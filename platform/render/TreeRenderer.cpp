/*
 * Draws a screen's element tree onto a canvas, back to front, once per frame. The walk carries the
 * world matrix and the accumulated opacity down from parent to child, and at each element picks
 * the drawing by its type. Textures and text layouts are then turned into canvas calls by a few
 * shared helpers, which skip what cannot show and count what they issue. Wrapped images and
 * upright copies are cached across frames, stamped with the frame number when used, and dropped at
 * the end of a frame once they have gone unused long enough.
 */
#include "platform/render/TreeRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/host/DisplayView.h"
#include "platform/host/Screen.h"
#include "platform/media/ScreenCapture.h"
#include "platform/render/BitmapFont.h"
#include "platform/render/SdlCanvas.h"
#include "platform/store/Texture.h"
#include "platform/store/TextureStore.h"
#include "platform/view/BitmapText.h"
#include "platform/view/ColorSheet.h"
#include "platform/view/FramePanel.h"
#include "platform/view/ImageWidget.h"
#include "platform/view/NineSlice.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/RadialTimer.h"
#include "platform/view/SliderBar.h"
#include "platform/view/TextInput.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TextWidget.h"
#include "platform/view/TickBox.h"

namespace platform {

namespace {

constexpr uint64_t kImageKeepFrames = 180;  // about three seconds unused at 60 frames a second
constexpr float kCaretWidth = 2.0f;

Affine2 affineOf(const Transform2& t) { return {t.a, t.b, t.c, t.d, t.tx, t.ty}; }

// Multiplies two 0..255 values as fractions of 255, rounded to nearest. 255 leaves the other value
// unchanged, and 128 by 128 gives (16384 + 127) / 255 = 64.
uint8_t mul(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

Color8 color8(const Rgba4& c) { return {c.r, c.g, c.b, c.a}; }

Extent2 positive(Extent2 size) { return {std::max(size.width, 0.0f), std::max(size.height, 0.0f)}; }

}  // namespace

TreeRenderer::TreeRenderer(std::unique_ptr<Canvas> canvas) : m_canvas(std::move(canvas)) {}

TreeRenderer::~TreeRenderer() = default;

// Null when the canvas cannot be made, so the caller has to check before drawing.
std::shared_ptr<TreeRenderer> TreeRenderer::offscreen(const DisplayView& view, RenderBackend backend)
{
    auto canvas = SdlCanvas::offscreen(view, backend);
    return canvas ? std::make_shared<TreeRenderer>(std::move(canvas)) : nullptr;
}

std::shared_ptr<TreeRenderer> TreeRenderer::window(const DisplayView& view)
{
    auto canvas = SdlCanvas::window(view);
    return canvas ? std::make_shared<TreeRenderer>(std::move(canvas)) : nullptr;
}

void TreeRenderer::draw(Screen* screen, const DisplayView&)
{
    // Advanced before the walk so that cache entries used below are stamped with this frame's
    // number.
    ++m_frame;
    m_draws = 0;
    m_canvas->beginFrame(m_clear);
    // With no screen the frame is still cleared, shown to the capture and ended.
    if (screen)
        visit(screen, Affine2::identity(), 255);
    // Has to come after the walk and before endFrame: the capture is given the canvas with the
    // whole tree drawn and the frame still open.
    ScreenCapture::instance().frameDrawn(*m_canvas);
    m_canvas->endFrame();
    evict();
}

// --- the walk

void TreeRenderer::visit(ViewElement* element, const Affine2& parentWorld, uint8_t parentOpacity)
{
    if (!element->isVisible())
        return;
    // Very faint products round to nothing: 1 under a parent of 127 gives 254 / 255 = 0 and the
    // whole subtree is skipped, while 1 under 128 still gives 1.
    const uint8_t opacity = mul(parentOpacity, element->getOpacity());
    if (opacity == 0)
        return;  // nothing below can show either: opacity only multiplies down
    Affine2 world = parentWorld * affineOf(element->getLocalTransform());
    if (auto* button = dynamic_cast<PushButton*>(element); button && button->getPressZoom() != 1.0f) {
        // The pressed zoom grows the button and its title about the centre.
        const Extent2 s = button->getContentSize();
        const float z = button->getPressZoom();
        // The rightmost step applies first: centre to the origin, scale, then back. With width 100
        // and zoom 1.1, x = 0 goes to -50, -55 and ends at -5, and x = 100 ends at 105. The
        // children are visited with this same matrix, so they grow along.
        world = world * Affine2::translation(s.width / 2, s.height / 2) * Affine2::scaling(z, z) *
                Affine2::translation(-s.width / 2, -s.height / 2);
    }
    Paint paint;
    const Rgb3 tint = element->getColor();
    // The tint is the element's own and is not passed on to children, unlike opacity. Its alpha
    // stays 255 because opacity travels separately and would otherwise count twice.
    paint.tint = {tint.r, tint.g, tint.b, 255};
    paint.opacity = opacity;

    const bool clips = element->clipsChildren();
    const auto& order = element->getChildren();   // drawing runs no handler, so the list holds still
    // Pushed before the children behind, so the clip covers them and the element itself as well as
    // those in front. The early returns are all above this point, which keeps each push matched by
    // the pop at the end.
    if (clips)
        m_canvas->pushClip(positive(element->getContentSize()), world);
    size_t i = 0;
    // Relies on the list being sorted by z order, since it stops at the first child that is not
    // negative. For -2, -1, 0, 3 the first two are drawn behind the element, and the second loop
    // goes on from 0 in front of it.
    for (; i < order.size() && order[i]->getZOrder() < 0; ++i)
        visit(order[i], world, opacity);
    drawSelf(element, world, paint);
    for (; i < order.size(); ++i)
        visit(order[i], world, opacity);
    if (clips)
        m_canvas->popClip();
}

// Draws what the element itself shows, without its children. The first cast that matches ends the
// search, so a type derived from another tested here must come before its base, or the base's
// drawing would be used for it.
void TreeRenderer::drawSelf(ViewElement* element, const Affine2& world, const Paint& paint)
{
    const Extent2 size = positive(element->getContentSize());

    if (auto* sheet = dynamic_cast<ColorSheet*>(element)) {
        ++m_draws;
        if (sheet->isGradient()) {
            // Each end keeps its own alpha; the element's opacity multiplies both.
            m_canvas->fillGradient(size, world, color8(sheet->getStartColor()), color8(sheet->getEndColor()),
                                   sheet->getDirection(), paint.opacity);
        } else {
            const Rgb3 c = sheet->getColor();
            // The alpha is fixed at 255 because a plain sheet's transparency comes wholly from the
            // opacity argument.
            m_canvas->fillRect(size, world, {c.r, c.g, c.b, 255}, paint.opacity);
        }
        return;
    }
    if (auto* picture = dynamic_cast<Picture*>(element)) {
        Paint p = paint;
        p.flipX = picture->isFlippedX();
        p.flipY = picture->isFlippedY();
        drawTexture(picture->getTexture(), size, world, p);
        return;
    }
    if (auto* timer = dynamic_cast<RadialTimer*>(element)) {
        Picture* picture = timer->getPicture();
        // The inner picture gives the texture and the flips; size, tint and opacity are the
        // timer's own.
        Paint p = paint;
        p.flipX = picture->isFlippedX();
        p.flipY = picture->isFlippedY();
        const float fraction = timer->getPercentage() / 100.0f;
        if (timer->getType() == RadialTimer::Type::Radial) {
            const Texture* texture = picture->getTexture();
            const ImageRef image = imageOf(texture);
            // Written as a negated comparison so that a NaN percentage is also turned away.
            if (!image || !(fraction > 0.0f))
                return;
            const Rect2& r = texture->getFrame().sourceRect;
            ++m_draws;
            m_canvas->drawRadial(image,
                                 {static_cast<int>(r.origin.x), static_cast<int>(r.origin.y),
                                  static_cast<int>(r.size.width), static_cast<int>(r.size.height)},
                                 size, timer->getPercentage(), timer->isReverseDirection(), world, p);
            return;
        }
        // A bar: each axis the rate names shrinks towards the midpoint.
        const Point2 rate = timer->getBarChangeRate(), mid = timer->getMidpoint();
        // A rate of 1 makes the axis follow the percentage and a rate of 0 leaves it full. At 25
        // percent with rate (1, 0) and midpoint x 0.5, fx is 0.25, fy is 1 and from.x is 0.5 *
        // 0.75 = 0.375, so the strip from 0.375 to 0.625 of the width is shown.
        const float fx = 1.0f - std::clamp(rate.x, 0.0f, 1.0f) * (1.0f - fraction);
        const float fy = 1.0f - std::clamp(rate.y, 0.0f, 1.0f) * (1.0f - fraction);
        const Point2 from{std::clamp(mid.x, 0.0f, 1.0f) * (1.0f - fx), std::clamp(mid.y, 0.0f, 1.0f) * (1.0f - fy)};
        drawTexture(picture->getTexture(), size, world, p, fx, fy, from);
        return;
    }
    if (auto* slice = dynamic_cast<NineSlice*>(element)) {
        drawNine(slice->getTexture(), slice->getSourceRect(), slice->getCapInsets(), size, world, paint);
        return;
    }
    if (auto* input = dynamic_cast<TextInput*>(element)) {  // NativeEditBox too; its background is a child
        const TextLayout layout = input->getLayout();
        const Rgba4 colour = input->isShowingPlaceholder() ? input->getPlaceholderColor() : input->getTextColor();
        drawLayout(layout, input->getFontName(), input->getFontSize(), color8(colour), world, paint);
        if (input->isAttached()) {
            // The caret after the text, or at the start of the line where the placeholder shows.
            float x = 0.0f, y = 0.0f;
            // With no lines at all the caret stands at the element's own origin.
            if (!layout.lines().empty()) {
                const TextLayout::Line& last = layout.lines().back();
                x = input->isShowingPlaceholder() ? last.origin.x : last.origin.x + last.width;
                y = last.origin.y;
            }
            ++m_draws;
            m_canvas->fillRect({kCaretWidth, layout.lineHeight()}, world * Affine2::translation(x, y),
                               color8(input->getTextColor()), paint.opacity);
        }
        return;
    }
    if (auto* bitmap = dynamic_cast<BitmapText*>(element)) {
        const TextLayout& layout = bitmap->getLayout();
        const BitmapFont* font = bitmapFont(bitmap->getFontFile());
        if (!font) {  // no font file: the fallback face draws the same lines
            drawLayout(layout, "", bitmap->getFontSize(), color8(bitmap->getTextColor()), world, paint);
            return;
        }
        // Takes the font's pixels to the layout's units: a layout line of 48 with a font line of
        // 32 draws the glyphs at 1.5.
        const float scale = layout.lineHeight() / static_cast<float>(font->lineHeight());
        Paint p = paint;
        const Rgba4 c = bitmap->getTextColor();
        // drawBitmapText takes no text colour, so it is folded into the paint: the channels into
        // the tint, the alpha into the opacity.
        p.tint = {mul(p.tint.r, c.r), mul(p.tint.g, c.g), mul(p.tint.b, c.b), 255};
        p.opacity = mul(p.opacity, c.a);
        for (const TextLayout::Line& line : layout.lines()) {
            ++m_draws;
            m_canvas->drawBitmapText(*font, line.text, scale, world * Affine2::translation(line.origin.x, line.origin.y), p);
        }
        return;
    }
    if (auto* label = dynamic_cast<TextLabel*>(element)) {
        drawLayout(label->getLayout(), label->getFontName(), label->getFontSize(), color8(label->getTextColor()), world,
                   paint);
        return;
    }
    if (auto* text = dynamic_cast<TextWidget*>(element)) {
        drawLayout(text->getLayout(), text->getFontName(), text->getFontSize(), color8(text->getTextColor()), world,
                   paint);
        return;
    }
    if (auto* button = dynamic_cast<PushButton*>(element)) {
        drawTexture(button->getCurrentTexture(), size, world, paint);
        return;
    }
    if (auto* box = dynamic_cast<TickBox*>(element)) {
        // The background goes first so the cross lies over it. Either texture may be null, as
        // drawTexture then does nothing.
        drawTexture(box->getBackgroundTexture(), size, world, paint);
        drawTexture(box->getCrossTexture(), size, world, paint);
        return;
    }
    if (auto* slider = dynamic_cast<SliderBar*>(element)) {
        drawTexture(slider->getBarTexture(), size, world, paint);
        // The progress art is cut, not squeezed: at 40 percent, 40 percent of the image is drawn
        // over 40 percent of the width. At 0 nothing is drawn.
        const float fraction = static_cast<float>(slider->getPercent()) / 100.0f;
        drawTexture(slider->getProgressTexture(), size, world, paint, fraction, 1.0f);
        if (const Texture* ball = slider->getBallTexture()) {
            const Extent2 b = ball->getSize();
            // The ball keeps its own size and is centred on the position: a 40 by 40 ball at (100,
            // 20) has its lower-left corner at (80, 0).
            const Point2 at = slider->getBallPosition();
            drawTexture(ball, b, world * Affine2::translation(at.x - b.width / 2, at.y - b.height / 2), paint);
        }
        return;
    }
    if (auto* image = dynamic_cast<ImageWidget*>(element)) {
        drawTexture(image->getTexture(), size, world, paint);
        return;
    }
    if (auto* panel = dynamic_cast<FramePanel*>(element)) {  // ScrollPane and ListPane too
        if (panel->hasBackgroundColor()) {
            const Rgba4 c = panel->getBackgroundColor();
            ++m_draws;
            // The colour's alpha is multiplied into the opacity, so a half-clear background in a
            // half-clear panel ends near a quarter.
            m_canvas->fillRect(size, world, {c.r, c.g, c.b, 255}, mul(paint.opacity, c.a));
        }
        if (const Texture* background = panel->getBackgroundTexture()) {
            if (panel->isBackgroundNineSlice()) {
                // The nine-slice source is the whole frame, in the frame's own units; drawNine
                // turns it into image pixels.
                const Extent2 s = background->getSize();
                drawNine(background, {0, 0, s.width, s.height}, panel->getBackgroundCapInsets(), size, world, paint);
            } else {
                drawTexture(background, size, world, paint);
            }
        }
        return;
    }
    // Screens, sheets, containers, menus and skeletons have nothing of their own to draw.
}

// --- pieces

void TreeRenderer::drawTexture(const Texture* texture, Extent2 size, const Affine2& world, const Paint& paint,
                               float fractionX, float fractionY, Point2 from)
{
    // Also turns away NaN sizes and fractions, which a plain "<= 0" test would let through.
    if (!texture || !(size.width > 0.0f) || !(size.height > 0.0f) || !(fractionX > 0.0f) || !(fractionY > 0.0f))
        return;
    const Texture::Frame& frame = texture->getFrame();
    const Extent2 laid = frame.size;
    // A frame stored turned in its atlas is drawn from an upright copy: a quad whose corners
    // are turned against its image is not drawn turned by every SDL renderer.
    const ImageRef image = frame.rotated ? uprightOf(texture) : imageOf(texture);
    if (!image || !(laid.width > 0.0f) || !(laid.height > 0.0f))
        return;
    // From here on lengths are in the frame's untrimmed units, and this scale in the matrix
    // stretches them to the element. A 50 by 50 frame in a 100 by 50 element gives kx 2 and ky 1.
    const float kx = size.width / laid.width, ky = size.height / laid.height;
    const Rect2 src = frame.rotated ? Rect2(0, 0, static_cast<float>(image->width()), static_cast<float>(image->height()))
                                    : frame.sourceRect;
    // A trimmed atlas frame covers part of its untrimmed box, off centre by its offset.
    const bool atlas = texture->isAtlasFrame();
    const Extent2 box = atlas ? src.size : laid;
    // With a 100 by 100 untrimmed size, 60 by 80 of stored art and an offset of (5, -2), the art's
    // lower-left corner is at (20 + 5, 10 - 2) = (25, 8).
    const Point2 lowerLeft = atlas ? Point2{(laid.width - box.width) / 2 + frame.offset.x,
                                            (laid.height - box.height) / 2 + frame.offset.y}
                                   : Point2{};
    // Image pixels per box unit: 1 for real images, art size over the fixed size for placeholders.
    const float px = src.size.width / box.width, py = src.size.height / box.height;

    // The same fractions cut the shown size here and the source rect below, so the art keeps its
    // scale while part of it is hidden.
    const Extent2 shown{box.width * fractionX, box.height * fractionY};
    const Point2 shownAt{box.width * from.x, box.height * from.y};
    const Affine2 place =
        world * Affine2::scaling(kx, ky) * Affine2::translation(lowerLeft.x + shownAt.x, lowerLeft.y + shownAt.y);
    // y down in the image: the part shown starts below the part cut from the top.
    const float top = box.height - shownAt.y - shown.height;
    // For a box 100 high with the lowest quarter shown, top is 100 - 0 - 25 = 75, so the rows are
    // read from three quarters down the image.
    const ImageRect source{static_cast<int>(std::lround(src.origin.x + shownAt.x * px)),
                           static_cast<int>(std::lround(src.origin.y + top * py)),
                           static_cast<int>(std::lround(shown.width * px)),
                           static_cast<int>(std::lround(shown.height * py))};
    // A thin part can round to no pixels: 1 percent of 32 pixels is 0.32, which becomes 0, and
    // nothing is drawn.
    if (source.empty())
        return;
    ++m_draws;
    m_canvas->drawImage(image, source, shown, place, paint);
}

void TreeRenderer::drawNine(const Texture* texture, const Rect2& sourceRect, const Rect2& capInsets, Extent2 size,
                            const Affine2& world, const Paint& paint)
{
    const ImageRef image = imageOf(texture);
    if (!image || !(size.width > 0.0f) || !(size.height > 0.0f))
        return;
    const Texture::Frame& frame = texture->getFrame();
    if (frame.rotated || !(frame.size.width > 0.0f) || !(frame.size.height > 0.0f)) {
        drawTexture(texture, size, world, paint);  // a turned frame is stretched whole
        return;
    }
    // Image pixels per frame unit. The source rect and the insets arrive in frame units and are
    // multiplied by these before they reach the canvas.
    const float px = frame.sourceRect.size.width / frame.size.width;
    const float py = frame.sourceRect.size.height / frame.size.height;
    // The source rect is relative to the frame, so the frame's place in its image is added: a
    // frame at x 100 with a rect at x 10 and px 1 reads from 110.
    const ImageRect source{static_cast<int>(std::lround(frame.sourceRect.origin.x + sourceRect.origin.x * px)),
                           static_cast<int>(std::lround(frame.sourceRect.origin.y + sourceRect.origin.y * py)),
                           static_cast<int>(std::lround(sourceRect.size.width * px)),
                           static_cast<int>(std::lround(sourceRect.size.height * py))};
    if (source.empty())
        return;
    // The insets rect is the stretching middle, in the source rect; the caps are what lies around it.
    Insets caps;
    if (capInsets.size.width > 0.0f && capInsets.size.height > 0.0f) {
        // For a source 30 wide with insets from 10 to 18 and px 1, the left cap is 10 and the
        // right cap is 30 - 18 = 12.
        caps.left = capInsets.origin.x * px;
        caps.top = capInsets.origin.y * py;
        caps.right = (sourceRect.size.width - capInsets.maxX()) * px;
        caps.bottom = (sourceRect.size.height - capInsets.maxY()) * py;
    } else {  // no insets: the middle third
        caps = {source.width / 3.0f, source.height / 3.0f, source.width / 3.0f, source.height / 3.0f};
    }
    // Insets reaching past the source rect would give a negative cap: 30 - 34 = -4 becomes 0,
    // meaning no cap on that side.
    caps = {std::max(caps.left, 0.0f), std::max(caps.top, 0.0f), std::max(caps.right, 0.0f),
            std::max(caps.bottom, 0.0f)};
    ++m_draws;
    // The caps are in image pixels, so the last argument gives the frame units per pixel: with px
    // 2 a cap of 20 pixels corresponds to 10 units.
    m_canvas->drawNineSlice(image, source, caps, size, world, paint, px > 0.0f ? 1.0f / px : 1.0f);
}

void TreeRenderer::drawLayout(const TextLayout& layout, const std::string& font, float size, Color8 color,
                              const Affine2& world, const Paint& paint)
{
    // Nothing to show, so no canvas call is made and the draw count stays as it was.
    if (layout.lines().empty() || color.a == 0)
        return;
    TextStyle style;
    style.fontName = font;
    style.size = size;
    style.color = color;
    ++m_draws;
    m_canvas->drawText(layout, style, world, paint);
}

// --- caches

ImageRef TreeRenderer::imageOf(const Texture* texture)
{
    if (!texture || !texture->getSharedImage())
        return nullptr;
    const std::shared_ptr<const DecodedImage>& pixels = texture->getSharedImage();
    // Keyed by the decoded pixels, so textures that share one image share one entry. The same
    // PixelImage must come back each frame, because the canvas keeps its uploads by that object's
    // address and a fresh wrapper would be uploaded anew.
    auto it = m_images.find(pixels.get());
    if (it == m_images.end()) {
        ImageRef image = PixelImage::wrap(pixels);
        // An image that cannot be wrapped or is empty gets no entry, so it is tried again at the
        // next use.
        if (!image || image->empty())
            return nullptr;
        it = m_images.emplace(pixels.get(), CachedImage{std::move(image), 0}).first;
    }
    it->second.lastFrame = m_frame;
    return it->second.image;
}

ImageRef TreeRenderer::uprightOf(const Texture* texture)
{
    // Asked for even when the upright copy exists, which also refreshes the stored image's stamp
    // and keeps both from being dropped while the frame is in use.
    const ImageRef stored = imageOf(texture);
    if (!stored)
        return nullptr;
    const Rect2& r = texture->getFrame().sourceRect;
    const int x0 = static_cast<int>(r.origin.x), y0 = static_cast<int>(r.origin.y);
    const int w = static_cast<int>(r.size.width), h = static_cast<int>(r.size.height);  // as it lies
    // The rect is part of the key because many frames can lie in the same atlas image.
    const UprightKey key{texture->getImage(), x0, y0, w, h};
    auto it = m_uprights.find(key);
    if (it == m_uprights.end()) {
        // Stored a quarter turn clockwise: upright (x, y) from the top-left lies at (w - 1 - y, x).
        auto upright = std::make_shared<PixelImage>(h, w);
        // The copy swaps the sides. For a stored part 3 wide and 2 high it is 2 wide and 3 high:
        // its (0, 0) is read from (2, 0) and its (1, 2) from (0, 1), both relative to the part's
        // corner.
        for (int y = 0; y < w; ++y)
            for (int x = 0; x < h; ++x)
                upright->setPixel(x, y, stored->pixel(x0 + w - 1 - y, y0 + x));
        it = m_uprights.emplace(key, UprightImage{stored, upright, 0}).first;
    }
    it->second.lastFrame = m_frame;
    return it->second.image;
}

const BitmapFont* TreeRenderer::bitmapFont(const std::string& file)
{
    auto it = m_bitmapFonts.find(file);
    if (it == m_bitmapFonts.end())  // looked for once: a missing file is not read again every frame
        it = m_bitmapFonts.emplace(file, BitmapFont::load(TextureStore::instance().pathOf(file))).first;
    // Null when the font did not load, which sends the caller to the fallback face. The cache
    // keeps ownership, and evict leaves these entries alone.
    return it->second.get();
}

// Drops entries whose last use lies more than kImageKeepFrames back: one last used in frame 20
// survives frame 200, at an age of 180, and goes in frame 201. Stamps are never ahead of m_frame,
// so the unsigned subtraction cannot wrap.
void TreeRenderer::evict()
{
    for (auto it = m_images.begin(); it != m_images.end();)
        it = m_frame - it->second.lastFrame > kImageKeepFrames ? m_images.erase(it) : std::next(it);
    for (auto it = m_uprights.begin(); it != m_uprights.end();)
        it = m_frame - it->second.lastFrame > kImageKeepFrames ? m_uprights.erase(it) : std::next(it);
}

}  // namespace platform
