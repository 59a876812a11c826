/*
 * Builds the table's fixed views in the constructor, then lets posted notifications drive the
 * game: update() pumps the connection, and the observers check a payload's type before passing it
 * to a handler or storing its fields. Positions 0 to 3 in the tables are bottom, right, top and
 * left. Most views are children held by plain pointers, so teardown has an order: stop touches and
 * observers, drop pointers, remove children. m_iHand numbers the hands; resetValue raises it,
 * which turns steps queued by later() for the earlier hand into no-ops.
 */
#include "games/binh/BINH_GameScene.h"

#include <cmath>

#include "core/GVariables.h"
#include "core/ResourceManager.h"
#include "core/SceneId.h"
#include "core/SceneManager.h"
#include "core/ScreenOf.h"
#include "games/binh/BINH_BaoMauBinhLayer.h"
#include "games/binh/BINH_Card.h"
#include "games/binh/BINH_CheckReconnect.h"
#include "games/binh/BINH_ConfigData.h"
#include "games/binh/BINH_GameSceneCommon.h"
#include "games/binh/BINH_MauBinhData.h"
#include "games/binh/BINH_MinMaxData.h"
#include "games/binh/BINH_NewSfsIdData.h"
#include "games/binh/BINH_PlayerData.h"
#include "games/binh/BINH_SFSErrorData.h"
#include "games/binh/BINH_SendCardList.h"
#include "games/binh/BINH_ShowEndGameData.h"
#include "games/binh/BINH_UserData.h"
#include "games/binh/BINH_UserDataEnd.h"
#include "games/binh/BINH_UserLayout.h"
#include "games/binh/BINH_XepXongData.h"
#include "net/ListWaitingData.h"
#include "net/SFSConnection.h"
#include "net/SFSUserInfoData.h"
#include "platform/host/Screen.h"
#include "platform/motion/CallbackStep.h"
#include "platform/motion/DelayMotion.h"
#include "platform/motion/Sequence.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/store/TextureStore.h"
#include "platform/view/FramePanel.h"
#include "platform/view/ImageBatch.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "ui/AlertPopup.h"
#include "ui/InfoPlayer.h"
#include "ui/ListInviteLayer.h"
#include "ui/TouchEnd.h"

using namespace platform;
using namespace binh_scene;

// The scene's life: building, the position tables, the observed notifications, the reset
// between hands and leaving. Seating, the room, the deal, the arrangement and the results
// are in the files named after them.

namespace {

constexpr int kTagInvite = 10;

// The result rows of the top and side players stand this much nearer the middle than the
// window's fractions would put them, clear of the seats' frames, chips and info buttons.
constexpr float kTopRowsDrop = 30;
constexpr float kSideRowsIn = 45;

// In twentieths of the visible size; only the invite buttons of positions 1..3 use them.
constexpr Point2 kInvitePositions[4] = {{1, 2}, {19, 11}, {10, 18}, {1, 11}};

// The table is in twentieths: position 1, {19, 11}, lands at 95% of the visible width and 55% of
// its height.
Point2 invitePosition(int position)
{
    const Extent2 v = visible();
    return {v.width * kInvitePositions[position].x / 20, v.height * kInvitePositions[position].y / 20};
}

// The anchor is the bottom right corner, so a caller places the right edge and wider art grows to
// the left. The title gets half the art's height as font size first, because its width can be
// measured only once text and font are set.
PushButton* playButton(const std::string& title)
{
    PushButton* b = PushButton::create("button_to.png", "button_to.png");
    b->setVisible(false);
    b->setPressedActionEnabled(true);
    b->setTitleText(title);
    b->setTitleFontName("Arial Rounded MT Bold");
    const Extent2 art = b->getNormalTextureSize();
    b->setTitleFontSize(art.height / 2);
    // A title wider than its button shrinks into it: the buttons stand at the table's right edge.
    const float wide = b->getTitleLabel()->getContentSize().width, room = art.width * 0.9f;
    // With art 200 by 60 and a title measured at 240, room is 180 and the font drops from 30 to
    // 22.5. The room test keeps art that has no size from giving a font size of zero.
    if (wide > room && room > 0)
        b->setTitleFontSize(art.height / 2 * room / wide);
    b->setAnchorPoint({1, 0});
    return b;
}

}  // namespace

platform::Screen* BINH_GameScene::createScene() { return screenOf<BINH_GameScene>(); }

