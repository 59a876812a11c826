/*
 * Lays out a hidden popup for the turn time and bet, checks what was entered and sends it to the
 * server. The constructor builds the controls; InitMinMax then supplies the limits and InitSetting
 * the current bet. Until InitMinMax runs both limits are 0, so no positive bet passes onOk. The
 * range label doubles as the place for error messages.
 */
#include "games/xito/XITO_Setting.h"

#include <functional>

#include "core/Utils.h"
#include "games/xito/XITO_GameScene.h"
#include "games/xito/XITO_Requests.h"
#include "games/xito/XITO_Utility.h"
#include "platform/host/ScreenHost.h"
#include "platform/motion/MoveMotion.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextInput.h"
#include "platform/view/TextLabel.h"
#include "ui/Combobox.h"
#include "ui/TouchEnd.h"

using namespace platform;

namespace {

const char* const kFont = "Arial Rounded MT Bold";

}  // namespace

XITO_Setting* XITO_Setting::create() { return platform::autoreleased<XITO_Setting>(); }

XITO_Setting::XITO_Setting() : m_pConfig(XITO_ChangeSettingData::create())
{
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    Picture* bg = Picture::create("bg_setting.png");
    const Extent2 b = bg->getImageSize();
    // The background is stretched to this size on each axis separately: on a 1280 x 720 view it
    // becomes 704 x 450.
    const Extent2 shown(v.width * 11 / 20, v.height * 12.5f / 20);
    // A picture without a size stays unscaled, which avoids dividing by zero.
    if (b.width > 0 && b.height > 0)
        bg->setScale(shown.width / b.width, shown.height / b.height);
    bg->setAnchorPoint({0.5f, 0.5f});
    bg->setPosition(v.width / 2, v.height / 2);
    addChild(bg, 0);
    // The lower left corner of the centred background, 288 and 135 on a 1280 x 720 view; the
    // buttons are placed from it.
    const float left = (v.width - shown.width) / 2, bottom = (v.height - shown.height) / 2;

    m_pBtnClose = PushButton::create("btn_close.png");
    m_pBtnClose->setPosition(left + shown.width, bottom + shown.height);
    m_pBtnClose->setTouchCallback(TouchEnd::clickThenRun([this] { onClose(); }));
    addChild(m_pBtnClose, 2);
    m_pBtnOk = PushButton::create("button_choingay.png");
    m_pBtnOk->setAnchorPoint({0.5f, 0});
    m_pBtnOk->setPosition(v.width / 2, bottom);
    m_pBtnOk->setTitleText("Đồng Ý");
    m_pBtnOk->setTouchCallback(TouchEnd::clickThenRun([this] { onOk(); }));
    addChild(m_pBtnOk, 2);

    // Captions end at 0.4 of the width and inputs begin at 0.42, so text of any length keeps the
    // same gap.
    TextLabel* timeCaption = TextLabel::create("Thời gian:", kFont, 32);
    timeCaption->setAnchorPoint({1, 0.5f});
    timeCaption->setPosition(v.width * 0.4f, v.height * 0.68f);
    addChild(timeCaption, 1);
    m_pTimeList = new Combobox("khung_trang.png", "nc_khungxam.png", "mui_ten.png", "bg_item_room_hit.png",
                               "gach_ngang.png", Rgb3{0, 0, 0}, Rgb3{255, 255, 255},
                               Extent2(v.width * 5 / 20, v.height * 1.5f / 20));
    m_pTimeList->setPosition(v.width * 0.42f, v.height * 0.68f);
    // The player sees "10s" but the key stays "10", and onOk reads the key.
    for (const char* key : {"10", "15", "20"})
        m_pTimeList->addItem(std::string(key) + "s", key);
    // Order 3 draws the list over the bet row, which uses 1 and 2, wherever the two overlap.
    addChild(m_pTimeList, 3);
    m_pTimeList->release();  // the popup holds it now

    TextLabel* betCaption = TextLabel::create("Cược:", kFont, 32);
    betCaption->setAnchorPoint({1, 0.5f});
    betCaption->setPosition(v.width * 0.4f, v.height * 0.56f);
    addChild(betCaption, 1);
    Picture* field = Picture::create("khung_text.png");
    field->setAnchorPoint({0, 0.5f});
    field->setPosition(v.width * 0.42f, v.height * 0.56f);
    addChild(field, 1);
    const float fieldHeight = field->getImageSize().height > 0 ? field->getImageSize().height : v.height * 0.08f;
    m_pBetField = TextInput::create("", kFont, fieldHeight * 0.6f);
    m_pBetField->setTextColor(Rgba4{0, 0, 0, 255});
    // Ten characters fit the largest int32, 2147483647, but also larger numbers such as
    // 9999999999, so the length alone does not bound the bet.
    m_pBetField->setMaxLength(10);
    m_pBetField->setAnchorPoint({0, 0.5f});
    m_pBetField->setContentSize({field->getImageSize().width > 0 ? field->getImageSize().width : v.width * 0.25f, fieldHeight});
    m_pBetField->setPosition(v.width * 0.42f, v.height * 0.56f);
    m_pBetField->setReturnCallback([this] { onOk(); });
    addChild(m_pBetField, 2);
    // The keyboard covers the lower half: lift the popup so the field stands at 0.75 H meanwhile.
    m_pBetField->setEventCallback([this, v](TextInput* field, TextInput::Event event) {
        if (event != TextInput::Event::Attach && event != TextInput::Event::Detach)
            return;
        // Ends a move still running, so that quick focus changes do not leave two motions pulling
        // the popup apart.
        stopAllMotions();
        // The field's position is relative to the popup and does not change with the lift: 540 -
        // 403.2 = 136.8 on a 720 high view.
        const float lift = v.height * 0.75f - field->getPosition().y;
        // The target is absolute, so losing the keyboard returns the popup to 0, 0 however far it
        // had risen.
        runMotion(MoveMotion::to(0.2, {0, event == TextInput::Event::Attach ? lift : 0.0f}));
    });

    m_pLabelRange = TextLabel::create("Cược từ: 1.000 - 50.000", kFont, 20);
    m_pLabelRange->setAnchorPoint({0.5f, 0.5f});
    m_pLabelRange->setPosition(v.width / 2, v.height * 0.47f);
    addChild(m_pLabelRange, 1);
    setVisible(false);
}

