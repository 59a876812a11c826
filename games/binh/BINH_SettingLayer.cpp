/*
 * Builds the settings popup and sends what the host chose. onOpen lays out the rows from the
 * members the scene has filled; touches on the tick boxes then write back to m_iTime and
 * m_bCountAces, while the two text fields are read only when onOkPress runs. onOkPress checks the
 * texts, clamps the bet, sends the request and closes. onKeyboard lifts the panel while a field is
 * being edited. The widget pointers are set in onOpen and cleared in onClose, so handlers that can
 * run outside that span test them for null.
 */
#include "games/binh/BINH_SettingLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/GVariables.h"
#include "core/Singleton.h"
#include "core/Utils.h"
#include "games/binh/BINH_SFSRequest.h"
#include "platform/host/ScreenHost.h"
#include "platform/motion/MoveMotion.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextInput.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TickBox.h"
#include "ui/AlertPopup.h"

using namespace platform;

namespace {

// Anchored at the middle of its left edge, so x is where the text starts and labels of different
// widths line up in a column.
TextLabel* label(const std::string& text, float x, float y)
{
    TextLabel* l = TextLabel::create(text, "", 32);
    l->setAnchorPoint({0, 0.5f});
    l->setPosition(x, y);
    return l;
}

// One factor scales both directions, so the box keeps its shape. A picture without height stays
// unscaled, which avoids a division by zero.
TickBox* tickBox(float height)
{
    TickBox* box = TickBox::create("bc_notcheck.png", "bc_notcheck.png", "bc_check.png", "bc_notcheck.png", "bc_check.png");
    box->setTouchEnabled(true);
    box->setAnchorPoint({0, 0.5f});
    const float h = box->getContentSize().height;
    if (h > 0)
        box->setScale(height / h);
    return box;
}

// The content size ignores the scale, so it is multiplied in to get the width as drawn: 40 at
// scale 0.5 takes 20.
float widthOf(const ViewElement* e) { return e->getContentSize().width * e->getScaleX(); }

}  // namespace

// With a range of 100 to 1000, "5000" gives 1000 and "20" gives 100. The work is done in double
// because ten digits can reach 9999999999, beyond what int32_t holds.
int32_t BINH_SettingLayer::clampBet(const std::string& digits, double minBet, double maxBet)
{
    // At most ten digits reach here, so a double holds the value exactly.
    double bet = std::strtod(digits.c_str(), nullptr);
    // The bounds are brought into the int32_t range and lose their fraction before use, so a bet
    // set to a bound is a whole number that survives the final cast.
    const double lo = std::trunc(std::clamp(minBet, -2147483648.0, 2147483647.0));
    const double hi = std::trunc(std::clamp(maxBet, -2147483648.0, 2147483647.0));
    if (bet < lo)
        bet = lo;
    // Applied after the lower bound, so the upper one wins where they cross: with bounds 100 and
    // 50, a bet of 75 first becomes 100 and then 50.
    if (bet > hi)
        bet = hi;
    bet = std::clamp(bet, -2147483648.0, 2147483647.0);  // bounds the other way round
    return static_cast<int32_t>(bet);
}

