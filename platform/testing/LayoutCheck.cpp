/*
 * Finds layout faults by flattening an element tree into a list of drawn items and testing their
 * rectangles. Walk carries transform, opacity, clip and motion down the tree and records items in
 * drawing order, with each item's order equal to its index in the list. The helpers rely on that:
 * covered looks at later items, surfaceOf at earlier ones. The check then tests items one by one
 * and texts in pairs. Moving items raise no fault themselves, as their place is passing.
 */
#include "platform/testing/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/motion/MotionRunner.h"
#include "platform/store/Texture.h"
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

namespace platform::testing {

namespace {

constexpr float kSlack = 2.0f;          // design points a text or edge may stray: antialiasing, rounding
constexpr float kLineInk = 0.14f;       // of a line's height above and below the letters, left out of overlaps
constexpr float kShadowOffset = 3.0f;   // the same text this close under itself is its shadow
constexpr uint8_t kOpaque = 200;        // alpha that hides what lies under it
constexpr uint8_t kSurface = 64;        // alpha of an image a text is written on

// Multiplies two values as fractions of 255, rounded: 255 and 200 give 200, 128 and 128 give 64.
uint8_t mul(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// Rectangles that merely touch do not meet, so a result has a positive width and height.
std::optional<Rect2> intersect(const Rect2& a, const Rect2& b)
{
    const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    if (x1 <= x0 || y1 <= y0)
        return std::nullopt;
    return Rect2{x0, y0, x1 - x0, y1 - y0};
}

bool inside(const Rect2& inner, const Rect2& outer, float slack)
{
    return inner.minX() >= outer.minX() - slack && inner.maxX() <= outer.maxX() + slack &&
           inner.minY() >= outer.minY() - slack && inner.maxY() <= outer.maxY() + slack;
}

std::string rectText(const Rect2& r)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "[%.0f,%.0f %.0fx%.0f]", r.minX(), r.minY(), r.size.width, r.size.height);
    return buf;
}

std::string nameOf(const ViewElement* e, const Rect2& r)
{
    std::string s = e->typeName();
    if (!e->getName().empty())
        s += " '" + e->getName() + "'";
    if (const std::string d = e->describe(); !d.empty())
        s += " " + d;
    return s + " " + rectText(r);
}

// The image an element draws as its body, for placeholders and for what it covers.
const Texture* bodyTexture(const ViewElement* e)
{
    if (auto* p = dynamic_cast<const Picture*>(e))
        return p->getTexture();
    // The timer holds its image in a picture of its own, which may not be set.
    if (auto* t = dynamic_cast<const RadialTimer*>(e))
        return t->getPicture() ? t->getPicture()->getTexture() : nullptr;
    if (auto* n = dynamic_cast<const NineSlice*>(e))
        return n->getTexture();
    if (auto* b = dynamic_cast<const PushButton*>(e))
        return b->getCurrentTexture();
    if (auto* t = dynamic_cast<const TickBox*>(e))
        return t->getBackgroundTexture();
    if (auto* s = dynamic_cast<const SliderBar*>(e))
        return s->getBarTexture();
    if (auto* i = dynamic_cast<const ImageWidget*>(e))
        return i->getTexture();
    if (auto* f = dynamic_cast<const FramePanel*>(e))
        return f->getBackgroundTexture();
    return nullptr;
}

// Text does not count here; the walk tests for it separately.
bool drawsSomething(const ViewElement* e)
{
    if (dynamic_cast<const ColorSheet*>(e))
        return true;
    if (auto* f = dynamic_cast<const FramePanel*>(e); f && f->hasBackgroundColor())
        return true;
    return bodyTexture(e) != nullptr;
}

struct Text {
    std::string text;
    std::vector<Rect2> lines;   // in design space, without the space above and below the letters
};

// Gives the letters' rectangles, or nothing when no line has visible ink. Opacity inherited from
// parents is not looked at here, since the walk has already dropped fully transparent elements.
std::optional<Text> textOf(const ViewElement* e, const Transform2& world)
{
    const TextLayout* layout = nullptr;
    // Keeps the input's layout alive for the whole function, because layout points at it after the
    // branch ends.
    TextLayout shown;
    std::string text;
    uint8_t alpha = 255;
    if (auto* input = dynamic_cast<const TextInput*>(e)) {
        shown = input->getLayout();
        layout = &shown;
        text = input->isShowingPlaceholder() ? input->getPlaceholder() : input->getDisplayedText();
        alpha = (input->isShowingPlaceholder() ? input->getPlaceholderColor() : input->getTextColor()).a;
    } else if (auto* label = dynamic_cast<const TextLabel*>(e)) {
        layout = &label->getLayout();
        text = label->getString();
        alpha = label->getTextColor().a;
    } else if (auto* widget = dynamic_cast<const TextWidget*>(e)) {
        layout = &widget->getLayout();
        text = widget->getString();
        alpha = widget->getTextColor().a;
    }
    if (!layout || alpha == 0)
        return std::nullopt;
    Text out{text, {}};
    const float h = layout->lineHeight();
    for (const TextLayout::Line& line : layout->lines()) {
        // Blank lines have no letters to clash. The negated comparison also drops a width that is
        // not a number.
        if (line.text.find_first_not_of(" \t") == std::string::npos || !(line.width > 0.0f))
            continue;
        out.lines.push_back(world.applyRect({line.origin.x, line.origin.y + h * kLineInk, line.width, h * (1 - 2 * kLineInk)}));
    }
    // A returned Text has at least one line, which extentOf depends on.
    if (out.lines.empty())
        return std::nullopt;
    return out;
}

// What the checks need to know of one drawn element. The text's lines are not clipped, so users
// apply clip themselves where the visible part matters.
struct Item {
    const ViewElement* element;
    size_t order;                   // drawing order
    Transform2 world;
    Rect2 rect;                     // the content rect in design space, clipped
    Rect2 whole;                    // the same, unclipped
    std::optional<Rect2> clip;
    uint8_t opacity;
    bool moving;
    std::optional<Text> text;
    const ViewElement* button = nullptr;   // the nearest button above a text
    Rect2 buttonRect;
};

// Visits the tree in drawing order: children with a negative z order, the element itself, then the
// other children. It counts on getChildren being sorted by z order.
class Walk {
public:
    Walk(const MotionRunner* motions) : m_motions(motions) {}

