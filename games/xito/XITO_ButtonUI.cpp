/*
 * Builds the table's controls from the screen size and turns the player's taps into start, raise,
 * call and fold requests. The constructor runs build, so the other methods use the stored pointers
 * without testing them. ShowBet opens a betting turn: it limits the amount to call to m_dCap,
 * resets the chosen raise and decides which controls show. The quick buttons and the slider then
 * both write m_dRaise and the raise button's title, and onRaise sends that amount. m_dCap has to
 * be current before ShowBet, and XITO_GameScene::config has to exist before anything that reads
 * the bet.
 */
#include "games/xito/XITO_ButtonUI.h"

#include <algorithm>
#include <functional>

#include "core/GVariables.h"
#include "games/xito/XITO_GameScene.h"
#include "games/xito/XITO_Requests.h"
#include "games/xito/XITO_Utility.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/SliderBar.h"
#include "platform/view/TextLabel.h"
#include "platform/view/Utf8.h"
#include "ui/TouchEnd.h"

using namespace platform;

namespace {

const char* const kFont = "Arial Rounded MT Bold";
const char* const kQuickTexts[5] = {" x1", " x5", "x10", "x50", "ALL"};

// Room and table names are a three-character prefix and a two-digit number.
std::string numberOf(const std::string& name) { return Utf8::cut(Utf8::dropPrefix(name, 3), 2); }

}  // namespace

XITO_ButtonUI* XITO_ButtonUI::create() { return platform::autoreleased<XITO_ButtonUI>(); }

XITO_ButtonUI::XITO_ButtonUI() { build(); }

// Read from the table's configuration on each call, so a changed bet counts at once. build never
// calls it, which lets the panel be created before the configuration is set.
double XITO_ButtonUI::bet() const { return XITO_GameScene::config->bet; }

