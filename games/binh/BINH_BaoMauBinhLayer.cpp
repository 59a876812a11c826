/*
 * Shows ten special hands in a scrolling popup and sends the chosen one with the card ids the
 * popup was built with. onOpen resets the choice and builds the frame, the two buttons and the
 * rows, each row getting a pointer back to this popup. onSelectMB records a code and onBaoMB later
 * sends it, so the choice lives in m_iSelectedCode, not in the tick boxes. Both buttons end in
 * onClose.
 */
#include "games/binh/BINH_BaoMauBinhLayer.h"

#include "core/Singleton.h"
#include "games/binh/BINH_ItemBaoMB.h"
#include "games/binh/BINH_SFSRequest.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/ScrollPane.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TickBox.h"

using namespace platform;

// The three tables share one index, so reorder them together: index 3 is code 34, "5 Đôi 1 Xám"
// and its rule. Codes must be positive, or onBaoMB takes them for no choice, and distinct, because
// onSelectMB tells rows apart by code.
const int32_t BINH_BaoMauBinhLayer::kCodes[kRowCount] = {37, 36, 35, 34, 39, 38, 41, 33, 32, 31};
const char* const BINH_BaoMauBinhLayer::kNames[kRowCount] = {
    "Sảnh Rồng Đồng Hoa", "Sảnh Rồng",   "Đồng Hoa", "5 Đôi 1 Xám", "Nhất Điểm Hồng",
    "Nhất Điểm Đen",      "5 Đôi Thông", "Sáu Đôi",  "Ba Thùng",    "Ba Sảnh"};
const char* const BINH_BaoMauBinhLayer::kRules[kRowCount] = {
    "13 Quân bài liên tiếp từ 2 đến A cùng chất",
    "13 Quân bài liên tiếp từ 2 đến A khác chất",
    "13 Quân bài cùng màu",
    "5 Đôi khác nhau và 1 xám chi",
    "12 cây đen và 1 cây đỏ",
    "12 cây đỏ và 1 cây đen",
    "5 đôi liên tiếp",
    "6 đôi khác nhau và 1 quân bài lẻ",
    "Chi giữa và chi cuối là thùng, chi đầu gồm 3 quân bài cùng chất",
    "Chi giữa và chi cuối là sảnh, chi đầu gồm 3 quân bài liên tiếp"};

BINH_BaoMauBinhLayer::BINH_BaoMauBinhLayer(std::vector<int> cardIds) : m_vCardIds(std::move(cardIds)) {}

void BINH_BaoMauBinhLayer::onOpen()
{
    // Building twice would append ten more rows to m_vItems.
    if (isOpened())
        return;
    m_vNames.assign(kNames, kNames + kRowCount);
    m_vRules.assign(kRules, kRules + kRowCount);
    m_vCodes.assign(kCodes, kCodes + kRowCount);
    // -1 means nothing chosen yet; a reopened popup must not send the previous choice.
    m_iSelectedCode = -1;
    BasePopup::onOpen();

    const Extent2 v = ScreenHost::instance().getVisibleSize();
    const float P = v.width * 15 / 20;
    const float Q = v.height * 17.5f / 20;
    FramePanel* content = makeContent();

    Picture* frame = Picture::create("BINH_Resource/BINH_khungBaoMauBinh.png");
    const Extent2 fs = frame->getImageSize();
    // An image without a size keeps its own scale instead of dividing by zero.
    if (fs.width > 0 && fs.height > 0)
        frame->setScale(P / fs.width, Q / fs.height);
    frame->setAnchorPoint({0.5f, 0.5f});
    frame->setPosition(v.width / 2, v.height / 2);
    content->addChild(frame);

    m_pClose = PushButton::create("btn_close.png", "btn_close.png");
    m_pClose->setTouchEnabled(true);
    m_pClose->setScale(1.1f);
    m_pClose->setAnchorPoint({1.3f, 1.3f});
    m_pClose->setPosition(v.width / 2 + P / 2, v.height / 2 + Q / 2);
    m_pClose->setPressedActionEnabled(true);
    m_pClose->setName("closeButton");
    // Acts on release only; the callback holds a bare this, so the button must not outlive the
    // popup.
    m_pClose->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onCloseButton();
    });
    content->addChild(m_pClose, 2);

    m_pOk = PushButton::create("button_to.png", "button_to.png");
    m_pOk->setPressedActionEnabled(true);
    m_pOk->setTitleText("Đồng ý");
    m_pOk->setTitleFontName("Arial Rounded MT Bold");
    m_pOk->setTitleFontSize(Q / 20);
    m_pOk->setAnchorPoint({0.5f, -0.5f});
    m_pOk->setPosition(v.width / 2, v.height / 2 - Q / 2);
    m_pOk->setName("okButton");
    m_pOk->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onBaoMB();
    });
    content->addChild(m_pOk, 2);

    const float L = P * 13.5f / 15;
    const float R = v.height * 1.8f / 20;
    m_pList = ScrollPane::create({L, v.height * 12 / 20});
    m_pList->setDirection(ScrollPane::Direction::Vertical);
    m_pList->setAnchorPoint({0.5f, 0.5f});
    m_pList->setPosition(v.width / 2, v.height / 2);
    // Ten rows of R each: at a visible height of 1000, R is 90 and the content 900 inside a 600
    // pane, so 300 scrolls. The 10 must follow kRowCount.
    m_pList->setInnerContainerSize({L, 10 * R});
    m_pList->setLayoutType(ScrollPane::Layout::Vertical);
    content->addChild(m_pList, 2);

    for (int i = 0; i < kRowCount; ++i) {
        BINH_ItemBaoMB* row = BINH_ItemBaoMB::create(m_vNames[i], m_vRules[i], m_vCodes[i], this, P / 20, Q / 20);
        row->setAnchorPoint({0.5f, 0.5f});
        m_pList->addChild(row, 1);
        m_vItems.push_back(row);
    }
    // Rows are added without positions, so the layout runs once all are in.
    m_pList->doLayout();

    setContent(content);
    fadeInContent(1.0f);
}

// Leaves the matching row's own box alone and unticks the rest, so the list acts as a single
// choice.
void BINH_BaoMauBinhLayer::onSelectMB(int code)
{
    m_iSelectedCode = code;
    for (BINH_ItemBaoMB* row : m_vItems)
        if (row->getCode() != code)
            row->getTickBox()->setSelected(false);
}

// With no choice or no cards it just closes, sending nothing. The codes, 31 to 41, fit the int16_t
// cast.
void BINH_BaoMauBinhLayer::onBaoMB()
{
    // Unticking keeps the chosen code: the table has always sent what was ticked last.
    if (m_iSelectedCode > 0 && !m_vCardIds.empty())
        Singleton<BINH_SFSRequest>::getInstance()->BINH_Request_BaoMauBinh(static_cast<int16_t>(m_iSelectedCode),
                                                                          m_vCardIds);
    onClose();
}

void BINH_BaoMauBinhLayer::onCloseButton() { onClose(); }

void BINH_BaoMauBinhLayer::onClose()
{
    // These point at views inside the content, so they are dropped before the base class closes
    // the popup.
    m_vItems.clear();
    m_pList = nullptr;
    m_pOk = nullptr;
    m_pClose = nullptr;
    BasePopup::onClose();
}
