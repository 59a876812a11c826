/*
 * Builds the popup that edits the turn time and the bet, and turns its input into at most one
 * listener call per confirm. onOpen creates the controls from the private copy. Choosing a turn
 * time writes it into the copy at once, while the bet stays in the text field until a confirm
 * parses it. The OK button and the field's return key both end in onOkPress, which hands over the
 * copy and closes. onOpen must come before a confirm or a keyboard event, because it sets the
 * control pointers they use.
 */
#include "games/sam_tlmn/SheddingSetting.h"

#include <cstdint>
#include <limits>

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"
#include "platform/host/ScreenHost.h"
#include "platform/motion/MoveMotion.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextInput.h"
#include "platform/view/TextLabel.h"
#include "ui/Combobox.h"

using namespace platform;

template <class Rules>
SheddingSetting<Rules>::SheddingSetting(const ConfigData& current, Delegate* listener)
    : m_pCopy(ConfigData::create()), m_pListener(listener)
{
    // Two values are copied and the reference to the caller's record is not kept, so edits here
    // never reach that record.
    m_pCopy->bet = current.bet;
    m_pCopy->turnSeconds = current.turnSeconds;
}

// With no listener set, a valid confirm just closes the popup.
template <class Rules>
SheddingSetting<Rules>::SheddingSetting() : m_pCopy(ConfigData::create())
{
}

// Also parses the combobox keys. On refusal the output argument keeps its old value.
template <class Rules>
bool SheddingSetting<Rules>::parseBet(const std::string& text, int32_t& bet)
{
    if (text.empty())
        return false;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        // The cap below keeps value within int32 before each step, so this product cannot overflow
        // int64 however long the text is. "2147483648" gives 2147483647, "007" gives 7 and "12a"
        // is refused.
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<int32_t>::max())
            value = std::numeric_limits<int32_t>::max();  // keeps reading: a later letter still refuses
    }
    bet = static_cast<int32_t>(value);
    return true;
}

