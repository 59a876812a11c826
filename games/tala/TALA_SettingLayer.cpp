/*
 * Shows the table settings, lets the player change them and sends them as one request. onOpen
 * builds the widgets from the members, reading them once, so the current values and bet limits
 * must be set before it. Ticks write to m_iTime and m_bJackpot at once, while the two texts are
 * read only on OK. onOkPress checks both texts, then stores, sends and closes; a rejected text
 * brings up a message and leaves the popup open.
 */
#include "games/tala/TALA_SettingLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GVariables.h"
#include "core/Utils.h"
#include "games/tala/TALA_SFSRequest.h"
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

TALA_SettingLayer* TALA_SettingLayer::create() { return platform::autoreleased<TALA_SettingLayer>(); }

// Turns the typed text into a bet within the limits, or nothing if it is no number. With limits
// 100 and 5000, "50" gives 100 and "9000" gives 5000: a bet out of range is corrected, not
// refused.
std::optional<int32_t> TALA_SettingLayer::betToSend(const std::string& text, double minBet, double maxBet)
{
    if (!Utils::is_number(text))
        return std::nullopt;
    // digits only: accumulate wide and stop growing past any int32
    double bet = 0;
    // 9999999999 stops at 4e9, which is above every int32 and exact in a double, so longer texts
    // cannot grow further.
    for (char c : text)
        bet = std::min(bet * 10 + (c - '0'), 4e9);
    // With maxBet at 0 or below neither limit is applied, not even minBet. The upper limit comes
    // last and so wins if the two contradict each other.
    if (maxBet > 0) {
        bet = std::max(bet, minBet);
        bet = std::min(bet, maxBet);
    }
    // Casting a double beyond the int32 range is undefined, so the 4e9 from above ends as
    // 2147483647 here.
    return static_cast<int32_t>(std::min(bet, 2147483647.0));
}

void TALA_SettingLayer::onOpen()
{
    BasePopup::onOpen();
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    const float bw = v.width * 10.5f / 20, bh = v.height * 18 / 20;
    m_pPanel = makeContent();

    Picture* bg = Picture::create("bg_setting.png");
    const Extent2 bgSize = bg->getImageSize();
    // The floor of 1 avoids a division by zero when the picture has no size.
    bg->setScale(bw / std::max(bgSize.width, 1.0f), bh / std::max(bgSize.height, 1.0f));
    bg->setPosition(v.width / 2, v.height / 2);
    m_pPanel->addChild(bg);

    m_pClose = PushButton::create("btn_close.png");
    m_pClose->setAnchorPoint({1.5f, 1.5f});
    m_pClose->setPosition((bw + v.width) / 2, (bh + v.height) / 2);
    m_pClose->setScale(1.1f);
    m_pClose->setPressedActionEnabled(true);
    m_pClose->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onBtnCloseSetting();
    });
    m_pPanel->addChild(m_pClose);

    m_pOk = PushButton::create("button_choingay.png");
    const Extent2 okSize = m_pOk->getNormalTextureSize();
    m_pOk->setPosition(v.width / 2, v.height / 2 - bh / 2 + 1.5f * okSize.height);
    m_pOk->setTitleText("Đồng Ý");
    m_pOk->setTitleFontSize(okSize.height * 0.6f);
    m_pOk->setPressedActionEnabled(true);
    m_pOk->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onOkPress();
    });
    m_pPanel->addChild(m_pOk);

    const float x = v.width / 2 - bw * 5 / 12;
    // The order matters: the code below places its widgets by index, rowY[0] bet, rowY[1] time,
    // rowY[2] jackpot, rowY[3] password.
    const char* rows[] = {"Mức cược:", "Thời gian:", "Jackpot:", "Mật khẩu:"};
    float rowY[4];
    float labelWidth = 0;
    for (int i = 0; i < 4; ++i) {
        // On a screen 1000 high bh is 900, and the rows land at 725, 625, 525 and 425; the range
        // text below takes the next step, 325.
        rowY[i] = v.height / 2 + bh * 4.5f / 18 - i * bh / 9;
        TextLabel* label = TextLabel::create(rows[i], "", 32);
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(x, rowY[i]);
        m_pPanel->addChild(label);
        // Only the first label is measured and every field starts at the same x, so a much longer
        // text in another row would run into its field.
        if (i == 0)
            labelWidth = label->getContentSize().width;
    }
    const float fieldX = x + 1.25f * labelWidth;
    const Extent2 field{v.width * 5.5f / 20, v.height * 1.5f / 20};

    // Captures by reference because it runs only inside onOpen; the callback it installs outlives
    // the call and therefore captures just this. The box goes in before the input, which lies over
    // it.
    auto makeField = [&](float y, size_t maxLength, const std::string& text) {
        Picture* box = Picture::create("khung_text.png");
        const Extent2 bs = box->getImageSize();
        box->setScale(field.width / std::max(bs.width, 1.0f), field.height / std::max(bs.height, 1.0f));
        box->setAnchorPoint({0, 0.5f});
        box->setPosition(fieldX, y);
        m_pPanel->addChild(box);
        TextInput* input = TextInput::create("", "", field.height * 0.6f);
        input->setContentSize(field);
        input->setAnchorPoint({0, 0.5f});
        input->setPosition(fieldX, y);
        input->setMaxLength(maxLength);
        input->setTextColor({0, 0, 0, 255});
        input->setTextHorizontalAlignment(HAlign::Center);
        input->setTouchEnabled(true);
        input->setString(text);
        input->setReturnCallback([this] { onOkPress(); });
        m_pPanel->addChild(input);
        return input;
    };
    // Ten characters are just enough for the largest int32, 2147483647.
    m_pBetInput = makeField(rowY[0], 10, std::to_string(m_iBet));
    m_pPasswordInput = makeField(rowY[3], 4, m_sPassword);
    m_pBetInput->setEventCallback([this, v](TextInput*, TextInput::Event e) {
        if (e == TextInput::Event::Attach)
            lift(v.height * 0.8f * 0.25f);
        else if (e == TextInput::Event::Detach)
            lift(0);
    });
    // The password row is the lowest, so it is lifted by a third of the screen against a fifth for
    // the bet. v is captured by value since onOpen has returned by then.
    m_pPasswordInput->setEventCallback([this, v](TextInput*, TextInput::Event e) {
        if (e == TextInput::Event::Attach)
            lift(v.height / 3);
        else if (e == TextInput::Event::Detach)
            lift(0);
    });

    const float tickH = bh / 18;
    auto makeTick = [&](float tx, float y, const std::string& text) {
        TickBox* tick = TickBox::create("bc_notcheck.png", "bc_notcheck.png", "bc_check.png", "bc_notcheck.png");
        const float h = std::max(tick->getContentSize().height, 1.0f);
        tick->setScale(tickH / h);
        tick->setAnchorPoint({0, 0.5f});
        tick->setPosition(tx, y);
        tick->setTouchEnabled(true);
        m_pPanel->addChild(tick);
        // The width after scaling; labels and the second time box are spaced in multiples of it.
        const float boxW = tick->getContentSize().width * tick->getScale();
        if (!text.empty()) {
            TextLabel* label = TextLabel::create(text, "", 32);
            label->setAnchorPoint({0, 0.5f});
            label->setPosition(tx + 1.5f * boxW, y);
            m_pPanel->addChild(label);
        }
        return std::pair{tick, boxW};
    };
    auto [t7, w7] = makeTick(fieldX, rowY[1], "7s");
    // The "7s" label starts 1.5 box widths in, so four widths leave it 2.5 before the next box.
    auto [t10, w10] = makeTick(fieldX + 4 * w7, rowY[1], "10s");
    (void)w10;
    m_pTick7 = t7;
    m_pTick10 = t10;
    if (m_iTime != 7 && m_iTime != 10)
        m_iTime = -1;   // nothing ticked sends -1: the server keeps its own time
    m_pTick7->setSelected(m_iTime == 7);
    m_pTick10->setSelected(m_iTime == 10);
    // A box toggles itself after its handler: re-tick in the selection report so
    // the tapped box stays ticked, as radio buttons do.
    m_pTick7->setSelectionCallback([this](TickBox*, bool) { onPickTime(7); });
    m_pTick10->setSelectionCallback([this](TickBox*, bool) { onPickTime(10); });
    m_pTickJackpot = makeTick(fieldX, rowY[2], "").first;
    m_pTickJackpot->setSelected(m_bJackpot);
    // Stands alone, so the box's own toggle is right and only the result is stored.
    m_pTickJackpot->setSelectionCallback([this](TickBox*, bool selected) { m_bJackpot = selected; });

    TextLabel* range = TextLabel::create(
        "Mức cược : " + Utils::AddCommas(m_dMinBet) + " ~ " + Utils::AddCommas(m_dMaxBet), "", 28);
    range->setPosition(v.width / 2, rowY[3] - bh / 9);
    m_pPanel->addChild(range);

    setContent(m_pPanel);
    fadeInContent(1.0f);
}

