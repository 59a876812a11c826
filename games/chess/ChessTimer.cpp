/*
 * Builds a clock picture with two time texts on it, sized and placed as fractions of the visible
 * screen. It does not count by itself: the caller passes the seconds left to showTotal and
 * showMove, and both format them through ChessText::clockMS.
 */
#include "games/chess/ChessTimer.h"

#include "games/chess/ChessTableTraits.h"
#include "games/chess/ChessText.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/Picture.h"
#include "platform/view/TextWidget.h"

using namespace platform;

template <class Traits>
ChessTimer<Traits>* ChessTimer<Traits>::create(int, int, int side)
{
    auto* timer = new ChessTimer();
    timer->build(side);
    timer->autorelease();
    return timer;
}

template <class Traits>
void ChessTimer<Traits>::build(int side)
{
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    m_iSide = side;
    setAnchorPoint({0, 0.5f});
    setContentSize({v.width * 0.145f, v.height * 0.085f});
    // Side 0 is centred at 11/20 of the height and any other side at 9/20. On a 720-high screen
    // that is 396 and 324, 72 apart, which leaves a gap between clocks 61.2 high.
    setPosition(v.width * Traits::kClockX / 20, v.height * (side == 0 ? 11.0f : 9.0f) / 20);
    const float w = getContentSize().width, h = getContentSize().height;

    Picture* clock = Picture::create("coup_dongho.png");
    clock->setAnchorPoint({0.5f, 0.5f});
    clock->setPosition(w / 2, h / 2);
    const Extent2 cs = clock->getContentSize();
    if (cs.width > 0 && cs.height > 0)
        clock->setScale(w / cs.width, h / cs.height);
    addChild(clock, 0);

    m_pTotal = TextWidget::create(convertIntToMS(0), "Arial Rounded MT Bold", 23);
    m_pTotal->setTextColor({255, 255, 0, 255});
    m_pTotal->setAnchorPoint({0, 0});
    m_pTotal->setPosition(w * 1.2f / 20, h * 5.2f / 20);
    m_pMove = TextWidget::create(convertIntToMS(0), "Arial Rounded MT Bold", 23);
    m_pMove->setAnchorPoint({0, 0});
    m_pMove->setPosition(w * 10.3f / 20, h * 5.2f / 20);
    for (TextWidget* t : {m_pTotal, m_pMove}) {
        const float tw = t->getContentSize().width;
        // Each text is scaled to 40% of the clock's width, measured on "00:00"; later strings keep
        // that scale. An empty measurement would divide by zero.
        if (tw > 0)
            t->setScale(w / tw * 0.4f);
        addChild(t, 1);
    }
}

template <class Traits>
void ChessTimer<Traits>::showTotal(int64_t seconds)
{
    m_pTotal->setString(convertIntToMS(seconds));
}

template <class Traits>
void ChessTimer<Traits>::showMove(int64_t seconds)
{
    m_pMove->setString(convertIntToMS(seconds));
}

template <class Traits>
std::string ChessTimer<Traits>::convertIntToMS(int64_t seconds)
{
    return ChessText::clockMS(seconds);
}

// The template bodies live in this source file, so each traits type needs its instantiation here
// or its users fail to link.
template class ChessTimer<CoTuongTableTraits>;
template class ChessTimer<CoUpTableTraits>;
