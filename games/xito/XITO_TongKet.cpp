/*
 * Shows the result of a hand as a table of name, outcome and chip change. The constructor builds
 * the fixed frame and close button once, while Init replaces the rows for each result. Init does
 * not make the popup visible; that is left to its caller.
 */
#include "games/xito/XITO_TongKet.h"

#include "games/xito/XITO_Utility.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "ui/TouchEnd.h"

using namespace platform;

namespace {
const char* const kFont = "Arial Rounded MT Bold";
}

XITO_TongKet* XITO_TongKet::create() { return platform::autoreleased<XITO_TongKet>(); }

XITO_TongKet::XITO_TongKet()
{
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    Picture* bg = Picture::create("bg_summary.png");
    const Extent2 b = bg->getImageSize();
    if (b.width > 0)
        bg->setScale(v.width * 0.7f / b.width);
    bg->setAnchorPoint({0.5f, 0.5f});
    bg->setPosition(v.width / 2, v.height / 2);
    addChild(bg, 0);
    // Measured after scaling, since the close button sits on the corner of the picture as
    // displayed.
    const Extent2 shown(b.width * bg->getScaleX(), b.height * bg->getScaleY());
    m_pBtnClose = PushButton::create("btn_close.png", "btn_close.png");
    const Extent2 c = m_pBtnClose->getNormalTextureSize();
    if (c.width > 0)
        m_pBtnClose->setScale(v.width * 0.08f / c.width);
    m_pBtnClose->setAnchorPoint({1, 1});
    m_pBtnClose->setPosition(v.width / 2 + shown.width / 2, v.height / 2 + shown.height / 2);
    m_pBtnClose->setTouchCallback(TouchEnd::clickThenRun([this] { setVisible(false); }));
    addChild(m_pBtnClose, 2);
    setVisible(false);
}

// The sign is added here and the formatter gets the size alone: -1500 becomes "-" followed by the
// text for 1500.
std::string XITO_TongKet::MoneyText(double change)
{
    // No change reads "-0"; a negative zero from the wire must not read "--0".
    return change > 0 ? "+" + XITO_Utility::ConvertMoneyS(change)
                      : "-" + XITO_Utility::ConvertMoneyS(change < 0 ? -change : 0.0);
}

// Names and outcomes are drawn from the rows as they stand, so the caller must fill in the names
// first: decoded "126" rows have none.
void XITO_TongKet::Init(const CountedList<XITO_PlayerData>& rows)
{
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    // Dropping the old holder removes all its labels at once; without this a second result would
    // be drawn over the first.
    removeChildByTag(kRowsTag);
    ViewElement* holder = ViewElement::create();
    addChild(holder, 1, kRowsTag);
    int i = 0;
    for (XITO_PlayerData* row : rows) {
        // Rows go downwards by 0.05 of the height: 432, 396, 360 on a 720 high view.
        const float y = v.height * 0.6f - i * v.height * 0.05f;
        const std::string texts[3] = {XITO_Utility::SummaryName(row->name), row->resultText, MoneyText(row->money)};
        const float xs[3] = {0.27f, 0.5f, 0.75f};
        for (int k = 0; k < 3; ++k) {
            TextLabel* label = TextLabel::create(texts[k], kFont, 20);
            label->setAnchorPoint({0.5f, 0.5f});
            label->setPosition(v.width * xs[k], y);
            holder->addChild(label);
        }
        ++i;
    }
}
