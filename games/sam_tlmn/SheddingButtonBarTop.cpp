/*
 * Builds a table's top strip and turns touches on it into listener calls. create() stores the
 * listener and lays out all the parts once, in twentieths of the visible screen; initInfoTable()
 * later writes the real texts and refits the box around them. Each button's call-back passes a
 * token check before it reaches a member handler, and the handlers of the menu rows hide the menu
 * once the listener has returned. The leave label changes only when the listener agrees.
 */
#include "games/sam_tlmn/SheddingButtonBarTop.h"

#include <cstdio>

#include "core/GVariables.h"
#include "core/Utils.h"
#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "platform/view/Utf8.h"

namespace {

constexpr const char* kFont = "Arial Rounded MT Bold";
constexpr const char* kXinThoi = "Hết ván xin thôi";
constexpr const char* kBoXinThoi = "Bỏ xin thôi";


}  // namespace

template <class Rules>
SheddingButtonBarTop<Rules>* SheddingButtonBarTop<Rules>::create(Delegate* listener)
{
    auto* bar = new SheddingButtonBarTop();
    bar->initBar(listener);
    bar->autorelease();
    return bar;
}

// The anchor (0, 1) makes x the button's left edge and puts its top edge h/80 under the top of the
// screen, 9 units at a height of 720. The caller passes one scale for both axes, so the image is
// not distorted.
template <class Rules>
platform::PushButton* SheddingButtonBarTop<Rules>::makeButton(const std::string& image, float x, float scale,
                                                              void (SheddingButtonBarTop::*fn)())
{
    const float h = platform::ScreenHost::instance().getVisibleSize().height;
    auto* button = platform::PushButton::create(image);
    button->setAnchorPoint({0, 1});
    button->setScale(scale);
    button->setPosition(x, h - h * 0.25f / 20);
    button->setTouchEnabled(true);
    const platform::CancelToken::Watch watch = m_token.watch();
    button->setTouchCallback([this, watch, fn](platform::Widget*, platform::TouchPhase phase) {
        // The watch is a copy held by the lambda, and it is tested first because `this` may be
        // gone by then; only after that may fn be called through it.
        if (watch.alive() && phase == platform::TouchPhase::Ended)
            (this->*fn)();
    });
    addChild(button, 1);
    return button;
}

template <class Rules>
bool SheddingButtonBarTop<Rules>::initBar(Delegate* listener)
{
    m_pListener = listener;
    if (!platform::FramePanel::init())
        return false;
    const platform::Extent2 v = platform::ScreenHost::instance().getVisibleSize();
    const float w = v.width, h = v.height;
    const float backHeight = platform::Picture::create("back.png")->getImageSize().height;
    // Makes the back image a tenth of the screen high: at h = 720 an image 96 high gets 72 / 96 =
    // 0.75. The other two buttons reuse the factor, and an image without height falls back to 1
    // instead of dividing by zero.
    const float s = backHeight > 0 ? (h * 2 / 20) / backHeight : 1;

    m_pBack = makeButton("back.png", w * 0.25f / 20, s, &SheddingButtonBarTop::backPressed);
    m_pSetting = makeButton("btn_caidat.png", w * 16.5f / 20, s, &SheddingButtonBarTop::toggleMenu);
    m_pChat = makeButton("btn_chat.png", w * 18.1f / 20, s, &SheddingButtonBarTop::chatPressed);

    m_pBox = platform::Picture::create("bg_box.png");
    m_pBox->setAnchorPoint({0, 1});
    const platform::Extent2 box = m_pBox->getImageSize();
    if (box.width > 0 && box.height > 0)
        m_pBox->setScale(w * 6.5f / 20 / box.width, h * 2 / 20 / box.height);
    m_pBox->setPosition(w * 1.8f / 20, h - h * 0.25f / 20);
    addChild(m_pBox, 0);

    // Sample text that stands until initInfoTable() replaces it; the second line starts empty.
    m_pLine1 = platform::TextLabel::create("Tập sự. Phòng 1. Bàn 25", kFont, h * 0.5f / 20);  // the box holds the longest bet line
    m_pLine1->setAnchorPoint({0, 1});
    m_pLine1->setPosition(w * 2 / 20, h * 19.6f / 20);
    addChild(m_pLine1, 1);
    m_pLine2 = platform::TextLabel::create("", kFont, h * 0.5f / 20);
    m_pLine2->setAnchorPoint({0, 1});
    m_pLine2->setPosition(w * 2 / 20, h * 18.8f / 20);
    m_pLine2->setTextColor({255, 255, 0, 255});
    addChild(m_pLine2, 1);

    // Frame, rows and labels all hang under this one element, so its visibility alone opens and
    // closes the menu. It sits at z 2, over the buttons and texts at 1 and the box at 0.
    m_pMenu = platform::ViewElement::create();
    m_pMenu->setAnchorPoint({0.5f, 1});
    m_pMenu->setVisible(false);
    addChild(m_pMenu, 2);
    auto* frame = platform::Picture::create("khung_table_setting.png");
    frame->setAnchorPoint({0.5f, 1});
    const platform::Extent2 fi = frame->getImageSize();
    const float frameW = w * 6 / 20, frameH = h * 10 / 20;
    if (fi.width > 0 && fi.height > 0)
        frame->setScale(frameW / fi.width, frameH / fi.height);
    const float settingHeight = m_pSetting->getNormalTextureSize().height;
    // The frame is anchored at the middle of its top edge while the button's position is its
    // top-left corner, so the frame is centred on the button's left edge.
    frame->setPosition(m_pSetting->getPosition().x, m_pSetting->getPosition().y - settingHeight);
    m_pMenu->addChild(frame);

    // Top to bottom; "Chụp màn hình" is the anchor row the others are placed from.
    const float entryH = h * 1.8f / 20;
    // The frame hangs down from its position, so y - frameH / 2 is its middle and this row lies 10
    // units above it. The others step by entryH: at h = 720 that is 64.8 up for the first row, and
    // 64.8 and 129.6 down for the last two.
    const float captureY = frame->getPosition().y - frameH / 2 + 10;
    const struct {
        const char* text;
        float y;
        void (SheddingButtonBarTop::*fn)();
    } rows[] = {
        {"Cài đặt bàn", captureY + entryH, &SheddingButtonBarTop::settingPressed},
        {"Chụp màn hình", captureY, &SheddingButtonBarTop::capturePressed},
        {"Kết quả ván chơi", captureY - entryH, &SheddingButtonBarTop::tongKetPressed},
        {kXinThoi, captureY - 2 * entryH, &SheddingButtonBarTop::onXinThoi},
    };
    const platform::CancelToken::Watch watch = m_token.watch();
    // The count must match both rows and m_pEntries, and the order is what getMenuEntry() exposes.
    for (int i = 0; i < 4; ++i) {
        auto* entry = platform::PushButton::create("gach_ngang.png");
        entry->setOpacity(70);
        const platform::Extent2 ei = entry->getNormalTextureSize();
        if (ei.width > 0 && ei.height > 0)
            entry->setScale(frameW * 0.8f / ei.width, entryH / ei.height);
        entry->setPosition(frame->getPosition().x, rows[i].y);
        entry->setTouchEnabled(true);
        // Copied out because rows is a local array that is gone when a press arrives; the lambda
        // keeps the value.
        auto fn = rows[i].fn;
        entry->setTouchCallback([this, watch, fn](platform::Widget*, platform::TouchPhase phase) {
            if (watch.alive() && phase == platform::TouchPhase::Ended)
                (this->*fn)();
        });
        m_pMenu->addChild(entry);
        m_pEntries[i] = entry;
        // The label is a sibling of the entry, not its child, so the entry's uneven scale and low
        // opacity do not reach it; z 1 keeps it on top.
        auto* label = platform::TextLabel::create(rows[i].text, "", entryH * 0.55f);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(entry->getPosition());
        m_pMenu->addChild(label, 1);
        // Row 3 is the leave entry, the one whose text changes later.
        if (i == 3)
            m_pXinThoi = label;
    }
    return true;
}

