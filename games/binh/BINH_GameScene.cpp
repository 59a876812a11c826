#include "games/binh/BINH_GameScene.h"

#include <algorithm>
#include <cmath>

#include "core/GVariables.h"
#include "core/ResourceManager.h"
#include "core/SceneId.h"
#include "core/SceneManager.h"
#include "core/ScreenOf.h"
#include "core/Singleton.h"
#include "core/SoundManager.h"
#include "core/Utils.h"
#include "games/binh/BINH_BaoMauBinhLayer.h"
#include "games/binh/BINH_Card.h"
#include "games/binh/BINH_CardHelper.h"
#include "games/binh/BINH_CheckReconnect.h"
#include "games/binh/BINH_ConfigData.h"
#include "games/binh/BINH_DataEnd.h"
#include "games/binh/BINH_EndViewData.h"
#include "games/binh/BINH_MauBinhData.h"
#include "games/binh/BINH_MinMaxData.h"
#include "games/binh/BINH_NewSfsIdData.h"
#include "games/binh/BINH_PlayerData.h"
#include "games/binh/BINH_SFSErrorData.h"
#include "games/binh/BINH_SFSRequest.h"
#include "games/binh/BINH_SendCardList.h"
#include "games/binh/BINH_SettingLayer.h"
#include "games/binh/BINH_ShowEndGameData.h"
#include "games/binh/BINH_UserData.h"
#include "games/binh/BINH_UserDataCompare.h"
#include "games/binh/BINH_UserDataEnd.h"
#include "games/binh/BINH_UserDataSap.h"
#include "games/binh/BINH_UserLayout.h"
#include "games/binh/BINH_XepXongData.h"
#include "net/ListWaitingData.h"
#include "net/PublicMsgData.h"
#include "net/SFSConnection.h"
#include "net/SFSUserInfoData.h"
#include "net/TourData.h"
#include "platform/base/LocalClock.h"
#include "platform/host/Screen.h"
#include "platform/host/ScreenHost.h"
#include "platform/input/InputRouter.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchListener.h"
#include "platform/media/ScreenCapture.h"
#include "platform/motion/CallbackStep.h"
#include "platform/motion/DelayMotion.h"
#include "platform/motion/EaseMotion.h"
#include "platform/motion/FadeMotion.h"
#include "platform/motion/InstantMotion.h"
#include "platform/motion/MoveMotion.h"
#include "platform/motion/Parallel.h"
#include "platform/motion/RepeatMotion.h"
#include "platform/motion/RotateMotion.h"
#include "platform/motion/ScaleMotion.h"
#include "platform/motion/Sequence.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/store/TextureStore.h"
#include "platform/view/BitmapText.h"
#include "platform/view/ColorSheet.h"
#include "platform/view/FramePanel.h"
#include "platform/view/ImageBatch.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "ui/AlertPopup.h"
#include "ui/InfoPlayer.h"
#include "ui/ListInviteLayer.h"
#include "ui/NameCut.h"

using namespace platform;

namespace {

constexpr int kTagTourClock = 200;
constexpr int kTagSummary = 100;
constexpr int kTagChat = 101;
constexpr int kTagTypeHand = 11;
constexpr int kTagInvite = 10;
constexpr int kPopupZ = 200;
constexpr size_t kChatLines = 50;
// The result rows of the top and side players stand this much nearer the middle than the
// window's fractions would put them, clear of the seats' frames, chips and info buttons.
constexpr float kTopRowsDrop = 30;
constexpr float kSideRowsIn = 45;
constexpr size_t kChatNameBytes = 12;
constexpr const char* kWinFont = "BINH_Resource/WinmoneyFont.fnt";
constexpr const char* kLoseFont = "BINH_Resource/LosemoneyFont.fnt";

// In twentieths of the visible size; only the invite buttons of positions 1..3 use them.
constexpr Point2 kInvitePositions[4] = {{1, 2}, {19, 11}, {10, 18}, {1, 11}};

Extent2 visible() { return ScreenHost::instance().getVisibleSize(); }
BINH_SFSRequest& request() { return *Singleton<BINH_SFSRequest>::getInstance(); }
InputRouter& input() { return ScreenHost::instance().input(); }
void play(const char* name) { SoundManager::playSound(name, ""); }

Point2 invitePosition(int position)
{
    const Extent2 v = visible();
    return {v.width * kInvitePositions[position].x / 20, v.height * kInvitePositions[position].y / 20};
}

// Rows: front slots 0..2, middle 3..7, back 8..12.
int rowFirst(int row) { return row == 1 ? 0 : row == 2 ? 3 : 8; }
int rowCount(int row) { return row == 1 ? 3 : 5; }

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
    if (wide > room && room > 0)
        b->setTitleFontSize(art.height / 2 * room / wide);
    b->setAnchorPoint({1, 0});
    return b;
}

void onEnded(PushButton* button, std::function<void()> action)
{
    button->setTouchCallback([action = std::move(action)](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            action();
    });
}

// Fades in to the given opacity, stays, fades out and goes.
Motion* showAndGo(double in, uint8_t opacity, double stay, double out, double delay = 0)
{
    return Sequence::create({DelayMotion::create(delay), FadeMotion::to(in, opacity), DelayMotion::create(stay),
                             FadeMotion::to(out, 0), InstantMotion::removeSelf()});
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Life

platform::Screen* BINH_GameScene::createScene() { return screenOf<BINH_GameScene>(); }

BINH_GameScene::BINH_GameScene()
{
    relayout();
    scheduleUpdate();
    registerNotification();
    initScene();
}

BINH_GameScene::~BINH_GameScene() { NoticeBoard::instance().removeAllObservers(this); }

void BINH_GameScene::update(float) { Singleton<SFSConnection>::getInstance()->updateEvent(); }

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
        const int row = k < 3 ? 1 : k < 8 ? 2 : 3;
        const float j = static_cast<float>(k - rowFirst(row));
        const float s = static_cast<float>(std::sin(j * (row == 1 ? 0.5 : 0.25) * 3.14));
        auto& d = m_vDealPositions;
        auto& r = m_vResultPositions;
        if (row == 1) {
            d[0][k] = {w / 2 - dx + 54 * j, 170 + 4 * s};
            d[1][k] = {w + j * dx, h / 2};
            d[2][k] = {w / 2 + j * dx, h};
            d[3][k] = {(3 - k) * dx, h / 2};
            r[0][k] = {W / 2 - 50 + 50 * j, H / 2 - 100 + 6 * s};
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
    m_dMinBet = m_dMaxBet = -1;
    m_vMoneyChange = {};
    m_pToast = nullptr;
}

void BINH_GameScene::registerNotification()
{
    NoticeBoard& board = NoticeBoard::instance();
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
        for (PushButton* b : {m_pBtnInvite1, m_pBtnInvite2, m_pBtnInvite3})
            b->setEnabled(true);
    });
    on("NOTI_BINH_USERINFO", [this](CountedObject* o) {
        if (auto* r = dynamic_cast<SFSUserInfoData*>(o))
            openPopup(new InfoPlayer(this, r));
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
        for (BINH_PlayerData* p : m_vPlayers)
            if (p->sfsId == r->oldSfsId)
                p->sfsId = r->newSfsId;
        for (BINH_UserLayout* seat : m_vUserLayouts)
            if (seat->sfsId == r->oldSfsId)
                seat->sfsId = r->newSfsId;
    });
    on("EVENT_NETWORK_CONNECTION_LOST", [this](CountedObject*) {
        Retained<BINH_GameScene> keep(this);
        m_bLeaving = true;
        unRegisterNotification();
        Singleton<SceneManager>::getInstance()->switchScene(kSceneLogin);
    });
    on("NOTI_BINH_TIMETOUR", [this](CountedObject* o) { onTimeTour(o); });
}

void BINH_GameScene::unRegisterNotification()
{
    removeCardsTouchHandler();
    input().removeListenersOf(this);
    NoticeBoard::instance().removeAllObservers(this);
}

