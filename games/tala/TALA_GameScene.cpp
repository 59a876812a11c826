#include "games/tala/TALA_GameScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GVariables.h"
#include "core/ResourceManager.h"
#include "core/SceneId.h"
#include "core/SceneManager.h"
#include "core/Singleton.h"
#include "core/SoundManager.h"
#include "core/Utils.h"
#include "games/tala/TALA_Card.h"
#include "games/tala/TALA_CardFace.h"
#include "games/tala/TALA_CardHelp.h"
#include "games/tala/TALA_ChangePosData.h"
#include "games/tala/TALA_CheckReconnectData.h"
#include "games/tala/TALA_ConfigData.h"
#include "games/tala/TALA_EatCardData.h"
#include "games/tala/TALA_EatJackpotData.h"
#include "games/tala/TALA_EndData.h"
#include "games/tala/TALA_GetCardData.h"
#include "games/tala/TALA_GuiBaiData.h"
#include "games/tala/TALA_HaBaiData.h"
#include "games/tala/TALA_HitCardData.h"
#include "games/tala/TALA_JackpotData.h"
#include "games/tala/TALA_MinMaxData.h"
#include "games/tala/TALA_NewSfsIdData.h"
#include "games/tala/TALA_PlayerData.h"
#include "games/tala/TALA_SFSErrorData.h"
#include "games/tala/TALA_SFSRequest.h"
#include "games/tala/TALA_SFSResponse.h"
#include "games/tala/TALA_SendCardList.h"
#include "games/tala/TALA_SettingLayer.h"
#include "games/tala/TALA_TaiData.h"
#include "games/tala/TALA_AnLaoData.h"
#include "games/tala/TALA_UData.h"
#include "games/tala/TALA_UserData.h"
#include "games/tala/TALA_UserDataEnd.h"
#include "games/tala/TALA_UserLayout.h"
#include "net/ErrorData.h"
#include "net/ListWaitingData.h"
#include "net/PublicMsgData.h"
#include "net/SFSConnection.h"
#include "net/SFSUserInfoData.h"
#include "net/TourData.h"
#include "platform/base/DebugLog.h"
#include "platform/base/LocalClock.h"
#include "platform/host/Screen.h"
#include "platform/host/ScreenHost.h"
#include "platform/input/InputRouter.h"
#include "platform/input/TouchListener.h"
#include "platform/media/ScreenCapture.h"
#include "platform/media/SkeletonAnimation.h"
#include "platform/motion/CallbackStep.h"
#include "platform/motion/DelayMotion.h"
#include "platform/motion/FadeMotion.h"
#include "platform/motion/InstantMotion.h"
#include "platform/motion/MoveMotion.h"
#include "platform/motion/Parallel.h"
#include "platform/motion/RepeatMotion.h"
#include "platform/motion/ScaleMotion.h"
#include "platform/motion/Sequence.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/store/TextureStore.h"
#include "platform/view/BitmapText.h"
#include "platform/view/ImageBatch.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "ui/AlertPopup.h"
#include "ui/ChatLayer.h"
#include "ui/ChatToast.h"
#include "ui/FinishPlayerData.h"
#include "ui/InfoPlayer.h"
#include "ui/ListInviteLayer.h"
#include "ui/NameCut.h"
#include "ui/OVFinishPopup.h"
#include "platform/view/NativeEditBox.h"
#include "ui/OVPassLockLayer.h"
#include "ui/TALA_SettingMenu.h"

using namespace platform;

namespace {

constexpr int kTourZone = 3;
constexpr int kUKhan = 22;
constexpr size_t kChatLines = 50;

// Action buttons, in the order of m_vButtons.
enum ButtonIndex { kSort, kDraw, kDiscard, kEat, kSend, kU, kLayDown, kButtonCount };
const char* const kButtonTitles[kButtonCount] = {"Sắp xếp", "Bốc", "Đánh", "Ăn", "Gửi", "Ù", "Hạ bài"};

Extent2 visible() { return ScreenHost::instance().getVisibleSize(); }

Point2 twentieths(float a, float b)
{
    const Extent2 v = visible();
    return {a / 20 * v.width, b / 20 * v.height};
}

template <class T, size_t N>
const T& clamped(const std::array<T, N>& slots, size_t i)
{
    return slots[std::min(i, N - 1)];   // the game never deals more; a stray index takes the last slot
}

bool removeFirst(TALA_GameScene::CardList& list, int16_t id)
{
    auto it = std::find(list.begin(), list.end(), id);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

// Skips n whole UTF-8 characters; "" when the text is shorter.
std::string dropCharacters(const std::string& text, size_t n)
{
    size_t i = 0;
    for (size_t k = 0; k < n; ++k) {
        if (i >= text.size())
            return "";
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
    }
    return text.substr(i);
}

}  // namespace

// --- creation

Screen* TALA_GameScene::createScene()
{
    Screen* screen = Screen::create();
    if (TALA_GameScene* scene = create())
        screen->addChild(scene);
    return screen;
}

TALA_GameScene* TALA_GameScene::create()
{
    auto* scene = new TALA_GameScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

TALA_GameScene::TALA_GameScene() = default;

TALA_GameScene::~TALA_GameScene() { NoticeBoard::instance().removeAllObservers(this); }

bool TALA_GameScene::init()
{
    scheduleUpdate();
    initScene();
    initLayout();
    registerNotification();
    return true;
}

int32_t TALA_GameScene::ownId() { return GVariables::m_iSfsId; }

void TALA_GameScene::initScene()
{
    const Extent2 v = visible();
    const bool tour = GVariables::m_iCurrentZone == kTourZone;
    SoundManager::playSound("in_table");
    m_bLeaveAfterHand = false;

    TextureStore::instance().loadAtlas("TALA_Resource/TALA_Texture-hd.plist");
    addChild(ImageBatch::create("TALA_Resource/TALA_Texture-hd.png", 29));

    m_pMenu = new TALA_SettingMenu(this);
    m_pMenu->setPosition(0, 0);
    addChild(m_pMenu, 100);
    m_pMenu->release();

    Picture* bg = Picture::create(tour ? "bg_giaidau.jpg" : "bg_game.jpg");
    const Extent2 bs = bg->getImageSize();
    bg->setPosition(v.width / 2, v.height / 2);
    bg->setScale(v.width / std::max(bs.width, 1.0f), v.height / std::max(bs.height, 1.0f));
    addChild(bg, 0);
    m_fBackScale = v.width / std::max(bs.width, 1.0f);

    m_pBackButton = PushButton::create("back.png", "back.png");
    m_pBackButton->setPosition(twentieths(0.75f, 18.75f));
    m_pBackButton->setScale(m_fBackScale);
    m_pBackButton->setPressedActionEnabled(true);
    m_pBackButton->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onBackPress();
    });
    addChild(m_pBackButton, 100);
    const Extent2 back = m_pBackButton->getContentSize() * m_fBackScale;

    Picture* frame = Picture::create("gv_khungphong.png");
    frame->setScale(1.2f);
    const float fw = frame->getContentSize().width * 1.2f;
    frame->setPosition(m_pBackButton->getPosition().x + back.width + fw * 0.5f, m_pBackButton->getPosition().y);
    addChild(frame, 1);

    const float titleSize = v.height / 20 * 1.8f / 3;
    m_pBetLabel = TextLabel::create("", "Arial", titleSize, {fw, v.height / 20}, HAlign::Center);
    m_pBetLabel->setAnchorPoint({0.5f, 1});
    m_pBetLabel->setPosition(frame->getPosition());
    addChild(m_pBetLabel, 2);
    m_pRoomLabel = TextLabel::create("", "Arial", titleSize, {fw, v.height / 20}, HAlign::Center);
    m_pRoomLabel->setAnchorPoint({0.5f, 0});
    m_pRoomLabel->setPosition(frame->getPosition());
    addChild(m_pRoomLabel, 2);

    m_pLockMark = Picture::create("kb_lock.png");
    m_pLockMark->setVisible(false);
    m_pLockMark->setAnchorPoint({0, 0.5f});
    m_pLockMark->setOpacity(220);
    m_pLockMark->setPosition(frame->getPosition().x + fw * 0.5f, frame->getPosition().y);
    addChild(m_pLockMark, 100);

    m_pJackpot = Picture::create("jackpot.png");
    m_pJackpot->setVisible(false);
    m_pJackpot->setAnchorPoint({0, 0.5f});
    m_pJackpot->setPosition(0, m_pBackButton->getPosition().y - back.height * 1.5f);
    addChild(m_pJackpot, 100);
    const Extent2 js = m_pJackpot->getContentSize();
    m_pJackpotLabel = TextLabel::create("", "Arial-BoldMT", std::max(js.height / 2, 1.0f));
    m_pJackpotLabel->setVisible(false);
    m_pJackpotLabel->setAnchorPoint({0, 0.9f});
    m_pJackpotLabel->setPosition(m_pJackpot->getPosition().x + js.width * 0.5f, m_pJackpot->getPosition().y);
    addChild(m_pJackpotLabel, 100);

