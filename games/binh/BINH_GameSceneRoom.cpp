/*
 * Answers server records and button taps around the card play: each ends in a popup, a toast, a
 * chat bubble, a new request or the return to the lobby. Several views come from the seams()
 * hooks, and where a hook is unset that view is left out. The delayed and repeating callbacks take
 * a watch from m_token and touch the scene only while it is alive. Table name, password and
 * tournament time live in GVariables, outside the scene, so a later join or the settings popup
 * reads back what an earlier step stored.
 */
#include "games/binh/BINH_GameScene.h"

#include "core/GVariables.h"
#include "games/binh/BINH_CheckReconnect.h"
#include "games/binh/BINH_GameSceneCommon.h"
#include "games/binh/BINH_PlayerData.h"
#include "games/binh/BINH_SettingLayer.h"
#include "games/binh/BINH_UserLayout.h"
#include "net/ErrorData.h"
#include "net/PublicMsgData.h"
#include "net/SFSConnection.h"
#include "net/TourData.h"
#include "platform/base/LocalClock.h"
#include "platform/media/ScreenCapture.h"
#include "platform/motion/CallbackStep.h"
#include "platform/motion/DelayMotion.h"
#include "platform/motion/EaseMotion.h"
#include "platform/motion/RepeatMotion.h"
#include "platform/motion/ScaleMotion.h"
#include "platform/motion/Sequence.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "platform/view/Utf8.h"
#include "ui/AlertPopup.h"
#include "ui/BasePopup.h"
#include "ui/ClockText.h"
#include "ui/TourClock.h"

using namespace platform;
using namespace binh_scene;

// The room around the hand: notices, server errors, chat, the tournament clock, leaving,
// the password, the screenshot, the summary, the settings and invitations.

namespace {

constexpr int kTagTourClock = 200;
constexpr int kTagChat = 101;
constexpr size_t kChatLines = 50;
constexpr size_t kChatNameBytes = 12;

}  // namespace

// One toast at a time: the old one goes first, even when no new one can be made. The bubble grows
// from a fifth of its size in 0.1 s, waits the given seconds and removes itself, so 3 means about
// 3.1 s on screen.
void BINH_GameScene::showToast(const std::string& text, float seconds)
{
    hideToast();
    if (!seams().makeBubble)
        return;
    ViewElement* toast = seams().makeBubble(text, 1);
    if (!toast)
        return;
    m_pToast = toast;
    // The height as drawn, scale included; the toast sits one and a half of these below the back
    // button's position.
    const float backH = m_pBtnBack->getContentSize().height * m_pBtnBack->getScaleY();
    toast->setPosition(0, m_pBtnBack->getPosition().y - 1.5f * backH);
    toast->setName("toast");
    addChild(toast, 300);
    toast->setScale(0.2f);
    toast->runMotion(Sequence::create({EaseMotion::in(ScaleMotion::to(0.1, 1.0f), 0.2f), DelayMotion::create(seconds),
                                       CallbackStep::create([this, watch = m_token.watch(), toast] {
                                           // Another showToast may have replaced this toast by
                                           // now. The pointer is only compared, so an old timer
                                           // cannot take down the newer toast.
                                           if (watch.alive() && m_pToast.get() == toast)
                                               hideToast();
                                       })}));
}

void BINH_GameScene::hideToast()
{
    // The local reference keeps the toast alive while the member is cleared, so m_pToast no longer
    // names it when it leaves the tree.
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
    // A kick or a failed join ends the stay at this table. The message is posted after
    // onBackToLobby, so it reaches whoever listens once the room is left.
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
        msg->userName = platform::Utf8::cut(msg->userName, kChatNameBytes);
    m_vChatHistory.push_back("[" + msg->userName + "]:" + msg->message);
    // The 51st line pushes out the oldest, so the history stays at 50.
    if (m_vChatHistory.size() > kChatLines)
        m_vChatHistory.erase(m_vChatHistory.begin());
    // The member may still hold a panel that was closed; only one whose parent is this scene is on
    // screen and worth refreshing.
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
    // No seated player carries the name, so the message shows as a toast instead of being lost.
    showToast(msg->message, 3);
}

void BINH_GameScene::onTimeTour(CountedObject* object)
{
    auto* tour = dynamic_cast<TourData*>(object);
    if (!tour)
        return;
    // Given to TourClock::feed as the stop action, with initTour as the start action: one ends the
    // ticking and empties the label, the other sets it going.
    const auto stop = [this] {
        stopMotionByTag(kTagTourClock);
        m_pTourClock->setString("");
    };
    TourClock::feed(*tour, stop, [this] { initTour(); });
}

