/*
 * Builds the card table screen and gives the other table code its positions, lookups and reset
 * functions. init() creates the widgets, computes the card slots from the visible size and the
 * image sizes, then subscribes to the notices. While the scene runs, update() polls the connection
 * and the notice board calls the subscribed handlers. Places are addressed by view, 0 to 3, which
 * seatToView() derives from the table seat; -1 means no place. resetValue() clears the whole
 * table, resetHand() one hand, and onExit() cuts off observers and delayed callbacks.
 */
#include "games/tala/TALA_GameScene.h"

#include <algorithm>

#include "core/GVariables.h"
#include "core/ResourceManager.h"
#include "core/Singleton.h"
#include "core/SoundManager.h"
#include "core/Utils.h"
#include "games/tala/TALA_Card.h"
#include "games/tala/TALA_GameSceneCommon.h"
#include "games/tala/TALA_PlayerData.h"
#include "games/tala/TALA_SFSResponse.h"
#include "games/tala/TALA_UserData.h"
#include "games/tala/TALA_UserLayout.h"
#include "net/SFSConnection.h"
#include "platform/host/Screen.h"
#include "platform/host/ScreenHost.h"
#include "platform/input/InputRouter.h"
#include "platform/motion/CallbackStep.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/store/TextureStore.h"
#include "platform/view/ImageBatch.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "platform/view/Utf8.h"
#include "ui/AlertPopup.h"
#include "ui/BasePopup.h"
#include "ui/FinishPlayerData.h"
#include "ui/TALA_SettingMenu.h"

using namespace platform;
using namespace tala_scene;

// The table scene: set-up, layout, observers, lookups and the seat rules.
// The table state and seats, the room, the hand, the turn and the end of a hand
// live in TALA_GameScene{Seating,Room,Hand,Turn,End}.cpp.

namespace {
constexpr float kHandGap = 4;  // between the own seat's buttons and the first hand card

// Returns a reference into the array it is given, so that array must outlive the use; the callers
// here copy the point out at once. With N = 4, index 6 gives slots[3]. N must be at least 1, or N
// - 1 would wrap around.
template <class T, size_t N>
const T& clamped(const std::array<T, N>& slots, size_t i)
{
    return slots[std::min(i, N - 1)];   // the game never deals more; a stray index takes the last slot
}

}  // namespace

// --- creation

Screen* TALA_GameScene::createScene()
{
    Screen* screen = Screen::create();
    // If create() gives null, the screen is still returned, only without a table on it.
    if (TALA_GameScene* scene = create())
        screen->addChild(scene);
    return screen;
}