    m_pStartButton = PushButton::create("btn_start.png");
    m_pStartButton->setVisible(false);
    m_pStartButton->setPosition(v.width / 2, v.height / 2);
    m_pStartButton->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            requestStartGame();
    });
    addChild(m_pStartButton, 5);

    for (int i = 0; i < 3; ++i) {
        PushButton* invite = PushButton::create("moi_choi.png");
        invite->setVisible(false);
        invite->setPosition(getPositionWithPos(i + 1));
        invite->setTouchCallback([this](Widget*, TouchPhase phase) {
            if (phase == TouchPhase::Ended)
                invitePlayer();
        });
        addChild(invite, 3, kTagInvite);
        m_vInviteButtons[static_cast<size_t>(i)] = invite;
    }

    // the action buttons: a column at the right edge, "Hạ bài" in the middle
    for (int i = 0; i < kButtonCount; ++i) {
        PushButton* b = PushButton::create("button_to.png", "button_to.png", "");
        const float h = b->getNormalTextureSize().height;
        b->setTitleFontName("Helvetica");
        b->setTitleFontSize(std::max(h / 2, 1.0f));
        b->setTitleText(kButtonTitles[i]);
        b->setPressedActionEnabled(true);
        b->setVisible(false);
        const float step = 1.5f * h;
        if (i == kLayDown) {
            b->setPosition(v.width / 2, v.height * 6 / 20);
        } else {
            b->setAnchorPoint({1, 0});
            const int row = i == kSort ? 0 : (i == kDraw || i == kDiscard) ? 1 : 2;
            b->setPosition(v.width - 10, row * step);
        }
        b->setTouchCallback([this, i](Widget*, TouchPhase phase) {
            if (phase != TouchPhase::Ended)
                return;
            SoundManager::playSound("click");
            switch (i) {
            case kSort: btnSortCardsClick(); break;
            case kDraw: btnGetCardClick(); break;
            case kDiscard: btnHitCardClick(); break;
            case kEat: btnEatCardClick(); break;
            case kSend: btnSendCardClick(); break;
            case kU: btnUClick(); break;
            default: btnHaBaiClick(); break;
            }
        });
        addChild(b, i == kLayDown ? 8 : 5);
        m_vButtons.push_back(b);
    }
    m_vButtons[kDiscard]->setEnabled(false);

    m_pDeck = Picture::create("TALA_Resource/noc.png");
    m_pDeck->setVisible(false);
    m_pDeck->setPosition(v.width / 2, v.height / 2);
    addChild(m_pDeck, 5);
    m_pDeckLabel = TextLabel::create("", "Arial-BoldMT", std::max(m_pDeck->getContentSize().height / 3, 1.0f));
    m_pDeckLabel->setVisible(false);
    m_pDeckLabel->setAnchorPoint({0.5f, 1});
    m_pDeckLabel->setPosition(m_pDeck->getPosition());
    addChild(m_pDeckLabel, 6);

    m_pEffectLayerRef = Retained<Sheet>(Sheet::create());
    m_pEffectLayer = m_pEffectLayerRef.get();
    m_pEffectLayer->scheduleUpdate();
    addChild(m_pEffectLayer, 7);

    m_pClockLabel = TextLabel::create("", "", v.height / 20);
    m_pClockLabel->setAnchorPoint({1.1f, 1.5f});
    m_pClockLabel->setPosition(v.width, m_pBackButton->getPosition().y);
    m_pClockLabel->setVisible(tour);
    addChild(m_pClockLabel, 2);
}

void TALA_GameScene::initLayout()
{
    const Extent2 v = visible();
    TALA_Card* probe = TALA_Card::create(20);
    m_fCardW = probe->getImageSize().width;
    m_fCardH = probe->getImageSize().height;
    m_vPlayers.clear();
    if (!ResourceManager::m_aSkeletonRendererCache[3])
        Singleton<ResourceManager>::getInstance()->cacheSpine();

    const float eatWidth = m_vButtons[kEat]->getContentSize().width;
    const float left = v.width * 2.5f / 20 + m_fCardW * 0.375f;
    const float step = (v.width - (v.width * 2.5f / 20 + eatWidth + m_fCardW * 0.375f)) / 10;
    for (size_t i = 0; i < m_vHandSlots.size(); ++i)
        m_vHandSlots[i] = {left + static_cast<float>(i) * step, v.height * 2 / 20};

    const float d = m_fCardW * 0.35f;
    for (size_t k = 0; k < 4; ++k) {
        const float fk = static_cast<float>(k);
        m_vDiscardSlots[0][k] = {v.width * 11.5f / 20 + fk * d, v.height * 8 / 20};
        m_vDiscardSlots[1][k] = {v.width * 11.5f / 20 + fk * d, v.height * 12 / 20};
        m_vDiscardSlots[2][k] = {v.width * 8.5f / 20 - (3 - fk) * d, v.height * 12 / 20};
        m_vDiscardSlots[3][k] = {v.width * 8.5f / 20 - (3 - fk) * d, v.height * 8 / 20};
    }
    const Point2 meldOrigin[4] = {twentieths(9.5f, 5.5f), twentieths(16.5f, 11.2f), twentieths(9.5f, 18.5f),
                                  twentieths(3.5f, 11.2f)};
    for (size_t view = 0; view < 4; ++view)
        for (size_t k = 0; k < 3; ++k)
            m_vMeldSlots[view][k] = {meldOrigin[view].x, meldOrigin[view].y - static_cast<float>(k) * m_fCardH * 0.175f};

    m_rcAreaLeft = Rect2(0, v.height * 8 / 20, v.width / 2, v.height * 5 / 20);
    m_rcAreaRight = Rect2(v.width / 2, v.height * 8 / 20, v.width / 2, v.height * 5 / 20);
    m_rcAreaHand = Rect2(0, 0, v.width, v.height * 5 / 20);
    m_vChatPositions = {twentieths(2, 4.5f), twentieths(18, 12.5f), twentieths(10, 17), twentieths(2, 10)};
}

void TALA_GameScene::registerNotification()
{
    using R = TALA_SFSResponse;
    using Handler = void (TALA_GameScene::*)(CountedObject*);
    const std::pair<const char*, Handler> table[] = {
        {R::kUserData, &TALA_GameScene::onUserData},
        {R::kNewConfig, &TALA_GameScene::onNewConfig},
        {R::kSendCardList, &TALA_GameScene::onSendCardList},
        {R::kGetCard, &TALA_GameScene::onGetCard},
        {R::kHitCard, &TALA_GameScene::onHitCard},
        {R::kEatCard, &TALA_GameScene::onEatCard},
        {R::kHaBai, &TALA_GameScene::onHaBai},
        {R::kHaPhom, &TALA_GameScene::onHaPhom},
        {R::kGuiBai, &TALA_GameScene::onGuiBai},
        {R::kCheckReconnect, &TALA_GameScene::onCheckReconnect},
        {R::kReconnect, &TALA_GameScene::onReconnect},
        {R::kClientCanU, &TALA_GameScene::onCanU},
        {R::kU, &TALA_GameScene::onU},
        {R::kTai, &TALA_GameScene::onTai},
        {R::kUserDataEnd, &TALA_GameScene::onUserDataEnd},
        {R::kNewSfsId, &TALA_GameScene::onNewSfsId},
        {R::kError, &TALA_GameScene::onError},
        {R::kListWaiting, &TALA_GameScene::onShowListWaiting},
        {R::kMaxMin, &TALA_GameScene::onMinMax},
        {R::kUserInfo, &TALA_GameScene::onShowUserInfo},
        {R::kJackpot, &TALA_GameScene::onJackpot},
        {R::kEatJackpot, &TALA_GameScene::onEatJackpot},
        {R::kAnLao, &TALA_GameScene::onAnLao},
        {"EVENT_NETWORK_GET_MSR", &TALA_GameScene::onPublicMsg},
        {R::kChangePos, &TALA_GameScene::onChangePos},
        {"EVENT_NETWORK_CONNECTION_LOST", &TALA_GameScene::onConnectionLost},
        {R::kTimeTour, &TALA_GameScene::onTimeTour},
    };
    for (const auto& [name, handler] : table) {
        Handler h = handler;
        NoticeBoard::instance().addObserver(this, name, [this, h](CountedObject* o) { (this->*h)(o); });
    }
}

void TALA_GameScene::unRegisterNotification()
{
    // Leaving a screen takes every touch listener with it, as every screen does.
    ScreenHost::instance().input().removeAllListeners();
    NoticeBoard::instance().removeAllObservers(this);
}

void TALA_GameScene::onExit()
{
    Sheet::onExit();
    unRegisterNotification();
    m_token.cancel();
}

void TALA_GameScene::update(float) { Singleton<SFSConnection>::getInstance()->updateEvent(); }

Motion* TALA_GameScene::call(std::function<void()> fn)
{
    return CallbackStep::create([watch = m_token.watch(), fn = std::move(fn)] {
        if (watch.alive())
            fn();
    });
}

void TALA_GameScene::openPopup(BasePopup* popup)
{
    // popups come from new: that reference is the host's, and onClose gives it up
    popup->onOpen();
    addChild(popup, kPopupZ);
}

void TALA_GameScene::showMessage(const std::string& text) { openPopup(new AlertPopup(text)); }

void TALA_GameScene::resetValue()
{
    m_vPlayers.clear();
    m_iMySeat = -1;
    m_iFirstPlayerId = -1;
    m_bOwner = false;
    m_bWatching = false;
    m_bPlaying = false;
    m_bReconnected = false;
    m_bTai = false;
    m_bTurnSinceDeal = false;
    m_iTurnTime = -1;
    m_bDoubleTime = false;
    m_iDeckCount = 0;
    m_iLastHitterId = -1;

    m_vHandCards.clear();
    m_vHandIds.clear();
    m_vHandBackup.clear();
    for (auto& pile : m_vDiscardPiles) pile.clear();
    for (auto& eaten : m_vEatenCards) eaten.clear();
    for (auto& eaten : m_vEatenIds) eaten.clear();
    m_vMyEatenIds.clear();
    for (auto& preview : m_vPreviewCards) preview.clear();
    m_vPreviewFixedCards.clear();
    for (auto& group : m_vPreviewGroups) group.clear();
    m_vPreviewFixed.clear();
    for (auto& melds : m_vLaidMelds) melds.clear();
    for (auto& cards : m_vMeldCards) cards.clear();
    m_pSelectedCard = nullptr;
    m_bCanSelect = false;
    m_bCardPicked = false;
    m_bLayDownMode = false;
    m_iTouchStartArea = m_iTouchArea = -1;

    showJackpot(false, 0);
    m_pDeck->setVisible(false);
    m_pDeckLabel->setVisible(false);
    for (PushButton* invite : m_vInviteButtons) invite->setVisible(false);
    m_pStartButton->setVisible(false);
    showButtonWithState(-1);
    m_pEffectLayer->removeAllChildren(true);
    stopAllMotions();   // the clock and a pending summary go with the hand
    m_pSummary = Retained<BasePopup>();
}

// --- lookups and layout

TALA_PlayerData* TALA_GameScene::playerById(int32_t sfsId) const
{
    for (TALA_PlayerData* p : m_vPlayers)
        if (p->sfsId == sfsId)
            return p;
    return nullptr;
}

int TALA_GameScene::getPosById(int32_t sfsId) const
{
    const TALA_PlayerData* p = playerById(sfsId);
    return p ? p->position : -1;
}

int32_t TALA_GameScene::getSfsIdWithPos(int view) const
{
    if (view < 0)
        return -1;
    for (TALA_PlayerData* p : m_vPlayers)
        if (p->position == view)
            return p->sfsId;
    return -1;
}

TALA_UserLayout* TALA_GameScene::seatOf(int32_t sfsId) const
{
    for (TALA_UserLayout* seat : m_vUserLayouts)
        if (seat && seat->getPlayerId() == sfsId)
            return seat;
    return nullptr;
}

Point2 TALA_GameScene::getPositionWithPos(int view) const
{
    static const float kSeats[4][2] = {{1, 2.3f}, {19, 11}, {11.25f, 18}, {1, 11}};
    if (view < 0 || view > 3)
        return {0, 0};
    return twentieths(kSeats[view][0], kSeats[view][1]);
}