void BINH_GameScene::initScene()
{
    const Extent2 v = visible();
    const Point2 o = ScreenHost::instance().getVisibleOrigin();
    const float w = v.width, h = v.height;
    play("in_table");
    m_bLeaveAfterHand = false;
    Singleton<ResourceManager>::getInstance()->cacheSpine();

    TextureStore::instance().loadAtlas("BINH_Resource/Textture_Binh_New-hd.plist");  // missing: placeholders
    addChild(ImageBatch::create("BINH_Resource/Textture_Binh_New-hd.png", 29));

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
    onEnded(m_pBtnBack, [this] { onBackPress(); });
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
    m_pLblTitle->setPosition(room->getPosition());
    m_pLblTitle->setName("title");
    addChild(m_pLblTitle, 2);
    m_pLblInfo = TextLabel::create("", "Arial", lineSize.height * 0.6f, lineSize, HAlign::Center);
    m_pLblInfo->setAnchorPoint({0.5f, 1});
    m_pLblInfo->setPosition(room->getPosition());
    m_pLblInfo->setName("info");
    addChild(m_pLblInfo, 2);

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
    onEnded(m_pBtnStart, [this] { requestStartGame(); });
    addChild(m_pBtnStart, 5);

    PushButton** invites[3] = {&m_pBtnInvite1, &m_pBtnInvite2, &m_pBtnInvite3};
    for (int i = 0; i < 3; ++i) {
        PushButton* b = PushButton::create("moi_choi.png");
        b->setAnchorPoint({0.5f, 0.5f});
        b->setTag(kTagInvite);
        b->setPosition(invitePosition(i + 1));
        b->setVisible(false);
        b->setName("invite" + std::to_string(i + 1));
        onEnded(b, [this] { invitePlayer(); });
        addChild(b, 3);
        *invites[i] = b;
    }

    m_pBtnSort = playButton("Sắp xếp");
    m_pBtnSort->setPosition(w - 10, 0);
    m_pBtnSort->setName("sort");
    onEnded(m_pBtnSort, [this] { mnuSapXepClick(); });
    const float bh = m_pBtnSort->getContentSize().height;
    m_pBtnSwapRows = playButton("Đổi chi");
    m_pBtnSwapRows->setPosition(w - 10, 1.5f * bh);
    m_pBtnSwapRows->setName("swap");
    onEnded(m_pBtnSwapRows, [this] { mnuDoiChiClick(); });
    m_pBtnRedo = playButton("Xếp lại");
    m_pBtnRedo->setPosition(m_pBtnSwapRows->getPosition());  // never shown with "Đổi chi"
    m_pBtnRedo->setName("redo");
    onEnded(m_pBtnRedo, [this] { mnuXepLaiClick(); });
    m_pBtnDone = playButton("Xếp xong");
    m_pBtnDone->setPosition(w - 10, 3.0f * bh);
    m_pBtnDone->setName("done");
    onEnded(m_pBtnDone, [this] { mnuXepXongClick(); });
    for (PushButton* b : {m_pBtnSort, m_pBtnSwapRows, m_pBtnRedo, m_pBtnDone})
        addChild(b, 10);

    m_pBtnDeclare = PushButton::create("BINH_Resource/button_BaoMB.png", "BINH_Resource/button_BaoMB.png");
    m_pBtnDeclare->setVisible(false);
    m_pBtnDeclare->setPressedActionEnabled(true);
    m_pBtnDeclare->setTouchAreaScale(2, 1);
    m_pBtnDeclare->setAnchorPoint({0, 0});
    m_pBtnDeclare->setPosition(w * 3 / 20, m_pBtnRedo->getPosition().y);
    m_pBtnDeclare->setName("declare");
    onEnded(m_pBtnDeclare, [this] { mnuBaoMauBinhClick(); });
    addChild(m_pBtnDeclare, 10);

    m_pCardLayer = Sheet::create();
    m_pCardLayer->setName("cardLayer");
    addChild(m_pCardLayer.get(), 6);

    m_pTourClock = TextLabel::create("", "", h / 20);
    m_pTourClock->setAnchorPoint({1.1f, 1.5f});
    m_pTourClock->setPosition(w, m_pBtnBack->getPosition().y);
    m_pTourClock->setVisible(GVariables::m_iCurrentZone == 3);
    m_pTourClock->setName("tourClock");
    addChild(m_pTourClock, 2);
}

void BINH_GameScene::resetValue()
{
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
    m_bAwaitingDone = false;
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
    if (m_pBtnDone) {
        setVisiblePlayButton(false);
        m_pBtnRedo->setVisible(false);
    }
    stopAllMotions();  // the tournament clock too
}

void BINH_GameScene::clearUserLayout()
{
    removeCardsTouchHandler();
    for (BINH_UserLayout* seat : m_vUserLayouts) {
        seat->clearUserLayout();
        seat->removeFromParent(true);
    }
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
    popup->onOpen();
    addChild(popup, kPopupZ);
}

void BINH_GameScene::closeDeclaration()
{
    if (Retained<BINH_BaoMauBinhLayer> popup = m_pDeclarePopup) {
        m_pDeclarePopup = nullptr;
        if (!popup->isClosed())
            popup->onClose();
    }
}

void BINH_GameScene::later(double seconds, std::function<void()> step)
{
    runMotion(Sequence::create({DelayMotion::create(seconds),
                                CallbackStep::create([this, watch = m_token.watch(), hand = m_iHand, step] {
                                    if (watch.alive() && hand == m_iHand)
                                        step();
                                })}));
}

// ---------------------------------------------------------------------------------------
// Table state

int BINH_GameScene::seatPosition(int seat, int mySeat, bool seated, int playerCount)
{
    int position = seat;
    if (seated && mySeat != 0 && playerCount > 0)
        position = ((seat - mySeat) % playerCount + playerCount) % playerCount;
    if (playerCount == 2 && position != 0)
        position = 2;  // the one opponent always faces the player
    return position;
}

void BINH_GameScene::takePlayers(BINH_UserData* record)
{
    m_vPlayers.clear();
    for (BINH_PlayerData* player : record->players) {
        if (player->seat < 0 || player->seat > 3)
            continue;  // no such place at this table
        if (m_vPlayers.size() == 4)
            break;
        m_vPlayers.pushBack(player);
    }
    for (BINH_PlayerData* player : m_vPlayers)
        if (player->sfsId == GVariables::m_iSfsId) {
            m_bViewer = false;
            m_iMySeat = player->seat;
        }
}

void BINH_GameScene::setPosPlayer()
{
    // The "134" decoder reads one block per player the server listed, fitting or not.
    GVariables::m_iNumUser = m_pUserData ? static_cast<int32_t>(m_pUserData->players.size()) : 0;
    const int n = static_cast<int>(m_vPlayers.size());
    bool taken[4] = {false, false, false, false};
    for (BINH_PlayerData* player : m_vPlayers) {
        int position = seatPosition(player->seat, m_iMySeat, !m_bViewer, n);
        if (taken[position])  // sparse seats: the later player takes the lowest free place
            position = static_cast<int>(std::find(std::begin(taken), std::end(taken), false) - std::begin(taken));
        if (n == 2 && position == 1 && !taken[2])
            position = 2;
        taken[position] = true;
        player->position = position;
    }
}

void BINH_GameScene::buildSeats(bool rejoin)
{
    const size_t n = m_vPlayers.size();
    for (size_t i = 0; i < n; ++i) {
        BINH_PlayerData* player = m_vPlayers[i];
        BINH_UserLayout* seat = BINH_UserLayout::create();
        seat->setAnchorPoint({0, 0});
        seat->setPosition(0, 0);
        const bool markOnRight = rejoin ? (n <= 2 || i != 1) : (player->position == 0 || player->position == 3);
        seat->initLayout(*player, markOnRight);
        if (!m_bHost || rejoin)
            seat->kickButton->setVisible(false);
        seat->setName("seat" + std::to_string(player->position));
        addChild(seat, 5 - static_cast<int>(i));
        m_vUserLayouts.push_back(seat);
    }
}