TALA_GameScene* TALA_GameScene::create()
{
    // The object starts with one reference held here. On success autorelease() passes it to the
    // pool, so the scene lives on only if someone retains it, as a parent does. On failure nobody
    // else holds it yet and it can be deleted directly.
    auto* scene = new TALA_GameScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

TALA_GameScene::TALA_GameScene() = default;

// Repeats the removal done in onExit(), because a scene destroyed before it was ever shown gets no
// onExit() and its observers capture this.
TALA_GameScene::~TALA_GameScene() { NoticeBoard::instance().removeAllObservers(this); }

bool TALA_GameScene::init()
{
    // The order counts: initLayout() measures the eat button that initScene() makes, and the
    // handlers need both widgets and slots, so subscribing comes last.
    scheduleUpdate();
    initScene();
    initLayout();
    registerNotification();
    return true;
}

// Read from the global on each call and not cached, so a changed id takes effect at once.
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
    // The parent holds its own reference after addChild(), so the one from new is given back; from
    // here the menu lives as long as it stays a child.
    m_pMenu->release();

    Picture* bg = Picture::create(tour ? "bg_giaidau.jpg" : "bg_game.jpg");
    const Extent2 bs = bg->getImageSize();
    bg->setPosition(v.width / 2, v.height / 2);
    // Width and height are stretched separately, so the picture fills the view whatever its
    // proportions. The floor of 1 avoids dividing by zero for an image without a size.
    bg->setScale(v.width / std::max(bs.width, 1.0f), v.height / std::max(bs.height, 1.0f));
    addChild(bg, 0);
    // Only the horizontal factor is kept, so the back button scales evenly: a 1280 wide image on a
    // 1920 wide view gives 1.5.
    m_fBackScale = v.width / std::max(bs.width, 1.0f);

    m_pBackButton = PushButton::create("back.png", "back.png");
    m_pBackButton->setPosition(twentieths(0.75f, 18.75f));
    m_pBackButton->setScale(m_fBackScale);
    m_pBackButton->setPressedActionEnabled(true);
    // The callback is told the phase of the touch; acting on Ended alone keeps one tap from
    // counting more than once.
    m_pBackButton->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onBackPress();
    });
    addChild(m_pBackButton, 100);
    // The content size does not include the scale, so it is multiplied in before the frame and the
    // jackpot are placed by it.
    const Extent2 back = m_pBackButton->getContentSize() * m_fBackScale;

    Picture* frame = Picture::create("gv_khungphong.png");
    frame->setScale(1.2f);
    const float fw = frame->getContentSize().width * 1.2f;
    // Both are placed by their middle, so the frame's left edge lies one button width from the
    // button's centre, which leaves a gap of half a button.
    frame->setPosition(m_pBackButton->getPosition().x + back.width + fw * 0.5f, m_pBackButton->getPosition().y);
    addChild(frame, 1);

    // Comes to 3 percent of the view height, for example 21.6 at a height of 720.
    const float titleSize = v.height / 20 * 1.8f / 3;
    m_pBetLabel = TextLabel::create("", "Arial", titleSize, {fw, v.height / 20}, HAlign::Center);
    // Hangs by its top from the frame's middle line and fills the lower half; the room label
    // stands on the same line and fills the upper.
    m_pBetLabel->setAnchorPoint({0.5f, 1});
    m_pBetLabel->setPosition(frame->getPosition());
    addChild(m_pBetLabel, 2);
    m_pRoomLabel = TextLabel::create("", "Arial", titleSize, {fw, v.height / 20}, HAlign::Center);
    m_pRoomLabel->setAnchorPoint({0.5f, 0});
    m_pRoomLabel->setVerticalAlignment(VAlign::Bottom);  // on the middle line, inside the frame's top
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
    // The floor of 1 keeps an image without height from asking for a zero font size.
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

    // The own seat, view 0, needs no invitation, so index i serves view i + 1; getInviteButton()
    // undoes this shift.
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
            // Buttons of one row stand on the same spot, so two of them shown together would cover
            // each other. With h = 80 the rows start at heights 0, 120 and 240.
            const int row = i == kSort ? 0 : (i == kDraw || i == kDiscard) ? 1 : 2;
            b->setPosition(v.width - 10, row * step);
        }
        // i is captured by value because the loop variable is gone by the time a touch arrives.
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
        // The lay-down button is drawn above the effect layer at 7, which holds the cards; the
        // other buttons lie below it.
        addChild(b, i == kLayDown ? 8 : 5);
        // Pushed in index order, so that m_vButtons[kEat] and the title lookup in button() find
        // the matching widget.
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

    // The counted reference is held besides the scene's child list, so the plain pointer beside it
    // stays valid even if the layer is taken off the scene.
    m_pEffectLayerRef = Retained<Sheet>(Sheet::create());
    m_pEffectLayer = m_pEffectLayerRef.get();
    m_pEffectLayer->scheduleUpdate();
    addChild(m_pEffectLayer, 7);

    m_pClockLabel = TextLabel::create("", "", v.height / 20);
    // An anchor beyond 1 shifts the label by its own size: its right edge ends a tenth of its
    // width short of the view's edge, and its top lies half its height below the back button's
    // middle line.
    m_pClockLabel->setAnchorPoint({1.1f, 1.5f});
    m_pClockLabel->setPosition(v.width, m_pBackButton->getPosition().y);
    m_pClockLabel->setVisible(tour);
    addChild(m_pClockLabel, 2);
}