void XITO_ButtonUI::build()
{
    const Extent2 v = ScreenHost::instance().getVisibleSize();

    // --- top bar
    m_pBtnBack = PushButton::create("back.png");
    const Extent2 backSize = m_pBtnBack->getNormalTextureSize();
    // Makes the back button 7% of the screen's width: on a screen 1000 wide a picture of 100 gets
    // 0.7. The chat and gear buttons share this factor, and a picture without width falls back to
    // 1.
    const float barScale = backSize.width > 0 ? v.width * 0.07f / backSize.width : 1.0f;
    m_pBtnBack->setScale(barScale);
    m_pBtnBack->setAnchorPoint({0, 1});
    // A hair in from the screen's corners, which the round buttons touched.
    const float edge = v.height * 0.008f;
    m_pBtnBack->setPosition(edge, v.height - edge);
    addChild(m_pBtnBack, 1);
    m_pBtnChat = PushButton::create("btn_chat.png");
    m_pBtnChat->setScale(barScale);
    m_pBtnChat->setAnchorPoint({1, 1});
    m_pBtnChat->setPosition(v.width - edge, v.height - edge);
    addChild(m_pBtnChat, 1);
    m_pBtnSetting = PushButton::create("btn_caidat.png");
    m_pBtnSetting->setScale(barScale);
    m_pBtnSetting->setAnchorPoint({1, 1});
    const float chatWidth = m_pBtnChat->getNormalTextureSize().width * barScale;
    m_pBtnSetting->setPosition(v.width - edge - chatWidth - v.width * 0.005f, v.height - edge);
    addChild(m_pBtnSetting, 1);

    // --- menu under the gear
    m_pMenuFrame = Picture::create("khung_table_setting.png");
    m_pMenuFrame->setAnchorPoint({0.5f, 1});
    const float gearHeight = m_pBtnSetting->getNormalTextureSize().height * barScale;
    // The gear is anchored at its right edge, so half its scaled width is taken off to find its
    // middle; the menu hangs from there, just under the gear.
    const Point2 frameTop(m_pBtnSetting->getPosition().x - m_pBtnSetting->getNormalTextureSize().width * barScale / 2,
                          v.height - edge - gearHeight);
    m_pMenuFrame->setPosition(frameTop);
    XITO_Utility::ScaleTo(m_pMenuFrame, m_pMenuFrame->getImageSize(), v.width * 0.3f, v.height * 0.4f);
    addChild(m_pMenuFrame, 2);
    const char* captions[4] = {"Chụp màn hình", "Cài đặt bàn", "Kết quả ván chơi", "Hết ván xin thôi"};
    // Addresses of the members, so that the loop can store each row in its own field; the order
    // must match the captions.
    PushButton** rows[4] = {&m_pItemCapture, &m_pItemSetting, &m_pItemResult, &m_pItemLeave};
    for (int i = 0; i < 4; ++i) {
        PushButton* row = PushButton::create("gach_ngang.png");
        XITO_Utility::ScaleTo(row, row->getNormalTextureSize(), v.width * 0.3f, v.height * 0.1f);
        // Four rows of a tenth of the height fill the frame's four tenths. On a screen 600 high
        // their centres lie 30, 90, 150 and 210 below the frame's top.
        const Point2 at(frameTop.x, frameTop.y - v.height * 0.1f * (i + 0.5f));
        row->setPosition(at);
        addChild(row, 3);
        // A sibling of the row and not its child, so the row's scaling leaves the text alone; in
        // return ShowSetting has to show and hide it separately.
        TextLabel* caption = TextLabel::create(captions[i], kFont, 20);
        caption->setAnchorPoint({0.5f, 0.5f});
        caption->setPosition(at);
        addChild(caption, 4);
        *rows[i] = row;
        m_aItemLabels[i] = caption;
    }
    // A second pointer to the fourth caption, so its text can be changed without knowing the row's
    // index.
    m_pLabelLeave = m_aItemLabels[3];

    // --- start
    m_pBtnStart = PushButton::create("btn_start.png");
    const Extent2 startSize = m_pBtnStart->getNormalTextureSize();
    if (startSize.width > 0)
        m_pBtnStart->setScale(v.width * 0.2f / startSize.width);
    m_pBtnStart->setPosition(v.width / 2, v.height / 2);
    m_pBtnStart->setTouchCallback(TouchEnd::clickThenRun([this] { onStart(); }));
    m_pBtnStart->setVisible(false);
    addChild(m_pBtnStart, 1);

    // --- information and pot boxes
    // The information box stands in the top bar beside the back button: below the bar it lay
    // over the upper-left seat.
    Picture* info = Picture::create("bg_item_room.png");
    info->setAnchorPoint({0, 1});
    // On a screen 1000 by 600 the back button ends at about 75 and this box starts at 80, so the
    // two stay apart.
    const float infoTop = v.height - v.height * 0.01f, infoLeft = v.width * 0.08f;
    info->setPosition(infoLeft, infoTop);
    XITO_Utility::ScaleTo(info, info->getImageSize(), v.width * 0.33f, v.height * 0.08f);
    addChild(info, 0);
    m_pInfoBox = info;
    m_pLabelRoom = TextLabel::create("Tập sự - Phòng 1 - Bàn 1", kFont, 18);
    m_pLabelRoom->setAnchorPoint({0, 0.5f});
    m_pLabelRoom->setPosition(infoLeft + v.width * 0.01f, infoTop - v.height * 0.02f);
    addChild(m_pLabelRoom, 1);
    m_pLabelBet = TextLabel::create("Tiền cược: 1000 - Thời gian: 10s", kFont, 16);  // the longest line fits the box
    m_pLabelBet->setAnchorPoint({0, 0.5f});
    m_pLabelBet->setPosition(infoLeft + v.width * 0.01f, infoTop - v.height * 0.06f);
    addChild(m_pLabelBet, 1);

    // The pot box takes the chips where they gather (0.5 W, 0.7 H) on its lower edge, above the
    // choice label and the two cards offered to show, which it covered at the table's middle.
    Picture* potBox = Picture::create("XITO/moneyTotal.png");
    potBox->setPosition(v.width * 0.5f, v.height * 0.74f);
    XITO_Utility::ScaleTo(potBox, potBox->getImageSize(), v.width * 0.2f, v.height * 0.1f);
    addChild(potBox, 0);
    m_pPotBox = potBox;
    m_pLabelPot = TextLabel::create("Tổng: 0", kFont, 16);
    m_pLabelPot->setAnchorPoint({0, 0.5f});
    // The box reaches from 0.69 to 0.79 of the height, so this line at 0.76 and the next at 0.72
    // both lie inside it.
    m_pLabelPot->setPosition(v.width * 0.42f, v.height * 0.76f);
    addChild(m_pLabelPot, 1);
    m_pLabelRound = TextLabel::create("Theo: 0", kFont, 16);
    m_pLabelRound->setAnchorPoint({0, 0.5f});
    m_pLabelRound->setPosition(v.width * 0.42f, v.height * 0.72f);
    addChild(m_pLabelRound, 1);

    // --- bet panel
    // The slider and the quick row are a little shorter than the own seat's room on its left:
    // at their full length "MAX" and "ALL" ran into its frame.
    const float sliderWidth = v.width * 0.13f, quickStep = 1.4f;
    m_pSlider = SliderBar::create("XITO/scroll.png", "XITO/scroller.png");
    m_pSlider->setAnchorPoint({0, 0.5f});
    m_pSlider->setPosition(v.width / 12, v.height / 20);
    XITO_Utility::ScaleTo(m_pSlider, m_pSlider->getContentSize(), sliderWidth, v.height * 0.05f);
    m_pSlider->setPercentCallback([this](SliderBar*, int percent) { onSlider(percent); });
    addChild(m_pSlider, 1);
    m_pLabelMin = TextLabel::create("MIN", kFont, 20);
    m_pLabelMin->setAnchorPoint({1, 0.5f});
    m_pLabelMin->setPosition(v.width / 12 - v.width / 40, v.height / 20);
    addChild(m_pLabelMin, 1);
    m_pLabelMax = TextLabel::create("MAX", kFont, 20);
    m_pLabelMax->setAnchorPoint({0, 0.5f});
    // Follows the slider's right end: on a width of 1000 the slider runs from about 83 to 213 and
    // this text starts near 226. A new sliderWidth moves it along.
    m_pLabelMax->setPosition(v.width / 12 + sliderWidth + v.width / 80, v.height / 20);
    addChild(m_pLabelMax, 1);

    for (int i = 0; i < 5; ++i) {
        PushButton* quick = PushButton::create("bc_notcheck.png");
        const Extent2 q = quick->getNormalTextureSize();
        const float scale = q.width > 0 ? v.width * 0.039f / q.width : 1.0f;
        quick->setScale(scale);
        // Centres are 1.4 button widths apart. On a width of 1000 a button is 39 wide and the
        // centres fall at 40, 94.6, 149.2, 203.8 and 258.4.
        const float x = v.width / 25 + i * quickStep * v.width * 0.039f;
        quick->setPosition(x, v.height / 6);
        // The index is captured by value, because the loop variable is gone by the time the button
        // is tapped.
        quick->setTouchCallback(TouchEnd::clickThenRun([this, i] { onQuick(i); }));
        addChild(quick, 1);
        Picture* mark = Picture::create("bc_check.png");
        mark->setScale(scale);
        mark->setPosition(x, v.height / 6);
        addChild(mark, 2);
        // Each label stands above its button: the half-button gap to the next one cannot hold "x10".
        TextLabel* label = TextLabel::create(kQuickTexts[i], kFont, 18);
        label->setAnchorPoint({0.5f, 0});
        label->setPosition(x, v.height / 6 + q.height * scale / 2 + 2);
        addChild(label, 2);
        m_aQuick[i] = quick;
        m_aQuickMarks[i] = mark;
        m_aQuickLabels[i] = label;
    }

    auto actionButton = [&](const char* title, Point2 at, Point2 anchor, std::function<void()> act) {
        PushButton* b = PushButton::create("button_to.png");
        XITO_Utility::ScaleTo(b, b->getNormalTextureSize(), v.width * 0.14f, v.height * 0.07f);
        b->setAnchorPoint(anchor);
        b->setPosition(at);
        b->setTitleText(title);
        // 18 points on the screen, unstretched: the title is drawn in the button's own units,
        // and the button's two scales shrank and widened it.
        const float sx = b->getScaleX(), sy = b->getScaleY();
        if (sx > 0 && sy > 0) {
            // With scales 0.5 and 0.8 the font becomes 22.5 and the label's own x scale 1.6: on
            // the screen that is 22.5 * 0.8 = 18 high and 22.5 * 1.6 * 0.5 = 18 wide, so the
            // letters keep their shape.
            b->setTitleFontSize(18 / sy);
            b->getTitleLabel()->setScale(sy / sx, 1);
        } else {
            b->setTitleFontSize(18);
        }
        b->setTouchCallback(TouchEnd::clickThenRun(std::move(act)));
        addChild(b, 1);
        return b;
    };
    m_pBtnRaise = actionButton("Tố", {v.width * 0.99f, v.height / 7}, {1, 0.5f}, [this] { onRaise(); });
    m_pBtnCall = actionButton("Theo", {v.width * 0.99f - v.width * 0.16f, v.height / 7}, {1, 0.5f},
                              [this] { onCall(); });
    // Centred at 0.84 of the width, the middle of the gap between the call button, which ends at
    // 0.83, and the raise button, which starts at 0.85.
    m_pBtnFold = actionButton("Úp bỏ", {v.width * 0.99f - v.width * 0.15f, v.height * 0.06f}, {0.5f, 0.5f},
                              [this] { onFold(); });
    // The marks start hidden here; the visibility of the menu and the bet panel is left to
    // ShowSetting and ShowBet.
    HideX();
}