    void visit(const ViewElement* e, const Transform2& parent, uint8_t parentOpacity, std::optional<Rect2> clip,
               bool moving, const Item* button)
    {
        // A hidden or fully transparent element takes its whole subtree with it.
        if (!e->isVisible())
            return;
        const uint8_t opacity = mul(parentOpacity, e->getOpacity());
        if (opacity == 0)
            return;
        // Motion is inherited: a still child of a moving element moves on the screen too.
        moving = moving || (m_motions && m_motions->hasTimed(e));
        const Transform2 world = parent * e->getLocalTransform();
        const Extent2 size = e->getContentSize();
        const Rect2 whole = world.applyRect({0, 0, std::max(size.width, 0.0f), std::max(size.height, 0.0f)});
        // Empty when the clip cuts the element away entirely. It is then not recorded, but its
        // children are still visited, as they may reach outside it into the clip.
        std::optional<Rect2> shown = clip ? intersect(whole, *clip) : std::optional<Rect2>(whole);

        Item self{e, 0, world, shown.value_or(Rect2{}), whole, clip, opacity, moving, textOf(e, world), nullptr, {}};
        if (button) {
            self.button = button->element;
            self.buttonRect = button->rect;
        }
        std::optional<Rect2> childClip = clip;
        // If nothing of the pane is left, children get an empty rectangle, which meets nothing,
        // instead of no clip at all, which would show them everywhere.
        if (e->clipsChildren())
            childClip = clip ? intersect(whole, *clip).value_or(Rect2{}) : whole;

        const Item* childButton = button;
        // A copy, because self is moved into the list before the later children are visited. They
        // read just its element and rect, so it may live on this stack frame.
        Item buttonItem = self;
        if (dynamic_cast<const PushButton*>(e)) {
            // The unclipped rect, since a title is compared whole even when a pane cuts the
            // button.
            buttonItem.rect = whole;
            childButton = &buttonItem;
        }
        const auto& order = e->getChildren();
        size_t i = 0;
        for (; i < order.size() && order[i]->getZOrder() < 0; ++i)
            visit(order[i], world, opacity, childClip, moving, childButton);
        // Set after the children drawn behind have been recorded, so that it matches the index the
        // item gets on the next push.
        self.order = m_items.size();
        if (shown && (self.text || drawsSomething(e)))
            m_items.push_back(std::move(self));
        for (; i < order.size(); ++i)
            visit(order[i], world, opacity, childClip, moving, childButton);
    }

