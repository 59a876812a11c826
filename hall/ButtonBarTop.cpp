/*
 * Builds every control of the top strip in the constructor and then, through switchScene, shows
 * the set that fits the current scene. The scene manager's current scene and the current game id
 * must therefore be set before that call; the back button reads the scene too, when it is pressed.
 * Rooms travel in a circle: initRoom puts them into the combobox with their names as keys, the
 * combobox hands the picked key to onComboboxSelected, and that sends the join request.
 */
#include "hall/ButtonBarTop.h"

#include <cstdio>

#include "core/GVariables.h"
#include "core/SceneManager.h"
#include "core/Singleton.h"
#include "core/SoundManager.h"
#include "net/SFSConnection.h"
#include "net/SharedRequests.h"
#include "platform/base/DebugLog.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "ui/Combobox.h"

using namespace platform;

ButtonBarTop* ButtonBarTop::create() { return autoreleased<ButtonBarTop>(); }

ButtonBarTop::ButtonBarTop() { initLayout(); }

std::string ButtonBarTop::titleFor(const std::string& gameId)
{
    static const struct {
        const char* id;
        const char* title;
    } titles[] = {
        {"TLMN", "TIẾN LÊN MIỀN NAM ONLINE"}, {"TALA", "TÁ LẢ ONLINE"}, {"BINH", "BINH ONLINE"},
        {"COTUONG", "CỜ TƯỚNG ONLINE"},        {"COUP", "CỜ ÚP ONLINE"}, {"SAM", "SÂM ONLINE"},
        {"XITO", "XÌ TỐ ONLINE"},
    };
    // The match is exact, capitals included. For an unknown id the empty result makes setGameName
    // blank the title.
    for (const auto& t : titles)
        if (gameId == t.id)
            return t.title;
    return {};
}

PushButton* ButtonBarTop::reporting(const std::string& image, void (ButtonTopDelegate::*report)())
{
    PushButton* b = PushButton::create(image);
    b->setPressedActionEnabled(true);
    // The listener is looked up at the touch, not here: the constructor builds the buttons before
    // a delegate can be set.
    b->setTouchCallback([this, report](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended && m_pListener)
            (m_pListener->*report)();
    });
    return b;
}