void BINH_GameScene::onUserData(BINH_UserData* record)
{
    if (m_bLeaveAfterHand) {
        onBackToLobby();
        return;
    }
    closeDeclaration();
    if (!m_vUserLayouts.empty())
        clearUserLayout();
    resetValue();
    if (GVariables::m_iCurrentZone == 3) {
        if (GVariables::timeTour <= 0)
            openPopup(new AlertPopup("Giải đấu đã kết thúc!", 12, this, nullptr));
        else
            request().BINH_Request_GetTimeTour();
    }
    m_pUserData = record;
    showNewConfig(record->bet, record->turnSeconds, record->countAces);
    m_iArrangeSeconds = record->turnSeconds;
    showInviteButton(4);

    takePlayers(record);
    const int n = static_cast<int>(m_vPlayers.size());
    if (!m_bViewer && m_iMySeat == 0 && GVariables::m_iCurrentZone != 3) {
        m_bHost = true;
        showInviteButton(n);
    }
    m_pBtnStart->setVisible(n >= 2 && record->starterSfsId == GVariables::m_iSfsId);
    setPosPlayer();
    buildSeats(false);

    if (record->isPlaying) {
        const auto& done = record->finishedSfsIds;
        for (size_t i = 0; i < m_vUserLayouts.size(); ++i)
            m_vUserLayouts[i]->setSortState(std::find(done.begin(), done.end(), m_vPlayers[i]->sfsId) != done.end(),
                                            m_vPlayers[i]->position);
        if (!m_vUserLayouts.empty())
            m_vUserLayouts[0]->showProgressTime(static_cast<float>(record->secondsLeft));
    }
}

void BINH_GameScene::onReconnect(BINH_UserData* record)
{
    closeDeclaration();
    m_pUserData = record;
    if (!m_vUserLayouts.empty())
        clearUserLayout();
    resetValue();
    m_bPlaying = true;
    showNewConfig(record->bet, record->turnSeconds, record->countAces);
    m_iArrangeSeconds = record->secondsLeft;
    showInviteButton(4);
    takePlayers(record);
    std::vector<int16_t> own;
    if (!m_bViewer)
        for (BINH_PlayerData* player : m_vPlayers)
            if (player->sfsId == GVariables::m_iSfsId)
                own = player->cards;
    setPosPlayer();
    buildSeats(true);
    const auto& done = record->finishedSfsIds;
    for (size_t i = 0; i < m_vUserLayouts.size(); ++i)
        if (m_vPlayers[i]->sfsId != GVariables::m_iSfsId)
            m_vUserLayouts[i]->setSortState(std::find(done.begin(), done.end(), m_vPlayers[i]->sfsId) != done.end(),
                                            m_vPlayers[i]->position);
    onDealCards(own);
}

void BINH_GameScene::showNewConfig(int32_t bet, int32_t seconds, bool countAces)
{
    m_iBet = bet;
    m_iTurnSeconds = seconds;
    m_bCountAces = countAces;
    static const char* const zones[4] = {"TS", "ĐG", "VIP", "GĐ"};
    const int zone = GVariables::m_iCurrentZone;
    const std::string& table = GVariables::m_sCurrentTable;
    std::string title = (zone >= 0 && zone < 4) ? zones[zone] : "";
    title += " - P.1 - Bàn ";
    title += table.size() > 3 ? table.substr(3) : "";  // the name after its three-letter game prefix
    if (countAces)
        title += " - Tính Át";
    m_pLblTitle->setString(title);
    m_pLblInfo->setString("Cược:" + Utils::AddCommas(bet) + " - Tg:" + std::to_string(seconds) + "s");
}

void BINH_GameScene::showInviteButton(int count)
{
    m_pBtnInvite1->setVisible(count == 1);
    m_pBtnInvite2->setVisible(count == 1);
    m_pBtnInvite3->setVisible(count >= 1 && count <= 3);
    if (count == 2)
        m_pBtnInvite1->setVisible(true);
}

void BINH_GameScene::setVisiblePlayButton(bool visible)
{
    m_pBtnDone->setVisible(visible);
    m_pBtnSort->setVisible(visible);
    m_pBtnSwapRows->setVisible(visible);
    m_pBtnDeclare->setVisible(false);
    if (GVariables::m_iCurrentZone > 0)
        m_pBtnDeclare->setVisible(visible);
}

void BINH_GameScene::showToast(const std::string& text, float seconds)
{
    hideToast();
    if (!seams().makeBubble)
        return;
    ViewElement* toast = seams().makeBubble(text, 1);
    if (!toast)
        return;
    m_pToast = toast;
    const float backH = m_pBtnBack->getContentSize().height * m_pBtnBack->getScaleY();
    toast->setPosition(0, m_pBtnBack->getPosition().y - 1.5f * backH);
    toast->setName("toast");
    addChild(toast, 300);
    toast->setScale(0.2f);
    toast->runMotion(Sequence::create({EaseMotion::in(ScaleMotion::to(0.1, 1.0f), 0.2f), DelayMotion::create(seconds),
                                       CallbackStep::create([this, watch = m_token.watch(), toast] {
                                           if (watch.alive() && m_pToast.get() == toast)
                                               hideToast();
                                       })}));
}

void BINH_GameScene::hideToast()
{
    if (Retained<ViewElement> toast = m_pToast) {
        m_pToast = nullptr;
        toast->removeFromParent(true);
    }
}

void BINH_GameScene::onError(ErrorData* record)
{
    // Whatever failed, the buttons waiting on an answer work again.
    for (PushButton* b : {m_pBtnInvite1, m_pBtnInvite2, m_pBtnInvite3})
        b->setEnabled(true);
    for (BINH_UserLayout* seat : m_vUserLayouts)
        if (seat->infoButton)
            seat->infoButton->setEnabled(true);

    const std::string& command = record->command;
    if (command == "106" || command == "client_requestKickUser" || command == "client_joinroom") {
        Retained<ErrorData> kick(ErrorData::create(record->message));  // built before the switch
        kick->command = command;
        onBackToLobby();
        NoticeBoard::instance().post("EVENT_KICK", kick.get());
        return;
    }
    if (command == "11") {
        if (seams().makePasswordPrompt)
            if (ViewElement* prompt = seams().makePasswordPrompt(*this)) {
                if (auto* popup = dynamic_cast<BasePopup*>(prompt))
                    popup->onOpen();
                addChild(prompt, kPopupZ);
            }
        return;
    }
    if (command == "SERVER_CHAT") {
        showToast(record->message, 3);
        return;
    }
    if (command == "128") {
        // Shown nothing; an arrangement the server refused may be changed and sent again.
        if (m_bAwaitingDone && m_bPlaying && !m_bDeclared) {
            m_bAwaitingDone = false;
            m_bCanArrange = true;
            setVisiblePlayButton(true);
            addCardsTouchHandler();
        }
        return;
    }
    openPopup(new AlertPopup(record->message));
}

void BINH_GameScene::onPublicMsg(CountedObject* object)
{
    auto* msg = dynamic_cast<PublicMsgData*>(object);
    if (!msg)
        return;
    if (msg->userName.size() > kChatNameBytes)
        msg->userName = NameCut::toBytes(msg->userName, kChatNameBytes);  // never inside a character
    m_vChatHistory.push_back("[" + msg->userName + "]:" + msg->message);
    if (m_vChatHistory.size() > kChatLines)
        m_vChatHistory.erase(m_vChatHistory.begin());
    if (m_pChatPanel && m_pChatPanel->getParent() == this && seams().updateChatPanel)
        seams().updateChatPanel(m_pChatPanel.get(), m_vChatHistory);

    // The bubble finds its seat by the (cut) name, as the server gives no seat.
    for (BINH_PlayerData* player : m_vPlayers) {
        if (player->name != msg->userName)
            continue;
        const int p = player->position;
        if (seams().makeBubble)
            if (ViewElement* bubble = seams().makeBubble(msg->message, p == 1 ? 3 : p == 2 ? 2 : 1)) {
                bubble->setPosition(m_vChatPositions[p]);
                m_pCardLayer->addChild(bubble, 300);
            }
        return;
    }
    showToast(msg->message, 3);
}