    std::vector<Item> m_items;

private:
    const MotionRunner* m_motions;
};

// The alpha an item shows at a design point: 0 where it draws nothing there, or where a pane
// cuts it away unless asked for the whole.
uint8_t alphaAt(const Item& item, const Point2& p, bool whole = false)
{
    if (!(whole ? item.whole : item.rect).contains(p))
        return 0;
    const ViewElement* e = item.element;
    if (auto* sheet = dynamic_cast<const ColorSheet*>(e)) {
        // A gradient counts as its more transparent end, so it hides something only if both ends
        // would.
        if (sheet->isGradient())
            return mul(item.opacity, std::min(sheet->getStartColor().a, sheet->getEndColor().a));
        return item.opacity;
    }
    // A panel with both a colour and a texture is judged by the texture.
    if (auto* f = dynamic_cast<const FramePanel*>(e); f && f->hasBackgroundColor() && !f->getBackgroundTexture())
        return mul(item.opacity, f->getBackgroundColor().a);
    if (dynamic_cast<const RadialTimer*>(e))
        return 0;  // a part of its picture, running down
    const Texture* t = bodyTexture(e);
    const DecodedImage* image = t ? t->getImage() : nullptr;
    const Extent2 size = e->getContentSize();
    // No pixels means no cover, so a placeholder without art hides nothing.
    if (!image || image->width <= 0 || image->height <= 0 || !(size.width > 0) || !(size.height > 0))
        return 0;
    // Takes the point back into the element's own space, where it becomes a fraction of the
    // content size.
    const Point2 local = item.world.inverse().apply(p);
    const Rect2& src = t->getFrame().sourceRect;
    const float u = std::clamp(local.x / size.width, 0.0f, 1.0f), v = std::clamp(local.y / size.height, 0.0f, 1.0f);
    const int x = std::clamp(static_cast<int>(src.minX() + u * src.size.width), 0, image->width - 1);
    // Element y runs up and image rows run down, hence 1 - v: in a source 50 high starting at 0, v
    // = 0.75 gives 12.5 and so row 12. The clamp keeps the far edge on the last row.
    const int y = std::clamp(static_cast<int>(src.minY() + (1 - v) * src.size.height), 0, image->height - 1);
    return mul(item.opacity, image->rgba[(static_cast<size_t>(y) * image->width + x) * 4 + 3]);
}

// Whether something drawn after the item hides the whole of region.
bool covered(const std::vector<Item>& items, const Item& item, const Rect2& region)
{
    // Samples the centre and four points a quarter in from the edges; for a region of 40 by 20
    // these lie 10 and 5 inside. One probe left showing is enough to call the region visible.
    const float dx = region.size.width / 4, dy = region.size.height / 4;
    const Point2 probes[5] = {region.center(), {region.minX() + dx, region.minY() + dy}, {region.maxX() - dx, region.minY() + dy},
                              {region.minX() + dx, region.maxY() - dy}, {region.maxX() - dx, region.maxY() - dy}};
    for (const Point2& p : probes) {
        bool hidden = false;
        // One later item must hide the probe on its own, as translucent layers are not added up.
        // Texts never count as cover, and different probes may be hidden by different items.
        for (size_t k = item.order + 1; k < items.size() && !hidden; ++k)
            hidden = !items[k].text && alphaAt(items[k], p) >= kOpaque;
        if (!hidden)
            return false;
    }
    return true;
}

// Needs at least one line, which textOf guarantees.
Rect2 extentOf(const Text& t)
{
    Rect2 r = t.lines.front();
    for (const Rect2& l : t.lines)
        r = r.unionWith(l);
    return r;
}

// A background fills most of the visible area behind the rest: it may run past the edges.
bool isBackground(const Item& item, const Rect2& visible, float share)
{
    // The share is of the visible area: with 1000 by 600 visible and a share of 0.5, the part in
    // view must reach 300,000 square points.
    const Rect2 whole = item.world.applyRect({0, 0, item.element->getContentSize().width, item.element->getContentSize().height});
    const auto in = intersect(whole, visible);
    return in && in->size.width * in->size.height >= share * visible.size.width * visible.size.height;
}

// The surface a text is written on: the last image drawn before it under its middle,
// other than a background or a button (a button's title has its own rule).
const Item* surfaceOf(const std::vector<Item>& items, const Item& text, const Rect2& extent, const Rect2& visible)
{
    const Point2 mid = extent.center();
    // Counts down from the item just below the text to index 0; the test before the decrement
    // keeps the unsigned index from wrapping.
    for (size_t k = text.order; k-- > 0;) {
        const Item& s = items[k];
        // Alpha is taken from the unclipped item, so a pane that cuts the frame does not hide it
        // from the search.
        if (s.text || dynamic_cast<const PushButton*>(s.element) || alphaAt(s, mid, true) < kSurface)
            continue;
        // Ends the search instead of passing on: what lies further down is behind this background,
        // so the text is not written on it.
        if (isBackground(s, visible, 0.9f) || dynamic_cast<const ColorSheet*>(s.element))
            return nullptr;
        return &s;
    }
    return nullptr;
}

}  // namespace

