/*
 * Shows the result of a finished hand. The constructor takes over the rows, and onOpen() then
 * builds the panel, the close button and a vertical list, calling item() for each row and adding
 * up the heights for the scroll area. item() also leaves the row gap in m_fRowGap, which onOpen()
 * reads right after the call, so the two must stay in that order.
 */
#include "games/sam_tlmn/SheddingFinishPopup.h"

#include "core/Utils.h"
#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/SheddingText.h"
#include "games/sam_tlmn/TlmnRules.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/ScrollPane.h"
#include "platform/view/TextLabel.h"
#include "platform/view/Utf8.h"

using namespace platform;

namespace {
constexpr const char* kFont = "Arial Rounded MT Bold";
}

template <class Rules>
SheddingFinishPopup<Rules>::SheddingFinishPopup(SheddingFinishData<Rules>* finish)
{
    // A null result is accepted: the popup then opens with an empty list.
    if (finish)
        m_vRows = finish->rows;
}

template <class Rules>
void SheddingFinishPopup<Rules>::onOpen()
{
    BasePopup::onOpen();
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    FramePanel* content = makeContent();

    Picture* panel = Picture::create("bg_summary.png");
    const Extent2 b = panel->getImageSize();
    // An image without a size would cause a division by zero, so the panel then keeps its own
    // scale.
    if (b.width > 0 && b.height > 0)
        panel->setScale(v.width * 16 / 20 / b.width, v.height * 15 / 20 / b.height);
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(v.width / 2, v.height / 2);
    m_fPanelWidth = v.width * 16 / 20;
    content->addChild(panel);
    setContent(content);

    m_pClose = PushButton::create("btn_close.png", "btn_close.png");
    m_pClose->setTouchEnabled(true);
    m_pClose->setPressedActionEnabled(true);
    m_pClose->setScale(1.1f);
    m_pClose->setAnchorPoint({1.5f, 1.5f});
    // Half the panel's width and height from the centre is its corner: on a screen 1000 wide the
    // panel takes 800, so x is 500 + 400 = 900. The anchor of 1.5 then shifts the button back over
    // the panel.
    m_pClose->setPosition(v.width / 2 + m_fPanelWidth / 2, v.height / 2 + v.height * 15 / 40);
    // The isClosed() check keeps a further tap from running onClose() a second time.
    m_pClose->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended && !isClosed())
            onClose();
    });
    content->addChild(m_pClose, 2);

    m_pList = ScrollPane::create({v.width, v.height * 8 / 20});
    m_pList->setDirection(ScrollPane::Direction::Vertical);
    m_pList->setLayoutType(ScrollPane::Layout::Vertical);
    m_pList->setAnchorPoint({0.5f, 0.5f});
    m_pList->setPosition(v.width / 2, v.height / 2);
    content->addChild(m_pList, 2);

    if (!m_vRows.empty()) {
        float height = 0;
        for (Row* row : m_vRows) {
            FramePanel* element = item(row);
            m_pList->addChild(element, 1);
            height += element->getContentSize().height + m_fRowGap;
        }
        m_pList->setInnerContainerSize({v.width, height});
    }
    fadeInContent(1.0f);
}

template <class Rules>
FramePanel* SheddingFinishPopup<Rules>::item(Row* row)
{
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    FramePanel* element = FramePanel::create();
    const float wrap = 0.4f * v.width - Rules::kSummaryWrapCut * v.width / 20;
    TextLabel* label = TextLabel::create(row->label, kFont, 20, {wrap, 0}, HAlign::Left);
    label->setTextColor({255, 255, 0, 255});
    label->setAnchorPoint({0.5f, 0});
    label->setPosition(v.width / 2, 0);
    const Extent2 d = label->getContentSize();

    TextLabel* name =
        TextLabel::create(Utf8::cut(row->name, SheddingText::kSummaryNameBytes), kFont, 20, {}, HAlign::Right);
    name->setAnchorPoint({1, 0.5f});
    // The name ends and the money starts 0.55 label widths from the middle: a label 200 wide
    // reaches 100 to each side, and the two texts sit at 110.
    name->setPosition(v.width / 2 - 1.1f * d.width / 2, d.height / 2);
    m_fRowGap = name->getContentSize().height;

    TextLabel* money = TextLabel::create(Utils::AddCommas(row->moneyChange), kFont, 20);
    money->setAnchorPoint({0, 0.5f});
    money->setPosition(v.width / 2 + 1.1f * d.width / 2, d.height / 2);

    element->addChild(label);
    element->addChild(name);
    element->addChild(money);
    element->setContentSize({v.width, d.height + m_fRowGap});
    return element;
}

template class SheddingFinishPopup<SamRules>;
template class SheddingFinishPopup<TlmnRules>;
