/*
 * Lays out the hall's bottom strip once, in the constructor; afterwards the class itself only
 * changes texts, the chip text's size and the menu panel's visibility. The shared layout runs
 * first, because the builder of the chosen mode reads the avatar's x and the background height it
 * stores. Buttons and menu entries carry a pointer to a delegate method and call it on the
 * listener set at the moment of the touch, so the host may attach itself after construction. In
 * mode 1 the chips and the level start empty and wait for initInfo.
 */
#include "hall/ButtonBarBottom.h"

#include <cmath>

#include <cstdio>

#include "core/GVariables.h"
#include "core/ImageLoader.h"
#include "core/SceneManager.h"
#include "core/Singleton.h"
#include "core/Utils.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/ColorSheet.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TextMetrics.h"
#include "platform/view/TextMenu.h"
#include "platform/view/TextWidget.h"
#include "platform/view/Utf8.h"

using namespace platform;

namespace {

constexpr const char* kFont = "Arial Rounded MT Bold";

TextLabel* caption(const std::string& text, const std::string& font, float size, const Point2& at)
{
    TextLabel* label = TextLabel::create(text, font, size);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setTextColor(Rgba4(Rgb3::white()));
    label->setPosition(at);
    return label;
}

Picture* divider(const Point2& at)
{
    Picture* line = Picture::create("gach_doc.png");
    line->setAnchorPoint({0.5f, 0.5f});
    line->setPosition(at);
    return line;
}

}  // namespace

ButtonBarBottom* ButtonBarBottom::create(int mode) { return autoreleased<ButtonBarBottom>(mode); }

ButtonBarBottom::ButtonBarBottom(int mode)
{
    // Every value but 1 becomes 0, so the builders and initInfo need to test for 1 alone.
    m_iMode = mode == 1 ? 1 : 0;
    initLayout(m_iMode);
}

std::string ButtonBarBottom::displayName(const std::string& name) { return platform::Utf8::cutWithEllipsis(name, 20, 16); }

TextMenu* ButtonBarBottom::getMenuEntry(int row) const
{
    // The entries are filled by the account builder only, so in mode 1 even a valid row gives
    // null.
    return row >= 1 && row <= 3 ? m_pEntries[row - 1] : nullptr;
}

PushButton* ButtonBarBottom::button(const std::string& normal, const std::string& pressed,
                                    void (ButtonBottomDelegate::*report)())
{
    PushButton* b = PushButton::create(normal, pressed);
    b->setAnchorPoint({0.5f, 0.5f});
    b->setPressedActionEnabled(true);
    // Only the end of a touch reports, so one press gives one call. The callback keeps a plain
    // pointer to the bar, so the button must not be used after the bar is gone.
    b->setTouchCallback([this, report](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended && m_pListener)
            (m_pListener->*report)();
    });
    return b;
}

void ButtonBarBottom::initLayout(int mode)
{
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    const float W = v.width, H = v.height;

    Picture* back = Picture::create("menu_ngang_down.png");
    const Extent2 b = back->getImageSize();
    m_fBackHeight = b.height;
    // The background is fitted to the screen's width and its height follows: an image 1000 wide on
    // a screen of 1500 is drawn at 1.5.
    m_fBackScale = W / b.width;
    back->setAnchorPoint({0, 0});
    back->setPosition(0, 0);
    back->setScale(m_fBackScale);
    addChild(back, 0);
    // The size given out is that of the scaled background, so whoever measures the bar gets what
    // is drawn.
    setContentSize({b.width * m_fBackScale, b.height * m_fBackScale});

    // Taken from the image's own height, before scaling. The 4/9 in the x of the name and of the
    // lower texts is half of this side: with a height of 90 the side is 80, and the texts start 40
    // + 20 to the right of the avatar's x.
    const float side = b.height * 8 / 9;
    m_pAvatar = ImageLoader::create();
    m_pAvatar->loadImage(GVariables::m_iPellavoId, {side, side});
    m_fAvatarX = W / 20;
    m_pAvatar->setPosition(m_fAvatarX, b.height * m_fBackScale * 0.5f - 5);

    // In mode 0 this text stays; in mode 1 initInfo replaces it with its own, differently cut
    // name.
    m_pName = TextLabel::create(displayName(GVariables::m_sUserName), kFont, 24, {}, HAlign::Center);
    m_pName->setAnchorPoint({0, 0});
    m_pName->setPosition(m_fAvatarX + b.height * 4 / 9 + 20, b.height * m_fBackScale * 0.5f + 3);

    m_pSetting = button("icon_cai_dat.png", "icon_cai_dat.png", &ButtonBottomDelegate::onSettingPress);
    m_pSetting->setPosition(W * 18.5f / 20, H * 1.7f / 20);

    addChild(m_pAvatar, 2);
    addChild(m_pName, 2);
    addChild(m_pSetting, 2);
    addChild(caption("Cài đặt", "UTM American Sans", 22, {W * 18.5f / 20, H * 0.5f / 20}), 2);

    if (mode == 1)
        buildInfoMode();
    else
        buildAccountMode();
}