void BINH_GameScene::onTimeTour(CountedObject* object)
{
    auto* tour = dynamic_cast<TourData*>(object);
    if (!tour)
        return;
    GVariables::tourStatus = tour->status;
    if (tour->status == 1) {
        GVariables::timeTour = tour->secondsLeft;
        initTour();
    }
}

void BINH_GameScene::initTour()
{
    stopMotionByTag(kTagTourClock);
    Motion* tick = RepeatMotion::forever(Sequence::create(
        {DelayMotion::create(1.0), CallbackStep::create([this, watch = m_token.watch()] {
             if (watch.alive())
                 setTimeTour();
         })}));
    tick->setTag(kTagTourClock);
    runMotion(tick);
}

std::string BINH_GameScene::clockText(double seconds)
{
    const long long t = seconds > 0 ? static_cast<long long>(seconds) : 0;
    auto part = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return part(t / 3600) + ":" + part((t % 3600) / 60) + ":" + part(t % 60);
}

void BINH_GameScene::setTimeTour()
{
    GVariables::timeTour -= 1;
    m_pTourClock->setString(clockText(GVariables::timeTour));
    if (GVariables::timeTour > 0)
        return;
    // Fractional seconds never land on 0 exactly: the clock ends at zero or below.
    if (GVariables::tourStatus == 1) {
        GVariables::tourStatus = -1;
        if (!m_bPlaying)
            openPopup(new AlertPopup("Giải đấu đã kết thúc!", 12, this, nullptr));
    }
    stopMotionByTag(kTagTourClock);
}

// ---------------------------------------------------------------------------------------
// Player actions

void BINH_GameScene::onBackPress()
{
    play("out_table");
    openPopup(new AlertPopup("Bạn muốn ra khỏi bàn chơi?", 2, this, nullptr));
}

void BINH_GameScene::onBackConfirm() { onBackToLobby(); }

void BINH_GameScene::onJoinRoomErrorConfirm() { onBackToLobby(); }

void BINH_GameScene::onCheckReconnectConfirm(CountedObject* data)
{
    auto* remind = dynamic_cast<BINH_CheckReconnect*>(data);
    if (!remind)
        return;
    GVariables::m_sTableName = remind->roomName;
    request().BINH_Request_JoinRoom(remind->roomName, GVariables::m_sPassJoinRoom);
}

void BINH_GameScene::acceptInputLock(const std::string& password)
{
    play("click");
    GVariables::m_sPassJoinRoom = password;
    request().BINH_Request_JoinRoom(GVariables::m_sTableName, password);
    m_pLockIcon->setVisible(true);
}

void BINH_GameScene::cancelInputLock()
{
    play("click");
    onBackToLobby();
}

void BINH_GameScene::onCapturePress()
{
    const LocalTime t = LocalClock::instance().now();
    m_sCapturePath = "/sdcard/Orvanta-" + std::to_string(t.second) + "-" + std::to_string(t.minute) + "-" +
                     std::to_string(t.hour) + "-" + std::to_string(t.day) + "-" + std::to_string(t.month) + ".png";
    ScreenCapture::instance().captureScreen(
        [this, watch = m_token.watch()](bool success, const std::string&) {
            if (watch.alive())
                afterCaptured(success);
        },
        m_sCapturePath);
}

void BINH_GameScene::afterCaptured(bool success)
{
    openPopup(new AlertPopup(success ? "Lưu ảnh thành công" : "Xảy ra lỗi, bạn vui lòng thử lại sau!"));
}

void BINH_GameScene::onXinThoiPress(bool leave)
{
    if (!m_bPlaying || m_bViewer) {
        if (seams().resetLeaveToggle)
            seams().resetLeaveToggle(m_pSettingMenu);
        return;
    }
    m_bLeaveAfterHand = leave;
    onSendChat(leave ? "Hết ván xin thôi!" : "Bỏ xin thôi!");
}

void BINH_GameScene::onShowTongKetPress()
{
    if (m_vFinishData.empty()) {
        openPopup(new AlertPopup("Chưa có thông tin ván đánh"));
        return;
    }
    if (!seams().makeSummary)
        return;
    removeChildByTag(kTagSummary);
    if (ViewElement* summary = seams().makeSummary(m_vFinishData)) {
        if (auto* popup = dynamic_cast<BasePopup*>(summary))
            popup->onOpen();
        addChild(summary, kPopupZ, kTagSummary);
    }
}

void BINH_GameScene::onSettingPress()
{
    if (GVariables::m_iCurrentZone == 3) {
        openPopup(new AlertPopup("Không thể cài đặt trong giải đấu!"));
    } else if (m_bHost && !m_bPlaying) {
        auto* popup = new BINH_SettingLayer();
        popup->m_bCountAces = m_bCountAces;
        popup->m_iTime = m_iTurnSeconds;
        popup->m_iBet = m_iBet;
        popup->m_sPassword = GVariables::m_sPassJoinRoom;
        popup->m_dMaxBet = m_dMaxBet;
        popup->m_dMinBet = m_dMinBet;
        openPopup(popup);
    } else if (m_bPlaying) {
        openPopup(new AlertPopup("Không thể cài đặt khi ván chơi đang diễn ra!"));
    } else {
        openPopup(new AlertPopup("Bạn không phải chủ bàn!"));
    }
}

void BINH_GameScene::onChatPress()
{
    if (!seams().makeChatPanel)
        return;
    removeChildByTag(kTagChat);
    ViewElement* panel = seams().makeChatPanel(*this, m_vChatHistory);
    if (!panel)
        return;
    m_pChatPanel = panel;
    if (auto* popup = dynamic_cast<BasePopup*>(panel))
        popup->onOpen();
    addChild(panel, kPopupZ, kTagChat);
}

void BINH_GameScene::onSendChat(const std::string& text) { Singleton<SFSConnection>::getInstance()->sendMsg(text); }

void BINH_GameScene::requestStartGame() { request().BINH_Request_StartGame(); }

void BINH_GameScene::invitePlayer()
{
    for (PushButton* b : {m_pBtnInvite1, m_pBtnInvite2, m_pBtnInvite3})
        b->setEnabled(false);
    request().BINH_Request_GetListWaiting();
}