// --- menu and boxes

void XITO_ButtonUI::ShowSetting(bool show)
{
    m_pMenuFrame->setVisible(show);
    for (PushButton* row : {m_pItemCapture, m_pItemSetting, m_pItemResult, m_pItemLeave})
        row->setVisible(show);
    for (TextLabel* caption : m_aItemLabels)
        caption->setVisible(show);
}

bool XITO_ButtonUI::isSettingShown() const { return m_pMenuFrame->isVisible(); }

void XITO_ButtonUI::HideX()
{
    for (Picture* mark : m_aQuickMarks)
        mark->setVisible(false);
}

void XITO_ButtonUI::InitBet(double pot, double roundTotal)
{
    m_pLabelPot->setString("Tổng: " + XITO_Utility::ConvertMoneyS(pot));
    m_pLabelRound->setString("Theo: " + XITO_Utility::ConvertMoneyS(roundTotal));
}

void XITO_ButtonUI::InitInfoTable()
{
    const char* zone = "Giải Đấu";
    // Zones 0 to 2 have names of their own; every other value keeps the tournament title set
    // above.
    switch (GVariables::m_iCurrentZone) {
    case 0: zone = "Tập Sự"; break;
    case 1: zone = "Đại Gia"; break;
    case 2: zone = "VIP"; break;
    default: break;
    }
    m_pLabelRoom->setString(std::string(zone) + " - Phòng " + numberOf(GVariables::m_sCurrentRoom) + " - Bàn " +
                            numberOf(GVariables::m_sCurrentTable));
    m_pLabelBet->setString("Tiền cược: " + XITO_Utility::ConvertMoneyS(bet()) + " - Thời gian: " +
                           std::to_string(XITO_GameScene::config->time) + "s");
}