void BINH_SettingLayer::onOpen()
{
    // A second call while the popup is open must not build a second set of widgets and redirect
    // the member pointers to it.
    if (isOpened())
        return;
    BasePopup::onOpen();
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    const float w = v.width, h = v.height;
    // The panel takes 12.5/20 of the visible width and 18/20 of the height; d is the distance
    // between rows. At a height of 720, bh is 648 and d is 72, which puts the bet row at 522 and
    // the rows below it at 450, 378, 306 and 234.
    const float bw = w * 12.5f / 20, bh = h * 18 / 20, d = bh / 9;
    m_pPanel = makeContent();

    Picture* bg = Picture::create("bg_setting.png");
    const Extent2 bs = bg->getImageSize();
    if (bs.width > 0 && bs.height > 0)
        bg->setScale(bw / bs.width, bh / bs.height);
    bg->setAnchorPoint({0.5f, 0.5f});
    bg->setPosition(w / 2, h / 2);
    m_pPanel->addChild(bg);

    m_pBtnClose = PushButton::create("btn_close.png");
    m_pBtnClose->setTouchEnabled(true);
    // An anchor beyond 1 lies outside the button, so placing it on the panel's upper right corner
    // leaves the button half its own size inside.
    m_pBtnClose->setAnchorPoint({1.5f, 1.5f});
    m_pBtnClose->setPosition((w + bw) / 2, (h + bh) / 2);
    m_pBtnClose->setScale(1.1f);
    m_pBtnClose->setPressedActionEnabled(true);
    m_pBtnClose->setName("closeButton");
    // Reacts when the touch ends; the other phases are ignored.
    m_pBtnClose->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onBtnCloseSetting();
    });
    m_pPanel->addChild(m_pBtnClose, 2);

    m_pBtnOk = PushButton::create("button_choingay.png");
    m_pBtnOk->setTouchEnabled(true);
    const float okH = m_pBtnOk->getNormalTextureSize().height;
    m_pBtnOk->setAnchorPoint({0.5f, 0.5f});
    // Centre-anchored, so 1.5 button heights above the panel's bottom edge leave one full button
    // height free beneath it.
    m_pBtnOk->setPosition(w / 2, (h - bh) / 2 + 1.5f * okH);
    m_pBtnOk->setTitleText("Đồng Ý");
    m_pBtnOk->setTitleFontSize(0.6f * okH);
    m_pBtnOk->setPressedActionEnabled(true);
    m_pBtnOk->setName("okButton");
    m_pBtnOk->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onOkPress();
    });
    m_pPanel->addChild(m_pBtnOk, 2);

    // Bet row
    TextLabel* betLabel = label("Mức cược:", w / 2 - bw * 5 / 12, h / 2 + bh / 4);
    m_pPanel->addChild(betLabel);
    // Taken from the bet label and reused by the rows below, so their inputs start in one column.
    const float fieldX = betLabel->getPosition().x + 1.15f * betLabel->getContentSize().width;
    // Makes a framed text field for the bet and password rows. It may capture locals by reference
    // because it is called only within onOpen; the callbacks it installs outlive that call and so
    // capture just this.
    auto field = [&](float fw, float y, size_t maxLength, const std::string& text) {
        const float fh = h * 1.5f / 20;
        Picture* frame = Picture::create("khung_text.png");
        const Extent2 fsz = frame->getImageSize();
        if (fsz.width > 0 && fsz.height > 0)
            frame->setScale(fw / fsz.width, fh / fsz.height);
        frame->setAnchorPoint({0, 0.5f});
        frame->setPosition(fieldX, y);
        m_pPanel->addChild(frame);
        TextInput* input = TextInput::create("", "", 0.6f * fh);
        input->setContentSize({fw, fh});
        input->setAnchorPoint({0, 0.5f});
        input->setPosition(fieldX, y);
        input->setTextHorizontalAlignment(HAlign::Center);
        input->setTextVerticalAlignment(VAlign::Center);
        input->setTextColor({0, 0, 0, 255});
        input->setMaxLength(maxLength);
        input->setTouchEnabled(true);
        input->setString(text);
        // The return key takes the same path as the OK button, checks included.
        input->setReturnCallback([this] { onOkPress(); });
        input->setEventCallback([this](TextInput* sender, TextInput::Event event) {
            if (event == TextInput::Event::Attach || event == TextInput::Event::Detach)
                onKeyboard(sender, event == TextInput::Event::Attach);
        });
        m_pPanel->addChild(input, 1);
        return input;
    };
    // The limit of ten characters is what keeps the parsed value in clampBet exact; raise it only
    // together with a look at that method.
    m_pBetInput = field(w * 5.5f / 20, betLabel->getPosition().y, 10, std::to_string(m_iBet));
    m_pBetInput->setName("betInput");

    // Arrange time row
    const float timeY = betLabel->getPosition().y - d;
    m_pPanel->addChild(label("Thời gian:", betLabel->getPosition().x, timeY));
    float x = fieldX;
    // Places one box with its caption and moves x on, so the order of the calls is the order from
    // left to right. The caption starts half a box width after the box, and the next box half a
    // box width after the caption. With m_iTime at its default of -1 no box is ticked.
    auto timeChoice = [&](int32_t seconds) {
        TickBox* box = tickBox(bh / 18);
        box->setPosition(x, timeY);
        box->setSelected(m_iTime == seconds);
        // pickTime recognises the boxes by this name, so the two spellings must stay the same.
        box->setName("tick" + std::to_string(seconds));
        box->setTouchCallback([this, seconds](Widget*, TouchPhase phase) {
            if (phase == TouchPhase::Ended)
                pickTime(seconds);
        });
        m_pPanel->addChild(box, 1);
        const float bwid = widthOf(box);
        TextLabel* text = label(std::to_string(seconds) + "s", x + 1.5f * bwid, timeY);
        m_pPanel->addChild(text);
        x = text->getPosition().x + widthOf(text) + bwid * 0.5f;
        return box;
    };
    m_pTick30 = timeChoice(30);
    m_pTick60 = timeChoice(60);
    m_pTick90 = timeChoice(90);

    // Count-aces row
    const float acesY = timeY - d;
    m_pPanel->addChild(label("Tính Át:", betLabel->getPosition().x, acesY));
    m_pTickAces = tickBox(bh / 18);
    m_pTickAces->setPosition(fieldX, acesY);
    m_pTickAces->setSelected(m_bCountAces);
    m_pTickAces->setName("tickAces");
    // The flag starts equal to the tick drawn above, and each ended touch flips it; the box's own
    // state is not read.
    m_pTickAces->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            m_bCountAces = !m_bCountAces;
    });
    m_pPanel->addChild(m_pTickAces, 1);

    // Password row
    const float passY = acesY - d;
    m_pPanel->addChild(label("Mật khẩu:", betLabel->getPosition().x, passY));
    m_pPasswordInput = field(w * 2.5f / 20, passY, 4, m_sPassword);
    m_pPasswordInput->setName("passwordInput");

    // Range line
    TextLabel* range = TextLabel::create(
        "Mức cược : " + Utils::AddCommas(m_dMinBet) + " ~ " + Utils::AddCommas(m_dMaxBet), "", 32);
    range->setTextColor({255, 0, 0, 255});
    range->setAnchorPoint({0.5f, 0.5f});
    range->setPosition(w / 2, passY - d);
    range->setName("range");
    m_pPanel->addChild(range);

    setContent(m_pPanel);
    fadeInContent(1.0f);
}