// The observers exist before the views do, and some use views without a null check (m_pLockIcon,
// the invite buttons). Nothing may post these notifications until initScene has returned.
BINH_GameScene::BINH_GameScene()
{
    relayout();
    scheduleUpdate();
    registerNotification();
    initScene();
}

// The observers capture a bare this, so they have to be gone before the object is, even if onExit
// did not run.
BINH_GameScene::~BINH_GameScene() { NoticeBoard::instance().removeAllObservers(this); }

void BINH_GameScene::update(float) { Singleton<SFSConnection>::getInstance()->updateEvent(); }

// resetValue comes first because it still touches the buttons, which removeAllChildren takes away.
// The chat panel and toast pointers are cleared, and the declaration popup closed, before the
// children go, so that no field is left pointing at a removed view.
void BINH_GameScene::onExit()
{
    resetValue();
    Sheet::onExit();
    unRegisterNotification();
    closeDeclaration();
    m_pChatPanel = nullptr;
    m_pToast = nullptr;
    removeAllChildren(true);
    m_vUserLayouts.clear();
}

// Fills the tables for 13 slots at four positions. Deal positions use the visible size and result
// positions the window size, so the two sets must not be mixed. Slot k means the same card place
// in both.
void BINH_GameScene::relayout()
{
    const Extent2 v = visible();
    const float w = v.width, h = v.height;
    const Extent2 window = ScreenHost::instance().getWindowSize();
    const float W = window.width, H = window.height;
    const float dx = BINH_Card::create(20)->getContentSize().width * 2 / 5;  // made only to be measured

    for (int p = 0; p < 4; ++p) {
        m_vDealPositions[p].assign(13, {});
        m_vResultPositions[p].assign(13, {});
    }
    for (int k = 0; k < 13; ++k) {
        // Slots 0..2 are row 1 (front), 3..7 row 2 (middle) and 8..12 row 3 (back). j counts the
        // cards from the left of their own row.
        const int row = k < 3 ? 1 : k < 8 ? 2 : 3;
        const float j = static_cast<float>(k - rowFirst(row));
        // s bends a row into a shallow arch, 0 at both ends and 1 at the middle card. Three cards
        // give about 0, 1, 0; five give about 0, 0.7, 1, 0.7, 0. The factor differs by row so that
        // both lengths span half a sine wave.
        const float s = static_cast<float>(std::sin(j * (row == 1 ? 0.5 : 0.25) * 3.14));
        auto& d = m_vDealPositions;
        auto& r = m_vResultPositions;
        if (row == 1) {
            d[0][k] = {w / 2 - dx + 54 * j, 170 + 4 * s};
            // The other seats' cards are placed by the card-based step dx around the table's edge,
            // not fanned out like the own row. On the right, x starts at w and grows, so the row
            // runs off the table.
            d[1][k] = {w + j * dx, h / 2};
            d[2][k] = {w / 2 + j * dx, h};
            d[3][k] = {(3 - k) * dx, h / 2};
            r[0][k] = {W / 2 - 50 + 50 * j, H / 2 - 100 + 6 * s};
            // The inward shift is subtracted on the right and added on the left. The front row
            // starts 50 further in than the five-card rows, which puts its middle card on the same
            // vertical line as theirs.
            r[1][k] = {0.75f * W - 40 - kSideRowsIn + 50 * j, H / 2 + 60 + 6 * s};
            r[2][k] = {W / 2 - 50 + 50 * j, H / 2 + 220 - kTopRowsDrop + 6 * s};
            r[3][k] = {0.25f * W - 50 + kSideRowsIn + 50 * j, H / 2 + 60 + 6 * s};
        } else {
            const float y0 = row == 2 ? 110.0f : 50.0f;
            d[0][k] = {w / 2 - 2 * dx + 54 * j, y0 + 8 * s};
            // The back row of the right seat has always flown to (h-based x, -10).
            d[1][k] = row == 2 ? Point2{w + j * dx, h / 2} : Point2{h * 18 / 20 - dx + j * dx, -10};
            d[2][k] = row == 2 ? Point2{w / 2 + j * dx, h} : Point2{w / 2, h};
            d[3][k] = row == 2 ? Point2{(3 - k) * dx, h / 2} : Point2{(8 - k) * dx, h / 2};
            // Rows stand 60 apart at each position. At the bottom, leaving out the arch, the back
            // row is at H/2 - 220, the middle at H/2 - 160 and the front at H/2 - 100; a new
            // offset has to keep this spacing in both branches.
            const float mid = row == 2 ? 1.0f : 0.0f;  // middle above back
            r[0][k] = {W / 2 - 100 + 50 * j, H / 2 - 220 + 60 * mid + 12 * s};
            r[1][k] = {0.75f * W - 90 - kSideRowsIn + 50 * j, H / 2 - 60 + 60 * mid + 12 * s};
            r[2][k] = {W / 2 - 100 + 50 * j, H / 2 + 100 - kTopRowsDrop + 60 * mid + 12 * s};
            r[3][k] = {0.25f * W - 100 + kSideRowsIn + 50 * j, H / 2 - 60 + 60 * mid + 12 * s};
        }
    }
    const Point2 chat[4] = {{2, 4.5f}, {18, 12.5f}, {10, 17.5f}, {2, 10}};
    for (int p = 0; p < 4; ++p)
        m_vChatPositions[p] = {w * chat[p].x / 20, h * chat[p].y / 20};
    // The limits stay at -1 until NOTI_BINH_MINMAX brings them. Calling relayout again would
    // therefore do more than move things: it also forgets the limits, the money changes and the
    // toast.
    m_dMinBet = m_dMaxBet = -1;
    m_vMoneyChange = {};
    m_pToast = nullptr;
}