void ButtonBarBottom::buildInfoMode()
{
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    const float W = v.width, H = v.height;

    Picture* strip = Picture::create("Bottom_chip.png");
    strip->setScale(1.3f);
    strip->setAnchorPoint({0, 0.5f});
    strip->setPosition(m_fAvatarX + m_fBackHeight * 4 / 9 + 20, H * 0.8f / 20);
    // The image size leaves the scale out, so the 1.3 set above is applied again here and must
    // change together with it.
    const float stripWidth = strip->getImageSize().width * 1.3f;

    m_pChip = TextWidget::create("", kFont, 22);
    m_pChip->setAnchorPoint({0, 0.5f});
    m_pChip->setPosition(strip->getPosition().x + stripWidth * 0.25f, strip->getPosition().y);
    // The text starts a quarter into the strip, which leaves three quarters less a margin of 6: a
    // strip 260 wide gives 189. initInfo shrinks the balance to this width.
    m_fChipRoom = stripWidth * 0.75f - 6;  // to the strip's inner right edge

    m_pLevel = TextLabel::create("", kFont, 22, {}, HAlign::Center);
    m_pLevel->setAnchorPoint({0, 0.5f});
    m_pLevel->setPosition(strip->getPosition().x + stripWidth + 10, strip->getPosition().y);  // a gap after the strip

    m_pNapChip = button("icon_chip.png", "icon_chip.png", &ButtonBottomDelegate::onNapChipPress);
    m_pNapChip->setPosition(W * 12.5f / 20, H * 1.7f / 20);
    m_pNapChipCaption = caption("Nạp Chip", kFont, 20, {W * 12.5f / 20, H * 0.5f / 20});

    m_pHistory = button("icon_lich_su.png", "icon_lich-su.png", &ButtonBottomDelegate::onHistoryPress);
    m_pHistory->setPosition(W * 15.5f / 20, H * 1.7f / 20);

    addChild(strip, 1);
    addChild(m_pChip, 2);
    addChild(m_pLevel, 2);
    // Kept in a member, unlike the other two dividers, because it is hidden together with the
    // top-up button.
    m_pNapChipDivider = divider({W * 11 / 20, H * 1.2f / 20});
    addChild(m_pNapChipDivider, 2);
    addChild(m_pNapChip, 2);
    addChild(m_pNapChipCaption, 2);
    addChild(m_pHistory, 2);
    addChild(caption("Lịch sử", kFont, 20, {W * 15.5f / 20, H * 0.5f / 20}), 2);
    addChild(divider({W * 14 / 20, H * 1.2f / 20}), 2);
    addChild(divider({W * 17 / 20, H * 1.2f / 20}), 2);

    // The zone chooser never offers top-up down here, whatever the flag says.
    const bool topUp = GVariables::m_bShowMoney && Singleton<SceneManager>::getInstance()->m_iCurrentScene != kSceneChooseZone;
    // Settled once, at build time, so the current scene must be set before the bar is made. The
    // bar's switchScene does nothing, and a later change of the flag does not show by itself.
    m_pNapChip->setVisible(topUp);
    m_pNapChipCaption->setVisible(topUp);
    m_pNapChipDivider->setVisible(topUp);
}