// A zone outside 0..3 gives an empty name instead of reading past the table, so the line then
// begins with " - Phòng "; zone 1 begins it with "Đại gia - Phòng ".
template <class Rules>
std::string SheddingButtonBarTop<Rules>::firstLine()
{
    static const char* const kZones[] = {"Tập sự", "Đại gia", "VIP", "Giải đấu"};
    const int zone = GVariables::m_iCurrentZone;
    std::string line = zone >= 0 && zone < 4 ? kZones[zone] : "";
    line += " - Phòng " + platform::Utf8::dropPrefix(GVariables::m_sCurrentRoom, 3);
    line += " - Bàn " + platform::Utf8::dropPrefix(GVariables::m_sCurrentTable, 3);
    return line;
}

// With turnSeconds 20 the line ends in "Thời gian:20s".
template <class Rules>
std::string SheddingButtonBarTop<Rules>::secondLine(const SheddingConfigData<Rules>& config)
{
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%d", config.turnSeconds);
    return "Cược " + Utils::AddCommas(static_cast<double>(config.bet)) + " Chip - Thời gian:" + seconds + "s";
}

template <class Rules>
void SheddingButtonBarTop<Rules>::initInfoTable(const SheddingConfigData<Rules>& config)
{
    // Both texts go in before the box is measured, since its size follows the second line: a line
    // of 300 by 20 gives a box of 320 by 50.
    m_pLine1->setString(firstLine());
    m_pLine2->setString(secondLine(config));
    const platform::Extent2 box = m_pBox->getImageSize(), line = m_pLine2->getContentSize();
    if (box.width > 0 && box.height > 0)
        m_pBox->setScale((line.width + 20) / box.width, 2.5f * line.height / box.height);
}

template <class Rules>
void SheddingButtonBarTop<Rules>::onXinThoi()
{
    // A listener that returns false, as the default one does, leaves flag and label alone; the
    // menu closes either way. Agreed presses alternate the two texts.
    if (m_pListener && m_pListener->onXinThoiPress()) {
        m_bLeaving = !m_bLeaving;
        m_pXinThoi->setString(m_bLeaving ? kBoXinThoi : kXinThoi);
    }
    m_pMenu->setVisible(false);
}

template <class Rules>
void SheddingButtonBarTop<Rules>::toggleMenu()
{
    m_pMenu->setVisible(!m_pMenu->isVisible());
}

template <class Rules>
void SheddingButtonBarTop<Rules>::capturePressed()
{
    // The menu is touched after the call, so the listener must not destroy the bar inside it; the
    // same holds for the other rows.
    if (m_pListener)
        m_pListener->onCapturePress();
    m_pMenu->setVisible(false);
}

template <class Rules>
void SheddingButtonBarTop<Rules>::settingPressed()
{
    if (m_pListener)
        m_pListener->onSettingPress();
    m_pMenu->setVisible(false);
}

template <class Rules>
void SheddingButtonBarTop<Rules>::tongKetPressed()
{
    if (m_pListener)
        m_pListener->onShowTongKetPress();
    m_pMenu->setVisible(false);
}

// The bodies are visible only here, so a further rule set needs its own line or its users fail to
// link.
template class SheddingButtonBarTop<SamRules>;
template class SheddingButtonBarTop<TlmnRules>;
