/*
 * Builds the popup that changes a table's stake and time limit, and sends the choice. Ticking a
 * box goes through onCheckTime to m_iMinutes, while the stake stays in the text input until it is
 * confirmed. The OK button and the keyboard's return key share onTouchOkBtn, which parses the
 * stake, sends both values and closes. Cancel closes without sending. While the stake is being
 * typed the panel is lifted and both buttons are disabled.
 */
#include "games/chess/ChessLayerSetting.h"

#include <algorithm>

#include "core/GVariables.h"
#include "core/Singleton.h"
#include "core/Utils.h"
#include "games/chess/ChessTableTraits.h"
#include "games/chess/ChessText.h"
#include "games/chess/ChessToast.h"
#include "platform/host/ScreenHost.h"
#include "platform/motion/MoveMotion.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextInput.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TickBox.h"

using namespace platform;

namespace {

constexpr float kButtonMargin = 10;  // between a button's drawn edge and the panel's bottom
constexpr const char* kFont = "Arial Rounded MT Bold";
constexpr const char* kLabels[4] = {"5'-30s", "10'-1'", "15'-2'", "30'-3'"};
// Marks the lifting motion so that lift() can stop its own earlier move by tag.
constexpr int kLiftTag = 71;

// The anchor is the middle of the left edge, so a row can be laid out by adding widths to x.
TextLabel* blackLabel(const std::string& text, float size)
{
    TextLabel* label = TextLabel::create(text, kFont, size);
    label->setTextColor({0, 0, 0, 255});
    label->setAnchorPoint({0, 0.5f});
    return label;
}
}  // namespace

template <class Traits>
ChessLayerSetting<Traits>* ChessLayerSetting<Traits>::create(int32_t minutes, int32_t maxBet, int32_t minBet)
{
    return platform::autoreleased<ChessLayerSetting>(minutes, maxBet, minBet);
}