// Each observer is registered under this, which lets removeAllObservers(this) drop the whole set
// without a list of names.
void BINH_GameScene::registerNotification()
{
    NoticeBoard& board = NoticeBoard::instance();
    // The handler is copied into the stored callback, since this helper and its arguments are gone
    // by the time a notification is posted. Payloads arrive as the base type; a null or a record
    // of another type fails the dynamic_cast and is ignored.
    auto on = [&](const char* name, auto handler) {
        board.addObserver(this, name, [handler](CountedObject* object) { handler(object); });
    };
    on("NOTI_BINH_USERDATA", [this](CountedObject* o) {
        if (auto* r = dynamic_cast<BINH_UserData*>(o))
            onUserData(r);
    });
    on("NOTI_BINH_MINMAX", [this](CountedObject* o) {
        if (auto* r = dynamic_cast<BINH_MinMaxData*>(o)) {
            m_dMinBet = r->minBet;
            m_dMaxBet = r->maxBet;
        }
    });
    on("NOTI_BINH_NEWCONFIG", [this](CountedObject* o) {
        if (auto* r = dynamic_cast<BINH_ConfigData*>(o))
            showNewConfig(r->bet, r->turnSeconds, r->countAces);
    });
    // Unlike NOTI_BINH_NEWCONFIG, this one also takes over isLocked. The record of a plain
    // settings change has that field too, but its handler leaves the lock icon as it was.
    on("NOTI_BINH_RECONFIG", [this](CountedObject* o) {
        if (auto* r = dynamic_cast<BINH_ConfigData*>(o)) {
            m_bLocked = r->isLocked;
            m_pLockIcon->setVisible(m_bLocked);
            showNewConfig(r->bet, r->turnSeconds, r->countAces);
        }
    });
    on("NOTI_BINH_SENDCARDLIST", [this](CountedObject* o) {
        if (auto* r = dynamic_cast<BINH_SendCardList*>(o))
            onSendCardList(r);
    });
    on("NOTI_BINH_XEPXONG", [this](CountedObject* o) {
        if (auto* r = dynamic_cast<BINH_XepXongData*>(o))
            onXepXong(r);
    });
    on("NOTI_BINH_MAUBINH", [this](CountedObject* o) {
        if (auto* r = dynamic_cast<BINH_MauBinhData*>(o))
            onMauBinh(r);
    });
    on("NOTI_BINH_CHECKRECONNECT", [this](CountedObject* o) {
        if (auto* r = dynamic_cast<BINH_CheckReconnect*>(o))
            openPopup(new AlertPopup(r->message, 3, this, r));
    });
    on("NOTI_BINH_ONRECONNECT", [this](CountedObject* o) {
        if (auto* r = dynamic_cast<BINH_UserData*>(o))
            onReconnect(r);
    });
    on("NOTI_BINH_SHOWENDGAME", [this](CountedObject* o) {
        if (auto* r = dynamic_cast<BINH_ShowEndGameData*>(o))
            onShowEndGame(r);
    });
    on("NOTI_BINH_USERDATAEND", [this](CountedObject* o) {
        if (auto* r = dynamic_cast<BINH_UserDataEnd*>(o))
            onUserDataEnd(r);
    });
    on("NOTI_BINH_ERORR", [this](CountedObject* o) {
        if (auto* r = dynamic_cast<ErrorData*>(o))
            onError(r);
    });
    on("NOTI_BINH_LISTWATING", [this](CountedObject* o) {
        if (auto* r = dynamic_cast<ListWaitingData*>(o))
            openPopup(new ListInviteLayer(r));
        // This loop is outside the if: the invite buttons come back even when the payload is not a
        // list, so a failed request cannot leave them disabled.
        for (PushButton* b : {m_pBtnInvite1, m_pBtnInvite2, m_pBtnInvite3})
            b->setEnabled(true);
    });
    on("NOTI_BINH_USERINFO", [this](CountedObject* o) {
        if (auto* r = dynamic_cast<SFSUserInfoData*>(o))
            openPopup(new InfoPlayer(this, r));
        // As with the invites, the buttons come back whatever the payload was. A seat may have no
        // info button, hence the test.
        for (BINH_UserLayout* seat : m_vUserLayouts)
            if (seat->infoButton)
                seat->infoButton->setEnabled(true);
    });
    on("EVENT_NETWORK_GET_MSR", [this](CountedObject* o) { onPublicMsg(o); });
    on("NOTI_BINH_FULLTIME", [this](CountedObject*) { onFulltime(); });
    on("NOTI_BINH_NEWSFSID", [this](CountedObject* o) {
        auto* r = dynamic_cast<BINH_NewSfsIdData*>(o);
        if (!r)
            return;
        // The id is held twice, in the player record and in the seat. Both copies have to change
        // together, or a search by sfsId would find the player but not the seat. Entries with
        // other ids are left alone.
        for (BINH_PlayerData* p : m_vPlayers)
            if (p->sfsId == r->oldSfsId)
                p->sfsId = r->newSfsId;
        for (BINH_UserLayout* seat : m_vUserLayouts)
            if (seat->sfsId == r->oldSfsId)
                seat->sfsId = r->newSfsId;
    });
    on("EVENT_NETWORK_CONNECTION_LOST", [this](CountedObject*) {
        // keep holds the scene alive while its observers are dropped and the screen is switched.
        // Setting m_bLeaving makes a later onBackToLobby return at once, so it cannot start a
        // second switch to the lobby.
        Retained<BINH_GameScene> keep(this);
        m_bLeaving = true;
        unRegisterNotification();
        Singleton<SceneManager>::getInstance()->switchScene(kSceneLogin);
    });
    on("NOTI_BINH_TIMETOUR", [this](CountedObject* o) { onTimeTour(o); });
}