// --- the bet panel

bool XITO_ButtonUI::isBetShown() const { return m_pBtnCall->isVisible(); }

double XITO_ButtonUI::defaultRaise() const
{
    if (m_dCall == 0)
        return m_dCall < m_dCap - bet() ? m_dCall + bet() : m_dCap;
    return m_dCall < m_dCap ? m_dCall + bet() : m_dCap;
}

void XITO_ButtonUI::setRaiseTitle(double amount) { m_pBtnRaise->setTitleText("Tố " + XITO_Utility::ConvertMoneyS(amount)); }

// The amount as a whole percentage of m_dCap, rounded down: 255 of 1000 gives 25. A cap of 0 gives
// 0 and avoids the division.
int XITO_ButtonUI::sliderPercentOf(double amount) const
{
    return m_dCap > 0 ? static_cast<int>(amount * 100 / m_dCap) : 0;
}

void XITO_ButtonUI::ShowBet(bool show, double toCall)
{
    HideX();
    m_pSlider->setPercent(0);
    // Zero means that the player has not picked an amount yet; onRaise relies on it.
    m_dRaise = 0;
    // Has to come before the titles and the quick buttons, which all read m_dCall. With a cap of
    // 300, 500 to call becomes 300 and a negative amount becomes 0.
    m_dCall = std::min(std::max(toCall, 0.0), m_dCap);
    // With nothing left to put in only calling (all in) or folding makes sense.
    const bool canRaise = show && m_dCap > 0;
    if (show) {
        m_pBtnCall->setTitleText(m_dCall <= 0 ? "Xem" : "Theo");
        if (canRaise) {
            setRaiseTitle(defaultRaise());
            m_aQuickMarks[0]->setVisible(true);
        }
    }
    m_pBtnCall->setVisible(show);
    m_pBtnFold->setVisible(show);
    // The list names the common base type because the slider, labels and button have different
    // types, from which none could be deduced.
    for (ViewElement* e : std::initializer_list<ViewElement*>{m_pSlider, m_pLabelMin, m_pLabelMax, m_pBtnRaise})
        e->setVisible(canRaise);
    for (int i = 0; i < 5; ++i) {
        // Hides a multiple that would not go above the call: with a bet of 100 and 500 to call,
        // five bets or fewer disappear. The index test comes first because ALL has no multiple to
        // look up.
        const bool reached = i < kQuickAll && m_dCall >= kQuickTimes[i] * bet();
        m_aQuick[i]->setVisible(canRaise && !reached);
        m_aQuickLabels[i]->setVisible(canRaise && !reached);
    }
}

