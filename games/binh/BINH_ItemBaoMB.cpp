/*
 * Lays out one row, name on the left, rule in the middle and tick box on the right, measured in u
 * and v. A tap on the box goes to the listener with the row's code; the row itself stores no
 * choice.
 */
#include "games/binh/BINH_ItemBaoMB.h"

#include "games/binh/BINH_ItemBaoMBDelegate.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TextWidget.h"
#include "platform/view/TickBox.h"

using namespace platform;

BINH_ItemBaoMB* BINH_ItemBaoMB::create(const std::string& name, const std::string& rule, int32_t code,
                                       BINH_ItemBaoMBDelegate* listener, float u, float v)
{
    // The code has to be set before build, which picks the font size by it.
    auto* row = autoreleased<BINH_ItemBaoMB>();
    row->m_iCode = code;
    row->m_pListener = listener;
    row->build(name, rule, u, v);
    return row;
}

void BINH_ItemBaoMB::build(const std::string& name, const std::string& rule, float u, float v)
{
    (void)m_bFlag;
    // Sizes are cut to whole numbers except for code 37: a v of 22.6 gives 22, but 20.34 for that
    // row.
    const float nameSize = m_iCode == 37 ? 0.9f * v : static_cast<float>(static_cast<int>(v));
    TextWidget* title = TextWidget::create(name, "Arial Rounded MT Bold", nameSize);
    title->setContentSize({6 * u, 2 * v});
    title->setAnchorPoint({0, 1});
    title->setPosition(0, 2 * v);
    title->setName("name");
    addChild(title);

    m_pTick = TickBox::create("bc_notcheck.png", "bc_notcheck.png", "bc_check.png", "bc_notcheck.png", "bc_check.png");
    m_pTick->setTouchEnabled(true);
    m_pTick->setScale(1.3f);
    m_pTick->setAnchorPoint({1, 1});
    m_pTick->setPosition(18 * u, 2 * v);
    // Ended reaches us before the box toggles itself.
    m_pTick->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended && m_pListener)
            m_pListener->onSelectMB(m_iCode);
    });
    addChild(m_pTick, 5);

    TextLabel* text = TextLabel::create(rule, "Arial", 0.75f * v, {9 * u, 0}, HAlign::Center);
    text->setAnchorPoint({1, 1});
    // The rule ends one and a half drawn box widths left of the box's right edge, so the two do
    // not overlap.
    text->setPosition(18 * u - 1.5f * m_pTick->getContentSize().width * m_pTick->getScaleX(), 2 * v);
    text->setName("rule");
    addChild(text);

    setContentSize({0, 2 * v});
}