// Runs when leaving and again from onExit, so each step has to bear being repeated.
void BINH_GameScene::unRegisterNotification()
{
    removeCardsTouchHandler();
    input().removeListenersOf(this);
    NoticeBoard::instance().removeAllObservers(this);
}

// Draw order is set by the z values here: background 0, room frame 1, texts 2, invites 3, start 5,
// cards 6, play buttons and status 10, then back, side menu and lock at 100. A view placed between
// them needs a value that keeps cards under the play buttons.
void BINH_GameScene::initScene()
{
    const Extent2 v = visible();
    const Point2 o = ScreenHost::instance().getVisibleOrigin();
    const float w = v.width, h = v.height;
    play("in_table");
    m_bLeaveAfterHand = false;
    Singleton<ResourceManager>::getInstance()->cacheSpine();

    TextureStore::instance().loadAtlas("BINH_Resource/Textture_Binh_New-hd.plist");
    addChild(ImageBatch::create("BINH_Resource/Textture_Binh_New-hd.png", 29));

    // The side menu is optional twice over: the maker may be unset, and it may return null.
    // m_pSettingMenu can therefore be null for the scene's whole life.
    if (seams().makeSideMenu) {
        m_pSettingMenu = seams().makeSideMenu(*this);
        if (m_pSettingMenu) {
            m_pSettingMenu->setAnchorPoint({0, 0});
            addChild(m_pSettingMenu, 100);
        }
    }

    Picture* bg = Picture::create(GVariables::m_iCurrentZone == 3 ? "bg_giaidau.jpg" : "bg_game.jpg");
    const Extent2 bs = bg->getImageSize();
    bg->setAnchorPoint({0.5f, 0.5f});
    bg->setPosition(o.x + w / 2, o.y + h / 2);
    // An image without a size would divide by zero, so it keeps its own scale and m_fBgScale keeps
    // its earlier value. Width and height are stretched separately; only the width's factor is
    // kept, and the back button reuses it.
    if (bs.width > 0 && bs.height > 0) {
        bg->setScale(w / bs.width, h / bs.height);
        m_fBgScale = w / bs.width;
    }
    bg->setName("background");
    addChild(bg, 0);

    m_pBtnBack = PushButton::create("back.png", "back.png");
    m_pBtnBack->setAnchorPoint({0.5f, 0.5f});
    m_pBtnBack->setPosition(w * 0.75f / 20, h * 18.75f / 20);
    m_pBtnBack->setScale(m_fBgScale);
    m_pBtnBack->setPressedActionEnabled(true);
    m_pBtnBack->setName("back");
    m_pBtnBack->setTouchCallback(TouchEnd::run([this] { onBackPress(); }));
    addChild(m_pBtnBack, 100);

    Picture* room = Picture::create("gv_khungphong.png");
    room->setScale(1.4f, 1.1f);
    room->setAnchorPoint({0.5f, 0.5f});
    const float backW = m_pBtnBack->getContentSize().width;
    const float roomW = room->getContentSize().width;
    room->setPosition(m_pBtnBack->getPosition().x + 1.5f * backW + 0.5f * roomW, m_pBtnBack->getPosition().y);
    addChild(room, 1);

    // One line each, however narrow the frame: a wrapped title runs into the line below it.
    const Extent2 lineSize{0, h / 20};
    m_pLblTitle = TextLabel::create("ĐG - P.1 - Bàn 1", "Arial", lineSize.height * 0.6f, lineSize, HAlign::Center);
    m_pLblTitle->setAnchorPoint({0.5f, 0});
    m_pLblTitle->setVerticalAlignment(VAlign::Bottom);  // on the middle line, inside the frame's top
    m_pLblTitle->setPosition(room->getPosition());
    m_pLblTitle->setName("title");
    addChild(m_pLblTitle, 2);
    m_pLblInfo = TextLabel::create("", "Arial", lineSize.height * 0.6f, lineSize, HAlign::Center);
    // Hung by its top from the point on which the title stands by its bottom, so the two lines
    // meet at the frame's middle without overlapping.
    m_pLblInfo->setAnchorPoint({0.5f, 1});
    m_pLblInfo->setPosition(room->getPosition());
    m_pLblInfo->setName("info");
    addChild(m_pLblInfo, 2);

    // Hidden until NOTI_BINH_RECONFIG reports a locked table.
    m_pLockIcon = Picture::create("kb_lock.png");
    m_pLockIcon->setVisible(false);
    m_pLockIcon->setAnchorPoint({0, 0.5f});
    m_pLockIcon->setPosition(room->getPosition().x + 0.65f * roomW, room->getPosition().y);
    m_pLockIcon->setName("lock");
    addChild(m_pLockIcon, 100);

    m_pBtnStart = PushButton::create("btn_start.png");
    m_pBtnStart->setAnchorPoint({0.5f, 0.5f});
    m_pBtnStart->setPosition(o.x + w / 2, o.y + h / 2);
    m_pBtnStart->setVisible(false);
    m_pBtnStart->setName("start");
    m_pBtnStart->setTouchCallback(TouchEnd::run([this] { requestStartGame(); }));
    addChild(m_pBtnStart, 5);

    // Pointers to the three fields let one loop build the buttons and still fill the named
    // members. Button i goes to position i + 1, because position 0 is the player's own and gets no
    // invite.
    PushButton** invites[3] = {&m_pBtnInvite1, &m_pBtnInvite2, &m_pBtnInvite3};
    for (int i = 0; i < 3; ++i) {
        PushButton* b = PushButton::create("moi_choi.png");
        b->setAnchorPoint({0.5f, 0.5f});
        b->setTag(kTagInvite);
        b->setPosition(invitePosition(i + 1));
        b->setVisible(false);
        b->setName("invite" + std::to_string(i + 1));
        b->setTouchCallback(TouchEnd::run([this] { invitePlayer(); }));
        addChild(b, 3);
        *invites[i] = b;
    }

    m_pBtnSort = playButton("Sắp xếp");
    m_pBtnSort->setPosition(w - 10, 0);
    m_pBtnSort->setName("sort");
    m_pBtnSort->setTouchCallback(TouchEnd::run([this] { mnuSapXepClick(); }));
    // Spacing follows the button's height: with 40 the column stands at 0, 60 and 120, leaving
    // gaps of 20. The sort button has to be made first, as the others are measured from it.
    const float bh = m_pBtnSort->getContentSize().height;
    m_pBtnSwapRows = playButton("Đổi chi");
    m_pBtnSwapRows->setPosition(w - 10, 1.5f * bh);
    m_pBtnSwapRows->setName("swap");
    m_pBtnSwapRows->setTouchCallback(TouchEnd::run([this] { mnuDoiChiClick(); }));
    m_pBtnRedo = playButton("Xếp lại");
    m_pBtnRedo->setPosition(m_pBtnSwapRows->getPosition());  // never shown with "Đổi chi"
    m_pBtnRedo->setName("redo");
    m_pBtnRedo->setTouchCallback(TouchEnd::run([this] { mnuXepLaiClick(); }));
    m_pBtnDone = playButton("Xếp xong");
    m_pBtnDone->setPosition(w - 10, 3.0f * bh);
    m_pBtnDone->setName("done");
    m_pBtnDone->setTouchCallback(TouchEnd::run([this] { mnuXepXongClick(); }));
    for (PushButton* b : {m_pBtnSort, m_pBtnSwapRows, m_pBtnRedo, m_pBtnDone})
        addChild(b, 10);

    m_pBtnDeclare = PushButton::create("BINH_Resource/button_BaoMB.png", "BINH_Resource/button_BaoMB.png");
    m_pBtnDeclare->setVisible(false);
    m_pBtnDeclare->setPressedActionEnabled(true);
    m_pBtnDeclare->setTouchAreaScale(2, 1);
    m_pBtnDeclare->setAnchorPoint({0, 0});
    // Takes its height from the redo button, so it has to be placed after that one and stays level
    // with it at the left.
    m_pBtnDeclare->setPosition(w * 3 / 20, m_pBtnRedo->getPosition().y);
    m_pBtnDeclare->setName("declare");
    m_pBtnDeclare->setTouchCallback(TouchEnd::run([this] { mnuBaoMauBinhClick(); }));
    addChild(m_pBtnDeclare, 10);

    // Over the middle of the table, above the own face-down hand and clear of the side seats.
    m_pLblStatus = TextLabel::create("Đang chờ bài từ máy chủ…", "Arial", h / 25);
    m_pLblStatus->setAnchorPoint({0.5f, 0.5f});
    m_pLblStatus->setPosition(w / 2, h * 0.42f);
    m_pLblStatus->setVisible(false);
    m_pLblStatus->setName("status");
    addChild(m_pLblStatus, 10);

    // One sheet of its own for the cards lets clearUserLayout and removeAllSprite empty it in a
    // single call without touching the buttons or seats.
    m_pCardLayer = Sheet::create();
    m_pCardLayer->setName("cardLayer");
    addChild(m_pCardLayer.get(), 6);

    m_pTourClock = TextLabel::create("", "", h / 20);
    // An anchor beyond the label's corner works as a margin in units of its own size: the right
    // edge stays a tenth of the text's width inside the screen, and the top lies half a line below
    // the back button's centre.
    m_pTourClock->setAnchorPoint({1.1f, 1.5f});
    m_pTourClock->setPosition(w, m_pBtnBack->getPosition().y);
    m_pTourClock->setVisible(GVariables::m_iCurrentZone == 3);
    m_pTourClock->setName("tourClock");
    addChild(m_pTourClock, 2);
}

