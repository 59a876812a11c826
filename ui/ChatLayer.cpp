/*
 * Builds the chat popup in onOpen and passes what the player says to the listener. The typed text,
 * the return key and the ready phrases all go through onSendMsg, which tells them apart by index.
 * Nothing sent is added to the history here: a new line shows once the host calls addMsg with the
 * updated list. The history label is rebuilt from that list on each call, cut to the lines that
 * fit the upper half. While the keyboard is up, the whole popup is shifted and its close button
 * disabled.
 */
#include "ui/ChatLayer.h"

#include <cmath>

#include "core/SoundManager.h"
#include "platform/host/ScreenHost.h"
#include "platform/motion/CallbackStep.h"
#include "platform/motion/MoveMotion.h"
#include "platform/motion/Sequence.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/ScrollPane.h"
#include "platform/view/TextInput.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TextMetrics.h"
#include "ui/BoundedText.h"

using namespace platform;

namespace {
constexpr float kFieldInset = 12;
// Font and size serve the line count, the wrapping and the label alike; if one of them used other
// values, the lines counted would no longer be the lines shown.
constexpr const char* kHistoryFont = "Arial Rounded MT Bold";
constexpr float kHistorySize = 28;
constexpr float kHistoryMargin = 12;
}  // namespace

const std::array<const char*, 8> ChatLayer::kPhrases = {
    "Chơi đi anh, ngại gì!",
    "Nhanh đi cưng!",
    "Tài không có thì khó tiến xa",
    "Chạy đâu cho khỏi nắng?",
    "Cho mượn tờ báo, lâu quá bạn ơi!",
    "Từ từ Pa, làm gì máu vậy!",
    "Tài không đợi tuổi. Hehe",
    "Tưởng chú thế nào",
};

ChatLayer::ChatLayer(const std::vector<std::string>& history, ChatLayerDelegate* listener)
    : m_pListener(listener), m_vHistory(history)
{
}

// With no listener the buttons still click and the field still empties, but the text goes nowhere.
ChatLayer::ChatLayer() : ChatLayer({}, nullptr) {}

void ChatLayer::onOpen()
{
    BasePopup::onOpen();
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    FramePanel* content = FramePanel::create();
    content->setAnchorPoint({0, 0});
    content->setPosition(0, 0);

    // Places a button by its top right corner on the middle line, scaled to a tenth of the width
    // and 7.5% of the height whatever the image size. On a 1280 x 720 view that is 128 x 54, with
    // "Đóng" ending at x 1280 and "Gửi" at 1152.
    auto makeButton = [&](const char* title, float x) {
        PushButton* b = PushButton::create("button_done.png");
        const Extent2 img = b->getNormalTextureSize();
        b->setTouchEnabled(true);
        b->setAnchorPoint({1, 1});
        b->setPosition(x, v.height / 2);
        b->setTitleText(title);
        b->setTitleFontSize(img.height * 0.6f);
        b->setScale(2 * v.width / 20 / img.width, v.height * 1.5f / 20 / img.height);
        return b;
    };
    m_pClose = makeButton("Đóng", v.width);
    m_pClose->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onTouchCloseBtn();
    });
    const float titleSize = m_pClose->getNormalTextureSize().height * 0.6f;
    m_pSend = makeButton("Gửi", v.width - 2 * v.width / 20);
    m_pSend->setTitleFontSize(titleSize);
    m_pSend->setTouchCallback([this](Widget* b, TouchPhase phase) { onSendMsg(b, phase, 0); });

    Picture* fieldBg = Picture::create("khung_text.png");
    const Extent2 fb = fieldBg->getImageSize();
    fieldBg->setAnchorPoint({0, 1});
    fieldBg->setPosition(0, v.height / 2);
    // Three quarters of the width, 960 of 1280, which ends short of "Gửi", whose left edge is at
    // 1024.
    fieldBg->setScale(v.width * 15 / 20 / fb.width, v.height * 1.5f / 20 / fb.height);
    content->addChild(fieldBg);
    const Extent2 shown(fb.width * fieldBg->getScaleX(), fb.height * fieldBg->getScaleY());

    m_pField = TextInput::create("Nội dung trò chuyện ...", "", std::floor(shown.height * 0.6f));
    m_pField->setAnchorPoint({0, 1});
    // The text clear of the frame's edge.
    m_pField->setPosition(fieldBg->getPosition().x + kFieldInset, fieldBg->getPosition().y);
    m_pField->setContentSize({shown.width - 2 * kFieldInset, shown.height});
    m_pField->setTextColor(Rgb3::black());
    m_pField->setMaxLength(kMaxCharacters);
    m_pField->setEventCallback([this](TextInput*, TextInput::Event event) {
        if (event == TextInput::Event::Attach)
            onKeyboard(true);
        else if (event == TextInput::Event::Detach)
            onKeyboard(false);
    });
    // The return key poses as a finished tap on "Gửi", so both ways of sending share the same
    // checks.
    m_pField->setReturnCallback([this] { onSendMsg(m_pSend, TouchPhase::Ended, 0); });

    const float closeImageHeight = m_pClose->getNormalTextureSize().height;
    float left = 0, right = 0;
    // Phrases 0 to 3 stack upwards from the bottom left, 4 to 7 from the bottom right. Each takes
    // a tenth of the height, so on a 720 high view a column ends at 288, below the field's lower
    // edge at 306.
    for (size_t i = 0; i < kPhrases.size(); ++i) {
        PushButton* b = PushButton::create("khung_dien_text.png");
        const Extent2 img = b->getNormalTextureSize();
        b->setTouchEnabled(true);
        b->setTitleText(kPhrases[i]);
        b->setTitleColor(Rgb3::black());
        b->setTitleFontSize(closeImageHeight * 0.37f);
        b->setScale(v.width * 0.5f / img.width, v.height * 0.1f / img.height);
        const float h = img.height * b->getScaleY();
        if (i < 4) {
            b->setAnchorPoint({0, 0});
            b->setPosition(0, left);
            left += h;
        } else {
            b->setAnchorPoint({1, 0});
            b->setPosition(v.width, right);
            right += h;
        }
        // Counted from 1, because onSendMsg takes 0 to mean the typed text.
        const int index = static_cast<int>(i) + 1;
        b->setTouchCallback([this, index](Widget* sender, TouchPhase phase) { onSendMsg(sender, phase, index); });
        m_vPhrases[i] = b;
    }

    m_pHistoryList = ScrollPane::create({v.width, v.height / 2});
    m_pHistoryList->setDirection(ScrollPane::Direction::Vertical);
    m_pHistoryList->setBounceEnabled(true);
    m_pHistoryList->setAnchorPoint({0, 0});
    m_pHistoryList->setPosition(0, v.height / 2);

    content->addChild(m_pField);
    content->addChild(m_pHistoryList);
    content->addChild(m_pSend);
    content->addChild(m_pClose);
    for (PushButton* b : m_vPhrases)
        content->addChild(b);
    setContent(content);
    fadeInContent(1.0f);
    // Shows the list given to the constructor, or a newer one that addMsg stored before opening.
    // It has to follow the creation of m_pHistoryList, without which addMsg shows nothing.
    addMsg(m_vHistory);
}

