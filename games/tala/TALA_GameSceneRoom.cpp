/*
 * Handles what surrounds the game in a room: server errors, rejoining, the room password,
 * invitations, chat, leaving, screenshots and settings. Handlers that read a server record cast it
 * first and ignore null or another type. Many of them open a popup, and the confirm and cancel
 * methods carry out the player's answer. Both ways out of the room call unRegisterNotification
 * before they switch the scene. The table name and password live in GVariables, so joining,
 * rejoining and the settings work from the same values.
 */
#include "games/tala/TALA_GameScene.h"

#include <cstdio>

#include "core/GVariables.h"
#include "core/SceneManager.h"
#include "core/Singleton.h"
#include "core/SoundManager.h"
#include "games/tala/TALA_CheckReconnectData.h"
#include "games/tala/TALA_GameSceneCommon.h"
#include "games/tala/TALA_PlayerData.h"
#include "games/tala/TALA_SFSRequest.h"
#include "games/tala/TALA_SettingLayer.h"
#include "net/ErrorData.h"
#include "net/ListWaitingData.h"
#include "net/PublicMsgData.h"
#include "net/SFSConnection.h"
#include "net/SFSUserInfoData.h"
#include "platform/base/LocalClock.h"
#include "platform/media/ScreenCapture.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/view/Picture.h"
#include "platform/view/TextLabel.h"
#include "platform/view/Utf8.h"
#include "ui/AlertPopup.h"
#include "ui/ChatLayer.h"
#include "ui/ChatToast.h"
#include "ui/InfoPlayer.h"
#include "ui/ListInviteLayer.h"
#include "ui/OVPassLockLayer.h"

using namespace platform;
using namespace tala_scene;

// The room around the game: errors, the reconnect offer, the password, invitations,
// chat, leaving, the screenshot and the settings.

namespace {

// onPublicMsg drops the oldest line when a 51st arrives.
constexpr size_t kChatLines = 50;

}  // namespace

// --- errors, invitations, chat, leaving, screenshot, settings

void TALA_GameScene::onError(CountedObject* o)
{
    auto* e = dynamic_cast<ErrorData*>(o);
    if (!e)
        return;
    const std::string command = e->command, message = e->message;   // the record may go with the scene
    // These four commands end the stay at the table; the others below leave the player seated.
    if (command == "106" || command == "client_requestKickUser" || command == "client_joinroom" || command == "FAIL") {
        // A fresh record carries the message to whoever shows it. It is posted after
        // onBackToLobby, when this scene has already unregistered, and Retained keeps it alive
        // across the switch and the post.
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
        // Placed one jackpot picture height below the jackpot label's position, so it moves along
        // if that label is placed elsewhere.
        toast->setPosition(0, m_pJackpotLabel->getPosition().y - m_pJackpot->getContentSize().height);
        m_pEffectLayer->addChild(toast, 300);
        return;
    }
    m_iAwaitingMoves = 0;   // the server refused a move: it may be tried again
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
    // Stored before the join request, because acceptInputLock takes the table name from here if a
    // password has to be entered.
    GVariables::m_sTableName = d->roomName;
    TALA_SFSRequest().tala_Request_JoinRoom(GVariables::m_sTableName, GVariables::m_sPassJoinRoom);
}

void TALA_GameScene::acceptInputLock(const std::string& password)
{
    // Kept as well as sent: a later rejoin and the settings layer read the password from here.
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
    // onPublicMsg finds an open chat layer by this tag and refreshes it.
    chat->setTag(kTagChat);
    openPopup(chat);
}

// Adds nothing to the history; onPublicMsg appends a line when a message arrives.
void TALA_GameScene::onSendChat(const std::string& text) { Singleton<SFSConnection>::getInstance()->sendMsg(text); }

void TALA_GameScene::onPublicMsg(CountedObject* o)
{
    auto* msg = dynamic_cast<PublicMsgData*>(o);
    if (!msg)
        return;
    const std::string name = platform::Utf8::cut(msg->userName, 12);
    m_vChatHistory.push_back("[" + name + "]:" + msg->message);
    // One line is added per message, so removing one is enough to hold the limit.
    if (m_vChatHistory.size() > kChatLines)
        m_vChatHistory.erase(m_vChatHistory.begin());
    if (auto* chat = dynamic_cast<ChatLayer*>(getChildByTag(kTagChat)))
        chat->addMsg(m_vChatHistory);
    // Defaults for a sender without a drawn seat, such as a watcher: the toast appears near the
    // jackpot instead of beside a player.
    int side = 1;
    Point2 at{m_pJackpotLabel->getPosition().x, m_pJackpotLabel->getPosition().y - m_pJackpot->getContentSize().height * 0.5f};
    for (TALA_PlayerData* p : m_vPlayers)
        if (p->name == name && p->position >= 0) {
            // View 1 gives side 3, view 2 gives side 2, and views 0 and 3 give side 1.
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

// Just opens the box; the switch to the login scene is made in onDisconnectConfirm.
void TALA_GameScene::onConnectionLost(CountedObject*)
{
    openPopup(new AlertPopup("Bạn bị mất kết nối!", 15, this, nullptr));
}

// Leads to the login scene rather than the lobby, and leaves m_bBackRoom as it is, unlike
// onBackToLobby.
void TALA_GameScene::onDisconnectConfirm()
{
    unRegisterNotification();
    Singleton<SceneManager>::getInstance()->switchScene(kSceneLogin);
}

void TALA_GameScene::onCapturePress()
{
    const LocalTime t = LocalClock::instance().now();
    char name[96];
    // Seconds come first and nothing is padded: a capture at 14:05:09 has 9-5-14 in its name,
    // followed by day and month.
    std::snprintf(name, sizeof name, "Orvanta-%d-%d-%d-%d-%d.png", t.second, t.minute, t.hour, t.day, t.month);
    m_sCapturePath = std::string("/sdcard/") + name;
    ScreenCapture::instance().captureScreen(
        [this, watch = m_token.watch()](bool success, const std::string&) {
            // The capture can finish after the scene is gone. The watch is captured by value, so
            // it can be asked without touching the scene, and showMessage must not run before this
            // test.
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
        // Until onMinMax has delivered the limits, the layer gets 0 for both instead of unset
        // values.
        layer->m_dMinBet = m_bKnownBounds ? m_dMinBet : 0;
        layer->m_dMaxBet = m_bKnownBounds ? m_dMaxBet : 0;
        openPopup(layer);
        return;
    }
    // Tested before the ownership message, so a player who isn't the owner is also told about the
    // running game while one is on.
    if (m_bPlaying) {
        showMessage("Không thể cài đặt khi ván chơi đang diễn ra!");
        return;
    }
    showMessage("Bạn không phải chủ bàn!");
}
