/*
 * Shows a notice as two sibling elements, a box and a label, which start below the parent's origin
 * and run equal motions side by side. Nothing is kept after makeText returns: the parent holds
 * both elements until their own motions remove them.
 */
#include "games/chess/ChessToast.h"

#include "games/chess/ChessTableTraits.h"
#include "platform/host/ScreenHost.h"
#include "platform/motion/CallbackStep.h"
#include "platform/motion/DelayMotion.h"
#include "platform/motion/EaseMotion.h"
#include "platform/motion/FadeMotion.h"
#include "platform/motion/InstantMotion.h"
#include "platform/motion/MoveMotion.h"
#include "platform/motion/Parallel.h"
#include "platform/motion/Sequence.h"
#include "platform/view/ColorSheet.h"
#include "platform/view/TextLabel.h"

using namespace platform;

namespace {

// The fade and the rise run side by side; the fade's end takes the element away.
Motion* toastMotion(double d)
{
    // The fade takes 0.2 + 0.3 + 0.5 of d, exactly d, and the movement 0.2 + 0.4 + 0.333, about
    // 0.93 d. With d = 3 the sinking ends at 2.8 s, before removeSelf at 3 s, so the movement is
    // never cut off.
    const double fifth = d / 5;
    return Parallel::create({
        Sequence::create({FadeMotion::to(fifth, 255), DelayMotion::create(fifth * 1.5),
                          FadeMotion::to(fifth * 2.5, 0), InstantMotion::removeSelf()}),
        Sequence::create({EaseMotion::sineIn(MoveMotion::by(fifth, {0, 200})), DelayMotion::create(fifth * 2),
                          EaseMotion::sineOut(MoveMotion::by(d / 3, {0, -200}))}),
    });
}

}  // namespace

template <class Traits>
void ChessToast<Traits>::makeText(ViewElement* parent, const std::string& text, float seconds)
{
    if (!parent)
        return;
    const Extent2 visible = ScreenHost::instance().getVisibleSize();
    TextLabel* label = TextLabel::create(text, "Arial", Traits::kToastFontSize);
    label->setTextColor({255, 255, 255, 255});
    label->setAnchorPoint({0.5f, 0.5f});
    const Extent2 size = label->getContentSize();
    const Extent2 boxSize{size.width + 20, size.height + 15};
    ColorSheet* box = ColorSheet::create({0, 0, 0, 0}, boxSize.width, boxSize.height);
    // The centre lies one text height below the parent's origin, so a 30-high text starts at -30
    // and the 200 rise brings it to 170.
    const Point2 centre{visible.width / 2, -size.height};
    box->setPosition(centre.x - boxSize.width / 2, centre.y - boxSize.height / 2);  // placed by its corner
    label->setPosition(centre);
    box->setOpacity(0);
    label->setOpacity(0);
    parent->addChild(box, 10);
    parent->addChild(label, 10);
    // Each element gets a motion of its own, since the closing removeSelf has to act on both.
    box->runMotion(toastMotion(seconds));
    label->runMotion(toastMotion(seconds));
}

template class ChessToast<CoTuongTableTraits>;
template class ChessToast<CoUpTableTraits>;