void TALA_GameScene::initLayout()
{
    const Extent2 v = visible();
    // Made only to be measured and never added to the scene; its size stands for every card in the
    // slot arithmetic below.
    TALA_Card* probe = TALA_Card::create(20);
    m_fCardW = probe->getImageSize().width;
    m_fCardH = probe->getImageSize().height;
    m_vPlayers.clear();
    // Entry 3 serves as the test for a filled cache, so a later table does not load the animations
    // again.
    if (!ResourceManager::m_aSkeletonRendererCache[3])
        Singleton<ResourceManager>::getInstance()->cacheSpine();

    const float eatWidth = m_vButtons[kEat]->getContentSize().width;
    const float half = m_fCardW * 0.375f;  // half a hand card, drawn at three quarters
    const float left = v.width * 2.5f / 20 + half;
    // The room between the left margin and the eat button is split into ten steps. With width
    // 1920, half = 60 and eatWidth = 200, left is 300, step is 142 and the last card stands at 300
    // + 9 * 142 = 1578.
    const float step = (v.width - (v.width * 2.5f / 20 + eatWidth + half)) / 10;
    // The first card starts past the own seat's owner mark and info button, which stand on the
    // frame's right; the last stays where it was, so the hand closes up a little instead.
    const float markW = Picture::create("chuBan.png")->getContentSize().width;
    const float seatRight = Picture::create("time_line.png")->getContentSize().width / 2 +
                            Picture::create("player_frame.png")->getContentSize().width / 2 + markW / 2 +
                            std::max(markW, Picture::create("chamthan.png")->getContentSize().width * 1.3f) / 2;
    // Whichever lies further right wins. If the seat pushes the first card from 300 to 350 and the
    // last stays at 1578, the spacing shrinks from 142 to about 136.
    const float first = std::max(left, seatRight + kHandGap + half);
    const float last = left + 9 * step;
    for (size_t i = 0; i < m_vHandSlots.size(); ++i)
        m_vHandSlots[i] = {first + static_cast<float>(i) * (last - first) / 9, v.height * 2 / 20};

    // Discards overlap, each leaving 35 percent of a card's width of the one before visible. Views
    // 0 and 1 start at 11.5 twentieths and grow away from the centre, while views 2 and 3 end at
    // 8.5 twentieths. With width 2000 and d = 40, view 0 gets 1150 to 1270 and view 2 gets 730 to
    // 850.
    const float d = m_fCardW * 0.35f;
    for (size_t k = 0; k < 4; ++k) {
        const float fk = static_cast<float>(k);
        m_vDiscardSlots[0][k] = {v.width * 11.5f / 20 + fk * d, v.height * 8 / 20};
        m_vDiscardSlots[1][k] = {v.width * 11.5f / 20 + fk * d, v.height * 12 / 20};
        m_vDiscardSlots[2][k] = {v.width * 8.5f / 20 - (3 - fk) * d, v.height * 12 / 20};
        m_vDiscardSlots[3][k] = {v.width * 8.5f / 20 - (3 - fk) * d, v.height * 8 / 20};
    }
    // One origin per view, in the order bottom, right, top, left; further melds of a player go
    // downwards by 17.5 percent of a card's height.
    const Point2 meldOrigin[4] = {twentieths(9.5f, 5.5f), twentieths(16.5f, 11.2f), twentieths(9.5f, 18.5f),
                                  twentieths(3.5f, 11.2f)};
    for (size_t view = 0; view < 4; ++view)
        for (size_t k = 0; k < 3; ++k)
            m_vMeldSlots[view][k] = {meldOrigin[view].x, meldOrigin[view].y - static_cast<float>(k) * m_fCardH * 0.175f};

    // The two middle areas cover heights 8 to 13 twentieths and the hand area 0 to 5, so the strip
    // between 5 and 8 belongs to none of them.
    m_rcAreaLeft = Rect2(0, v.height * 8 / 20, v.width / 2, v.height * 5 / 20);
    m_rcAreaRight = Rect2(v.width / 2, v.height * 8 / 20, v.width / 2, v.height * 5 / 20);
    m_rcAreaHand = Rect2(0, 0, v.width, v.height * 5 / 20);
    m_vChatPositions = {twentieths(2, 4.5f), twentieths(18, 12.5f), twentieths(10, 17), twentieths(2, 10)};
}