Point2 TALA_GameScene::getPositionCardEndWithPos(int view) const
{
    static const float kEnds[4][2] = {{2, 2}, {19, 6.5f}, {13, 16.5f}, {1, 6.5f}};
    if (view < 0 || view > 3)
        return {0, 0};
    return twentieths(kEnds[view][0], kEnds[view][1]);
}

Point2 TALA_GameScene::handSlot(size_t i) const { return clamped(m_vHandSlots, i); }

Point2 TALA_GameScene::discardSlot(int view, size_t k) const
{
    return clamped(m_vDiscardSlots[static_cast<size_t>(std::clamp(view, 0, 3))], k);
}

Point2 TALA_GameScene::meldSlot(int view, size_t k) const
{
    return clamped(m_vMeldSlots[static_cast<size_t>(std::clamp(view, 0, 3))], k);
}

int TALA_GameScene::pileZ(int view, size_t size) const
{
    const int n = static_cast<int>(size);
    return (view == 1 || view == 2) ? n : n + 50;
}

PushButton* TALA_GameScene::button(const std::string& title) const
{
    for (int i = 0; i < kButtonCount; ++i)
        if (title == kButtonTitles[i])
            return m_vButtons[static_cast<size_t>(i)];
    return nullptr;
}

PushButton* TALA_GameScene::getInviteButton(int view) const
{
    return view >= 1 && view <= 3 ? m_vInviteButtons[static_cast<size_t>(view - 1)] : nullptr;
}

TALA_GameScene::CardList TALA_GameScene::pileIds(int view) const
{
    CardList out;
    if (view >= 0 && view < 4)
        for (TALA_Card* c : m_vDiscardPiles[static_cast<size_t>(view)]) out.push_back(static_cast<int16_t>(c->id));
    return out;
}

TALA_GameScene::CardList TALA_GameScene::eatenIds(int view) const
{
    return view >= 0 && view < 4 ? m_vEatenIds[static_cast<size_t>(view)] : CardList{};
}

// --- rules

int TALA_GameScene::seatToView(int players, int seat, int mySeat, bool fromSeat)
{
    if (players <= 0 || players > 4 || seat < 0 || seat > 3)
        return -1;
    int view = seat;
    if (!fromSeat) {
        if (mySeat < 0 || mySeat > 3)
            return -1;
        // C++'s % keeps the sign: a seat below the own one would come out negative
        view = ((seat - mySeat) % players + players) % players;
    }
    if (players == 2 && view == 1)
        view = 2;   // two players sit opposite
    return view;
}

std::vector<TALA_GameScene::CardList> TALA_GameScene::splitMelds(const CardList& cards)
{
    std::vector<CardList> melds(1);
    for (int16_t id : cards) {
        if (id == -1)
            melds.emplace_back();
        else if (TALA_CardFace::isCard(id))
            melds.back().push_back(id);
    }
    std::vector<CardList> out;
    for (size_t i = 0; i < melds.size() && i < 3; ++i)   // cards after a third separator mean nothing
        if (!melds[i].empty())
            out.push_back(melds[i]);
    return out;
}

TALA_GameScene::Rebalance TALA_GameScene::rebalanceFor(int players, int eaterView)
{
    switch (players) {
    case 2:
        if (eaterView == 0) return {2, {0}};
        if (eaterView == 2) return {0, {2}};
        return {};
    case 3:
        if (eaterView < 0 || eaterView > 2) return {};
        return {(eaterView + 2) % 3, {eaterView, (eaterView + 1) % 3}};
    case 4:
        if (eaterView < 0 || eaterView > 3) return {};
        return {(eaterView + 3) % 4, {eaterView, (eaterView + 1) % 4, (eaterView + 2) % 4}};
    default:
        return {};
    }
}

std::string TALA_GameScene::roomLine(int zone, const std::string& table)
{
    static const char* const kZones[] = {"TS", "ĐG", "VIP", "GĐ"};
    std::string line = zone >= 0 && zone <= 3 ? kZones[zone] : "";
    return line + " - P.1 - Bàn " + dropCharacters(table, 3);
}

std::string TALA_GameScene::betLine(double bet, int turnSeconds)
{
    return "Cược:" + Utils::AddCommas(bet) + " - Tg:" + std::to_string(turnSeconds) + "s";
}