PushButton* BINH_GameScene::button(const std::string& name) const
{
    for (PushButton* b : {m_pBtnStart, m_pBtnSort, m_pBtnSwapRows, m_pBtnRedo, m_pBtnDone, m_pBtnDeclare, m_pBtnBack,
                          m_pBtnInvite1, m_pBtnInvite2, m_pBtnInvite3})
        if (b && b->getName() == name)
            return b;
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// The hand: deal and arrangement

float BINH_GameScene::slotRotation(int slot)
{
    static const float front[3] = {-3, 0, 3};
    static const float row[5] = {-9, -3, 0, 6, 9};
    if (slot < 0 || slot > 12)
        return 0;
    return slot < 3 ? front[slot] : row[(slot - 3) % 5];
}

const char* BINH_GameScene::handTypePicture(int type)
{
    switch (type) {
    case CardHand::HIGH_CARD: return "bao_mauthau.png";
    case CardHand::PAIR: return "bao_dach.png";
    case CardHand::TWO_PAIR: return "bao_thu.png";
    case CardHand::THREE_OF_A_KIND: return "bao_xam.png";
    case CardHand::STRAIGHT: return "bao_sanh.png";
    case CardHand::FLUSH: return "bao_thung.png";
    case CardHand::FULL_HOUSE: return "bao_culu.png";
    case CardHand::FOUR_OF_A_KIND: return "bao_tuquy.png";
    case CardHand::STRAIGHT_FLUSH:
    case CardHand::ROYAL_FLUSH: return "bao_thung.png";
    default: return "";
    }
}

const char* BINH_GameScene::resultTypePicture(int type)
{
    if (type == CardHand::STRAIGHT_FLUSH || type == CardHand::ROYAL_FLUSH)
        return "thungphasanh.png";
    return handTypePicture(type);
}

const char* BINH_GameScene::specialPicture(int code)
{
    switch (code) {
    case 31: return "3sanh.png";
    case 32: return "3thung.png";
    case 33: return "6doi.png";
    case 34: return "5doi1xam.png";
    case 35: return "donghoa.png";
    case 36: return "sanhrong.png";
    case 37: return "sanhrongdonghoa.png";
    case 38: return "nhatdiemden.png";
    case 39: return "nhatdiemhong.png";
    case 41: return "5doithong.png";
    default: return "baoLaoMauBinh_IOS.png";
    }
}

std::vector<BINH_Card*> BINH_GameScene::ownHand() const
{
    std::vector<BINH_Card*> hand;
    if (!m_bOwnHandDealt)
        return hand;
    for (const auto& card : m_vCards[0])
        hand.push_back(card.get());
    return hand;
}

ViewElement* BINH_GameScene::ownPanel() const
{
    if (m_bViewer || m_vUserLayouts.empty())
        return nullptr;
    return m_vUserLayouts[0]->statePanel;
}

ViewElement* BINH_GameScene::ownOverlay() const
{
    if (m_bViewer || m_vUserLayouts.empty())
        return nullptr;
    return m_vUserLayouts[0]->getChildByName("overlay");
}

int BINH_GameScene::indexOfSfsId(int32_t sfsId) const
{
    for (size_t i = 0; i < m_vPlayers.size(); ++i)
        if (m_vPlayers[i]->sfsId == sfsId)
            return static_cast<int>(i);
    return -1;
}

void BINH_GameScene::onSendCardList(BINH_SendCardList* record)
{
    play("start");
    closeDeclaration();
    m_bPlaying = true;
    m_pBtnStart->setVisible(false);
    if (m_bHost) {
        showInviteButton(4);
        for (BINH_UserLayout* seat : m_vUserLayouts)
            seat->kickButton->setVisible(false);
    }
    onDealCards(record->cards);
}

void BINH_GameScene::onDealCards(const std::vector<int16_t>& ids)
{
    ++m_iHand;  // whatever the last deal still had scheduled is dropped
    removeAllSprite();
    m_pSelectedCard = m_pDropCard = nullptr;
    m_bTouching = m_bDragging = false;
    m_bCanArrange = m_bSortReady = false;
    m_bAwaitingDone = false;
    m_vCardIds.clear();
    if (!m_vUserLayouts.empty())
        m_vUserLayouts[0]->showProgressTime(static_cast<float>(m_iArrangeSeconds));
    for (auto& list : m_vCards)
        list.clear();
    const bool seated = !m_bViewer;
    m_bOwnHandDealt = seated && !m_vPlayers.empty() && m_vPlayers[0]->position == 0;

    const Extent2 v = visible();
    for (size_t i = 0; i < m_vPlayers.size() && i < m_vUserLayouts.size(); ++i) {
        const int p = m_vPlayers[i]->position;
        const bool own = m_bOwnHandDealt && i == 0;
        FramePanel* panel = m_vUserLayouts[i]->statePanel;
        const Point2 centre = panel->convertToNodeSpace({v.width / 2, v.height / 2});
        for (int k = 0; k < 13; ++k) {
            const int id = own && k < static_cast<int>(ids.size()) ? BINH_Card::fromWire(ids[k]) : BINH_Card::kFaceDownId;
            BINH_Card* card = BINH_Card::create(id);
            card->setAnchorPoint({0.5f, 0.5f});
            card->setVisible(false);
            if (own) {
                card->rotation = slotRotation(k);
                card->setRotation(card->rotation);
            }
            panel->addChild(card, k + 7);
            input().removeListenersOf(card);  // the table handles the own cards' touches itself
            card->setPosition(centre);
            card->setScale(0.25f);
            card->home = m_vDealPositions[p][k];
            m_vCards[i].push_back(card);
            if (own) {
                card->runMotion(Sequence::create({DelayMotion::create(k * 0.1), InstantMotion::show(),
                                                  MoveMotion::to(0.2, card->home)}));
                card->runMotion(Sequence::create({DelayMotion::create(k * 0.1), ScaleMotion::to(0.2, 0.5f)}));
            } else {
                card->runMotion(Sequence::create(
                    {DelayMotion::create(p * 0.01 + k * 0.05), InstantMotion::show(),
                     Parallel::create({MoveMotion::to(0.2, card->home), FadeMotion::to(0.2, 0)}), InstantMotion::hide()}));
            }
        }
    }
    if (!m_vPlayers.empty()) {
        const int last = m_vPlayers[m_vPlayers.size() - 1]->position;
        const unsigned hand = m_iHand;
        later(last * 0.02 + 1.2, [this, hand] { onFinishDealingCards(hand); });
    }
}

void BINH_GameScene::onFinishDealingCards(unsigned hand)
{
    // The hand may have ended, or been dealt again, while the cards flew.
    if (hand != m_iHand || !m_bPlaying)
        return;
    const bool seated = !m_bViewer;
    if (seated && (!m_bOwnHandDealt || m_vCards[0].size() != 13))
        return;
    if (seated)
        addCardsTouchHandler();
    for (size_t i = 0; i < m_vUserLayouts.size() && i < m_vPlayers.size(); ++i)
        if (!(seated && m_vPlayers[i]->position == 0))
            m_vUserLayouts[i]->setSortState(false, m_vPlayers[i]->position);
    if (!seated)
        return;
    ViewElement* panel = ownPanel();
    panel->runMotion(Sequence::create({DelayMotion::create(0.5), ScaleMotion::to(0.2, 1.9f),
                                       CallbackStep::create([this, watch = m_token.watch(), hand] {
                                           if (watch.alive() && hand == m_iHand && m_bPlaying)
                                               verifyHand();
                                       })}));
    if (m_bHost)
        showInviteButton(4);
    if (!m_bDeclared) {
        setVisiblePlayButton(true);
        m_bCanArrange = true;
        m_bSortReady = true;
    }
    const Extent2 window = ScreenHost::instance().getWindowSize();
    ColorSheet* overlay = ColorSheet::create({0, 0, 0, 170}, window.width, window.height);
    m_vUserLayouts[0]->removeChildByName("overlay");
    m_vUserLayouts[0]->addChild(overlay, 1, "overlay");
}

void BINH_GameScene::addCardsTouchHandler()
{
    removeCardsTouchHandler();
    if (!m_bOwnHandDealt)
        return;
    for (const auto& held : m_vCards[0]) {
        BINH_Card* card = held.get();
        input().removeListenersOf(card);
        TouchListener* listener = TouchListener::create(true);
        auto watch = m_token.watch();
        listener->setOnBegan([this, watch, card](const Touch& t) { return watch.alive() && onCardTouchBegan(card, t); });
        listener->setOnMoved([this, watch](const Touch& t) {
            if (watch.alive())
                onCardTouchMoved(t);
        });
        listener->setOnEnded([this, watch](const Touch& t) {
            if (watch.alive())
                onCardTouchEnded(t, false);
        });
        listener->setOnCancelled([this, watch](const Touch& t) {
            if (watch.alive())
                onCardTouchEnded(t, true);
        });
        input().addListener(listener, card);
        m_vCardListeners.push_back(listener);
    }
}

void BINH_GameScene::removeCardsTouchHandler()
{
    // The router tolerates removal from inside a listener's own call.
    for (const auto& listener : m_vCardListeners)
        input().removeListener(listener.get());
    m_vCardListeners.clear();
    if (m_pSelectedCard) {
        m_pSelectedCard->setPosition(m_pSelectedCard->home);
        m_pSelectedCard = nullptr;
    }
    m_pDropCard = nullptr;
    m_bTouching = m_bDragging = false;
}

bool BINH_GameScene::onCardTouchBegan(BINH_Card* card, const Touch& touch)
{
    if (!m_bCanArrange || !card->isVisibleInTree() || !card->containsTouchLocation(touch))
        return false;
    const auto& hand = m_vCards[0];
    if (std::none_of(hand.begin(), hand.end(), [card](const auto& c) { return c.get() == card; }))
        return false;
    if (!m_pSelectedCard) {
        m_pSelectedCard = card;
        card->setName("selectedCard");
        m_bTouching = true;
        m_ptTouchStart = touch.location;
    } else if (m_pSelectedCard.get() == card) {
        card->setPosition(card->home);
        m_pSelectedCard = nullptr;
    } else {
        Retained<BINH_Card> selected = m_pSelectedCard;
        m_pSelectedCard = nullptr;
        swapCard(selected.get(), card);
    }
    return true;
}

void BINH_GameScene::onCardTouchMoved(const Touch& touch)
{
    if (!m_pSelectedCard || !m_bTouching)
        return;
    ViewElement* panel = ownPanel();
    const float scale = panel && panel->getScaleX() != 0 ? panel->getScaleX() : 1.0f;
    m_ptDragOffset = {(touch.location.x - m_ptTouchStart.x) / scale, (touch.location.y - m_ptTouchStart.y) / scale};
    const double length = std::hypot(m_ptDragOffset.x, m_ptDragOffset.y);
    if (static_cast<int>(length) <= 1)
        return;
    m_bDragging = true;
    BINH_Card* selected = m_pSelectedCard.get();
    selected->setZOrder(40);
    selected->setPosition(selected->home.x + m_ptDragOffset.x, selected->home.y + m_ptDragOffset.y);
    m_pDropCard = nullptr;
    const auto& hand = m_vCards[0];
    for (int slot = static_cast<int>(hand.size()) - 1; slot >= 0; --slot) {
        BINH_Card* card = hand[slot].get();
        if (card == selected)
            continue;
        if (!m_pDropCard && card->containsTouchLocation(touch)) {
            card->setPosition(card->home.x, card->home.y + 10);
            m_pDropCard = card;
        } else {
            card->setPosition(card->home);
        }
    }
}

void BINH_GameScene::onCardTouchEnded(const Touch&, bool cancelled)
{
    if (m_pSelectedCard && (!m_pDropCard || cancelled)) {
        // A cancelled drag ends like one dropped on nothing.
        if (!m_bDragging && !cancelled) {
            m_pSelectedCard->setPosition(m_pSelectedCard->home.x, m_pSelectedCard->home.y + 10);
        } else {
            m_pSelectedCard->setPosition(m_pSelectedCard->home);
            m_pSelectedCard = nullptr;
            if (m_pDropCard)
                m_pDropCard->setPosition(m_pDropCard->home);
        }
        m_pDropCard = nullptr;
        resetZOrders();
    } else if (m_pSelectedCard && m_pDropCard) {
        Retained<BINH_Card> a = m_pSelectedCard, b = m_pDropCard;
        m_pSelectedCard = m_pDropCard = nullptr;
        swapCard(a.get(), b.get());
    }
    m_bDragging = false;
    m_bTouching = false;
}

void BINH_GameScene::resetZOrders()
{
    const auto& hand = m_vCards[0];
    for (size_t slot = 0; slot < hand.size(); ++slot)
        hand[slot]->setZOrder(static_cast<int>(slot));
}

void BINH_GameScene::swapCard(BINH_Card* a, BINH_Card* b)
{
    if (!m_bCanArrange || !a || !b || a == b)
        return;
    auto& hand = m_vCards[0];
    auto ia = std::find_if(hand.begin(), hand.end(), [a](const auto& c) { return c.get() == a; });
    auto ib = std::find_if(hand.begin(), hand.end(), [b](const auto& c) { return c.get() == b; });
    if (ia == hand.end() || ib == hand.end())
        return;
    std::iter_swap(ia, ib);
    std::swap(a->home, b->home);
    std::swap(a->rotation, b->rotation);
    for (BINH_Card* card : {a, b}) {
        card->stopAllMotions();
        card->runMotion(MoveMotion::to(0.1, card->home));
        card->runMotion(RotateMotion::to(0.1, card->rotation));
    }
    resetZOrders();
    verifyHand();
}

void BINH_GameScene::mnuDoiChiClick()
{
    if (!m_bCanArrange || !m_bSortReady || m_vCards[0].size() != 13)
        return;
    play("click");
    auto& hand = m_vCards[0];
    for (const auto& card : hand) {
        card->stopAllMotions();
        card->setPosition(card->home);
        card->setRotation(card->rotation);
    }
    for (int k = 3; k < 8; ++k) {
        BINH_Card* mid = hand[k].get();
        BINH_Card* back = hand[k + 5].get();
        std::swap(hand[k], hand[k + 5]);
        mid->runMotion(MoveMotion::to(0.1, back->home));
        back->runMotion(MoveMotion::to(0.1, mid->home));
        std::swap(mid->home, back->home);  // the two rows turn alike, column by column
    }
    resetZOrders();
    verifyHand();
}

void BINH_GameScene::mnuSapXepClick()
{
    if (!m_bCanArrange || m_vCards[0].size() != 13)
        return;
    play("click");
    m_iSortMode = m_iSortMode == 1 ? 2 : m_iSortMode == 2 ? 3 : 1;
    auto& hand = m_vCards[0];
    std::vector<int> ids;
    for (const auto& card : hand)
        ids.push_back(card->id);
    if (m_iSortMode == 1)
        BINH_CardHelper::sortByUpRank(ids);
    else if (m_iSortMode == 2)
        BINH_CardHelper::sortBySuit(ids);
    else
        BINH_CardHelper::sortByHand(ids);

    // Each id takes a card not taken yet, so repeated ids still leave every card a slot.
    std::vector<Retained<BINH_Card>> sorted;
    std::vector<bool> used(hand.size(), false);
    for (int id : ids)
        for (size_t c = 0; c < hand.size(); ++c)
            if (!used[c] && hand[c]->id == id) {
                used[c] = true;
                sorted.push_back(hand[c]);
                break;
            }
    for (size_t c = 0; c < hand.size(); ++c)
        if (!used[c])
            sorted.push_back(hand[c]);
    hand = std::move(sorted);
    for (int slot = 0; slot < 13; ++slot) {
        BINH_Card* card = hand[slot].get();
        card->stopAllMotions();
        card->setPosition(card->home);
        card->setRotation(card->rotation);
        card->home = m_vDealPositions[0][slot];
        card->runMotion(MoveMotion::to(0.1, card->home));
        card->setZOrder(slot);
        card->rotation = slotRotation(slot);
        card->runMotion(RotateMotion::to(0.1, card->rotation));
    }
    verifyHand();
    m_bSortReady = false;
    later(0.5, [this] { m_bSortReady = true; });
}

void BINH_GameScene::verifyHand()
{
    const auto& hand = m_vCards[0];
    if (!m_bOwnHandDealt || hand.size() != 13)
        return;
    m_vCardIds.clear();
    for (const auto& card : hand)
        m_vCardIds.push_back(card->id);
    const std::vector<int> front(m_vCardIds.begin(), m_vCardIds.begin() + 3);
    const std::vector<int> middle(m_vCardIds.begin() + 3, m_vCardIds.begin() + 8);
    const std::vector<int> back(m_vCardIds.begin() + 8, m_vCardIds.end());
    setNameHand(BINH_CardHelper::getBinhHand(front)->getType(), BINH_CardHelper::getBinhHand(middle)->getType(),
                BINH_CardHelper::getBinhHand(back)->getType());
    if (GVariables::m_iCurrentZone != 0 || !m_bCanArrange || m_bDeclared)
        return;
    std::vector<int> distinct = m_vCardIds;
    std::sort(distinct.begin(), distinct.end());
    if (std::adjacent_find(distinct.begin(), distinct.end()) != distinct.end())
        return;  // a malformed deal claims nothing
    // The claim goes again after every change that still qualifies; the server answers "131".
    if (BINH_CardHelper::checkThreeStraights(m_vCardIds))
        request().BINH_Request_Bao3T3S(31, m_vCardIds);
    else if (BINH_CardHelper::checkThreeFlushes(m_vCardIds))
        request().BINH_Request_Bao3T3S(32, m_vCardIds);
}

void BINH_GameScene::setNameHand(int front, int middle, int back)
{
    removeTypeHand();
    const int types[3] = {front, middle, back};
    const float ys[3] = {350, 220, 90};
    const float x = m_pBtnSwapRows->getPosition().x - m_pBtnSwapRows->getContentSize().width;
    for (int row = 0; row < 3; ++row) {
        const std::string picture = handTypePicture(types[row]);
        if (picture.empty())
            continue;
        Picture* label = Picture::create(picture);
        label->setAnchorPoint({1, 0.5f});
        label->setPosition(x, ys[row]);
        if (types[row] == CardHand::STRAIGHT_FLUSH || types[row] == CardHand::ROYAL_FLUSH)
            label->setScale(0.85f);
        label->setTag(kTagTypeHand);
        m_pCardLayer->addChild(label, 4, "bfTypeHand" + std::to_string(row + 1));
    }
}

void BINH_GameScene::removeTypeHand()
{
    for (const char* name : {"bfTypeHand1", "bfTypeHand2", "bfTypeHand3"})
        m_pCardLayer->removeChildByName(name);
}

void BINH_GameScene::lockArrangement()
{
    m_bCanArrange = false;
    removeCardsTouchHandler();
    setVisiblePlayButton(false);
}

void BINH_GameScene::mnuXepXongClick()
{
    if (!m_bCanArrange || !m_bOwnHandDealt || m_vCards[0].size() != 13)
        return;
    play("click");
    std::vector<int> ids;
    for (const auto& card : m_vCards[0])
        ids.push_back(card->id);
    // Nothing changes between the request and the server's answer.
    lockArrangement();
    m_bAwaitingDone = true;
    request().BINH_Request_Xepxong(true, ids);
}

void BINH_GameScene::mnuXepLaiClick()
{
    if (!m_bPlaying || !m_bOwnHandDealt || m_bDeclared || m_vCards[0].size() != 13)
        return;
    play("click");
    setVisiblePlayButton(true);
    m_pBtnRedo->setVisible(false);
    std::vector<int> ids;
    for (const auto& card : m_vCards[0])
        ids.push_back(card->id);
    removeCardsTouchHandler();
    if (ViewElement* panel = ownPanel())
        panel->runMotion(ScaleMotion::to(0.2, 1.5f));
    request().BINH_Request_Xepxong(false, ids);
}

void BINH_GameScene::mnuBaoMauBinhClick()
{
    if (!m_bCanArrange)
        return;
    play("click");
    closeDeclaration();
    auto* popup = new BINH_BaoMauBinhLayer(m_vCardIds);
    m_pDeclarePopup = popup;
    openPopup(popup);
}

void BINH_GameScene::onXepXong(BINH_XepXongData* record)
{
    const int index = indexOfSfsId(record->sfsId);
    if (record->sfsId != GVariables::m_iSfsId) {
        if (index >= 0 && static_cast<size_t>(index) < m_vUserLayouts.size())
            m_vUserLayouts[index]->setSortState(record->isDone, m_vPlayers[index]->position);
        return;
    }
    if (!m_bPlaying || !m_bOwnHandDealt || m_bDeclared)
        return;
    m_bAwaitingDone = false;
    ViewElement* panel = ownPanel();
    ViewElement* overlay = ownOverlay();
    if (record->isDone) {
        removeTypeHand();
        lockArrangement();
        m_pBtnRedo->setVisible(true);
        if (panel)
            panel->runMotion(ScaleMotion::to(0.2, 1.5f));
        if (overlay)
            overlay->setVisible(false);
        m_pCardLayer->removeChildByName("sprBinhLung");
        if (record->isBinhLung) {
            const Extent2 v = visible();
            Picture* foul = Picture::create("binhlung.png");
            foul->setOpacity(200);
            foul->setAnchorPoint({0.5f, 0.5f});
            foul->setPosition(v.width / 2, v.height * 4 / 20);
            m_pCardLayer->addChild(foul, 0, "sprBinhLung");
        }
    } else {
        m_pCardLayer->removeChildByName("sprBinhLung");
        m_bCanArrange = true;
        setVisiblePlayButton(true);
        addCardsTouchHandler();
        if (panel)
            panel->runMotion(ScaleMotion::to(0.2, 1.9f));
        m_pBtnRedo->setVisible(false);
        if (overlay)
            overlay->setVisible(true);
    }
}

void BINH_GameScene::onMauBinh(BINH_MauBinhData* record)
{
    if (record->sfsId != GVariables::m_iSfsId || !m_bPlaying)
        return;
    play("sam_toi_trang");
    closeDeclaration();
    removeTypeHand();
    lockArrangement();  // an accepted special hand is final
    m_bDeclared = true;
    m_bAwaitingDone = false;
    m_pBtnRedo->setVisible(false);
    if (ViewElement* panel = ownPanel())
        panel->runMotion(ScaleMotion::to(0.2, 1.5f));
    if (ViewElement* overlay = ownOverlay())
        overlay->setVisible(false);
    const Extent2 v = visible();
    Picture* special = Picture::create(specialPicture(record->code));
    special->setOpacity(200);
    special->setAnchorPoint({0.5f, 0.5f});
    special->setPosition(v.width / 2, v.height * 4 / 20);
    m_pCardLayer->addChild(special, 0, "sprSpecial");
}

void BINH_GameScene::onFulltime()
{
    closeDeclaration();
    // Only a seated player's own dealt hand is sent; a watcher's face-down cards are not.
    if (m_bViewer || !m_bOwnHandDealt || m_vCards[0].size() != 13)
        return;
    std::vector<int> ids;
    for (const auto& card : m_vCards[0])
        ids.push_back(card->id);
    lockArrangement();
    m_pBtnRedo->setVisible(false);
    request().BINH_Request_Xepxong(true, ids);
}

// ---------------------------------------------------------------------------------------
// The end of the hand

Point2 BINH_GameScene::centrePoint(int position) const
{
    const Extent2 v = visible();
    switch (position) {
    case 0: return {v.width / 2, v.height / 2 - 100};
    case 1: return {v.width / 2 + 300, v.height / 2};
    case 2: return {v.width / 2, v.height / 2 + 100};
    case 3: return {v.width / 2 - 300, v.height / 2};
    default: return {0, 0};  // a player no longer at the table
    }
}

void BINH_GameScene::onUserDataEnd(BINH_UserDataEnd* record)
{
    if (!m_bPlaying)
        return;
    closeDeclaration();
    ++m_iHand;  // the deal's and the sort's late steps must not touch the result cards
    setVisiblePlayButton(false);
    m_pBtnStart->setVisible(false);
    m_pBtnRedo->setVisible(false);
    m_bCanArrange = m_bSortReady = false;
    m_bAwaitingDone = false;
    removeAllSprite();
    if (!m_vUserLayouts.empty()) {
        m_vUserLayouts[0]->removeChildByName("progressTime");
        if (ViewElement* overlay = ownOverlay())
            overlay->setVisible(false);
    }
    for (auto& list : m_vCards)
        list.clear();
    m_bOwnHandDealt = false;
    m_vCardIds.clear();

    int ordinary = 0;
    for (BINH_DataEnd* e : record->players)
        if (e->kind == BINH_DataEnd::KIND_COMPARED)
            ++ordinary;
    const float D = ordinary >= 2 ? 14.0f : 12.0f;

    for (BINH_DataEnd* e : record->players) {
        const int index = indexOfSfsId(e->sfsId);
        if (index < 0)
            continue;
        const size_t i = static_cast<size_t>(index);
        const int p = m_vPlayers[i]->position;
        const bool own = !m_bViewer && e->sfsId == GVariables::m_iSfsId;
        std::vector<int> ids;
        for (int32_t id : e->cards)
            ids.push_back(BINH_Card::fromWire(id));
        ids.resize(13, BINH_Card::kFaceDownId);
        for (int k = 0; k < 13; ++k) {
            BINH_Card* card = BINH_Card::create(own || p == 0 ? ids[k] : BINH_Card::kFaceDownId);
            card->setCardSize(BINH_Card::SIZE_SMALL);
            card->setAnchorPoint({0.5f, 0.5f});
            card->setPosition(m_vResultPositions[p][k]);
            card->home = m_vResultPositions[p][k];
            card->setScale(0.5f);
            card->setOpacity(0);
            card->rotation = slotRotation(k);
            card->setRotation(card->rotation);
            m_pCardLayer->addChild(card, 1);
            input().removeListenersOf(card);
            card->runMotion(Sequence::create({DelayMotion::create(0.2), FadeMotion::to(0.2, 255)}));
            m_vCards[i].push_back(card);
        }
        if (e->kind == BINH_DataEnd::KIND_FOUL) {
            showSpecialHand("binhlung.png", ids, p, i, D);
        } else if (e->kind == BINH_DataEnd::KIND_SPECIAL) {
            showSpecialHand(specialPicture(e->specialCode), ids, p, i, D);
        } else if (e->kind == BINH_DataEnd::KIND_COMPARED && ordinary < 2) {
            showSpecialHand("", ids, p, i, D);
        } else if (e->kind == BINH_DataEnd::KIND_COMPARED) {
            const double opens[3] = {1, 6, 11};
            for (int row = 1; row <= 3; ++row)
                later(opens[row - 1], [this, ids, i, p, row] { showHand(ids, i, p, row); });
            for (BINH_UserDataCompare* c : record->compares) {
                if (c->idx1 != GVariables::m_iSfsId || c->idx2 != e->sfsId)
                    continue;
                for (int row = 1; row <= 3; ++row) {
                    const int32_t value = c->soChi[row - 1];
                    later(opens[row - 1], [this, value, p, row] { showChiResult(value, p, row); });
                }
            }
        }
    }
    later(D, [this] { onShowEndGameResult(); });

    for (BINH_UserDataSap* sap : record->saps) {
        const char* picture = sap->thangcalang ? "thangcalang.png" : sap->thuacalang ? "thuacalang.png" : nullptr;
        if (!picture)
            continue;
        const int index = indexOfSfsId(sap->sfsId);
        Picture* badge = Picture::create(picture);
        badge->setAnchorPoint({0.5f, 0.5f});
        badge->setPosition(index >= 0 ? centrePoint(m_vPlayers[index]->position) : Point2{0, 0});
        badge->setOpacity(0);
        badge->setName("sweep");
        m_pCardLayer->addChild(badge, 99);
        badge->runMotion(showAndGo(0.5, 255, 4, 0.5, D + 1));
    }
}

void BINH_GameScene::showHand(const std::vector<int>& ids, size_t listIndex, int position, int row)
{
    if (!m_bPlaying || listIndex >= 4)
        return;
    auto& cards = m_vCards[listIndex];
    const int first = rowFirst(row), count = rowCount(row);
    if (static_cast<int>(cards.size()) < first + count || static_cast<int>(ids.size()) < first + count)
        return;
    std::vector<int> rowIds;
    for (int c = 0; c < count; ++c) {
        BINH_Card* card = cards[first + c].get();
        const int id = ids[first + c];
        rowIds.push_back(id);
        card->setZOrder(2);
        if (position != 0)
            card->runMotion(Sequence::create({DelayMotion::create(c * 0.1 + 0.1), ScaleMotion::to(0.2, 0, 0.5f),
                                              CallbackStep::create([card, id] { card->setId(id); }),
                                              ScaleMotion::to(0.2, 0.5f)}));
        card->runMotion(Sequence::create(
            {DelayMotion::create(5), CallbackStep::create([card] { card->setColor({100, 100, 100}); })}));
    }
    showHandResult(BINH_CardHelper::getBinhHand(rowIds)->getType(), position, row);
}

void BINH_GameScene::showHandResult(int type, int position, int row)
{
    const std::string picture = resultTypePicture(type);
    if (picture.empty())
        return;
    Point2 at = m_vResultPositions[position][row == 2 ? 10 : 5];
    at.y += row == 3 ? 50 : -50;
    Picture* label = Picture::create(picture);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at);
    label->setOpacity(0);
    label->setName("handType" + std::to_string(row));
    m_pCardLayer->addChild(label, 3);
    label->runMotion(showAndGo(1, 200, 3, 1));
}