void ButtonBarBottom::buildAccountMode()
{
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    const float W = v.width, H = v.height;

    // "ID: " and the longest int with its sign take 15 bytes, so the text is never cut.
    char id[32];
    std::snprintf(id, sizeof id, "ID: %d", GVariables::m_iPellavoId);
    m_pAccountId = TextWidget::create(id, kFont, 22);
    m_pAccountId->setAnchorPoint({0, 0.5f});
    m_pAccountId->setPosition(m_fAvatarX + m_fBackHeight * 4 / 9 + 20, H * 0.8f / 20);

    m_pNews = button("icon_thong_bao.png", "icon_thong_bao.png", &ButtonBottomDelegate::onNewsPress);
    m_pNews->setPosition(W * 15.5f / 20, H * 1.7f / 20);

    // Invisible but touchable: the avatar itself opens the account menu.
    m_pAvatarButton = PushButton::create("avatar_s.png");
    m_pAvatarButton->setAnchorPoint({0.5f, 0.5f});
    m_pAvatarButton->setOpacity(0);
    m_pAvatarButton->setPosition(m_pAvatar->getPosition());
    // No listener is needed here: opening and closing the panel is the bar's own affair.
    m_pAvatarButton->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onShowMenu();
    });

    // Both gradient ends are zero in every channel, alpha included, so the panel's look comes from
    // the frame image added below.
    m_pMenu = ColorSheet::createGradient({0, 0, 0, 0}, {0, 0, 0, 0}, 450, 300);
    m_pMenu->setAnchorPoint({0.5f, 0.5f});
    m_pMenu->setPosition(0, m_fBackHeight + 10);
    m_pMenu->setVisible(false);

    PushButton* frame = PushButton::create("khung_thong_tin.png");
    const Extent2 f = frame->getNormalTextureSize();
    frame->setPosition(225, 150);
    frame->setAnchorPoint({0.5f, 0.5f});
    // Each axis has its own factor, so the frame fills the 450 by 300 panel whatever the image's
    // proportions; its centre sits at half of both.
    frame->setScale(450 / f.width, 300 / f.height);
    m_pMenu->addChild(frame, 0);

    // This picture only serves as a ruler and is not added to the panel. Icons are centred on x0
    // and drawn at 1.5: one 40 wide reaches 30 to the right, while the text starts at 50, which
    // leaves a gap of 20.
    const Extent2 icon = Picture::create("icon_avata.png")->getImageSize();
    const float x0 = W * 1.2f / 20, x1 = x0 + icon.width + 10;
    auto addIcon = [&](const char* image, float y, uint8_t opacity) {
        Picture* p = Picture::create(image);
        p->setScale(1.5f);
        p->setAnchorPoint({0.5f, 0.5f});
        p->setPosition(x0, y);
        p->setOpacity(opacity);
        m_pMenu->addChild(p, 0);
    };
    auto addEntry = [&](int row, const std::string& text, float y, void (ButtonBottomDelegate::*report)(),
                        uint8_t opacity) {
        TextMenu* menu = TextMenu::create();
        // The helper itself captures by reference, which is fine while this function runs. The
        // item's callback outlives it, so it must hold this and report by value.
        TextLabel* item = menu->addItem(text, kFont, 28, [this, report] {
            if (m_pListener)
                (m_pListener->*report)();  // the panel stays: the host's answer covers it
        });
        item->setAnchorPoint({0, 0.5f});
        menu->setAnchorPoint({0, 0.5f});
        menu->setPosition(x1, y);
        menu->setOpacity(opacity);
        m_pMenu->addChild(menu, 4);
        // Rows count from 1, as in getMenuEntry; the array has room for rows 1 to 3 only.
        m_pEntries[row - 1] = menu;
    };
    auto addSeparator = [&](float y) {
        Picture* line = Picture::create("gach_ngang.png");
        line->setAnchorPoint({0, 0.5f});
        line->setScale(2);
        // Measured from the row's centre: with an icon 40 high the line lies 45 below it, clear of
        // the enlarged icon, which ends at 30.
        line->setPosition(x0, y - icon.height * 0.5f - 25);
        m_pMenu->addChild(line, 4);
    };

    // Row centres from top to bottom; on a screen 720 high they are 252, 162 and 72.
    const float y1 = H * 7 / 20, y2 = H * 4.5f / 20, y3 = H * 2 / 20;
    addIcon("icon_avata.png", y1, 50);
    // The low opacity changes only the look: the entry has its callback like the others.
    addEntry(1, "Đổi Avatar", y1, &ButtonBottomDelegate::onChangeAvatarPress, 50);  // not offered yet: greyed
    addSeparator(y1);
    // The login type decides what the second row offers. Each branch must add exactly one entry
    // for row 2, or getMenuEntry(2) would return null; only the default branch also gives the row
    // an icon.
    switch (GVariables::m_iTypeLogin) {
    case 1: addEntry(2, "Thoát Facebook", y2, &ButtonBottomDelegate::onLogoutFBPress, 255); break;
    case 2:
        if (GVariables::m_bShowMoney)
            addEntry(2, "Lấy mật khẩu (500 VND)", y2, &ButtonBottomDelegate::onGetPassPress, 255);
        else
            addEntry(2, "Lấy mật khẩu!", y2, &ButtonBottomDelegate::onGetPassPress, 50);  // greyed, still reports
        break;
    default:
        addIcon("icon_doi_pass.png", y2, 255);
        addEntry(2, "Thay đổi mật khẩu", y2, &ButtonBottomDelegate::onChangePassPress, 255);
        break;
    }
    addSeparator(y2);
    addIcon("icon_dang_xuat.png", y3, 255);
    addEntry(3, "Đăng xuất", y3, &ButtonBottomDelegate::onLogoutPress, 255);

    addChild(m_pAccountId, 2);
    addChild(divider({W * 14 / 20, H * 1.2f / 20}), 2);
    addChild(m_pNews, 2);
    addChild(caption("Thông báo", kFont, 22, {W * 15.5f / 20, H * 0.5f / 20}), 2);
    addChild(divider({W * 17 / 20, H * 1.2f / 20}), 2);
    // Above the avatar at 2, so that the see-through button lies over the picture it stands for.
    addChild(m_pAvatarButton, 3);
    addChild(m_pMenu, 3);
}