void ChatLayer::onClose() { BasePopup::onClose(); }

size_t ChatLayer::historyCapacity() const
{
    const float area = ScreenHost::instance().getVisibleSize().height / 2;
    const float line = TextMetrics::current().lineHeight(kHistoryFont, kHistorySize);
    const auto fit = static_cast<size_t>(std::floor(area / line));
    return fit > 1 ? fit - 1 : 1;  // the text ends in "\n", which takes a line of its own
}

// Null before onOpen as well. Otherwise the first child is the label, as addMsg empties the list
// before it adds one.
TextLabel* ChatLayer::getHistoryLabel() const
{
    if (!m_pHistoryList)
        return nullptr;
    const auto& children = m_pHistoryList->getInnerContainer()->getChildren();
    return children.empty() ? nullptr : dynamic_cast<TextLabel*>(children.front());
}

void ChatLayer::addMsg(const std::vector<std::string>& history)
{
    // Stored before the check below, so a list that arrives early is not lost. onOpen passes
    // m_vHistory itself, which makes this a harmless self-assignment.
    m_vHistory = history;
    if (!m_pHistoryList)
        return;  // not open yet: onOpen shows it
    m_pHistoryList->removeAllChildren();
    if (m_vHistory.empty())
        return;
    const float width = ScreenHost::instance().getVisibleSize().width - 2 * kHistoryMargin;  // off the screen's edge
    // Only the newest lines that fit: a long history or a hostile line stays one small label.
    const std::string text = BoundedText::lastLines(m_vHistory, kHistoryFont, kHistorySize, width, historyCapacity());
    TextLabel* label = TextLabel::create(text, kHistoryFont, kHistorySize, {width, 0}, HAlign::Left);
    label->setMaxLineWidth(width);
    label->setAnchorPoint({0, 0});
    label->setPosition(kHistoryMargin, 0);
    m_pHistoryList->addChild(label);
}

// Index 0 sends the field's text, 1 to 8 the phrase one place lower in kPhrases; another index
// just clicks. Phases other than Ended are ignored, so one tap sends once. An empty field sends
// nothing, and sending a phrase leaves a half-typed text in place.
void ChatLayer::onSendMsg(Widget*, TouchPhase phase, int index)
{
    if (phase != TouchPhase::Ended)
        return;
    SoundManager::playSound("click", "");
    if (index == 0) {
        const std::string text = m_pField->getString();
        if (text.empty())
            return;
        if (m_pListener)
            m_pListener->onSendChat(text);
        m_pField->setString("");
        return;
    }
    if (index >= 1 && index <= static_cast<int>(kPhrases.size()) && m_pListener)
        m_pListener->onSendChat(kPhrases[static_cast<size_t>(index - 1)]);
}

void ChatLayer::onTouchCloseBtn() { onClose(); }

void ChatLayer::onKeyboard(bool shown)
{
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    // Also drops a pending step that would enable "Đóng", so a keyboard reopened while the panel
    // is still sliding down does not get the button back too early.
    stopAllMotions();
    if (shown) {
        m_pClose->setEnabled(false);
        // Lifts the popup until the field's top edge is at three quarters of the height: with 720,
        // the field at 360 needs a shift of 540 - 360 = 180.
        runMotion(MoveMotion::to(0.2, {getPosition().x, 0.75f * v.height - m_pField->getPosition().y}));
        return;
    }
    // The tap that closes the keyboard may be on "Đóng" itself: it comes back once the panel is down.
    runMotion(Sequence::create({MoveMotion::to(0.2, {0, 0}), CallbackStep::create([this] { m_pClose->setEnabled(true); })}));
}