void BINH_GameScene::showChiResult(int32_t value, int position, int row)
{
    if (!m_bPlaying)
        return;
    Point2 at = m_vResultPositions[position][row == 2 ? 10 : 5];
    at.y += row == 3 ? -50 : 50;
    Picture* mark = Picture::create(value == 1 ? "thua.png" : "thang.png");  // the server's 1 is a loss
    mark->setAnchorPoint({0.5f, 0.5f});
    mark->setPosition(at);
    mark->setOpacity(0);
    mark->setName("chiResult" + std::to_string(row));
    m_pCardLayer->addChild(mark, 4);
    mark->runMotion(showAndGo(1, 160, 3, 1));
}

void BINH_GameScene::showSpecialHand(const std::string& name, const std::vector<int>& ids, int position,
                                     size_t listIndex, float seconds)
{
    if (!name.empty()) {
        Picture* picture = Picture::create(name);
        picture->setAnchorPoint({0.5f, 0.5f});
        picture->setPosition(m_vResultPositions[position][5]);
        picture->setOpacity(0);
        picture->setName("specialHand");
        m_pCardLayer->addChild(picture, 4);
        picture->runMotion(showAndGo(1, 200, seconds, 1));
    }
    auto& cards = m_vCards[listIndex];
    for (size_t k = 0; k < cards.size() && k < ids.size(); ++k) {
        BINH_Card* card = cards[k].get();
        const int id = ids[k];
        const float sy = card->getScaleY();
        card->runMotion(Sequence::create({ScaleMotion::to(0.2, 0, sy), CallbackStep::create([card, id] { card->setId(id); }),
                                          ScaleMotion::to(0.2, sy, sy)}));
    }
}