// Puts the state of a hand back to its start. Only the bookkeeping goes: the seats and the
// children of m_pCardLayer remain, and clearUserLayout or removeAllSprite has to take them away.
void BINH_GameScene::resetValue()
{
    // Steps that later() queued compare this number with the one they captured, so raising it
    // disowns them even if one still gets to run.
    ++m_iHand;
    removeCardsTouchHandler();
    m_vPlayers.clear();
    for (auto& list : m_vCards)
        list.clear();
    m_vCardIds.clear();
    m_bHost = false;
    m_bPlaying = false;
    m_bViewer = true;
    m_bTouching = m_bDragging = false;
    m_bCanArrange = false;
    m_bSortReady = false;
    m_bHasSummary = false;
    m_bDeclared = false;
    m_bOwnHandDealt = false;
    m_bOwnHandKnown = false;
    m_bAwaitingDone = false;
    // -1 means not known yet here, and likewise for the arrange time, bet and turn time below; 0
    // would look like a real value.
    m_iMySeat = -1;
    m_iSortMode = 2;
    m_iArrangeSeconds = -1;
    m_iBet = -1;
    m_iTurnSeconds = -1;
    m_bCountAces = false;
    m_bLocked = false;
    m_pSelectedCard = nullptr;
    m_pDropCard = nullptr;
    m_ptTouchStart = m_ptDragOffset = {};
    for (PushButton* b : {m_pBtnInvite1, m_pBtnInvite2, m_pBtnInvite3})
        if (b)
            b->setEnabled(true);
    // m_pBtnDone stands for the whole group of play controls: when it is null, initScene has not
    // built them and there is nothing to hide.
    if (m_pBtnDone) {
        setVisiblePlayButton(false);
        m_pBtnRedo->setVisible(false);
        m_pLblStatus->setVisible(false);
    }
    stopAllMotions();  // the tournament clock too
}