// Makes the three boxes a single choice. Picking 60 stores 60, clears "tick30" and "tick90", and
// leaves "tick60" as it is.
void BINH_SettingLayer::pickTime(int32_t seconds)
{
    m_iTime = seconds;
    for (TickBox* box : {m_pTick30, m_pTick60, m_pTick90})
        if (box && box->getName() != "tick" + std::to_string(seconds))
            box->setSelected(false);
}

// Moves the panel up while a field has the keyboard and back to the centre afterwards. At a height
// of 720 the password field, which sits lower, lifts it by 240 and the bet field by 144.
void BINH_SettingLayer::onKeyboard(TextInput* input, bool attached)
{
    // onClose clears this pointer, so a keyboard event arriving after it has nothing to move.
    if (!m_pPanel)
        return;
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    const float h = v.height;
    const Point2 home{v.width / 2, h / 2};
    // The content panel stands at the visible centre; the lift is measured from there.
    const float lift = !attached ? 0.0f : (input == m_pPasswordInput ? h / 3 : 0.2f * h);
    // Ends a move still under way, so two motions do not pull the panel at once. The target is
    // absolute, so repeated events do not add up.
    m_pPanel->stopAllMotions();
    m_pPanel->runMotion(MoveMotion::to(0.2, {home.x, home.y + lift}));
    // OK and close stay disabled during editing and come back on detach.
    if (m_pBtnOk)
        m_pBtnOk->setEnabled(!attached);
    if (m_pBtnClose)
        m_pBtnClose->setEnabled(!attached);
}

// Both texts are checked before anything is stored or sent, so a refused entry leaves the popup
// open and the members unchanged. A number outside the range is not refused but clamped.
void BINH_SettingLayer::onOkPress()
{
    const std::string bet = m_pBetInput ? m_pBetInput->getString() : "";
    const std::string password = m_pPasswordInput ? m_pPasswordInput->getString() : "";
    if (!Utils::is_number(bet)) {
        openPopup(new AlertPopup("Mức cược phải là số, mời nhập lại!"));
        return;
    }
    // An empty password is accepted and goes out as an empty string.
    if (!password.empty() && !Utils::is_number(password)) {
        openPopup(new AlertPopup("Mật khẩu phải là số, mời nhập lại!"));
        return;
    }
    const int32_t sent = clampBet(bet, m_dMinBet, m_dMaxBet);
    m_sPassword = password;
    GVariables::m_sPassJoinRoom = m_sPassword;
    Singleton<BINH_SFSRequest>::getInstance()->BINH_Request_NewConfig(sent, m_iTime, m_bCountAces, m_bExtraFlag,
                                                                     m_sPassword);
    // Comes last because it clears the input pointers; the texts were copied out at the top.
    onClose();
}

void BINH_SettingLayer::onBtnCloseSetting() { onClose(); }

// The members are plain pointers that keep no widget alive. Resetting them lets the null tests in
// onKeyboard, pickTime and onOkPress tell that the popup is closed.
void BINH_SettingLayer::onClose()
{
    m_pPanel = nullptr;
    m_pBetInput = m_pPasswordInput = nullptr;
    m_pBtnOk = m_pBtnClose = nullptr;
    m_pTick30 = m_pTick60 = m_pTick90 = m_pTickAces = nullptr;
    BasePopup::onClose();
}

void BINH_SettingLayer::openPopup(BasePopup* popup)
{
    popup->onOpen();
    addChild(popup, 200);
}
