/*
 * Builds two buttons near the top right of the screen and a hidden panel of four entries below the
 * first. The constructor runs the whole layout, so the handlers can rely on the child pointers
 * once base initialisation succeeds. Touches that end on a button reach a private handler, which
 * forwards to the listener if there is one. The settings button opens or closes the panel, and
 * each entry closes it. The leave flag and its label change together.
 */
#include "ui/TALA_SettingMenu.h"

#include <functional>

#include "platform/host/ScreenHost.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "ui/TouchEnd.h"

using namespace platform;

TALA_SettingMenu::TALA_SettingMenu(TALA_SettingMenuDelegate* listener) : m_pListener(listener)
{
    TALA_SettingMenu::init();
}

bool TALA_SettingMenu::init()
{
    if (!FramePanel::init())
        return false;
    initLayout();
    return true;
}

void TALA_SettingMenu::initLayout()
{
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    // A margin of 1.25% of the height: at 720 the top edge sits at 711.
    const auto top = static_cast<float>(v.height - v.height * 0.25 / 20);

    m_pSetting = PushButton::create("btn_caidat.png");
    m_pSetting->setAnchorPoint({0, 1});
    m_pSetting->setPosition(v.width * 17 / 20, top);
    m_pSetting->setTouchCallback(TouchEnd::run([this] { onBtnSetting(); }));
    addChild(m_pSetting, 1);

    m_pChat = PushButton::create("btn_chat.png");
    m_pChat->setAnchorPoint({0, 1});
    m_pChat->setPosition(v.width * 18.6f / 20, top);
    m_pChat->setTouchCallback(TouchEnd::run([this] { onBtnChat(); }));
    addChild(m_pChat, 1);

    m_pPanel = ViewElement::create();
    m_pPanel->setAnchorPoint({0.5f, 1});
    m_pPanel->setVisible(false);
    addChild(m_pPanel, 2);

    Picture* bg = Picture::create("khung_table_setting.png");
    const Extent2 b = bg->getImageSize();
    bg->setAnchorPoint({0.5f, 1});
    // Width and height scale separately, so the image fills 30% by 50% of the visible area
    // whatever its proportions.
    bg->setScale(v.width * 6 / 20 / b.width, v.height * 10 / 20 / b.height);
    // Centred on the button's left edge, with its top at the button's unscaled bottom edge.
    bg->setPosition(m_pSetting->getPosition().x, m_pSetting->getPosition().y - m_pSetting->getNormalTextureSize().height);
    const Extent2 shown(b.width * bg->getScaleX(), b.height * bg->getScaleY());
    m_pPanel->addChild(bg);

    const struct {
        const char* text;
        std::function<void()> act;
        int offset;   // in entry heights from the middle entry
    } entries[4] = {
        {"Cài đặt bàn", [this] { onSettingTablePress(); }, 1},
        {"Chụp màn hình", [this] { onCapturePress(); }, 0},
        {"Kết quả ván chơi", [this] { onTongKetPress(); }, -1},
        {kLeaveOff, [this] { onXinThoiPress(); }, -2},
    };
    // The background is anchored at its top, so half its shown height leads to the centre.
    const float middleY = bg->getPosition().y - shown.height / 2 + 10;
    TextLabel* texts[4] = {};
    for (int i = 0; i < 4; ++i) {
        PushButton* entry = PushButton::create("gach_ngang.png");
        const Extent2 img = entry->getNormalTextureSize();
        entry->setOpacity(70);
        entry->setTitleColor(Rgb3::black());
        entry->setTitleFontSize(img.height * 0.6f);
        entry->setScale(shown.width * 0.8f / img.width, v.height * 1.8f / 20 / img.height);
        // The image height cancels out, leaving 9% of the visible height: 64.8 at 720, so offsets
        // 1 to -2 give +64.8, 0, -64.8 and -129.6 from middleY.
        const float h = img.height * entry->getScaleY();
        entry->setPosition(bg->getPosition().x, middleY + h * static_cast<float>(entries[i].offset));
        // The callback takes a copy of the action, so it outlives the local table.
        entry->setTouchCallback(TouchEnd::run(entries[i].act));
        m_vEntries[i] = entry;
        texts[i] = TextLabel::create(entries[i].text, "", h * 0.5f);
        texts[i]->setPosition(entry->getPosition());
    }
    for (PushButton* entry : m_vEntries)
        m_pPanel->addChild(entry);
    for (TextLabel* text : texts)
        m_pPanel->addChild(text);
    // Index 3 must remain the leave entry in the table above, since later text changes go through
    // this pointer.
    m_pToggleText = texts[3];
}

bool TALA_SettingMenu::isPanelShown() const { return m_pPanel->isVisible(); }

void TALA_SettingMenu::resetHetVanXinThoi()
{
    m_bLeaveAfterHand = false;
    m_pToggleText->setString(kLeaveOff);
}

void TALA_SettingMenu::onBtnSetting() { m_pPanel->setVisible(!m_pPanel->isVisible()); }

void TALA_SettingMenu::onCapturePress()
{
    if (m_pListener)
        m_pListener->onCapturePress();
    m_pPanel->setVisible(false);
}

void TALA_SettingMenu::onSettingTablePress()
{
    if (m_pListener)
        m_pListener->onSettingPress();
    m_pPanel->setVisible(false);
}

void TALA_SettingMenu::onTongKetPress()
{
    if (m_pListener)
        m_pListener->onShowTongKetPress();
    m_pPanel->setVisible(false);
}

void TALA_SettingMenu::onXinThoiPress()
{
    m_pPanel->setVisible(false);
    m_bLeaveAfterHand = !m_bLeaveAfterHand;
    if (m_pListener)
        m_pListener->onXinThoiPress(m_bLeaveAfterHand);
    // Reads the flag again after the listener returns, so a reset made during that call still
    // leaves the right text.
    m_pToggleText->setString(m_bLeaveAfterHand ? kLeaveOn : kLeaveOff);
}

void TALA_SettingMenu::onBtnChat()
{
    if (m_pListener)
        m_pListener->onChatPress();
}