void ButtonBarTop::initLayout()
{
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    const float W = v.width, H = v.height;

    Picture* back = Picture::create("menu_ngang_up.png");
    const Extent2 bg = back->getImageSize();
    // Stretches the background to the full width. Most controls take the same factor, so they keep
    // their proportion to it.
    const float k = W / bg.width;
    back->setAnchorPoint({0, 1});
    back->setPosition(0, H);
    back->setScale(k);
    addChild(back, 0);
    setContentSize({k * bg.width, k * bg.height});

    m_pBack = PushButton::create("back.png");
    const Extent2 backSize = m_pBack->getNormalTextureSize();
    m_pBack->setScale(k);
    m_pBack->setAnchorPoint({0, 1});
    m_pBack->setPosition(0.25f * backSize.width, H - 0.25f * backSize.height);
    m_pBack->setPressedActionEnabled(true);
    // Not made with reporting(), because going back has to work without a listener.
    m_pBack->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onBtnBack();
    });

    m_pRank = reporting("ranks.png", &ButtonTopDelegate::onRankPress);
    const Extent2 rank = m_pRank->getNormalTextureSize();
    m_pRank->setScale(k);
    m_pRank->setAnchorPoint({1, 1});
    // k * bg.width is the screen's width, so the button ends a quarter of its drawn width short of
    // the right edge: an image 80 wide at k = 1.5 leaves 30.
    m_pRank->setPosition(k * (bg.width - 0.25f * rank.width), H - 0.25f * rank.height);

    m_pMissions = reporting("btn_nhiemVu.png", &ButtonTopDelegate::onBtnNhiemVuPress);
    const Extent2 missions = m_pMissions->getNormalTextureSize();
    // Draws the missions button as tall as the rank button: with k = 1.5 and heights of 90 and 120
    // the factor is 1.125, and both come out 135 high. An image without height falls back to k.
    // The treasure button takes the same factor without being measured.
    const float boxScale = missions.height > 0 ? k * rank.height / missions.height : k;
    m_pMissions->setScale(boxScale);
    m_pMissions->setAnchorPoint({0.5f, 1});
    m_pMissions->setPosition(0.4f * W, H - 0.25f * rank.height);
    m_pMissions->setVisible(false);

    m_pTreasure = reporting("khoBau.png", &ButtonTopDelegate::onBtnKhoBauPress);
    m_pTreasure->setScale(boxScale);
    m_pTreasure->setAnchorPoint({0.5f, 1});
    m_pTreasure->setPosition(0.6f * W, H - 0.25f * rank.height);
    m_pTreasure->setVisible(false);

    m_pRoomBox = new Combobox("khung_trang.png", "nc_khungxam.png", "mui_ten.png", "bg_item_room_hit.png",
                              "gach_ngang.png", Rgb3::white(), Rgb3::black(), {380, 50});
    // This one comes from new, so the creating reference is given up here; the addChild at the end
    // of the layout is what keeps the box.
    m_pRoomBox->autorelease();
    m_pRoomBox->setPosition(k * bg.width / 3, H - bg.height / 2);
    m_pRoomBox->setSelectedEvent(this);

    m_pQuickPlay = reporting("button_choingay.png", &ButtonTopDelegate::onChoiNgayPress);
    const Extent2 quick = m_pQuickPlay->getNormalTextureSize();
    m_pQuickPlay->setScale(k);
    m_pQuickPlay->setAnchorPoint({1, 1});
    // Counts leftwards from the rank button, which must have been placed before.
    m_pQuickPlay->setPosition(m_pRank->getPosition().x - rank.width - 0.5f * quick.width, H - 0.25f * quick.height);
    m_pQuickPlay->setTitleText("Chơi Ngay");
    m_pQuickPlay->setTitleFontSize(quick.height * 1.3f / 3);  // clear of the pill's round ends

    Picture* bar = Picture::create("khung_ngang_den.png");
    const Extent2 barSize = bar->getImageSize();
    m_pTitlePanel = FramePanel::create();
    // The panel's origin lies at the middle of the screen, so its children's x values count from
    // the centre, negative to the left.
    m_pTitlePanel->setPosition(W / 2, H - k * (bg.height + 0.25f * barSize.height));
    bar->setAnchorPoint({0.5f, 0.5f});
    bar->setScale(k);
    m_pTitlePanel->addChild(bar, 1);

    Picture* left = Picture::create("hoa_van.png");
    const Extent2 ornament = left->getImageSize();
    left->setAnchorPoint({0, 0.5f});
    // Mirrored with the right ornament below. At k = 1, a bar of 600 and ornaments of 100 put the
    // left one at -200 to -100 and the right one at 100 to 200, leaving the middle for the title.
    left->setPositionX(k * (ornament.width - barSize.width / 2));
    left->setScale(k);
    Picture* right = Picture::create("hoa_van.png");
    right->setAnchorPoint({1, 0.5f});
    right->setPositionX(k * (barSize.width / 2 - ornament.width));
    right->setScale(k);
    m_pTitlePanel->addChild(left, 1);
    m_pTitlePanel->addChild(right, 1);

    m_pTitle = TextLabel::create("", "Arial Rounded MT Bold", barSize.height * 1.2f / 3);  // the longest name between the ornaments
    m_pTitle->setAnchorPoint({0.5f, 0.5f});
    m_pTitlePanel->addChild(m_pTitle, 2);

    m_pRefresh = reporting("btn_refesh.png", &ButtonTopDelegate::onRefreshPress);
    m_pRefresh->setAnchorPoint({0, 0.5f});
    // The right ornament is anchored at its right edge and this button at its left one, so sharing
    // the x makes the button start where the ornament ends.
    m_pRefresh->setPositionX(right->getPosition().x);
    m_pRefresh->setScale(2);
    m_pTitlePanel->addChild(m_pRefresh, 2);

    addChild(m_pBack, 1);
    addChild(m_pRank, 1);
    addChild(m_pMissions, 1);
    addChild(m_pTreasure, 1);
    addChild(m_pQuickPlay, 1);
    addChild(m_pTitlePanel);
    addChild(m_pRoomBox);
}