void XITO_ButtonUI::onQuick(int index)
{
    // Without a cap there is nothing to raise with, so the tap changes neither the mark nor the
    // amount.
    if (index < 0 || index > kQuickAll || m_dCap <= 0)
        return;
    HideX();
    m_aQuickMarks[index]->setVisible(true);
    if (index == kQuickAll) {
        m_dRaise = m_dCap;
        m_pSlider->setPercent(100);
    } else {
        // Never less than the call and never more than the cap. With a bet of 100, 300 to call and
        // a cap of 1000, five bets give 500 and fifty bets give 1000.
        m_dRaise = std::min(std::max(kQuickTimes[index] * bet(), m_dCall), m_dCap);
        m_pSlider->setPercent(sliderPercentOf(m_dRaise));
    }
    setRaiseTitle(m_dRaise);
}

void XITO_ButtonUI::onSlider(int percent)
{
    if (m_dCap <= 0)
        return;
    // The slider runs from one bet above the call up to the cap. With 200 to call, a bet of 100
    // and a cap of 1000, half way gives 300 + 700 * 0.5 = 650. When low already exceeds the cap,
    // the min below makes every position the cap.
    const double low = m_dCall + bet();
    m_dRaise = std::min(low + (m_dCap - low) * percent / 100.0, m_dCap);
    setRaiseTitle(m_dRaise);
}

void XITO_ButtonUI::onRaise()
{
    if (m_dRaise == 0)
        m_dRaise = bet();  // the server takes an untouched raise as one bet unit
    XITO_Requests::send(XITO_Requests::raise(m_dRaise));
}

// Like the raise and the fold, this only sends the request; the panel stays as it is until ShowBet
// is called again.
void XITO_ButtonUI::onCall() { XITO_Requests::send(XITO_Requests::call()); }
void XITO_ButtonUI::onFold() { XITO_Requests::send(XITO_Requests::fold()); }
void XITO_ButtonUI::onStart() { XITO_Requests::send(XITO_Requests::start()); }