void ButtonBarBottom::onShowMenu()
{
    // The panel exists in mode 0 only.
    if (m_pMenu)
        m_pMenu->setVisible(!m_pMenu->isVisible());
}

void ButtonBarBottom::initInfo()
{
    if (m_iMode != 1)
        return;
    // selfInfo must point to the loaded player by now. The call may be repeated whenever the data
    // changes, since each text is simply overwritten.
    SFSUserInfoData* self = GVariables::selfInfo;
    m_pName->setString(platform::Utf8::cut(self->name, 10));
    char level[48];
    std::snprintf(level, sizeof level, "Cấp: %ld", static_cast<long>(self->level));
    m_pLevel->setString(level);
    // A rich player's balance stays on its strip: a long one takes a smaller face.
    const std::string chips = Utils::AddCommas(self->money);
    // Always measured at size 22, not at the size now in use, so repeated calls do not shrink the
    // text further and a shorter balance returns to full size. With room for 189 and a width of
    // 252 the size is 16.5, floored to 16 so that rounding cannot push the text past the edge.
    const float wide = platform::TextMetrics::current().lineWidth(platform::Utf8::decode(chips), kFont, 22);
    m_pChip->setFontSize(wide > m_fChipRoom ? std::floor(22 * m_fChipRoom / wide) : 22.0f);
    m_pChip->setString(chips);
}
