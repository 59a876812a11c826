/*
 * Builds one result row as three left-aligned texts on a shared centre line, placed at columns
 * taken from the screen width so that stacked rows line up.
 */
#include "games/chess/ItemTongKet.h"

#include "games/chess/ChessText.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/TextWidget.h"
#include "platform/view/Utf8.h"

using namespace platform;

ItemTongKet* ItemTongKet::create(const std::string& name, double money, int32_t exp)
{
    auto* row = new ItemTongKet();
    row->build(name, money, exp);
    row->autorelease();
    return row;
}

void ItemTongKet::build(const std::string& name, double money, int32_t exp)
{
    const float w = ScreenHost::instance().getVisibleSize().width;
    m_pName = TextWidget::create(platform::Utf8::cut(name, 15), "Arial Rounded MT Bold", 18);
    m_pMoney = TextWidget::create(ChessText::general(money), "Arial Rounded MT Bold", 18);
    m_pExp = TextWidget::create(std::to_string(exp), "Arial Rounded MT Bold", 18);
    // The first column is fixed and the others scale with the screen: a width of 800 gives 10, 160
    // and 240.
    const float xs[] = {10.0f, w * 4 / 20, w * 6 / 20};
    TextWidget* texts[] = {m_pName, m_pMoney, m_pExp};
    float width = 0;
    for (int i = 0; i < 3; ++i) {
        texts[i]->setAnchorPoint({0, 0.5f});
        texts[i]->setPosition(xs[i], 0);
        addChild(texts[i], 2);
        width += texts[i]->getContentSize().width;
    }
    // The width adds up the text widths alone, without the gaps between columns.
    setContentSize({width, m_pName->getContentSize().height + 15});
}