template <class Traits>
void ChessLayerSetting<Traits>::onOpen()
{
    CT_BasePopup::onOpen();
    // The base part runs on each opening, but the controls are built only once.
    if (getContent())
        return;
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    FramePanel* content = FramePanel::create();

    Picture* background = Picture::create("co/coup_box_taoban.png");
    const Extent2 pic = background->getImageSize();
    // Stretches the picture to 12.5/20 of the visible width and 9/20 of the height, each axis on
    // its own: 800 wide with a picture of 400 gives 500 / 400 = 1.25. A picture without size keeps
    // scale 1 instead of dividing by zero.
    const float sx = pic.width > 0 ? v.width * 12.5f / 20 / pic.width : 1.0f;
    const float sy = pic.height > 0 ? v.height * 9 / 20 / pic.height : 1.0f;
    background->setScale(sx, sy);
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(v.width / 2, v.height / 2);
    const float bx = v.width / 2, by = v.height / 2;
    // S is the panel's drawn width and L its left edge. With a visible width of 800, S is 500 and
    // L is 400 - 250 = 150. The gaps gA and gB grow with S, here 3.75 and 12.5.
    const float S = sx * pic.width;
    const float L = bx - S / 2;
    const float T = by + pic.height / 2;
    const float gA = S * 0.0075f, gB = S * 0.025f;

    m_pCancel = PushButton::create("co/coup_btn_huy.png", "co/coup_btn_huypress.png");
    m_pCancel->setAnchorPoint({0, 0.5f});
    // At a quarter of the height the buttons stood below the drawn panel: they rise until
    // they stand inside it.
    const float drawnBottom = by - sy * pic.height / 2;
    // With a visible height of 600 the panel is drawn 270 high and its bottom lies at 165. A
    // button 60 high then stands at 165 + 30 + 10 = 205, as a quarter of the height would be only
    // 150.
    const float buttonY = std::max(by / 2, drawnBottom + m_pCancel->getContentSize().height / 2 + kButtonMargin);
    m_pCancel->setPosition(bx + 20, buttonY);
    m_pOk = PushButton::create("co/coup_btn_dongy.png", "co/coup_btn_dongypress.png");
    // OK hangs by its right edge and Cancel by its left, each 20 from the centre, so the gap is 40
    // whatever their widths.
    m_pOk->setAnchorPoint({1, 0.5f});
    m_pOk->setPosition(bx - 20, buttonY);

    TextLabel* stakeTitle = blackLabel("Mức cược:", 26);
    stakeTitle->setPosition(L + 25, T - 75);
    Picture* frame = Picture::create("khung_text.png");
    frame->setAnchorPoint({0, 0.5f});
    frame->setPosition(L + 40 + stakeTitle->getContentSize().width, T - 75);

    m_pBetInput = TextInput::create();
    // The zone sets only the example text and how many characters fit, five or eight; any other
    // zone sets neither. The stake's real bounds are passed to the parser in onTouchOkBtn.
    if (GVariables::m_iCurrentZone == 1) {
        m_pBetInput->setPlaceholder("10000");
        m_pBetInput->setMaxLength(5);
    } else if (GVariables::m_iCurrentZone == 2) {
        m_pBetInput->setPlaceholder("100000");
        m_pBetInput->setMaxLength(8);
    }
    const Extent2 frameSize = frame->getContentSize();
    m_pBetInput->setTextColor({0, 0, 0, 255});
    m_pBetInput->setContentSize(frameSize);
    m_pBetInput->setAnchorPoint({0.5f, 0.5f});
    m_pBetInput->setTextHorizontalAlignment(HAlign::Center);
    m_pBetInput->setTextVerticalAlignment(VAlign::Center);
    m_pBetInput->setPosition(frame->getPosition().x + frameSize.width / 2, frame->getPosition().y);
    // The inner cast drops the fraction, so a computed 22.5 becomes a font size of 22.
    m_pBetInput->setFontSize(static_cast<float>(static_cast<int>(frameSize.height * Traits::kStakeFontShare * frame->getScaleY())));
    // The return key calls the handler directly, so it confirms even while the OK button is
    // disabled.
    m_pBetInput->setReturnCallback([this] { onTouchOkBtn(); });
    m_pBetInput->setEventCallback([this](TextInput*, TextInput::Event event) {
        switch (event) {
        case TextInput::Event::Attach: lift(true); setButtonsEnabled(false); break;
        case TextInput::Event::Detach: lift(false); setButtonsEnabled(true); break;
        case TextInput::Event::Delete: lift(false); break;  // the buttons wait for the keyboard to close
        case TextInput::Event::Insert: break;
        }
    });

    TextLabel* timeTitle = blackLabel("Thời gian:", 26);
    timeTitle->setPosition(L + 20, T - 145);

    std::array<TextLabel*, 4> labels{};
    float x = L + 40 + timeTitle->getContentSize().width;
    // Each group of box, gap, label and gap takes 0.05 + 0.0075 + 0.0775 + 0.025 = 0.16 of S,
    // which is 80 when S is 500. The first is slightly wider because its label gets 0.08. Changing
    // one share moves every group after it.
    for (int k = 0; k < 4; ++k) {
        TickBox* box = TickBox::create("co/coup_khongchon.png", "co/coup_chon.png", "co/coup_chon.png",
                                       "co/coup_khongchon.png", "co/coup_khongchon.png");
        const float boxWidth = box->getContentSize().width;
        box->setScale(boxWidth > 0 ? S / boxWidth * 0.05f : 1.0f);
        box->setAnchorPoint({0, 0.5f});
        box->setPosition(x, T - 145);
        // The reported state is ignored: tapping the box that is already ticked must leave it
        // ticked, so onCheckTime sets all four again.
        box->setSelectionCallback([this, k](TickBox*, bool) { onCheckTime(k); });
        m_vTimeBoxes[static_cast<size_t>(k)] = box;

        TextLabel* label = blackLabel(kLabels[k], 20);
        const float labelWidth = label->getContentSize().width;
        // Makes the label a fixed share of S wide whatever its text; an empty measurement keeps
        // scale 1.
        if (labelWidth > 0)
            label->setScale(S / labelWidth * (k == 0 ? 0.08f : 0.0775f));
        label->setPosition(x + boxWidth * box->getScaleX() + gA, T - 145);
        labels[static_cast<size_t>(k)] = label;
        // The next box follows the label as drawn: by its unscaled width a shrunk label left
        // gaps that pushed the last one off the panel.
        x = label->getPosition().x + labelWidth * label->getScaleX() + gB;
    }

    // Shows the same two bounds that onTouchOkBtn hands to the parser.
    m_pHint = TextLabel::create("Bạn có thể đặt cược từ " + Utils::formatCurrency(m_iMinBet) + " đến " +
                                    Utils::formatCurrency(m_iMaxBet),
                                kFont, 20);
    m_pHint->setTextColor({0, 0, 0, 255});
    m_pHint->setAnchorPoint({0.5f, 0.5f});
    m_pHint->setPosition(bx, T - 195);

    // When m_iMinutes matches none of the four choices, no box is ticked, and that value is still
    // what gets sent unless the player picks one.
    for (size_t k = 0; k < kMinutes.size(); ++k)
        m_vTimeBoxes[k]->setSelected(kMinutes[k] == m_iMinutes);

    for (PushButton* button : {m_pOk, m_pCancel})
        button->setPressedActionEnabled(true);
    m_pOk->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onTouchOkBtn();
    });
    m_pCancel->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onTouchCloseBtn();
    });

    // The background goes in first so that the other children at the default order are drawn over
    // it; the frame at 1 and the input at 5 stay above them.
    content->addChild(background);
    content->addChild(m_pCancel);
    content->addChild(m_pOk);
    content->addChild(stakeTitle);
    content->addChild(frame, 1);
    content->addChild(timeTitle);
    for (int k = 0; k < 4; ++k) {
        content->addChild(m_vTimeBoxes[static_cast<size_t>(k)]);
        content->addChild(labels[static_cast<size_t>(k)]);
    }
    content->addChild(m_pHint);
    content->addChild(m_pBetInput, 5);
    // fadeInContent takes no panel, so the content has to be set before it is called.
    setContent(content);
    fadeInContent(1.0f);
}