void BINH_GameScene::initTour()
{
    // A start while the clock is running would otherwise leave two ticks, and the time would fall
    // by two each second.
    stopMotionByTag(kTagTourClock);
    // The delay stands first, so the first second is taken off one second after the start and not
    // at once.
    Motion* tick = RepeatMotion::forever(Sequence::create(
        {DelayMotion::create(1.0), CallbackStep::create([this, watch = m_token.watch()] {
             if (watch.alive())
                 setTimeTour();
         })}));
    tick->setTag(kTagTourClock);
    runMotion(tick);
}

void BINH_GameScene::setTimeTour()
{
    // Counts the shared time down in place. From 2.5 the ticks give 1.5, 0.5 and -0.5, and the
    // last one ends the clock.
    GVariables::timeTour -= 1;
    m_pTourClock->setString(ClockText::hms(GVariables::timeTour));
    if (GVariables::timeTour > 0)
        return;
    // Fractional seconds never land on 0 exactly: the clock ends at zero or below.
    if (GVariables::tourStatus == 1) {
        // Leaving status 1 keeps the end from being announced twice. During a hand no popup opens
        // here; in zone 3 onUserData shows it with the next table state.
        GVariables::tourStatus = -1;
        if (!m_bPlaying)
            openPopup(new AlertPopup("Giải đấu đã kết thúc!", 12, this, nullptr));
    }
    stopMotionByTag(kTagTourClock);
}

// Only asks; onBackConfirm does the leaving.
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
    // Stored because a password may still be needed: acceptInputLock joins the table named here.
    // This first try goes out with the password stored last.
    GVariables::m_sTableName = remind->roomName;
    request().BINH_Request_JoinRoom(remind->roomName, GVariables::m_sPassJoinRoom);
}

void BINH_GameScene::acceptInputLock(const std::string& password)
{
    play("click");
    // Kept before the server has answered. onSettingPress fills the settings popup from it and
    // onCheckReconnectConfirm sends it again. The lock icon appears without waiting for the answer
    // too.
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
    // The numbers are not padded: at 14:05:09 the time part begins with 9-5-14. Two captures
    // within the same second get the same path.
    m_sCapturePath = "/sdcard/Orvanta-" + std::to_string(t.second) + "-" + std::to_string(t.minute) + "-" +
                     std::to_string(t.hour) + "-" + std::to_string(t.day) + "-" + std::to_string(t.month) + ".png";
    ScreenCapture::instance().captureScreen(
        [this, watch = m_token.watch()](bool success, const std::string&) {
            // If the scene is gone when the capture reports back, the result is dropped.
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
    // With no hand of the player's own running there is nothing to wait for, so the toggle is put
    // back and no wish is stored.
    if (!m_bPlaying || m_bViewer) {
        if (seams().resetLeaveToggle)
            seams().resetLeaveToggle(m_pSettingMenu);
        return;
    }
    // Nobody leaves yet: onUserData looks at this flag first when the next table state arrives.
    // The chat line tells the others of the wish or of its withdrawal.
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
    // An open summary goes first, so repeated taps do not stack popups.
    removeChildByTag(kTagSummary);
    if (ViewElement* summary = seams().makeSummary(m_vFinishData)) {
        if (auto* popup = dynamic_cast<BasePopup*>(summary))
            popup->onOpen();
        addChild(summary, kPopupZ, kTagSummary);
    }
}

void BINH_GameScene::onSettingPress()
{
    // The order picks the answer. The tournament zone refuses everyone, a host between hands gets
    // the popup, and during a hand host and guest alike are told that it is running. Only a guest
    // between hands is told that he is not the host.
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
    // Kept so that onPublicMsg can add new lines while the panel is open.
    m_pChatPanel = panel;
    if (auto* popup = dynamic_cast<BasePopup*>(panel))
        popup->onOpen();
    addChild(panel, kPopupZ, kTagChat);
}

void BINH_GameScene::onSendChat(const std::string& text) { Singleton<SFSConnection>::getInstance()->sendMsg(text); }

void BINH_GameScene::requestStartGame() { request().BINH_Request_StartGame(); }

void BINH_GameScene::invitePlayer()
{
    // Blocks a second request while the first is unanswered; onError turns the buttons back on.
    for (PushButton* b : {m_pBtnInvite1, m_pBtnInvite2, m_pBtnInvite3})
        b->setEnabled(false);
    request().BINH_Request_GetListWaiting();
}