// The visible rect must be in the space the root's own transform leads to, because the walk starts
// from the identity. A null root gives no faults.
std::vector<LayoutCheck::Fault> LayoutCheck::check(const ViewElement* root, const Rect2& visible,
                                                   const MotionRunner* motions)
{
    std::vector<Fault> faults;
    if (!root)
        return faults;
    Walk walk(motions);
    walk.visit(root, Transform2{}, 255, std::nullopt, false, nullptr);
    const std::vector<Item>& items = walk.m_items;

    for (const Item& item : items) {
        if (item.moving)
            continue;
        const Texture* t = bodyTexture(item.element);
        if (t && t->isPlaceholder())
            faults.push_back({"placeholder", nameOf(item.element, item.rect)});
        // A text is judged by its letters, not its content box, which may be much larger.
        std::optional<Rect2> body = item.text ? extentOf(*item.text) : item.rect;
        // Text lines come unclipped, unlike item.rect. A text cut away entirely leaves no body and
        // skips the remaining tests.
        if (item.text && item.clip)
            body = intersect(*body, *item.clip);
        if (!body)
            continue;
        // Reports items that cross the edge, not those wholly outside. With a right edge at 800, a
        // text ending at 801 is within the slack and one ending at 803 is reported.
        if (!inside(*body, visible, kSlack) && intersect(*body, visible) && !isBackground(item, visible, 0.5f))
            faults.push_back({"off the screen", nameOf(item.element, *body)});
        if (!item.text)
            continue;
        // A text and what holds it are compared whole: a pane may cut both at its edge.
        const Rect2 text = extentOf(*item.text);
        // A text under a button is held to the button alone; the surface below is looked up just
        // for the others.
        if (item.button && !inside(text, item.buttonRect, kSlack)) {
            faults.push_back({"outside its button",
                              nameOf(item.element, text) + " in " + nameOf(item.button, item.buttonRect)});
        } else if (const Item* s = item.button ? nullptr : surfaceOf(items, item, text, visible);
                   s && !s->moving && !inside(text, s->whole, kSlack)) {
            faults.push_back({"outside its frame", nameOf(item.element, text) + " on " + nameOf(s->element, s->whole)});
        }
    }

    for (size_t i = 0; i < items.size(); ++i) {
        const Item& a = items[i];
        if (!a.text || a.moving)
            continue;
        // Starting after i compares each pair once, with a drawn before b.
        for (size_t j = i + 1; j < items.size(); ++j) {
            const Item& b = items[j];
            if (!b.text || b.moving || a.element == b.element)
                continue;
            const Rect2 ea = extentOf(*a.text), eb = extentOf(*b.text);
            if (a.text->text == b.text->text && std::fabs(ea.minX() - eb.minX()) <= kShadowOffset &&
                std::fabs(ea.minY() - eb.minY()) <= kShadowOffset)
                continue;  // a shadow under its text
            // Remembers that some pair of lines clashes, so two texts give one fault however many
            // lines meet.
            std::optional<Rect2> seen;
            for (const Rect2& la : a.text->lines)
                for (const Rect2& lb : b.text->lines)
                    if (auto both = intersect(la, lb); both && both->size.width > kSlack && both->size.height > kSlack) {
                        // The overlap counts where both texts are really shown, so it is cut by
                        // each one's pane, and either cut may leave nothing.
                        if (a.clip)
                            both = intersect(*both, *a.clip);
                        if (both && b.clip)
                            both = intersect(*both, *b.clip);
                        // Each text is tested from its own place in the drawing order: a sheet
                        // drawn between the two hides the first but not the second, and then there
                        // is no clash.
                        if (both && !covered(items, a, *both) && !covered(items, b, *both))
                            seen = *both;
                    }
            if (seen)
                faults.push_back({"overlap", nameOf(a.element, ea) + " and " + nameOf(b.element, eb)});
        }
    }
    return faults;
}

}  // namespace platform::testing