void TALA_GameScene::registerNotification()
{
    using R = TALA_SFSResponse;
    using Handler = void (TALA_GameScene::*)(CountedObject*);
    // Every handler receives the bare CountedObject and has to know which record its notice
    // carries. Observers are removed by owner and not by name, so a new row here needs no
    // counterpart elsewhere.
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
        // Before C++20 a lambda cannot capture a structured binding, hence the named copy.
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
    // The scene may outlive its exit while others still hold it, so the observers go now and not
    // only in the destructor. Cancelling the token then silences the motions made by call() that
    // have yet to run.
    unRegisterNotification();
    m_token.cancel();
}

// Network events are taken up once per frame, and only while the scene is being updated;
// scheduleUpdate() in init() switches this on.
void TALA_GameScene::update(float) { Singleton<SFSConnection>::getInstance()->updateEvent(); }

Motion* TALA_GameScene::call(std::function<void()> fn)
{
    // The watch is taken when the step is made and tested when it runs, so fn, which may capture
    // the scene, is skipped once onExit() has cancelled the token. The step owns fn, as it is
    // moved into the closure.
    return CallbackStep::create([watch = m_token.watch(), fn = std::move(fn)] {
        if (watch.alive())
            fn();
    });
}

// Takes over the caller's reference: pass a popup fresh from new, as showMessage() does, and do
// not release it afterwards.
void TALA_GameScene::openPopup(BasePopup* popup)
{
    // popups come from new: that reference is the host's, and onClose gives it up
    popup->onOpen();
    addChild(popup, kPopupZ);
}

void TALA_GameScene::showMessage(const std::string& text) { openPopup(new AlertPopup(text)); }

void TALA_GameScene::resetValue()
{
    // Clears what belongs to the table and then the hand through resetHand(), which can also run
    // alone between two hands.
    m_vPlayers.clear();
    // With -1 here, seatToView() answers -1 for each seat it has to turn, until the own seat is
    // known.
    m_iMySeat = -1;
    m_bOwner = false;
    m_bWatching = false;
    m_bPlaying = false;
    m_bReconnected = false;
    m_iTurnTime = -1;
    resetHand();

    showJackpot(false, 0);
    m_pDeck->setVisible(false);
    m_pDeckLabel->setVisible(false);
    for (PushButton* invite : m_vInviteButtons) invite->setVisible(false);
    m_pStartButton->setVisible(false);
    stopAllMotions();   // the clock goes too; it restarts with the next tournament time
}

void TALA_GameScene::resetHand()
{
    m_iFirstPlayerId = -1;
    m_bTai = false;
    m_bTurnSinceDeal = false;
    m_bDoubleTime = false;
    m_iDeckCount = 0;
    m_iLastHitterId = -1;
    m_iAwaitingMoves = 0;

    // The card lists are emptied before the effect layer drops its children, so no list still
    // names a card that has left the table.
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
    // Id 0 is a real card, an ace, so no selection has to be -1.
    m_iSelectedId = -1;
    m_bCanSelect = false;
    m_bCardPicked = false;
    m_bLayDownMode = false;
    m_iTouchStartArea = m_iTouchArea = -1;

    showButtonWithState(-1);
    showTimeLine(-1);
    m_pEffectLayer->removeAllChildren(true);   // every card, picture and text of the hand
    // This motion runs on the scene and not on the effect layer, so removing the layer's children
    // does not stop it.
    stopMotionByTag(kTagHandEnd);              // a summary not opened yet is not opened
    // Assigning an empty holder gives back the reference to a summary that was kept for later.
    m_pSummary = Retained<BasePopup>();
}

// --- lookups and layout

TALA_PlayerData* TALA_GameScene::playerById(int32_t sfsId) const
{
    // A plain scan is enough for a table of at most four. The pointer is lent, not retained, and
    // null means the id is not at the table.
    for (TALA_PlayerData* p : m_vPlayers)
        if (p->sfsId == sfsId)
            return p;
    return nullptr;
}