// Sets both boxes from one value, so they cannot both be ticked. Tapping the ticked box keeps it
// ticked: once a time is picked, there is no way back to -1.
void TALA_SettingLayer::onPickTime(int32_t seconds)
{
    m_iTime = seconds;
    m_pTick7->setSelected(seconds == 7);
    m_pTick10->setSelected(seconds == 10);
}

void TALA_SettingLayer::lift(float dy)
{
    if (!m_pPanel)
        return;
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    // The target is absolute, not a step from the current place, so moving between the fields does
    // not add up lifts and dy 0 leads back to rest from anywhere. The old motion is stopped first,
    // or two would pull at the panel.
    m_pPanel->stopAllMotions();
    // the panel rests centred on the screen (its anchor is the middle)
    m_pPanel->runMotion(MoveMotion::to(0.2, {v.width / 2, v.height / 2 + dy}));
}

void TALA_SettingLayer::showMessage(const std::string& text)
{
    auto* box = new AlertPopup(text);
    box->onOpen();
    addChild(box, 200);
}

// Runs for the OK button and for Return in either field. No member changes until both texts have
// passed.
void TALA_SettingLayer::onOkPress()
{
    const std::string betText = m_pBetInput ? m_pBetInput->getString() : "";
    const std::string password = m_pPasswordInput ? m_pPasswordInput->getString() : "";
    const std::optional<int32_t> bet = betToSend(betText, m_dMinBet, m_dMaxBet);
    if (!bet) {
        showMessage("Mức cược phải là số, mời nhập lại!");
        return;
    }
    // An empty password passes unchecked; only a filled one must be a number.
    if (!password.empty() && !Utils::is_number(password)) {
        showMessage("Mật khẩu phải là số, mời nhập lại!");
        return;
    }
    m_iBet = *bet;
    m_sPassword = password;
    GVariables::m_sPassJoinRoom = password;
    TALA_SFSRequest().tala_Request_NewConfig(m_iBet, m_iTime, m_bJackpot, m_sPassword);
    onClose();
}

void TALA_SettingLayer::onBtnCloseSetting() { onClose(); }