template <class Traits>
void ChessLayerSetting<Traits>::onCheckTime(int box)
{
    // Guards the kMinutes lookup below as well as the boxes.
    if (box < 0 || box >= 4)
        return;
    // Makes the four boxes act as one choice. Before onOpen they are still null and are skipped,
    // but the minutes are stored all the same.
    for (int k = 0; k < 4; ++k)
        if (m_vTimeBoxes[static_cast<size_t>(k)])
            m_vTimeBoxes[static_cast<size_t>(k)]->setSelected(k == box);
    m_iMinutes = kMinutes[static_cast<size_t>(box)];
}

template <class Traits>
void ChessLayerSetting<Traits>::onTouchOkBtn()
{
    // A confirmation that arrives after closing must not send the settings again, and before
    // onOpen there is no input to read.
    if (isClosed() || !m_pBetInput)
        return;
    const std::optional<int32_t> bet = ChessText::parseStake(m_pBetInput->getString(), m_iMinBet, m_iMaxBet);
    // On a refused stake the popup stays open and m_iBet keeps its old value, so the player can
    // correct the text and confirm again.
    if (!bet) {
        ChessToast<Traits>::makeText(this, "Bạn phải điền vào kí tự số", 2.5f);
        return;
    }
    m_iBet = *bet;
    // Both values are sent before onClose; the closing call stays last so that nothing here
    // depends on the popup afterwards.
    Singleton<typename Traits::Request>::getInstance()->sendNewConfig(m_iBet, m_iMinutes);
    onClose();
}

// Moves the panel out of the keyboard's way and back. Up is relative, a quarter of the visible
// height above where the panel stands, such as 150 on a height of 600. Down is absolute, to the
// origin, which fits a panel that onOpen never positions itself.
template <class Traits>
void ChessLayerSetting<Traits>::lift(bool up)
{
    FramePanel* content = getContent();
    if (!content)
        return;
    const float h = ScreenHost::instance().getVisibleSize().height;
    // An earlier move must stop first, or two motions would set the position at once.
    content->stopMotionByTag(kLiftTag);
    Motion* motion = content->runMotion(MoveMotion::to(0.2, up ? Point2{content->getPosition().x, content->getPosition().y + h / 4}
                                                                : Point2{0, 0}));
    // The tag is what lets the next lift() find this move; runMotion's result is tested before it
    // is used.
    if (motion)
        motion->setTag(kLiftTag);
}

template <class Traits>
void ChessLayerSetting<Traits>::setButtonsEnabled(bool enabled)
{
    // The buttons are null until onOpen has built them.
    if (m_pOk)
        m_pOk->setEnabled(enabled);
    if (m_pCancel)
        m_pCancel->setEnabled(enabled);
}

// These two lines create the code for both games; a further traits type must be added here to
// link.
template class ChessLayerSetting<CoTuongTableTraits>;
template class ChessLayerSetting<CoUpTableTraits>;