std::string TALA_GameScene::clockText(double seconds)
{
    const long long total = seconds > 0 ? static_cast<long long>(seconds) : 0;
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

int TALA_GameScene::deckAfterDeal(int players)
{
    switch (players) {
    case 2: return 33;
    case 3: return 24;
    case 4: return 15;
    default: return 0;
    }
}

const char* TALA_GameScene::eatPicture(int players, int cardsOnTable)
{
    const int last = players == 2 ? 5 : players == 3 ? 8 : 11;   // past this, the round's last discard
    return cardsOnTable > last ? "spr_an_chot.png" : "an.png";
}

const char* TALA_GameScene::uPicture(int kind)
{
    switch (kind) {
    case 20: return "spr_u.png";
    case 21: return "spr_u_tron.png";
    case 22: return "spr_u_khan.png";
    case 23: return "spr_u_den.png";
    case 24: return "spr_u_den_tron.png";
    default: return nullptr;
    }
}

// --- table state

void TALA_GameScene::showNewConfig(int32_t bet, int32_t turnSeconds, bool locked)
{
    m_iBet = bet;
    m_iTurnTime = turnSeconds;
    m_pLockMark->setVisible(locked);
    m_pRoomLabel->setString(roomLine(GVariables::m_iCurrentZone, GVariables::m_sCurrentTable));
    m_pBetLabel->setString(betLine(bet, turnSeconds));
}

void TALA_GameScene::showInviteButton(int players)
{
    for (PushButton* invite : m_vInviteButtons) invite->setVisible(false);
    std::vector<int> views;
    if (players == 1) views = {1, 2, 3};
    else if (players == 2) views = {1, 3};
    else if (players == 3) views = {3};
    for (int v : views) m_vInviteButtons[static_cast<size_t>(v - 1)]->setVisible(true);
}

void TALA_GameScene::showCountNoc()
{
    m_iDeckCount = std::max(m_iDeckCount, 0);
    m_pDeck->setVisible(true);
    m_pDeckLabel->setVisible(true);
    m_pDeckLabel->setString(std::to_string(m_iDeckCount));
}

void TALA_GameScene::setPosPlayer()
{
    const int n = static_cast<int>(m_vPlayers.size());
    m_iMySeat = -1;
    m_bOwner = false;
    // recomputed at every redraw: a swap may have moved the own seat
    if (!m_bWatching)
        if (TALA_PlayerData* me = playerById(ownId())) {
            m_iMySeat = me->seat;
            m_bOwner = me->seat == 0 && GVariables::m_iCurrentZone != kTourZone;
        }
    const bool fromSeat = m_bWatching || m_iMySeat <= 0;
    bool taken[4] = {};
    for (TALA_PlayerData* p : m_vPlayers) {
        int v = seatToView(n, p->seat, m_iMySeat, fromSeat);
        if (v >= 0 && taken[v])
            v = -1;   // two players on one seat: the second is not drawn
        if (v >= 0)
            taken[v] = true;
        p->position = v;
    }
}

void TALA_GameScene::displayListPlayer()
{
    for (TALA_UserLayout* seat : m_vUserLayouts) {
        seat->clearUserLayout();
        seat->removeFromParent(true);
    }
    m_vUserLayouts.clear();
    setPosPlayer();
    const Extent2 v = visible();
    const Extent2 t = Picture::create("time_line.png")->getContentSize();
    const bool ownerControls = m_bOwner && !m_bPlaying;
    int i = 0;
    for (TALA_PlayerData* p : m_vPlayers) {
        const int view = p->position;
        ++i;
        if (view < 0)
            continue;
        const Point2 seatPos = getPositionWithPos(view);
        TALA_UserLayout* seat = TALA_UserLayout::create();
        if (view == 1)
            seat->setPosition(v.width - t.width / 2, seatPos.y);
        else if (view == 2)
            seat->setPosition(seatPos.x, v.height - t.height / 2);
        else
            seat->setPosition(t.width / 2, seatPos.y);
        seat->initLayout(p, view != 1);
        addChild(seat, 5 - (i - 1));
        seat->setDelegate(this);
        if (!ownerControls) {
            seat->getKickButton()->setVisible(false);
            seat->getDragButton()->setTouchEnabled(false);
        } else if (m_vPlayers.size() < 3) {
            seat->getDragButton()->setTouchEnabled(false);
        }
        m_vUserLayouts.push_back(seat);
    }
}

void TALA_GameScene::onUserData(CountedObject* o)
{
    auto* state = dynamic_cast<TALA_UserData*>(o);
    if (!state)
        return;
    if (m_bLeaveAfterHand) {
        onBackToLobby();
        return;
    }
    // A seated player who gets a state of the running hand keeps his cards:
    // the state carries none of them.
    const bool keepHand = state->isPlaying && !state->isWatching && m_bPlaying && [&] {
        for (TALA_PlayerData* p : state->players)
            if (p->sfsId == ownId())
                return true;
        return false;
    }();
    const CardList hand = m_vHandIds, eaten = m_vMyEatenIds;
    resetValue();
    if (GVariables::m_iCurrentZone == kTourZone) {
        if (GVariables::timeTour <= 0)
            openPopup(new AlertPopup("Giải đấu đã kết thúc!", 12, this, nullptr));
        else
            TALA_SFSRequest().tala_Request_GetTimeTour();
    }
    m_pState = Retained<TALA_UserData>(state);
    m_bWatching = state->isWatching;
    showNewConfig(state->bet, state->turnSeconds, state->isLocked);
    m_bHasJackpot = state->hasJackpot;
    m_iJackpotMultiplier = state->jackpotMultiplier;
    showJackpot(state->hasJackpot, jackpotValue(state->jackpotMultiplier));
    m_vPlayers = state->players;
    m_bPlaying = state->isPlaying;   // before the seats: owner controls depend on it
    displayListPlayer();
    const int n = static_cast<int>(m_vPlayers.size());
    if (m_bOwner && !m_bPlaying)
        showInviteButton(n);
    if (!m_bPlaying && n >= 2 && state->starterSfsId == ownId() && playerById(ownId()))
        m_pStartButton->setVisible(true);
    if (m_bPlaying) {
        processChauRia();
        if (keepHand) {
            m_vHandIds = hand;
            m_vMyEatenIds = eaten;
            s_giveCards();
            showButtonWithState(1);
        }
    }
}

void TALA_GameScene::onReconnect(CountedObject* o)
{
    auto* state = dynamic_cast<TALA_UserData*>(o);
    if (!state)
        return;
    for (TALA_UserLayout* seat : m_vUserLayouts) {
        seat->clearUserLayout();
        seat->removeFromParent(true);
    }
    m_vUserLayouts.clear();
    resetValue();
    m_bReconnected = true;
    m_bPlaying = true;
    m_pState = Retained<TALA_UserData>(state);
    m_bWatching = state->isWatching;
    showNewConfig(state->bet, state->turnSeconds, state->isLocked);
    m_bHasJackpot = state->hasJackpot;
    m_iJackpotMultiplier = state->jackpotMultiplier;
    showJackpot(state->hasJackpot, jackpotValue(state->jackpotMultiplier));
    m_vPlayers = state->players;
    if (ownId() == m_iOldSfsId && m_iNewSfsId > 0)
        GVariables::m_iSfsId = m_iNewSfsId;
    for (TALA_PlayerData* p : m_vPlayers)
        if (m_iOldSfsId > 0 && p->sfsId == m_iOldSfsId)
            p->sfsId = m_iNewSfsId;
    // the record names the own entry: after a new id that is who we are now
    if (state->selfSfsId > 0 && state->selfSfsId != ownId() && playerById(state->selfSfsId)) {
        GVariables::m_iSfsId = state->selfSfsId;
        GVariables::selfInfo->serverUserId = state->selfSfsId;
    }
    if (playerById(ownId()))
        for (int32_t id : state->ownCards)
            if (TALA_CardFace::isCard(id))
                m_vHandIds.push_back(static_cast<int16_t>(id));
    displayListPlayer();
    processChauRia();
    smartSort();
    switch (state->turnPhase) {
    case 1: showButtonWithState(2); break;
    case 2: showButtonWithState(4); break;
    case 3: showButtonWithState(3); break;
    default: showButtonWithState(1); break;
    }
}

void TALA_GameScene::processChauRia()
{
    if (!m_pState)
        return;
    TALA_UserData& s = *m_pState;
    m_iDeckCount = s.deckCount;
    showCountNoc();
    showTimeLine(s.turnSfsId);

    CardList allEaten, allHit;
    for (TALA_PlayerData* p : m_vPlayers) {
        const int v = p->position;
        size_t k = 0;
        for (int32_t id32 : p->eatenCards) {
            if (!TALA_CardFace::isCard(id32))
                continue;
            const auto id = static_cast<int16_t>(id32);
            allEaten.push_back(id);
            if (v < 0)
                continue;
            m_vEatenIds[static_cast<size_t>(v)].push_back(id);
            if (isMe(p->sfsId) && !m_bWatching) {
                m_vMyEatenIds.push_back(id);
            } else {
                TALA_Card* card = makeCard(id, 0.35f);
                card->setPosition(meldSlot(v, k));
                card->home = card->getPosition();
                m_pEffectLayer->addChild(card, static_cast<int>(k) + 1);
                m_vEatenCards[static_cast<size_t>(v)].push_back(card);
            }
            ++k;
        }
    }
    for (TALA_PlayerData* p : m_vPlayers)
        for (int32_t id32 : p->discards) {
            if (!TALA_CardFace::isCard(id32))
                continue;
            allHit.push_back(static_cast<int16_t>(id32));
            if (m_bReconnected && id32 == s.lastDiscard)
                m_iLastHitterId = p->sfsId;
        }
    TALA_CardHelp::showList(allEaten, "ALL CARD EAT");
    TALA_CardHelp::showList(allHit, "ALL CARD HIT BEFORE");
    for (int16_t id : allEaten) removeFirst(allHit, id);
    if (m_bReconnected && TALA_CardFace::isCard(s.lastDiscard)) {
        removeFirst(allHit, s.lastDiscard);
        allHit.push_back(s.lastDiscard);
    }
    TALA_CardHelp::showList(allHit, "ALL CARD HIT");

    // The server sends the discards pooled; they are dealt back round the
    // table from the first player's seat, as the table has always done.
    const int n = static_cast<int>(m_vPlayers.size());
    if (n <= 0)
        return;
    int start = std::max(getPosById(s.firstSfsId), 0);
    if (n == 2 && start == 2)
        start = 1;
    for (size_t k = 0; k < allHit.size(); ++k) {
        int v = (start + static_cast<int>(k)) % n;
        if (n == 2 && v == 1)
            v = 2;
        auto& pile = m_vDiscardPiles[static_cast<size_t>(v)];
        TALA_Card* card = makeCard(allHit[k], 0.45f);
        card->setPosition(discardSlot(v, pile.size()));
        card->home = card->getPosition();
        pile.push_back(card);
        m_pEffectLayer->addChild(card, pileZ(v, pile.size()));
    }
}

void TALA_GameScene::onNewConfig(CountedObject* o)
{
    auto* config = dynamic_cast<TALA_ConfigData*>(o);
    if (!config)
        return;
    m_bHasJackpot = config->hasJackpot;
    showJackpot(config->hasJackpot, 0);
    showNewConfig(config->bet, config->turnSeconds, config->isLocked);
}

void TALA_GameScene::onMinMax(CountedObject* o)
{
    if (auto* d = dynamic_cast<TALA_MinMaxData*>(o)) {
        m_dMinBet = d->minBet;
        m_dMaxBet = d->maxBet;
        m_bKnownBounds = true;
    }
}

void TALA_GameScene::onNewSfsId(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_NewSfsIdData*>(o);
    if (!d)
        return;
    const int32_t from = d->oldSfsId, to = d->newSfsId;
    m_iOldSfsId = from;
    m_iNewSfsId = to;
    for (TALA_PlayerData* p : m_vPlayers)
        if (p->sfsId == from) p->sfsId = to;
    for (TALA_UserLayout* seat : m_vUserLayouts)
        if (seat->getPlayerId() == from) seat->setPlayerId(to);
    auto remap = [&](int32_t& id) {
        if (id == from) id = to;
    };
    remap(m_iLastHitterId);
    remap(m_iFirstPlayerId);
    remap(m_iDragSfsId);
    if (m_pState) {
        remap(m_pState->selfSfsId);
        remap(m_pState->turnSfsId);
        remap(m_pState->firstSfsId);
        remap(m_pState->starterSfsId);
    }
    // at once: every "is it me" test of the hand depends on it
    if (GVariables::m_iSfsId == from) {
        GVariables::m_iSfsId = to;
        GVariables::selfInfo->serverUserId = to;
    }
}

void TALA_GameScene::onChangePos(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_ChangePosData*>(o);
    if (!d)
        return;
    TALA_PlayerData* a = playerById(d->sfsIdA);
    TALA_PlayerData* b = playerById(d->sfsIdB);
    if (!a || !b || a == b)
        return;
    std::swap(a->seat, b->seat);
    displayListPlayer();
}

void TALA_GameScene::onStartDragPlayer(int32_t sfsId) { m_iDragSfsId = sfsId; }

void TALA_GameScene::onEndDragPlayer(const Point2& position)
{
    if (m_vUserLayouts.empty())
        return;
    // one request for the nearest seat under the drop, never the dragged one
    TALA_UserLayout* best = nullptr;
    float bestDistance = 0;
    for (TALA_UserLayout* seat : m_vUserLayouts) {
        const int32_t id = seat->getPlayerId();
        if (id == m_iDragSfsId || id == ownId() || !seat->checkDrag(position))
            continue;
        const Point2 c = seat->getPosition() - position;
        const float distance = c.x * c.x + c.y * c.y;
        if (!best || distance < bestDistance) {
            best = seat;
            bestDistance = distance;
        }
    }
    if (best)
        TALA_SFSRequest().tala_Request_ChangePos(m_iDragSfsId, best->getPlayerId());
}

void TALA_GameScene::onError(CountedObject* o)
{
    auto* e = dynamic_cast<ErrorData*>(o);
    if (!e)
        return;
    const std::string command = e->command, message = e->message;   // the record may go with the scene
    if (command == "106" || command == "client_requestKickUser" || command == "client_joinroom" || command == "FAIL") {
        Retained<ErrorData> kick(ErrorData::create(message));
        kick->command = command;
        onBackToLobby();
        NoticeBoard::instance().post("EVENT_KICK", kick.get());
        return;
    }
    if (command == "11") {
        openPopup(new OVPassLockLayer(this));
        return;
    }
    if (command == "SERVER_CHAT") {
        ChatToast* toast = ChatToast::create(message, 1);
        toast->setPosition(0, m_pJackpotLabel->getPosition().y - m_pJackpot->getContentSize().height);
        m_pEffectLayer->addChild(toast, 300);
        return;
    }
    showMessage(message);
}

void TALA_GameScene::onCheckReconnect(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_CheckReconnectData*>(o);
    if (d)
        openPopup(new AlertPopup(d->message, 3, this, d));   // the box keeps the record
}

void TALA_GameScene::onCheckReconnectConfirm(CountedObject* data)
{
    auto* d = dynamic_cast<TALA_CheckReconnectData*>(data);
    if (!d)
        return;
    GVariables::m_sTableName = d->roomName;
    TALA_SFSRequest().tala_Request_JoinRoom(GVariables::m_sTableName, GVariables::m_sPassJoinRoom);
}

void TALA_GameScene::acceptInputLock(const std::string& password)
{
    GVariables::m_sPassJoinRoom = password;
    TALA_SFSRequest().tala_Request_JoinRoom(GVariables::m_sTableName, password);
}

void TALA_GameScene::cancelInputLock() { onBackToLobby(); }

void TALA_GameScene::onShowListWaiting(CountedObject* o)
{
    if (auto* list = dynamic_cast<ListWaitingData*>(o))
        openPopup(new ListInviteLayer(list));
}

void TALA_GameScene::onShowUserInfo(CountedObject* o)
{
    if (auto* user = dynamic_cast<SFSUserInfoData*>(o))
        openPopup(new InfoPlayer(this, user));
}

void TALA_GameScene::invitePlayer() { TALA_SFSRequest().tala_Request_GetListWaiting(); }

void TALA_GameScene::requestStartGame() { TALA_SFSRequest().tala_Request_StartGame(); }

void TALA_GameScene::onChatPress()
{
    auto* chat = new ChatLayer(m_vChatHistory, this);
    chat->setTag(kTagChat);
    openPopup(chat);
}

void TALA_GameScene::onSendChat(const std::string& text) { Singleton<SFSConnection>::getInstance()->sendMsg(text); }

void TALA_GameScene::onPublicMsg(CountedObject* o)
{
    auto* msg = dynamic_cast<PublicMsgData*>(o);
    if (!msg)
        return;
    const std::string name = NameCut::toBytes(msg->userName, 12);   // whole characters only
    m_vChatHistory.push_back("[" + name + "]:" + msg->message);
    if (m_vChatHistory.size() > kChatLines)
        m_vChatHistory.erase(m_vChatHistory.begin());
    if (auto* chat = dynamic_cast<ChatLayer*>(getChildByTag(kTagChat)))
        chat->addMsg(m_vChatHistory);
    int side = 1;
    Point2 at{m_pJackpotLabel->getPosition().x, m_pJackpotLabel->getPosition().y - m_pJackpot->getContentSize().height * 0.5f};
    for (TALA_PlayerData* p : m_vPlayers)
        if (p->name == name && p->position >= 0) {
            side = p->position == 1 ? 3 : p->position == 2 ? 2 : 1;
            at = m_vChatPositions[static_cast<size_t>(p->position)];
            break;
        }
    ChatToast* toast = ChatToast::create(msg->message, side);
    toast->setPosition(at);
    m_pEffectLayer->addChild(toast, 300);
}

void TALA_GameScene::onBackPress()
{
    SoundManager::playSound("out_table");
    openPopup(new AlertPopup("Bạn muốn ra khỏi bàn chơi?", 2, this, nullptr));
}

void TALA_GameScene::onBackConfirm() { onBackToLobby(); }

void TALA_GameScene::onBackToLobby()
{
    unRegisterNotification();
    GVariables::m_bBackRoom = true;
    // the old scene is released through the pool: it outlives this call
    Singleton<SceneManager>::getInstance()->switchScene(kSceneLobby);
}

void TALA_GameScene::onConnectionLost(CountedObject*)
{
    openPopup(new AlertPopup("Bạn bị mất kết nối!", 15, this, nullptr));
}

void TALA_GameScene::onDisconnectConfirm()
{
    unRegisterNotification();
    Singleton<SceneManager>::getInstance()->switchScene(kSceneLogin);
}

void TALA_GameScene::onCapturePress()
{
    const LocalTime t = LocalClock::instance().now();
    char name[96];
    std::snprintf(name, sizeof name, "Orvanta-%d-%d-%d-%d-%d.png", t.second, t.minute, t.hour, t.day, t.month);
    m_sCapturePath = std::string("/sdcard/") + name;
    ScreenCapture::instance().captureScreen(
        [this, watch = m_token.watch()](bool success, const std::string&) {
            if (!watch.alive())
                return;
            showMessage(success ? "Lưu ảnh thành công" : "Xảy ra lỗi, bạn vui lòng thử lại sau!");
        },
        m_sCapturePath);
}

void TALA_GameScene::onSettingPress()
{
    if (GVariables::m_iCurrentZone == kTourZone) {
        showMessage("Không thể cài đặt trong giải đấu!");
        return;
    }
    if (m_bOwner && !m_bPlaying) {
        auto* layer = new TALA_SettingLayer();
        layer->m_iTime = m_iTurnTime;
        layer->m_iBet = m_iBet;
        layer->m_sPassword = GVariables::m_sPassJoinRoom;
        layer->m_dMinBet = m_bKnownBounds ? m_dMinBet : 0;
        layer->m_dMaxBet = m_bKnownBounds ? m_dMaxBet : 0;
        openPopup(layer);
        return;
    }
    if (m_bPlaying) {
        showMessage("Không thể cài đặt khi ván chơi đang diễn ra!");
        return;
    }
    showMessage("Bạn không phải chủ bàn!");
}

// --- cards and the hand

TALA_Card* TALA_GameScene::makeCard(int16_t id, float scale)
{
    TALA_Card* card = TALA_Card::create(TALA_CardFace::normalize(id));
    card->setScale(scale);
    return card;
}

TALA_Card* TALA_GameScene::cardGlow(TALA_Card* card)
{
    SkeletonData* data = ResourceManager::m_aSkeletonRendererCache[3].get();
    if (!data)
        return card;
    SkeletonAnimation* glow = SkeletonAnimation::createWithData(data);
    glow->setMix("cardglow", "cardglow", 2);
    glow->setAnimation(0, "cardglow", true);
    glow->setPosition(m_fCardW * 0.5f, m_fCardH * 0.95f * 0.5f);
    card->addChild(glow);
    return card;
}

void TALA_GameScene::showButtonWithState(int state)
{
    for (PushButton* b : m_vButtons) b->setVisible(false);
    m_iButtonState = state;
    if (state <= 0 || m_bWatching)
        return;
    m_vButtons[kSort]->setVisible(true);
    switch (state) {
    case 2: m_vButtons[kDraw]->setVisible(true); break;
    case 3:
        m_vButtons[kDraw]->setVisible(true);
        m_vButtons[kEat]->setVisible(true);
        break;
    case 4:
        m_vButtons[kDiscard]->setVisible(true);
        m_vButtons[kDiscard]->setEnabled(m_pSelectedCard != nullptr);
        m_bCanSelect = true;
        break;
    case 5: m_vButtons[kLayDown]->setVisible(true); break;
    case 6:
        m_vButtons[kDiscard]->setVisible(true);
        m_vButtons[kDiscard]->setEnabled(m_pSelectedCard != nullptr);
        m_vButtons[kSend]->setVisible(true);
        m_bCanSelect = true;   // sending and the discard both need a picked card (tái too)
        break;
    default: break;
    }
}

void TALA_GameScene::showTimeLine(int32_t sfsId)
{
    for (TALA_UserLayout* seat : m_vUserLayouts) seat->removeChildByName(TALA_UserLayout::kTimerName);
    if (sfsId < 1)
        return;
    float t = static_cast<float>(m_iTurnTime);
    if (m_bDoubleTime)
        t *= 2;
    if (TALA_UserLayout* seat = seatOf(sfsId))
        seat->showProgressTime(t);
}

void TALA_GameScene::smartSort()
{
    if (!m_vHandIds.empty())
        m_vHandIds = TALA_CardHelp::smartSort(m_vHandIds, m_vMyEatenIds);
    s_giveCards();
}

void TALA_GameScene::s_giveCards()
{
    for (TALA_Card* card : m_vHandCards) card->removeFromParent(true);
    m_vHandCards.clear();
    m_pSelectedCard = nullptr;
    m_vButtons[kDiscard]->setEnabled(false);
    if (m_vHandIds.empty())
        return;
    for (size_t i = 0; i < m_vHandIds.size(); ++i) {
        const int16_t id = m_vHandIds[i];
        TALA_Card* card = makeCard(id, 0.75f);
        card->setPosition(handSlot(i));
        card->home = card->getPosition();
        const bool eaten = std::find(m_vMyEatenIds.begin(), m_vMyEatenIds.end(), id) != m_vMyEatenIds.end();
        card->selectable = !eaten;
        if (eaten)
            cardGlow(card);
        m_pEffectLayer->addChild(card, static_cast<int>(i) + 7);
        m_vHandCards.push_back(card);
    }
    addListCardsTouchHandler();
}

void TALA_GameScene::eraseCardInHand(int16_t id)
{
    removeFirst(m_vHandIds, id);
    smartSort();
}

void TALA_GameScene::reorderListCard()
{
    for (size_t i = 0; i < m_vHandCards.size(); ++i) m_vHandCards[i]->setZOrder(static_cast<int>(i));
}

void TALA_GameScene::addListCardsTouchHandler()
{
    for (TALA_Card* card : m_vHandCards) addNodeTouchHandler(card);
}

void TALA_GameScene::addNodeTouchHandler(TALA_Card* card)
{
    InputRouter& input = ScreenHost::instance().input();
    input.removeListenersOf(card);
    TouchListener* listener = TouchListener::create(true);
    listener->setOnBegan([this, card](const Touch& t) { return onCardTouchBegan(card, t); });
    listener->setOnMoved([this, card](const Touch& t) { onCardTouchMoved(card, t); });
    listener->setOnEnded([this, card](const Touch& t) { onCardTouchEnded(card, t); });
    input.addListener(listener, card);
}

int TALA_GameScene::areaAt(const Point2& p) const
{
    if (m_rcAreaLeft.contains(p)) return 1;
    if (m_rcAreaRight.contains(p)) return 2;
    if (m_rcAreaHand.contains(p)) return 3;
    return -1;
}

void TALA_GameScene::releaseSelection()
{
    if (m_pSelectedCard) {
        m_pSelectedCard->setPosition(m_pSelectedCard->home);
        m_pSelectedCard->setName("");
    }
    m_pSelectedCard = nullptr;
    m_bCardPicked = false;
    m_vButtons[kDiscard]->setEnabled(false);
}

bool TALA_GameScene::onCardTouchBegan(TALA_Card* card, const Touch& touch)
{
    if (!card->containsTouchLocation(touch) || !(m_bCanSelect || m_bLayDownMode) || !card->selectable)
        return false;
    if (m_pSelectedCard == card) {
        releaseSelection();   // a second touch lowers it again
        return true;
    }
    releaseSelection();
    m_pSelectedCard = card;
    card->setName("selectedCard");
    m_bCardPicked = true;
    if (m_bLayDownMode) {
        card->savedZOrder = card->getZOrder();
        card->setZOrder(100);
        m_iTouchStartArea = areaAt(touch.location);
    }
    return true;
}

void TALA_GameScene::onCardTouchMoved(TALA_Card* card, const Touch& touch)
{
    if (!m_bLayDownMode || !m_bCardPicked || card != m_pSelectedCard)
        return;
    card->setPosition(card->getParent()->convertToNodeSpace(touch.location));
    m_iTouchArea = areaAt(touch.location);
}

void TALA_GameScene::onCardTouchEnded(TALA_Card* card, const Touch&)
{
    if (!m_pSelectedCard || card != m_pSelectedCard)
        return;
    if (!m_bLayDownMode) {
        card->setPosition(card->home.x, card->home.y + 15);
        m_vButtons[kDiscard]->setEnabled(true);
        reorderListCard();
        return;
    }
    const int from = m_iTouchStartArea, to = m_iTouchArea;
    const auto id = static_cast<int16_t>(card->id);
    m_pSelectedCard = nullptr;
    m_bCardPicked = false;
    m_iTouchStartArea = m_iTouchArea = -1;
    card->setName("");
    if (from == to || to < 1 || from < 1) {
        card->setZOrder(card->savedZOrder);
        card->setPosition(card->home);
    } else {
        moveInPreview(id, to);
    }
    reorderListCard();
}

bool TALA_GameScene::moveInPreview(int16_t id, int toArea)
{
    if (!m_bLayDownMode || toArea < 1 || toArea > 3)
        return false;
    CardList* lists[3] = {&m_vPreviewGroups[0], &m_vPreviewGroups[1], &m_vHandIds};
    CardList* from = nullptr;
    for (CardList* list : lists)
        if (std::find(list->begin(), list->end(), id) != list->end())
            from = list;
    CardList* to = lists[toArea - 1];
    if (!from || from == to)
        return false;
    removeFirst(*from, id);
    to->push_back(id);
    showBaiHa();
    s_giveCards();
    return true;
}

bool TALA_GameScene::selectCard(int16_t id)
{
    for (TALA_Card* card : m_vHandCards)
        if (card->id == id) {
            Touch touch;
            touch.location = touch.start = touch.previous = card->getWorldCenter();
            if (!onCardTouchBegan(card, touch))
                return false;
            onCardTouchEnded(card, touch);
            return m_pSelectedCard == card;
        }
    return false;
}

// --- buttons

void TALA_GameScene::btnSortCardsClick() { smartSort(); }

void TALA_GameScene::btnGetCardClick() { TALA_SFSRequest().tala_Request_GetCard(); }

void TALA_GameScene::btnHitCardClick()
{
    if (m_pSelectedCard)
        TALA_SFSRequest().tala_Request_HitCard(static_cast<int16_t>(m_pSelectedCard->id));
}

void TALA_GameScene::btnEatCardClick() { TALA_SFSRequest().tala_Request_EatCard(); }

void TALA_GameScene::btnUClick() { TALA_SFSRequest().tala_Request_U(); }

void TALA_GameScene::btnSendCardClick()
{
    if (!m_pSelectedCard)
        return;
    const auto card = static_cast<int16_t>(m_pSelectedCard->id);
    for (int view = 0; view < 4; ++view) {
        const auto& melds = m_vLaidMelds[static_cast<size_t>(view)];
        for (size_t i = 0; i < melds.size(); ++i) {
            const CardList& m = melds[i];
            const size_t n = m.size();
            if (n < 2)
                continue;
            const CardList front{m[0], m[1], card}, back{m[n - 1], m[n - 2], card};
            if (TALA_CardHelp::checkPhomNgang(front) || TALA_CardHelp::checkPhomNgang(back) ||
                TALA_CardHelp::checkPhomDoc(front) || TALA_CardHelp::checkPhomDoc(back)) {
                TALA_SFSRequest().tala_Request_GuiBai(getSfsIdWithPos(view), card, static_cast<int16_t>(i + 1));
                return;
            }
        }
    }
}

void TALA_GameScene::btnHaBaiClick()
{
    CardList list;
    for (const CardList* group : {&m_vPreviewGroups[0], &m_vPreviewGroups[1], &m_vPreviewFixed}) {
        if (group->empty())
            continue;   // an empty group would send an empty meld
        if (!list.empty())
            list.push_back(-1);
        list.insert(list.end(), group->begin(), group->end());
    }
    if (!list.empty())
        TALA_SFSRequest().tala_Request_HaBai(list);
}

// --- turn notifications

void TALA_GameScene::onSendCardList(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_SendCardList*>(o);
    if (!d)
        return;
    SoundManager::playSound("start");
    m_pStartButton->setVisible(false);
    m_bPlaying = true;
    m_bTurnSinceDeal = false;
    m_vHandBackup.clear();
    m_vHandIds.clear();   // a deal is a whole new hand
    m_vMyEatenIds.clear();
    if (!m_bWatching && playerById(ownId()))
        for (int16_t id : d->cards)
            if (TALA_CardFace::isCard(id))
                m_vHandIds.push_back(id);
    m_iFirstPlayerId = d->firstSfsId;
    if (m_bOwner) {
        for (PushButton* invite : m_vInviteButtons) invite->setVisible(false);
        for (TALA_UserLayout* seat : m_vUserLayouts) {
            seat->getKickButton()->setVisible(false);
            seat->getDragButton()->setTouchEnabled(false);
        }
    }
    for (TALA_Card* card : m_vHandCards) card->removeFromParent(true);
    m_vHandCards.clear();

    const Extent2 v = visible();
    const Point2 centre{v.width / 2, v.height / 2};
    double finishAt = 0;
    const size_t count = std::max<size_t>(m_vHandIds.size(), d->cards.size());
    for (TALA_PlayerData* p : m_vPlayers) {
        const int view = p->position;
        if (view < 0)
            continue;
        const bool own = isMe(p->sfsId) && !m_bWatching;
        for (size_t i = 0; i < count; ++i) {
            if (own && i >= m_vHandIds.size())
                break;
            TALA_Card* card = makeCard(own ? m_vHandIds[i] : int16_t{-1}, 0.25f);
            card->setVisible(false);
            card->setPosition(centre);
            const Point2 target = own ? handSlot(i) : getPositionWithPos(view);
            card->home = target;
            m_pEffectLayer->addChild(card, static_cast<int>(i) + 7);
            const double fi = static_cast<double>(i);
            if (own) {
                card->selectable = true;
                m_vHandCards.push_back(card);
                card->runMotion(Sequence::create(
                    {DelayMotion::create(fi * 0.1), InstantMotion::show(),
                     Parallel::create({MoveMotion::to(0.2, target),
                                       Sequence::create({DelayMotion::create(0.1), ScaleMotion::to(0.2, 0.75f)})})}));
            } else {
                card->runMotion(Sequence::create({DelayMotion::create(view * 0.01 + fi * 0.05), InstantMotion::show(),
                                                  Parallel::create({MoveMotion::to(0.2, target), FadeMotion::out(0.2)}),
                                                  InstantMotion::removeSelf()}));
            }
            finishAt = std::max(finishAt, view * 0.03 + fi * 0.1);
        }
    }
    // a watcher's deal has no own cards: the finish still runs
    runMotion(Sequence::create({DelayMotion::create(finishAt), call([this] { onFinishDealingCards(); })}));
    m_iDeckCount = deckAfterDeal(static_cast<int>(m_vPlayers.size()));
    showCountNoc();
}

void TALA_GameScene::onFinishDealingCards()
{
    addListCardsTouchHandler();
    if (m_bTurnSinceDeal)
        return;   // a draw or discard came first: its buttons and timer stand
    showTimeLine(m_iFirstPlayerId);
    showButtonWithState(isMe(m_iFirstPlayerId) ? 4 : 1);
}

void TALA_GameScene::onGetCard(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_GetCardData*>(o);
    if (!d)
        return;
    m_bTurnSinceDeal = true;
    --m_iDeckCount;
    showCountNoc();
    if (d->doubleTime)
        m_bDoubleTime = true;
    showTimeLine(d->sfsId);
    const bool own = isMe(d->sfsId) && !m_bWatching;
    const int view = getPosById(d->sfsId);
    const Extent2 v = visible();
    if (own || view >= 0) {
        TALA_Card* card = makeCard(own ? d->card : int16_t{-1}, 0.25f);
        card->setVisible(false);
        card->setPosition(v.width / 2, v.height / 2);
        m_pEffectLayer->addChild(card, static_cast<int>(m_vHandIds.size()) + 7);
        if (own) {
            card->selectable = true;
            m_vHandCards.push_back(card);
            if (TALA_CardFace::isCard(d->card))
                m_vHandIds.push_back(d->card);
            card->home = handSlot(m_vHandCards.size() - 1);
            m_pEffectLayer->removeChildByTag(kTagEatGlow);
            card->runMotion(Sequence::create(
                {DelayMotion::create(0.03), InstantMotion::show(),
                 Parallel::create({MoveMotion::to(0.2, card->home),
                                   Sequence::create({DelayMotion::create(0.03), ScaleMotion::to(0.2, 0.75f)})})}));
        } else {
            card->home = getPositionWithPos(view);
            card->runMotion(Sequence::create({DelayMotion::create(0.03), InstantMotion::show(),
                                              Parallel::create({MoveMotion::to(0.2, card->home), FadeMotion::out(0.2)}),
                                              InstantMotion::removeSelf()}));
        }
    }
    if (own) {
        addListCardsTouchHandler();
        showButtonWithState(m_bTai ? 6 : 4);
    }
}

void TALA_GameScene::onHitCard(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_HitCardData*>(o);
    if (!d)
        return;
    m_bTurnSinceDeal = true;
    m_iLastHitterId = d->sfsId;
    if (d->doubleTime)
        m_bDoubleTime = true;
    if (playerById(d->nextSfsId)) {
        showTimeLine(d->nextSfsId);
        if (isMe(d->nextSfsId) && !m_bWatching)
            showButtonWithState(d->canEat ? 3 : 2);
    }
    m_pEffectLayer->removeChildByTag(kTagEatGlow);   // only the newest discard may be eaten
    const int view = getPosById(d->sfsId);
    Picture* glow = nullptr;
    TALA_Card* card = nullptr;
    if (view >= 0) {
        auto& pile = m_vDiscardPiles[static_cast<size_t>(view)];
        card = makeCard(d->card, 0.45f);
        pile.push_back(card);
        card->setPosition(getPositionWithPos(view));
        card->home = discardSlot(view, pile.size() - 1);
        m_pEffectLayer->addChild(card, pileZ(view, pile.size()));
        if (d->canEat) {
            glow = Picture::create();
            glow->setPosition(card->home);
            glow->setVisible(false);
            if (SkeletonData* data = ResourceManager::m_aSkeletonRendererCache[3].get()) {
                SkeletonAnimation* anim = SkeletonAnimation::createWithData(data);
                anim->setScale(0.35f);
                anim->setAnimation(0, "cardglow", true);
                glow->addChild(anim);
            }
            m_pEffectLayer->addChild(glow, 100, kTagEatGlow);
        }
    }
    if (isMe(d->sfsId) && !m_bWatching) {
        releaseSelection();
        m_bCanSelect = false;
        showButtonWithState(1);
        m_bTai = false;
        eraseCardInHand(d->card);
        if (card)
            card->runMotion(Sequence::create({InstantMotion::show(), MoveMotion::to(0.2, card->home)}));
    } else if (card) {
        std::vector<Motion*> steps{InstantMotion::show(), MoveMotion::to(0.2, card->home)};
        if (glow) {
            Retained<Picture> keep(glow);
            steps.push_back(call([keep] { keep->setVisible(true); }));
        }
        card->runMotion(Sequence::create(steps));
    }
}

void TALA_GameScene::onEatCard(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_EatCardData*>(o);
    if (!d)
        return;
    m_bTurnSinceDeal = true;
    const int n = static_cast<int>(m_vPlayers.size());
    int onTable = 0;
    for (const auto& pile : m_vDiscardPiles) onTable += static_cast<int>(pile.size());
    showSprite(d->sfsId, eatPicture(n, onTable));
    showTimeLine(d->sfsId);

    const int e = getPosById(d->sfsId);
    const bool own = isMe(d->sfsId) && !m_bWatching;
    // the named card, from the last hitter's pile first, else from any pile
    TALA_Card* card = nullptr;
    int h = getPosById(m_iLastHitterId);
    auto takeFrom = [&](int view) {
        if (view < 0 || view > 3)
            return false;
        auto& pile = m_vDiscardPiles[static_cast<size_t>(view)];
        for (auto it = pile.rbegin(); it != pile.rend(); ++it)
            if ((*it)->id == d->card) {
                card = *it;
                pile.erase(std::next(it).base());
                return true;
            }
        return false;
    };
    if (!takeFrom(h))
        for (int view = 0; view < 4 && !card; ++view) takeFrom(view);

    if (e >= 0) {
        m_vEatenIds[static_cast<size_t>(e)].push_back(d->card);
        if (card) {
            auto& eaten = m_vEatenCards[static_cast<size_t>(e)];
            eaten.push_back(card);
            const Extent2 v = visible();
            const Point2 target = own ? Point2{v.width / 2, -100} : meldSlot(e, eaten.size() - 1);
            card->setZOrder(static_cast<int>(eaten.size()));
            card->stopAllMotions();
            std::vector<Motion*> steps{Parallel::create({MoveMotion::to(0.2, target), ScaleMotion::to(0.2, 0.35f)})};
            if (own)
                steps.push_back(InstantMotion::hide());
            card->runMotion(Sequence::create(steps));
        }
    } else if (card) {
        card->removeFromParent(true);
    }
    if (own) {
        // the model now: a lay-down prompt may come before the card lands
        m_vHandIds.push_back(d->card);
        m_vMyEatenIds.push_back(d->card);
        smartSort();
        m_pEffectLayer->removeChildByTag(kTagEatGlow);
        showButtonWithState(4);
    }
    if (e >= 0) {
        const Rebalance rb = rebalanceFor(n, e);
        if (rb.target >= 0)
            for (int s : rb.sources)
                if (m_vDiscardPiles[static_cast<size_t>(s)].size() > m_vDiscardPiles[static_cast<size_t>(rb.target)].size()) {
                    sanBaiProcess(s, rb.target);
                    break;
                }
    }
}

void TALA_GameScene::sanBaiProcess(int from, int to)
{
    auto& source = m_vDiscardPiles[static_cast<size_t>(from)];
    auto& target = m_vDiscardPiles[static_cast<size_t>(to)];
    if (source.empty())
        return;
    TALA_Card* card = source.back();
    source.pop_back();
    const size_t size = target.size();
    card->home = discardSlot(to, size);
    card->setZOrder((to == 1 || to == 2) ? static_cast<int>(size) + 1 : static_cast<int>(size) + 51);
    card->runMotion(MoveMotion::to(0.2, card->home));
    target.push_back(card);
}

void TALA_GameScene::closeLayDown()
{
    m_pEffectLayer->removeChildByTag(kTagLayDown);
    for (auto& preview : m_vPreviewCards) {
        for (TALA_Card* c : preview) c->removeFromParent(true);
        preview.clear();
    }
    for (TALA_Card* c : m_vPreviewFixedCards) c->removeFromParent(true);
    m_vPreviewFixedCards.clear();
    m_bLayDownMode = false;
}

void TALA_GameScene::onHaBai(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_HaBaiData*>(o);
    if (!d)
        return;
    const bool own = isMe(d->sfsId) && !m_bWatching;
    if (d->isMom) {
        if (own)
            showButtonWithState(4);
        showSprite(d->sfsId, "spr_mom.png");
        return;
    }
    if (!own || d->cards.size() < 3)
        return;
    const std::vector<CardList> melds = splitMelds(d->cards);
    for (auto& g : m_vPreviewGroups) g.clear();
    m_vPreviewFixed.clear();
    if (melds.size() > 0) m_vPreviewGroups[0] = melds[0];
    if (melds.size() > 1) m_vPreviewGroups[1] = melds[1];
    if (melds.size() > 2) m_vPreviewFixed = melds[2];
    m_vHandBackup = m_vHandIds;
    closeLayDown();
    showButtonWithState(5);
    m_bLayDownMode = true;
    Picture* frame = Picture::create("TALA_Resource/boxphom.png");
    const Extent2 v = visible();
    frame->setPosition(v.width / 2, v.height / 2);
    frame->setScale(0.65f);
    m_pEffectLayer->addChild(frame, 499, kTagLayDown);
    showBaiHa();
    s_giveCards();
}

void TALA_GameScene::showBaiHa()
{
    for (auto& preview : m_vPreviewCards) {
        for (TALA_Card* c : preview) c->removeFromParent(true);
        preview.clear();
    }
    for (TALA_Card* c : m_vPreviewFixedCards) c->removeFromParent(true);
    m_vPreviewFixedCards.clear();
    const Extent2 v = visible();
    const Point2 origins[3] = {twentieths(6.5f, 11), twentieths(10.9f, 11), twentieths(8.7f, 8.6f)};
    auto draw = [&](const CardList& group, const Point2& origin, bool movable, std::vector<TALA_Card*>& out) {
        const size_t n = group.size();
        const float d = n < 3 ? m_fCardW * 0.75f : (v.width * 4.25f / 20 - m_fCardW * 0.75f) / static_cast<float>(n - 1);
        for (size_t i = 0; i < n; ++i) {
            const int16_t id = group[i];
            removeFirst(m_vHandIds, id);
            TALA_Card* card = makeCard(id, 0.75f);
            card->setPosition(origin.x + static_cast<float>(i) * d, origin.y);
            card->home = card->getPosition();
            card->setTag(kTagLayDown);
            const bool eaten = std::find(m_vMyEatenIds.begin(), m_vMyEatenIds.end(), id) != m_vMyEatenIds.end();
            if (eaten) {
                cardGlow(card);
            } else if (movable) {
                card->selectable = true;
                addNodeTouchHandler(card);
            }
            out.push_back(card);
            m_pEffectLayer->addChild(card, 510 + static_cast<int>(i));
        }
    };
    draw(m_vPreviewGroups[0], origins[0], true, m_vPreviewCards[0]);
    draw(m_vPreviewGroups[1], origins[1], true, m_vPreviewCards[1]);
    draw(m_vPreviewFixed, origins[2], false, m_vPreviewFixedCards);   // a third meld is laid as proposed
}

void TALA_GameScene::onHaPhom(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_HaBaiData*>(o);
    if (!d)
        return;
    const bool own = isMe(d->sfsId) && !m_bWatching;
    if (d->isMom) {
        if (own)
            showButtonWithState(4);
        else
            showSprite(d->sfsId, "spr_mom.png");
        return;
    }
    const std::vector<CardList> melds = splitMelds(d->cards);
    const int view = getPosById(d->sfsId);
    if (view >= 0) {
        auto& laid = m_vLaidMelds[static_cast<size_t>(view)];
        for (CardList meld : melds) {
            if (laid.size() >= 3)
                break;
            TALA_CardHelp::sortByUpRank(meld);   // sorted on arrival: the send test looks at both ends
            laid.push_back(meld);
        }
    }
    if (own) {
        // the prompt's backup only while its preview is open; else the hand as it is
        CardList base = m_bLayDownMode ? m_vHandBackup : m_vHandIds;
        for (const CardList& meld : melds) base = TALA_CardHelp::eraseVectorFromVector(meld, base);
        closeLayDown();
        m_vHandBackup.clear();
        showButtonWithState(6);
        m_vHandIds = base;
    }
    if (view >= 0)
        showPhomHa(view);
    if (own)
        s_giveCards();
}

void TALA_GameScene::showPhomHa(int view)
{
    if (view < 0 || view > 3)
        return;
    auto& drawn = m_vMeldCards[static_cast<size_t>(view)];
    for (TALA_Card* c : drawn) c->removeFromParent(true);
    drawn.clear();
    const auto& melds = m_vLaidMelds[static_cast<size_t>(view)];
    const auto& eaten = m_vEatenIds[static_cast<size_t>(view)];
    const float dx = m_fCardW * 0.35f * 0.65f;
    for (size_t i = 0; i < melds.size() && i < 3; ++i) {
        CardList meld = melds[i];
        TALA_CardHelp::sortByUpRank(meld);
        const Point2 slot = meldSlot(view, i);
        for (size_t j = 0; j < meld.size(); ++j) {
            TALA_Card* card = makeCard(meld[j], 0.35f);
            const float fj = static_cast<float>(j);
            const int fi = static_cast<int>(i), ij = static_cast<int>(j);
            int z;
            if (view == 1 || view == 2) {
                card->setPosition(slot.x - fj * dx, slot.y);
                z = 10 * fi + 10 - ij;
            } else {
                card->setPosition(slot.x + fj * dx, slot.y);
                z = ij + 10 * fi + 10;
            }
            if (std::find(eaten.begin(), eaten.end(), meld[j]) != eaten.end())
                cardGlow(card);
            m_pEffectLayer->addChild(card, z);
            drawn.push_back(card);
        }
    }
    // the eaten cards now lie in the melds
    for (TALA_Card* c : m_vEatenCards[static_cast<size_t>(view)]) c->removeFromParent(true);
    m_vEatenCards[static_cast<size_t>(view)].clear();
    if (view == 0 && !m_bWatching)
        m_vMyEatenIds.clear();
}

void TALA_GameScene::onGuiBai(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_GuiBaiData*>(o);
    if (!d)
        return;
    showSprite(d->sfsId, "spr_gui.png");
    const int f = getPosById(d->sfsId), t = getPosById(d->targetSfsId);
    const int k = d->meldNumber - 1;
    if (t >= 0 && k >= 0 && static_cast<size_t>(k) < m_vLaidMelds[static_cast<size_t>(t)].size() &&
        TALA_CardFace::isCard(d->card)) {
        CardList& meld = m_vLaidMelds[static_cast<size_t>(t)][static_cast<size_t>(k)];
        meld.push_back(d->card);
        TALA_CardHelp::sortByUpRank(meld);
        showPhomHa(t);
        if (f >= 0) {
            TALA_Card* flying = makeCard(d->card, 0.35f);
            flying->setPosition(getPositionWithPos(f));
            m_pEffectLayer->addChild(flying, 300);
            flying->runMotion(Sequence::create({MoveMotion::to(0.2, meldSlot(t, static_cast<size_t>(k))),
                                                DelayMotion::create(0.2), InstantMotion::removeSelf()}));
        }
    }
    if (isMe(d->sfsId) && !m_bWatching) {
        releaseSelection();
        eraseCardInHand(d->card);
    }
}

void TALA_GameScene::onCanU(CountedObject*)
{
    if (!m_bWatching)
        m_vButtons[kU]->setVisible(true);
}

// --- end of hand

void TALA_GameScene::showCardEnd(const CardList& cards, int view)
{
    if (view < 0 || view > 3)
        return;
    const Point2 base = getPositionCardEndWithPos(view);
    for (size_t i = 0; i < cards.size(); ++i) {
        TALA_Card* card = makeCard(cards[i], 0.4f);
        const float fi = static_cast<float>(i);
        const int ii = static_cast<int>(i);
        int z = ii;
        if (view == 1) {
            card->setPosition(base.x - fi * m_fCardW * 0.4f * 0.5f, base.y);
            z = 100 - ii;
        } else if (view == 2 || view == 3) {
            card->setPosition(base.x + fi * m_fCardW * 0.4f * 0.5f, base.y);
            z = ii + 50 * view;
        } else if (m_bWatching) {
            card->setScale(0.75f);
            card->setPosition(base.x + (fi + 1) * m_fCardW * 0.65f, base.y);
        } else {
            card->setPosition(base);
            card->setVisible(false);   // the own hand is already on the table
        }
        m_pEffectLayer->addChild(card, z);
    }
}

void TALA_GameScene::showMoney(double amount, int view)
{
    const Extent2 v = visible();
    Point2 base{0, 0};
    switch (view) {
    case 0: base = {v.width / 2, v.height / 2 - 250}; break;
    case 1: base = {v.width / 2 + 300, v.height / 2}; break;
    case 2: base = {v.width / 2, v.height / 2 + 100}; break;
    case 3: base = {v.width / 2 - 300, v.height / 2}; break;
    default: break;
    }
    const bool lose = amount < 0;
    const std::string text = lose ? Utils::AddCommas(amount) : "+" + Utils::AddCommas(amount);
    BitmapText* label =
        BitmapText::create(text, lose ? "BINH_Resource/LosemoneyFont.fnt" : "BINH_Resource/WinmoneyFont.fnt");
    if (view == 0 && !m_bWatching)
        SoundManager::playSound(lose ? "lose" : "win");
    label->setPosition(base.x, base.y + 90);
    label->setOpacity(0);
    addChild(label, 200);
    label->runMotion(Sequence::create({Parallel::create({MoveMotion::by(4, {0, 60}), FadeMotion::in(0.5)}),
                                       DelayMotion::create(3), FadeMotion::out(0.5), InstantMotion::removeSelf()}));
}

void TALA_GameScene::onUserDataEnd(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_EndData*>(o);
    if (!d)
        return;
    showButtonWithState(-1);
    showTimeLine(-1);
    CountedList<FinishPlayerData> rows;
    std::vector<std::pair<double, int>> moneys;
    for (TALA_UserDataEnd* row : d->rows) {
        const int view = getPosById(row->sfsId);
        showCardEnd(row->cards, view);
        moneys.emplace_back(row->moneyChange, view);
        const std::string detail =
            row->points <= 0 ? row->resultText : std::to_string(row->points) + " điểm - " + row->resultText;
        rows.pushBack(FinishPlayerData::create(row->name, detail, row->moneyChange));
    }
    m_vFinishData = rows;
    // One timer for the whole hand: the money texts, then one summary, closed again 5 s later.
    runMotion(Sequence::create({DelayMotion::create(0.2), call([this, moneys] {
                                    for (const auto& [amount, view] : moneys) showMoney(amount, view);
                                }),
                                DelayMotion::create(5), call([this] { m_pSummary = Retained<BasePopup>(openSummary()); }),
                                DelayMotion::create(5), call([this] {
                                    Retained<BasePopup> summary = m_pSummary;
                                    m_pSummary = Retained<BasePopup>();
                                    if (summary && summary->getParent() == this && !summary->isClosed())
                                        summary->onClose();
                                })}));
}

BasePopup* TALA_GameScene::openSummary()
{
    if (m_vFinishData.empty()) {
        showMessage("Chưa có thông tin ván đánh");
        return nullptr;
    }
    std::vector<FinishPlayerData*> rows(m_vFinishData.begin(), m_vFinishData.end());
    auto* popup = new OVFinishPopup(rows);
    popup->setTag(kTagSummary);
    openPopup(popup);
    return popup;
}

void TALA_GameScene::onShowTongKetPress() { openSummary(); }

void TALA_GameScene::onU(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_UData*>(o);
    if (!d)
        return;
    TALA_CardHelp::showList(d->cards, "ListCardU");
    if (playerById(d->payerSfsId))
        showSprite(d->payerSfsId, "spr_den.png");
    if (const char* picture = uPicture(d->kind))
        showSpriteU(d->winnerSfsId, picture);
    const int view = getPosById(d->winnerSfsId);
    if (d->kind != kUKhan) {
        if (view >= 0) {
            auto& laid = m_vLaidMelds[static_cast<size_t>(view)];
            laid.clear();
            for (CardList meld : splitMelds(d->cards)) {
                TALA_CardHelp::sortByUpRank(meld);
                laid.push_back(meld);
            }
            showPhomHa(view);
        }
    } else {
        showCardEnd(d->cards, view);
    }
    if (isMe(d->winnerSfsId) && !m_bWatching) {
        for (int16_t id : d->cards)
            if (id != -1) removeFirst(m_vHandIds, id);
        s_giveCards();
    }
}

void TALA_GameScene::onTai(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_TaiData*>(o);
    if (!d)
        return;
    if (isMe(d->sfsId))
        m_bTai = true;
    showSprite(d->sfsId, "spr_tai.png");
}

void TALA_GameScene::onAnLao(CountedObject* o)
{
    if (auto* d = dynamic_cast<TALA_AnLaoData*>(o))
        showSprite(d->sfsId, "spr_an_lao.png");
}

void TALA_GameScene::showSprite(int32_t sfsId, const std::string& frame)
{
    const int view = getPosById(sfsId);
    if (view < 0)
        return;
    if (frame == "spr_den.png")
        if (ViewElement* tai = m_pEffectLayer->getChildByTag(kTagTai))
            tai->setVisible(false);
    static const Point2 kAnchors[4] = {{0, 0.5f}, {1, 1}, {0, 1.5f}, {0, 1}};
    Picture* picture = Picture::create(frame);
    picture->setAnchorPoint(kAnchors[view]);
    picture->setPosition(getPositionWithPos(view));
    if (frame == "spr_tai.png")
        picture->setTag(kTagTai);
    m_pEffectLayer->addChild(picture, 200);
    picture->runMotion(Sequence::create({DelayMotion::create(2), FadeMotion::out(0.5), DelayMotion::create(0.5),
                                         InstantMotion::removeSelf()}));
}

void TALA_GameScene::showSpriteU(int32_t sfsId, const std::string& frame)
{
    const int view = getPosById(sfsId);
    if (view < 0)
        return;
    static const Point2 kAnchors[4] = {{0, -0.5f}, {1, 0}, {0, 0.5f}, {0, 0}};
    Picture* picture = Picture::create(frame);
    picture->setAnchorPoint(kAnchors[view]);
    picture->setPosition(getPositionWithPos(view));
    m_pEffectLayer->addChild(picture, 200);
    picture->runMotion(Sequence::create({DelayMotion::create(2), FadeMotion::out(0.5), DelayMotion::create(0.5),
                                         InstantMotion::removeSelf()}));
}

// --- jackpot

void TALA_GameScene::showJackpot(bool show, int64_t value)
{
    m_pJackpot->setVisible(show);
    m_pJackpotLabel->setVisible(show);
    m_pJackpotLabel->setString(Utils::AddCommas(static_cast<double>(value)));
}

void TALA_GameScene::onJackpot(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_JackpotData*>(o);
    if (!d)
        return;
    m_iJackpotMultiplier = d->multiplier;
    const int64_t value = jackpotValue(d->multiplier);
    const int view = getPosById(d->payerSfsId);
    if (view < 0) {
        showJackpot(true, value);
        return;
    }
    TextLabel* label = TextLabel::create(Utils::AddCommas(d->amount), "Arial-BoldMT",
                                         std::max(m_pJackpot->getContentSize().height / 2, 1.0f));
    label->setAnchorPoint({0, 0.9f});
    label->setVisible(false);
    label->setPosition(getPositionWithPos(view));
    m_pEffectLayer->addChild(label, 300);
    label->runMotion(Sequence::create({InstantMotion::show(), MoveMotion::to(0.4, m_pJackpot->getPosition()),
                                       DelayMotion::create(0.4), call([this, value] { showJackpot(true, value); }),
                                       InstantMotion::removeSelf()}));
}

void TALA_GameScene::onEatJackpot(CountedObject* o)
{
    auto* d = dynamic_cast<TALA_EatJackpotData*>(o);
    if (!d)
        return;
    const int64_t won = jackpotValue(d->multiplier);
    showJackpot(true, 0);
    const int view = getPosById(d->sfsId);
    if (view < 0)
        return;
    TextLabel* label = TextLabel::create(Utils::AddCommas(static_cast<double>(won)), "Arial-BoldMT",
                                         std::max(m_pJackpot->getContentSize().height / 2, 1.0f));
    label->setAnchorPoint({0, 0.9f});
    label->setPosition(m_pJackpot->getPosition());
    addChild(label, 300);
    label->runMotion(Sequence::create(
        {MoveMotion::to(0.4, getPositionWithPos(view)), DelayMotion::create(0.4), InstantMotion::removeSelf()}));
}

// --- tournament clock and leaving after the hand

void TALA_GameScene::onTimeTour(CountedObject* o)
{
    auto* d = dynamic_cast<TourData*>(o);
    if (!d)
        return;
    GVariables::tourStatus = d->status;
    if (d->status == 1) {
        GVariables::timeTour = std::floor(d->secondsLeft);   // whole seconds: the count must reach 0
        initTour();
    }
}

void TALA_GameScene::initTour()
{
    stopMotionByTag(kTagClock);
    Motion* clock = RepeatMotion::forever(Sequence::create({DelayMotion::create(1), call([this] { setTimeTour(); })}));
    clock->setTag(kTagClock);
    runMotion(clock);
}

void TALA_GameScene::setTimeTour()
{
    GVariables::timeTour -= 1;
    m_pClockLabel->setString(clockText(GVariables::timeTour));
    if (GVariables::timeTour > 0)
        return;
    stopMotionByTag(kTagClock);
    if (GVariables::tourStatus == 1) {
        GVariables::tourStatus = -1;
        if (!m_bPlaying)
            openPopup(new AlertPopup("Giải đấu đã kết thúc!", 12, this, nullptr));
    }
}

void TALA_GameScene::onXinThoiPress(bool on)
{
    if (!m_bPlaying || m_bWatching) {
        m_pMenu->resetHetVanXinThoi();
        return;
    }
    m_bLeaveAfterHand = on;
    onSendChat(on ? "Hết ván xin thôi!" : "Bỏ xin thôi!");
}
