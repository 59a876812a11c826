/*
 * Builds the SMS top-up form when it opens, then keeps two strings in step with what the player
 * picks: the amount key and the carrier. The drop-down reports through onComboboxSelected, and the
 * tick boxes reach choose through their three handlers. The OK button passes both strings to
 * StoreService and closes the form, or shows a message and leaves it open. The child pointers are
 * null until onOpen has run, so the handlers need it to have been called first.
 */
#include "store/ChooseTypeNetwork.h"

#include <algorithm>

#include "platform/host/ScreenHost.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TextWidget.h"
#include "platform/view/TickBox.h"
#include "store/StoreService.h"
#include "ui/AlertPopup.h"
#include "ui/Combobox.h"

using namespace platform;

namespace {
constexpr const char* kFont = "Arial Rounded MT Bold";
const Rgba4 kOnPanel(255, 255, 255, 255);  // the store's panels are dark
}  // namespace

ChooseTypeNetwork::ChooseTypeNetwork(const CountedList<DataSMS>& options) : m_vDataSMS(options) {}

void ChooseTypeNetwork::onOpen()
{
    // Without this a second call would build the whole form again and clear the carrier.
    if (isOpened())
        return;
    BasePopup::onOpen();
    FramePanel* content = makeContent();
    setContent(content);
    const Extent2 v = ScreenHost::instance().getVisibleSize();

    Picture* bg = Picture::create("bg_napchip.png");
    const Extent2 b = bg->getImageSize();
    // Stretched to 12/20 of the screen each way, so a picture 500 wide on a screen 1000 wide is
    // scaled by 1.2. A picture without a size keeps its scale, which avoids a division by zero.
    if (b.width > 0 && b.height > 0)
        bg->setScale(v.width * 12 / 20 / b.width, v.height * 12 / 20 / b.height);
    bg->setAnchorPoint({0.5f, 0.5f});
    bg->setPosition(v.width / 2, v.height / 2);
    content->addChild(bg, 0);
    // Read only after scale, anchor and position are set, because the rows below are measured from
    // this box.
    const Rect2 box = bg->getBoundingBox();
    const float bgX = box.midX();

    // Everything stands inside the background, top down: the heading, the amount and its
    // words, the carriers, the buttons; the carrier rows share what is left between them.
    constexpr float kGap = 10;
    TextLabel* heading = TextLabel::create("Chọn mệnh giá", kFont, 30);
    heading->setTextColor(Rgba4(255, 255, 255, 255));
    heading->setAnchorPoint({0.5f, 1});
    heading->setPosition(bgX, box.maxY() - kGap);
    content->addChild(heading, 1);

    const Extent2 kComboSize{300, 45};
    m_pCombobox = new Combobox("khung_trang.png", "nc_khungxam.png", "mui_ten.png", "bg_item_room_hit.png",
                               "gach_ngang.png", Rgb3::black(), Rgb3::black(), kComboSize);
    m_pCombobox->autorelease();
    // Its origin is the box's centre; its list hangs down over the rows below while it is open.
    const float comboY = heading->getPosition().y - heading->getContentSize().height - kGap - kComboSize.height / 2;
    m_pCombobox->setPosition(bgX, comboY);
    // The last option is the default: the amount, the description and the drop-down's first choice
    // come from it.
    DataSMS* last = m_vDataSMS.at(m_vDataSMS.size() - 1);
    for (DataSMS* option : m_vDataSMS)
        m_pCombobox->addItem(std::to_string(option->money), std::to_string(option->money));
    m_sMoney = last ? std::to_string(last->money) : std::string();
    m_pCombobox->onSelectedIdx(m_sMoney, true);
    content->addChild(m_pCombobox, 10);

    m_pDescription = TextWidget::create(last ? last->des : std::string(), kFont, 22);
    m_pDescription->setTextColor(kOnPanel);
    m_pDescription->setAnchorPoint({0.5f, 1});
    m_pDescription->setPosition(bgX, comboY - kComboSize.height / 2 - kGap);
    content->addChild(m_pDescription, 1);

    // anchorX picks the side the button extends to from its position: 0 puts its left edge there,
    // 1 its right edge.
    auto button = [&](const char* image, const char* title, float anchorX) {
        PushButton* b = PushButton::create(image);
        b->setScale(1.1f);
        b->setTitleText(title);
        b->setTitleFontSize(26);
        b->setPressedActionEnabled(true);
        b->setAnchorPoint({anchorX, 0});
        content->addChild(b, 1);
        return b;
    };
    m_pClose = button("bt_dangky.png", "Huỷ", 0);
    m_pOk = button("bt_dangnhap_over.png", "Nạp Chip", 1);
    const Extent2 bs = m_pClose->getContentSize();
    const float buttonY = box.minY() + kGap;
    // Each button starts a quarter of the unscaled width from the middle: with a width of 200 that
    // is 50 each way, a gap of 100.
    m_pClose->setPosition(bgX + bs.width / 4, buttonY);
    m_pOk->setPosition(bgX - bs.width / 4, buttonY);
    m_pClose->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onTouchCloseBtn();
    });
    m_pOk->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onTouchOkBtn();
    });

    // Each entry holds the address of a member pointer, since the tick box it will point to is
    // made only in the loop below.
    const struct {
        TickBox** box;
        const char* name;
        void (ChooseTypeNetwork::*handler)();
    } carriers[] = {
        {&m_pCheckViettel, "VIETTEL", &ChooseTypeNetwork::onCheckViettel},
        {&m_pCheckVina, "VINAPHONE", &ChooseTypeNetwork::onCheckVina},
        {&m_pCheckMobile, "MOBIFONE", &ChooseTypeNetwork::onCheckMobile},
    };
    const float bandTop = m_pDescription->getPosition().y - m_pDescription->getContentSize().height - kGap;
    // The buttons are anchored at their bottom edge, so their top is the full height higher. The
    // content size leaves the scale out, hence the factor.
    const float bandBottom = buttonY + bs.height * m_pClose->getScaleY() + kGap;
    // A band from 400 down to 160 gives rows of 80, centred at 360, 280 and 200. Where the
    // description reaches the buttons the height is held at 0, so the scale below cannot turn
    // negative.
    const float row = std::max(0.0f, bandTop - bandBottom) / 3;
    float y = bandTop - row / 2;
    for (const auto& c : carriers) {
        TickBox* tick = TickBox::create("co/coup_khongchon.png", "co/coup_chon.png", "co/coup_chon.png");
        // In a row of 80, a box 90 high gets 80 * 0.9 / 90 = 0.8 and so fills nine tenths of the
        // row.
        const float natural = tick->getContentSize().height;
        // 1.2 as drawn, less when the row is lower than that
        tick->setScale(natural > 0 ? std::min(1.2f, row * 0.9f / natural) : 1.2f);
        tick->setAnchorPoint({1, 0.5f});
        tick->setPosition(bgX - kGap, y);
        // Copied to a local so that the lambda keeps the handler by value; the table is gone once
        // onOpen returns.
        const auto handler = c.handler;
        // The box has already flipped when this runs: the handler decides what it shows.
        tick->setSelectionCallback([this, handler](TickBox*, bool) { (this->*handler)(); });
        content->addChild(tick, 1);
        *c.box = tick;

        TextLabel* label = TextLabel::create(c.name, kFont, 20);
        label->setTextColor(kOnPanel);
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(bgX + kGap, y);
        content->addChild(label, 1);
        y -= row;
    }

    // Connected once m_pDescription exists, since onComboboxSelected writes to it.
    m_pCombobox->setSelectedEvent(this);
    // No carrier is preselected, and onTouchOkBtn sends nothing until one is ticked.
    m_sCarrier.clear();
    fadeInContent(1.0f);
}