void ButtonBarTop::switchScene()
{
    // Everything is hidden first, so each case lists only what it shows, and a scene without a
    // case is left with the bare background.
    for (ViewElement* e : std::initializer_list<ViewElement*>{m_pBack, m_pRank, m_pMissions, m_pTreasure, m_pQuickPlay,
                                                             m_pRefresh, m_pRoomBox, m_pTitlePanel})
        e->setVisible(false);
    switch (Singleton<SceneManager>::getInstance()->m_iCurrentScene) {
    case kSceneChooseZone:
        m_pBack->setVisible(true);
        m_pRank->setVisible(true);
        m_pTitlePanel->setVisible(true);
        // The flag is read at each call, so a change shows only after the next switchScene.
        m_pMissions->setVisible(GVariables::m_bShowMoney);
        m_pTreasure->setVisible(GVariables::m_bShowMoney);
        break;
    case kSceneLobby:
        for (ViewElement* e : std::initializer_list<ViewElement*>{m_pBack, m_pRank, m_pRoomBox, m_pQuickPlay,
                                                                 m_pTitlePanel, m_pRefresh})
            e->setVisible(true);
        break;
    default: break;
    }
    setGameName();
}

void ButtonBarTop::setGameName() { m_pTitle->setString(titleFor(GVariables::m_idCurrentGame)); }

void ButtonBarTop::initRoom(const CountedList<SFSRoomData>& rooms)
{
    // Copied first: the caller may hand us our own list.
    CountedList<SFSRoomData> given;
    for (SFSRoomData* room : rooms)
        given.pushBack(room);
    // The list and the box are emptied together and refilled in one loop, which keeps their rows
    // in the same order.
    m_vRooms.clear();
    m_pRoomBox->clearAll();
    for (SFSRoomData* room : given) {
        m_vRooms.pushBack(room);
        char text[96];
        std::snprintf(text, sizeof text, "Phòng %d: %d người chơi", room->number, room->userCount);
        // The player sees the room's number, but the key is its name, which is what joinRoom and
        // the comparison with m_sCurrentRoom work on.
        m_pRoomBox->addItem(text, room->name);
    }
    // Must follow the loop, since the current room is looked up among the rows just added. Should
    // the box report this as a selection, the key equals the current room and no join is sent.
    m_pRoomBox->onSelectedIdx(GVariables::m_sCurrentRoom, true);
}

void ButtonBarTop::onComboboxSelected(const std::string& key)
{
    SoundManager::playSound("click", "");
    // Picking the room the player is already in only makes the click.
    if (key == GVariables::m_sCurrentRoom)
        return;
    auto params = SharedRequests::joinRoom(key);
    if (!params) {
        platform::DebugLog::warn("top bar: a room name of %zu bytes cannot be sent; not joined", key.size());
        return;  // a join with no room in it would be worse than none
    }
    // m_sCurrentRoom is left as it is: sending the request does not yet mean the player has
    // changed rooms.
    SFSConnection::getInstance()->sendRequest(SharedRequests::kJoinRoom, params);
}

void ButtonBarTop::onBtnBack()
{
    SoundManager::playSound("click", "");
    SceneManager* scenes = Singleton<SceneManager>::getInstance();
    switch (scenes->m_iCurrentScene) {
    case kSceneChooseZone: scenes->switchScene(kSceneChooseGame); break;
    case kSceneLobby:
        // Set before the switch, so that whatever runs during it already sees the flag.
        GVariables::m_bBackFromLobby = true;
        scenes->switchScene(kSceneChooseZone);
        break;
    // In other scenes the button clicks but leads nowhere.
    default: break;
    }
}