void BINH_GameScene::onShowEndGame(BINH_ShowEndGameData* record)
{
    m_bHasSummary = true;
    m_vMoneyChange = {};
    std::vector<BINH_FinishRow> rows;
    for (BINH_EndViewData* row : record->rows) {
        const int index = indexOfSfsId(row->sfsId);
        BINH_FinishRow out;
        if (index >= 0) {
            out.name = m_vPlayers[index]->name;
            m_vMoneyChange[m_vPlayers[index]->position] = row->moneyChange;
        }
        out.detail = row->detail;
        out.moneyChange = row->moneyChange;
        rows.push_back(out);
    }
    m_vFinishData = std::move(rows);
}

void BINH_GameScene::onShowEndGameResult()
{
    if (!m_bHasSummary || !m_bPlaying)
        return;
    m_bHasSummary = false;
    for (int k = 0; k < 4; ++k)
        later(0.2, [this, k] { showMoney(k); });
    later(5.2, [this] { onShowTongKetPress(); });  // once per hand
    later(10.2, [this] { removeChildByTag(kTagSummary); });
}

void BINH_GameScene::showMoney(int position)
{
    if (position < 0 || position > 3 || !m_vMoneyChange[position])
        return;
    const int32_t money = *m_vMoneyChange[position];
    std::string text;
    std::string font = kWinFont;
    if (money < 0) {
        text = Utils::AddCommas(money);
        font = kLoseFont;
        if (position == 0)
            play("lose");
    } else if (money == 0) {
        text = "+0";
    } else {
        text = "+" + Utils::AddCommas(money);
        if (position == 0)
            play("win");
    }
    const Extent2 v = visible();
    Point2 at = position == 0 ? Point2{v.width / 2, v.height / 2 - 250} : centrePoint(position);
    at.y += 90;
    BitmapText* label = BitmapText::create(text, font);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at);
    label->setOpacity(0);
    label->setName("money" + std::to_string(position));
    addChild(label, 200);
    label->runMotion(Sequence::create(
        {Parallel::create({MoveMotion::by(4, {0, 60}), Sequence::create({FadeMotion::to(0.5, 255), DelayMotion::create(3),
                                                                          FadeMotion::to(0.5, 0)})}),
         InstantMotion::removeSelf()}));
}
