/*
 * Shows the hand's result as a scrolling column with one element for each record. The constructor
 * retains the records, onOpen builds the frame, the close button and the list, and item turns one
 * record into a row of name, result text and chips. The two share state: onOpen sets
 * m_fFrameWidth, which item needs for wrapping, and item sets m_fNameHeight, which onOpen reads
 * while adding up the list's height.
 */
#include "ui/OVFinishPopup.h"

#include "core/Utils.h"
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

OVFinishPopup::OVFinishPopup(const std::vector<FinishPlayerData*>& rows)
{
    // Records are taken as they are, in the caller's order, and the list holds a reference to each
    // while the popup exists.
    for (FinishPlayerData* row : rows)
        m_vRows.pushBack(row);
}

OVFinishPopup::OVFinishPopup() : OVFinishPopup(std::vector<FinishPlayerData*>{}) {}

OVFinishPopup* OVFinishPopup::create() { return autoreleased<OVFinishPopup>(); }

// "NguyenVanAn" has 11 bytes and becomes "NguyenVa..."; a name of exactly 10 bytes is shown whole.
std::string OVFinishPopup::shownName(const std::string& name) { return platform::Utf8::cutWithEllipsis(name, 10, 8); }

void OVFinishPopup::onOpen()
{
    BasePopup::onOpen();
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    FramePanel* content = makeContent();

    Picture* bg = Picture::create("bg_summary.png");
    const Extent2 b = bg->getImageSize();
    bg->setScale(v.width * 15 / 20 / b.width, v.height * 15 / 20 / b.height);
    // The drawn width, which must be known before the first call to item; at 0 the result text
    // would have no wrapping width.
    m_fFrameWidth = b.width * bg->getScaleX();
    bg->setPosition(v.width / 2, v.height / 2);
    bg->setAnchorPoint({0.5f, 0.5f});
    content->addChild(bg);
    setContent(content);

    m_pClose = PushButton::create("btn_close.png", "btn_close.png");
    m_pClose->setTouchEnabled(true);
    m_pClose->setPosition(bg->getPosition().x + m_fFrameWidth / 2, bg->getPosition().y + b.height * bg->getScaleY() / 2);
    m_pClose->setAnchorPoint({1.5f, 1.5f});
    m_pClose->setPressedActionEnabled(true);
    m_pClose->setScale(1.1f);
    m_pClose->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onClosePopup();
    });
    content->addChild(m_pClose, 2);

    // The pane spans the screen's width because item places its labels around the middle of the
    // screen, not of the frame.
    m_pList = ScrollPane::create({v.width, v.height * 8 / 20});
    m_pList->setDirection(ScrollPane::Direction::Vertical);
    m_pList->setLayoutType(ScrollPane::Layout::Vertical);
    m_pList->setAnchorPoint({0.5f, 0.5f});
    m_pList->setPosition(v.width / 2, v.height / 2);
    content->addChild(m_pList, 2);

    if (!m_vRows.empty()) {
        float height = 0;
        for (FinishPlayerData* row : m_vRows) {
            // Has to come before the sum below, as the call also refreshes m_fNameHeight.
            FramePanel* element = item(row);
            m_pList->addChild(element, 1);
            // The element's height already holds the name's; counting it again leaves a gap at the bottom.
            height += element->getContentSize().height + m_fNameHeight;
        }
        m_pList->setInnerContainerSize({v.width, height});
    }
    fadeInContent(1.0f);
}

FramePanel* OVFinishPopup::item(FinishPlayerData* row)
{
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    FramePanel* element = FramePanel::create();

    // Wraps at half the frame's width, and the height follows from the text, so a longer result
    // makes a taller row.
    TextLabel* detail = TextLabel::create(row->detail, kFont, 20, {m_fFrameWidth / 2, 0}, HAlign::Left);
    detail->setTextColor(Rgb3::yellow());
    detail->setAnchorPoint({0.5f, 0});
    detail->setPosition(v.width / 2, 0);
    // Measured once the text is set: the name and the chips are both placed from this size.
    const Extent2 d = detail->getContentSize();

    TextLabel* name = TextLabel::create(shownName(row->name), kFont, 19, {}, HAlign::Right);
    name->setTextColor(Rgb3::white());
    name->setAnchorPoint({1, 0.5f});
    // The name ends 55% of the text's width left of centre. For a text 300 wide that is 165, which
    // leaves a gap of 15; the chips start at the same distance on the right.
    name->setPosition(detail->getPosition().x - d.width * 0.5f * 1.1f, d.height / 2);
    m_fNameHeight = name->getContentSize().height;

    TextLabel* money = TextLabel::create(Utils::AddCommas(row->moneyChange), kFont, 20);
    money->setTextColor(Rgb3::white());
    money->setAnchorPoint({0, 0.5f});
    money->setPosition(detail->getPosition().x + d.width * 0.5f * 1.1f, d.height / 2);

    element->addChild(name);
    element->addChild(detail);
    element->addChild(money);
    // A frame panel gets its size here rather than from its children, and the list's total height
    // is built from this value.
    element->setContentSize({v.width, d.height + m_fNameHeight});
    return element;
}

void OVFinishPopup::onClosePopup() { onClose(); }