// The prefix alone tells the neutral hint from the refusal; both show the current limits.
void XITO_Setting::showRange(const char* prefix)
{
    m_pLabelRange->setString(std::string(prefix) + XITO_Utility::ConvertMoneyS(static_cast<double>(m_iMin)) + " - " +
                             XITO_Utility::ConvertMoneyS(static_cast<double>(m_iMax)));
}

void XITO_Setting::InitMinMax(int32_t min, int32_t max)
{
    m_iMin = min;
    m_iMax = max;
    showRange("Cược từ: ");
}

void XITO_Setting::InitSetting()
{
    // Points at the scene's configuration object, so what onOk writes into it is seen there too.
    m_pConfig = XITO_GameScene::config;
    m_pBetField->setString(std::to_string(m_pConfig->bet));
    showRange("Cược từ: ");
}

// Nothing is stored or sent until every check has passed; a refused entry leaves the popup open.
void XITO_Setting::onOk()
{
    const std::string text = m_pBetField->getString();
    if (!Utils::is_number(text))
        return;
    // The whole key, so a table configured outside the list cannot slip through as "12" or "5".
    const int32_t seconds = XITO_Utility::TurnSeconds(m_pTimeList->getSelectedKey());
    const std::optional<int32_t> bet = XITO_Utility::ParseBet(text);
    // The empty result is tested first because *bet may only be read when a value exists. Both
    // limits are allowed: with 1000 to 50000, 50000 passes and 50001 is refused.
    if (!bet || *bet < m_iMin || *bet > m_iMax) {
        showRange("Bạn chỉ được cược từ: ");
        return;
    }
    // Zero stands for a key that is no accepted turn time. It is tested after the bet, so a wrong
    // bet is reported first.
    if (seconds == 0) {
        m_pLabelRange->setString("Thời gian mỗi lượt phải là 10, 15 hoặc 20 giây.");
        return;
    }
    m_pConfig->bet = *bet;
    m_pConfig->time = seconds;
    XITO_Requests::send(XITO_Requests::changeSettings(seconds, *bet));
    m_pBetField->detachKeyboard();
    setVisible(false);
}

// Leaves m_pConfig untouched; the typed text stays in the field until InitSetting overwrites it.
void XITO_Setting::onClose()
{
    m_pBetField->detachKeyboard();
    setVisible(false);
}