// Takes the seats off the table for good, whereas removeAllSprite keeps them and empties only
// their state panels. The touch handler goes first, so no touch can reach a card that is being
// removed.
void BINH_GameScene::clearUserLayout()
{
    removeCardsTouchHandler();
    for (BINH_UserLayout* seat : m_vUserLayouts) {
        seat->clearUserLayout();
        seat->removeFromParent(true);
    }
    // Emptied after the loop, because leaving the parent may free a seat and the stored pointers
    // are stale from then on.
    m_vUserLayouts.clear();
    if (m_pCardLayer)
        m_pCardLayer->removeAllChildren(true);
}

void BINH_GameScene::removeAllSprite()
{
    removeCardsTouchHandler();
    if (m_pCardLayer)
        m_pCardLayer->removeAllChildren(true);
    for (BINH_UserLayout* seat : m_vUserLayouts)
        if (seat->statePanel)
            seat->statePanel->removeAllChildren(true);
}

// The first call wins; once m_bLeaving is set, further calls do nothing. m_bBackRoom is set before
// the switch so that the lobby finds it in place when it starts.
void BINH_GameScene::onBackToLobby()
{
    if (m_bLeaving)
        return;
    m_bLeaving = true;
    Retained<BINH_GameScene> keep(this);  // the switch takes this scene off the screen
    unRegisterNotification();
    GVariables::m_bBackRoom = true;
    Singleton<SceneManager>::getInstance()->switchScene(kSceneLobby);
}