int TALA_GameScene::getPosById(int32_t sfsId) const
{
    const TALA_PlayerData* p = playerById(sfsId);
    // An unknown id gives -1, which getPositionWithPos() turns into the origin but discardSlot()
    // and meldSlot() clamp to view 0, so check it where the difference matters.
    return p ? p->position : -1;
}

int32_t TALA_GameScene::getSfsIdWithPos(int view) const
{
    // Refused before the scan, because a player without a place can carry position -1 and would
    // otherwise match.
    if (view < 0)
        return -1;
    for (TALA_PlayerData* p : m_vPlayers)
        if (p->position == view)
            return p->sfsId;
    return -1;
}

TALA_UserLayout* TALA_GameScene::seatOf(int32_t sfsId) const
{
    // Searches the drawn seats and not the player list, so the two lookups can disagree while one
    // of them is being rebuilt. Empty entries are skipped.
    for (TALA_UserLayout* seat : m_vUserLayouts)
        if (seat && seat->getPlayerId() == sfsId)
            return seat;
    return nullptr;
}

Point2 TALA_GameScene::getPositionWithPos(int view) const
{
    // Runs from the own seat at the bottom left to the right, the top and the left side. A view
    // outside 0 to 3 gives the lower left corner, which a caller cannot tell from a failure by its
    // value.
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
    // Clamping comes before the cast, since -1 turned into size_t would become a huge index.
    return clamped(m_vDiscardSlots[static_cast<size_t>(std::clamp(view, 0, 3))], k);
}

Point2 TALA_GameScene::meldSlot(int view, size_t k) const
{
    return clamped(m_vMeldSlots[static_cast<size_t>(std::clamp(view, 0, 3))], k);
}

int TALA_GameScene::pileZ(int view, size_t size) const
{
    // Later cards get a higher value and cover earlier ones. Views 0 and 3 discard in the lower
    // row and lie 50 higher, so that row covers the upper one: size 3 gives 3 for view 1 but 53
    // for view 0. This holds while piles stay below 50 cards.
    const int n = static_cast<int>(size);
    return (view == 1 || view == 2) ? n : n + 50;
}

PushButton* TALA_GameScene::button(const std::string& title) const
{
    // Compares the whole title, so the text must match the table exactly; otherwise the result is
    // null. Needs the buttons from initScene().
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
    // A copy in pile order, so the caller may sort or shorten it without touching the table. A
    // view out of range gives an empty list, as in eatenIds().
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
    // Turns the table so that the own seat becomes view 0; with fromSeat set the seat is taken as
    // the view. For four players, own seat 3 and seat 1, -2 % 4 stays -2, adding 4 gives 2, the
    // place opposite. Views are distinct only if seats are numbered below players.
    if (players <= 0 || players > 4 || seat < 0 || seat > 3)
        return -1;
    int view = seat;
    if (!fromSeat) {
        if (mySeat < 0 || mySeat > 3)
            return -1;
        // C++'s % keeps the sign: a seat below the own one would come out negative
        view = ((seat - mySeat) % players + players) % players;
    }
    // Also applies to seats taken unturned. With own seat 1 and the other player on seat 0, the
    // turn gives 1 and this moves it to 2, the top.
    if (players == 2 && view == 1)
        view = 2;   // two players sit opposite
    return view;
}

std::string TALA_GameScene::roomLine(int zone, const std::string& table)
{
    static const char* const kZones[] = {"TS", "ĐG", "VIP", "GĐ"};
    // A zone outside 0 to 3 leaves the label empty and does not index past the table; the line
    // then begins with the dash.
    std::string line = zone >= 0 && zone <= 3 ? kZones[zone] : "";
    return line + " - P.1 - Bàn " + platform::Utf8::dropPrefix(table, 3);
}

std::string TALA_GameScene::betLine(double bet, int turnSeconds)
{
    // A double holds every int32 bet exactly, so the amount from TALA_ConfigData loses nothing
    // here; 20 seconds end the line as Tg:20s.
    return "Cược:" + Utils::AddCommas(bet) + " - Tg:" + std::to_string(turnSeconds) + "s";
}