void ChooseTypeNetwork::onComboboxSelected(const std::string& key)
{
    // Keys are compared as the same decimal text that addItem was given. A key that matches no
    // option leaves the description alone but still becomes the amount to send.
    for (DataSMS* option : m_vDataSMS)
        if (std::to_string(option->money) == key)
            m_pDescription->setString(option->des);  // the last option of that amount wins
    m_sMoney = key;
}

void ChooseTypeNetwork::choose(TickBox* box, const char* carrier)
{
    // Radio buttons: the ticked one stays ticked, the two others go off.
    for (TickBox* other : {m_pCheckViettel, m_pCheckVina, m_pCheckMobile})
        other->setSelected(other == box);
    m_sCarrier = carrier;
}

// The lower-case key is what goes into the request; the capitals beside the box are only its
// label.
void ChooseTypeNetwork::onCheckViettel() { choose(m_pCheckViettel, "viettel"); }
void ChooseTypeNetwork::onCheckVina() { choose(m_pCheckVina, "vinaphone"); }
void ChooseTypeNetwork::onCheckMobile() { choose(m_pCheckMobile, "mobifone"); }

void ChooseTypeNetwork::onTouchOkBtn()
{
    // Both checks come before anything is sent, and each returns with the amount and carrier as
    // they were, so the player can press again.
    if (m_sCarrier.empty()) {
        onOpenPopup(new AlertPopup(kNoCarrier));
        return;
    }
    if (StoreService::instance().syntaxRequestsInFlight() > 0) {
        onOpenPopup(new AlertPopup(StoreService::kSyntaxBusy));  // the form stays for a later try
        return;
    }
    StoreService::instance().sendSyntaxSMS(StoreService::smsSyntaxBody(m_sMoney, m_sCarrier));
    onClose();  // last: the service owns the request, nothing here is touched after
}

void ChooseTypeNetwork::onTouchCloseBtn() { onClose(); }

void ChooseTypeNetwork::onOpenPopup(BasePopup* popup)
{
    popup->onOpen();
    addChild(popup, 10);
}
