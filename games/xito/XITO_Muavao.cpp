/*
 * Lets the player choose how many chips to bring to a seat. Show works out the range from the
 * table's bet and the player's own money and opens the dialog at the maximum; the slider then
 * moves the value within that range, and the OK button sends it with the seat number remembered
 * from Show. The scene's config and the player's own info must exist before Show is called, as
 * both are read without a check.
 */
#include "games/xito/XITO_Muavao.h"

#include <cmath>
#include <functional>

#include "core/GVariables.h"
#include "games/xito/XITO_GameScene.h"
#include "games/xito/XITO_Requests.h"
#include "games/xito/XITO_Utility.h"
#include "net/SFSUserInfoData.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/SliderBar.h"
#include "platform/view/TextLabel.h"
#include "ui/TouchEnd.h"

using namespace platform;

namespace {

const char* const kFont = "Arial Rounded MT Bold";

}  // namespace

XITO_Muavao* XITO_Muavao::create() { return platform::autoreleased<XITO_Muavao>(); }

XITO_Muavao::XITO_Muavao()
{
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    const float widen = std::max(1.0f, (v.width / v.height) * 9.0f / 16.0f);
    auto label = [&](const std::string& text, float size, float x, float y) {
        TextLabel* l = TextLabel::create(text, kFont, size);
        l->setAnchorPoint({0.5f, 0.5f});
        l->setPosition(v.width * x, v.height * y);
        l->setScale(widen, 1.0f);
        addChild(l, 2);
        return l;
    };
    Picture* bg = Picture::create("XITO/chuyenchip.png");
    const Extent2 b = bg->getImageSize();
    // The ratio terms cancel out, so the vertical scale is also v.width * 0.7 / b.width and the
    // background keeps its proportions.
    if (b.width > 0 && b.height > 0)
        bg->setScale(v.width * 0.7f / b.width, v.height * 0.7f * (16.0f / 9.0f) * (v.width / v.height) * 9.0f / 16.0f / b.width);
    bg->setPosition(v.width / 2, v.height / 2);
    addChild(bg, 0);
    Picture* money = Picture::create("XITO/moneyBackground.png");
    const Extent2 m = money->getImageSize();
    if (m.width > 0 && m.height > 0)
        money->setScale(v.width * 0.3f / m.width, v.height * 0.1f / m.height);
    money->setPosition(v.width / 2, v.height / 2);
    addChild(money, 1);
    m_pLabelValue = label("0", 60, 0.5f, 0.5f);
    label("MIN", 36, 0.27f, 0.54f);
    label("MAX", 36, 0.73f, 0.54f);
    m_pLabelMin = label("0", 36, 0.27f, 0.46f);
    m_pLabelMax = label("0", 36, 0.73f, 0.46f);
    label("Chip vào bàn bằng 20 lần cược", 36, 0.5f, 0.37f);

    m_pSlider = SliderBar::create("XITO/scrollChip.png", "XITO/scroller.png");
    const Extent2 s = m_pSlider->getContentSize();
    if (s.width > 0)
        m_pSlider->setScale(v.width * 0.45f / s.width);
    m_pSlider->setPosition(v.width / 2, v.height * 0.63f);
    m_pSlider->setPercentCallback([this](SliderBar*, int percent) { onSlider(percent); });
    addChild(m_pSlider, 2);

    auto button = [&](const char* image, const char* title, float x, std::function<void()> act) {
        PushButton* btn = PushButton::create(image);
        const Extent2 size = btn->getNormalTextureSize();
        if (size.height > 0)
            btn->setScale(v.height * 0.1f / size.height);
        btn->setTitleText(title);
        btn->setTitleFontSize(24);
        btn->setPosition(v.width * x, v.height * 0.21f);
        btn->setTouchCallback(TouchEnd::clickThenRun(std::move(act)));
        addChild(btn, 2);
        return btn;
    };
    m_pBtnOk = button("bt_dangnhap_over.png", "Đồng ý", 0.35f, [this] { onOk(); });
    m_pBtnCancel = button("bt_dangky.png", "Hủy bỏ", 0.65f, [this] { onCancel(); });
    setVisible(false);
}

void XITO_Muavao::Show(int32_t seat)
{
    const int64_t bet = XITO_GameScene::config->bet;
    m_iSeat = seat;
    m_iMin = 20 * bet;
    m_iMax = 200 * bet;
    const double own = GVariables::selfInfo->money;
    // Turns the balance into whole chips: NaN, infinite or negative money counts as 0, and the cap
    // at 9.0e15 keeps the value exact as a double and within int64_t.
    const double chips = std::isfinite(own) && own > 0 ? std::trunc(std::min(own, 9.0e15)) : 0.0;
    // With a bet of 500 the range is 10000 to 100000; a player owning 60000 gets 60000 as the
    // maximum. Owning 4000 puts the maximum below the minimum, which onSlider checks for.
    if (static_cast<double>(m_iMax) > chips)
        m_iMax = static_cast<int64_t>(chips);
    m_pLabelMin->setString(XITO_Utility::ConvertMoneyS(static_cast<double>(m_iMin)));
    m_pLabelMax->setString(XITO_Utility::ConvertMoneyS(static_cast<double>(m_iMax)));
    m_pLabelValue->setString(std::to_string(m_iMax));
    m_pSlider->setPercent(100);
    // Set after the slider, so the value is the maximum whether or not setPercent calls onSlider.
    m_iValue = m_iMax;
    setVisible(true);
}

void XITO_Muavao::onSlider(int percent)
{
    // Owning less than the minimum leaves nothing to choose: the own chips go in and the server rules.
    if (m_iMax < m_iMin)
        return;
    // Multiplies before dividing, as percent / 100 alone would be 0 below 100. From 10000 to
    // 60000, 33 percent gives 10000 + 16500 = 26500, and 100 gives the maximum exactly.
    m_iValue = m_iMin + (m_iMax - m_iMin) * percent / 100;
    m_pLabelValue->setString(std::to_string(m_iValue));
}

void XITO_Muavao::onOk()
{
    // Only sends the request; the dialog is not hidden here.
    XITO_Requests::send(XITO_Requests::sitDown(m_iSeat, static_cast<double>(m_iValue)));
}

void XITO_Muavao::onCancel() { setVisible(false); }