void BINH_GameScene::openPopup(BasePopup* popup)
{
    // onOpen runs before the popup joins the scene, so it cannot count on having a parent yet.
    popup->onOpen();
    addChild(popup, kPopupZ);
}

void BINH_GameScene::closeDeclaration()
{
    // The local reference keeps the popup alive after the field is cleared. Clearing the field
    // before onClose means that a call back into this method finds nothing to close, and the
    // isClosed test avoids closing it twice.
    if (Retained<BINH_BaoMauBinhLayer> popup = m_pDeclarePopup) {
        m_pDeclarePopup = nullptr;
        if (!popup->isClosed())
            popup->onClose();
    }
}

// Runs step after a delay, unless the hand has changed or the scene is gone. A step queued in hand
// 4 is skipped once resetValue has made it 5. watch.alive() has to be tested first, because
// reading m_iHand goes through this.
void BINH_GameScene::later(double seconds, std::function<void()> step)
{
    runMotion(Sequence::create({DelayMotion::create(seconds),
                                CallbackStep::create([this, watch = m_token.watch(), hand = m_iHand, step] {
                                    if (watch.alive() && hand == m_iHand)
                                        step();
                                })}));
}

// Finds a button by the name initScene gave it, such as "sort" or "invite2". An unknown name gives
// nullptr, and so does a button that has not been built yet; a new button must be added to this
// list to be found.
PushButton* BINH_GameScene::button(const std::string& name) const
{
    for (PushButton* b : {m_pBtnStart, m_pBtnSort, m_pBtnSwapRows, m_pBtnRedo, m_pBtnDone, m_pBtnDeclare, m_pBtnBack,
                          m_pBtnInvite1, m_pBtnInvite2, m_pBtnInvite3})
        if (b && b->getName() == name)
            return b;
    return nullptr;
}