template <class Rules>
void SheddingSetting<Rules>::onOpen()
{
    BasePopup::onOpen();
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    const float w = v.width, h = v.height;
    FramePanel* content = makeContent();

    Picture* panel = Picture::create("bg_setting.png");
    const Extent2 p = panel->getImageSize();
    const float pw = w * 11 / 20, ph = h * 12.5f / 20;
    // An image without a size would make the scale a division by zero, so it keeps its own scale.
    if (p.width > 0 && p.height > 0)
        panel->setScale(pw / p.width, ph / p.height);
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(w / 2, h / 2);
    content->addChild(panel);
    const float px = w / 2, py = h / 2;

    m_pClose = PushButton::create("btn_close.png");
    m_pClose->setTouchEnabled(true);
    m_pClose->setAnchorPoint({1.5f, 1.5f});
    m_pClose->setPosition(px + pw / 2, py + ph / 2);
    m_pClose->setPressedActionEnabled(true);
    m_pClose->setScale(1.1f);
    m_pClose->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended && !isClosed())
            onClose();
    });

    m_pOk = PushButton::create("button_choingay.png");
    m_pOk->setTouchEnabled(true);
    m_pOk->setAnchorPoint({0.5f, 0});
    m_pOk->setPosition(w / 2, h / 2 - ph / 2);
    m_pOk->setTitleFontSize(m_pOk->getNormalTextureSize().height * 0.6f);
    m_pOk->setPressedActionEnabled(true);
    m_pOk->setTitleText("Đồng Ý");
    m_pOk->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended && !isClosed())
            onOkPress();
    });

    m_pTurn = new Combobox("khung_trang.png", "nc_khungxam.png", "mui_ten.png", "bg_item_room_hit.png", "gach_ngang.png",
                           {255, 255, 255}, {0, 0, 0}, {w * 4 / 20, h * 1.5f / 20});
    m_pTurn->setPosition(px + w / 20, py + ph / 6);
    // The second argument stays bare digits: it has the form std::to_string gives for the
    // preselection below, and onComboboxSelected parses its key with parseBet, which would refuse
    // "10s".
    for (const char* seconds : {"10", "15", "20"})
        m_pTurn->addItem(std::string(seconds) + "s", seconds);
    m_pTurn->setSelectedEvent(this);
    const int turn = m_pCopy->turnSeconds;
    // Another value, say 30, preselects nothing, yet it stays in the copy and is sent on confirm
    // unless an entry is chosen.
    if (turn == 10 || turn == 15 || turn == 20)
        m_pTurn->onSelectedIdx(std::to_string(turn), true);

    Picture* fieldBack = Picture::create("khung_text.png");
    const Extent2 f = fieldBack->getImageSize();
    const float fw = w * 4 / 20, fh = h * 1.5f / 20;
    if (f.width > 0 && f.height > 0)
        fieldBack->setScale(fw / f.width, fh / f.height);
    fieldBack->setAnchorPoint({0.5f, 0.5f});
    fieldBack->setPosition(px + w / 20, py - ph / 6);
    content->addChild(fieldBack);

    m_pBet = TextInput::create("", "", static_cast<float>(static_cast<int>(fh * 0.6f)));
    m_pBet->setTextColor({0, 0, 0, 255});
    // Ten characters are just enough for 2147483647; a larger ten-digit entry is capped by
    // parseBet.
    m_pBet->setMaxLength(10);
    m_pBet->setContentSize({fw, fh});
    m_pBet->setAnchorPoint({0.5f, 0.5f});
    m_pBet->setPosition(fieldBack->getPosition());
    m_pBet->setTouchEnabled(true);
    m_pBet->setString(std::to_string(m_pCopy->bet));
    m_pBet->setReturnCallback([this] {
        if (!isClosed())
            onOkPress();
    });
    m_pBet->setEventCallback([this](TextInput*, TextInput::Event event) {
        if (event == TextInput::Event::Attach)
            onKeyboard(true);
        else if (event == TextInput::Event::Detach)
            onKeyboard(false);
    });

    TextLabel* turnLabel = TextLabel::create("Thời gian:", "", 32);
    turnLabel->setAnchorPoint({0, 0.5f});
    turnLabel->setPosition(px - pw / 2 + w / 20, py + ph / 6);
    TextLabel* betLabel = TextLabel::create("Cược:", "", 32);
    betLabel->setAnchorPoint({0, 0.5f});
    betLabel->setPosition(px - pw / 2 + w / 20, py - ph / 6);

    content->addChild(m_pBet);
    content->addChild(m_pTurn);
    m_pTurn->release();  // the tree holds it now
    content->addChild(turnLabel);
    content->addChild(betLabel);
    content->addChild(m_pClose);
    content->addChild(m_pOk);
    setContent(content);
    fadeInContent(1.0f);
}

template <class Rules>
void SheddingSetting<Rules>::onComboboxSelected(const std::string& key)
{
    // A key that does not parse leaves the previous turn time in place.
    int32_t seconds = 0;
    if (parseBet(key, seconds))
        m_pCopy->turnSeconds = seconds;
}

template <class Rules>
void SheddingSetting<Rules>::onOkPress()
{
    // Parsed into a local first, so a refused text leaves the copy's bet as it was.
    int32_t bet = 0;
    if (!parseBet(m_pBet->getString(), bet))
        return;  // stays open, says nothing
    m_pCopy->bet = bet;
    platform::Retained<SheddingSetting> self(this);  // the listener may take the table down
    if (m_pListener)
        m_pListener->onSendSetting(*m_pCopy);
    // Still runs on this popup after the callback, which is why the reference above must last to
    // the end of the method.
    onClose();
}

template <class Rules>
void SheddingSetting<Rules>::onKeyboard(bool shown)
{
    const float h = ScreenHost::instance().getVisibleSize().height;
    m_pOk->setEnabled(!shown);
    m_pClose->setEnabled(!shown);
    // Ends a slide still under way, so that a quick show and hide do not leave two motions pulling
    // at the same position.
    stopAllMotions();
    if (shown)
        runMotion(MoveMotion::to(0.2, {getPosition().x, 0.75f * h - m_pBet->getPosition().y}));
    else
        runMotion(MoveMotion::to(0.2, {0, 0}));
}

// The member bodies are visible only in this source file, so each rule set used elsewhere needs
// its own instantiation here.
template class SheddingSetting<SamRules>;
template class SheddingSetting<TlmnRules>;
