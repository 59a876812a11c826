/*
 * Handles what surrounds the hand: chat and toasts, invitations, player cards, settings,
 * screenshots and the tournament clock. Most features are a pair, in which a button sends a
 * request and returns, and a later server record opens the popup or updates the table. Chat lines
 * therefore enter the history when the server delivers them, and settings change when onNewConfig
 * arrives. The tournament clock works on the global time and status in GVariables, which the
 * hand's reset reads as well.
 */
#include "games/sam_tlmn/SheddingGameScene.h"

#include <cstdio>

#include "core/Loading.h"
#include "core/Utils.h"
#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/SheddingSFSRequest.h"
#include "games/sam_tlmn/SheddingSceneShared.h"
#include "games/sam_tlmn/SheddingSetting.h"
#include "games/sam_tlmn/SheddingText.h"
#include "games/sam_tlmn/TlmnRules.h"
#include "net/ListWaitingData.h"
#include "net/PublicMsgData.h"
#include "net/SFSConnection.h"
#include "net/SFSUserInfoData.h"
#include "net/TourData.h"
#include "platform/base/LocalClock.h"
#include "platform/media/ScreenCapture.h"
#include "platform/motion/CallbackStep.h"
#include "platform/motion/DelayMotion.h"
#include "platform/motion/RepeatMotion.h"
#include "platform/motion/Sequence.h"
#include "platform/view/TextLabel.h"
#include "platform/view/Utf8.h"
#include "ui/ChatLayer.h"
#include "ui/ChatToast.h"
#include "ui/ClockText.h"
#include "ui/InfoPlayer.h"
#include "ui/ListInviteLayer.h"
#include "ui/TourClock.h"

using namespace shedding_scene;

// ---- extras: chat, toasts, invitations, player cards, settings, screenshots, the tournament clock

template <class Rules>
void SheddingGameScene<Rules>::onChatPress()
{
    sound("click");
    // The tag lets onPublicMsg find the open panel and refresh it while the player is reading.
    openPopup(new ChatLayer(m_vChatHistory, this), kChatTag);
}

template <class Rules>
void SheddingGameScene<Rules>::onSendChat(const std::string& text)
{
    sound("click");
    // Nothing is added to the history here. The line appears when it comes back through
    // onPublicMsg, which keeps a single order of messages.
    Singleton<SFSConnection>::getInstance()->sendMsg(text);
}

template <class Rules>
void SheddingGameScene<Rules>::onPublicMsg(PublicMsgData* msg)
{
    // Announcements only under the server's own name for the sender; a name a sender wrote never counts.
    if (msg->nameFromServer && msg->userName.find(" Thống") != std::string::npos)
        showToast(msg->message);
    else if (Player* seat = getUiPlayerBySFSId(msg->senderId))
        seat->onPublicMsg(msg->message);
    // The limit counts bytes, not characters, so accented names reach it sooner. Only the history
    // line uses the shortened name; the check above needs the full one.
    const std::string sender = platform::Utf8::cut(msg->userName, SheddingText::kChatNameBytes);
    m_vChatHistory.push_back("[" + sender + "]:" + msg->message);
    // Drops just the surplus from the front: with a limit of 50, the 51st line makes the
    // difference 1 and the oldest line goes. The vector keeps its reading order.
    if (m_vChatHistory.size() > kChatLimit)
        m_vChatHistory.erase(m_vChatHistory.begin(),
                             m_vChatHistory.begin() + static_cast<std::ptrdiff_t>(m_vChatHistory.size() - kChatLimit));
    // The cast gives null when no chat panel is open, and the history alone is updated.
    if (auto* panel = dynamic_cast<ChatLayer*>(getChildByTag(kChatTag)))
        panel->addMsg(m_vChatHistory);
}

template <class Rules>
void SheddingGameScene<Rules>::showToast(const std::string& text)
{
    // Counted before placing, so the first toast sits at (2 + 3) / 20 of the height, a quarter,
    // and a second one at 7 / 20, above it.
    ++m_iToastCount;
    auto* toast = new ChatToast(text, 1, this);
    toast->setPosition(0, (2.0f * m_iToastCount + 3) * visible().height / 20);
    addChild(toast, 300);
    // Gives up the reference from new; the scene's child list now keeps the toast alive.
    toast->release();
}

template <class Rules>
void SheddingGameScene<Rules>::onRemoveToast()
{
    // The guard keeps the count from going below zero, which would place later toasts too low.
    if (m_iToastCount > 0)
        --m_iToastCount;
}

template <class Rules>
void SheddingGameScene<Rules>::onSendGetListWaiting()
{
    if (!isOwner()) {
        alert("Bạn không phải chủ bàn!");
        return;
    }
    // Stays up until onListWaiting hides it, so the two methods have to be changed together.
    m_pLoading->showLoading();
    sound("click");
    SheddingSFSRequest<Rules>::sendListWaiting();
}

template <class Rules>
void SheddingGameScene<Rules>::onListWaiting(ListWaitingData* waiting)
{
    openPopup(new ListInviteLayer(waiting));
    m_pLoading->hideLoading();
}

template <class Rules>
void SheddingGameScene<Rules>::onSendInfo(int serverUserId)
{
    sound("click");
    SheddingSFSRequest<Rules>::sendInfoPlayer(serverUserId);
}

template <class Rules>
void SheddingGameScene<Rules>::onGetInfoPlayer(SFSUserInfoData* info)
{
    // Two quick requests bring two answers; removing the earlier card first leaves one on screen,
    // showing the latest.
    removeChildByTag(kInfoTag);
    openPopup(new InfoPlayer(this, info), kInfoTag);
}

template <class Rules>
void SheddingGameScene<Rules>::onNapChipPress()
{
    // The seam to the top-up hub: whoever builds it installs its popup here.
    if (const TopUpFactory& factory = topUpFactory<Rules>())
        if (BasePopup* hub = factory())
            openPopup(hub, kTopUpTag);
}

template <class Rules>
void SheddingGameScene<Rules>::onSettingPress()
{
    sound("click");
    // Tested before ownership, so even the owner of a tournament table is refused, and with the
    // reason that applies.
    if (inTour()) {
        alert("Không thể cài đặt trong Giải Đấu");
        return;
    }
    if (isOwner())
        openPopup(new SheddingSetting<Rules>(*m_pConfig, this));
    else
        alert("Bạn không phải chủ bàn");
}

template <class Rules>
void SheddingGameScene<Rules>::onSendSetting(const ConfigData& config)
{
    sound("click");
    // An unchanged form costs no request and so brings no change notice to the table. Otherwise
    // m_pConfig stays as it is until the server answers.
    if (config.bet == m_pConfig->bet && config.turnSeconds == m_pConfig->turnSeconds)
        return;
    SheddingSFSRequest<Rules>::sendSetting(config.bet, config.turnSeconds);
}

template <class Rules>
void SheddingGameScene<Rules>::onNewConfig(ConfigData* config)
{
    // Turn timers read turnSeconds from here when they start, so the new length applies from the
    // next turn that is set.
    m_pConfig = config;
    m_pTopBar->initInfoTable(*m_pConfig);
    char text[256];
    std::snprintf(text, sizeof text, "Cài đặt bài được thay đổi \nCược: %s Chip\nThời gian: %d Giây",
                  Utils::AddCommas(static_cast<double>(config->bet)).c_str(), config->turnSeconds);
    alert(text);
}

template <class Rules>
std::string SheddingGameScene<Rules>::captureFileName(const platform::LocalTime& t)
{
    char name[96];
    // Fields run from second to month without padding: values 5, 7, 14, 3 and 2 end the name in
    // -5-7-14-3-2.png.
    std::snprintf(name, sizeof name, "Orvanta-%d-%d-%d-%d-%d.png", t.second, t.minute, t.hour, t.day, t.month);
    return name;
}

template <class Rules>
void SheddingGameScene<Rules>::onCapturePress()
{
    sound("click");
    m_sCapturePath = "/sdcard/" + captureFileName(platform::LocalClock::instance().now());
    // The capture finishes later and may outlive the scene. The watch is held by value, so it can
    // be asked before anything touches this.
    const platform::CancelToken::Watch watch = m_token.watch();
    platform::ScreenCapture::instance().captureScreen(
        [this, watch](bool success, const std::string& path) {
            if (watch.alive())
                afterCaptured(success, path);
        },
        m_sCapturePath);
}

template <class Rules>
void SheddingGameScene<Rules>::afterCaptured(bool success, const std::string& path)
{
    (void)path;
    alert(success ? "Lưu ảnh thành công" : "Xảy ra lỗi, bạn vui lòng thử lại sau!");
}

template <class Rules>
void SheddingGameScene<Rules>::onLoadingError()
{
    alert("Có lỗi xảy ra, bạn vui lòng thử lại!");
}

template <class Rules>
void SheddingGameScene<Rules>::requestTimeTour()
{
    SheddingSFSRequest<Rules>::sendTimeTour();
}

template <class Rules>
void SheddingGameScene<Rules>::onGetTour(TourData* tour)
{
    // Stops the ticking before dropping the label, since setTimeTour writes to the label without a
    // null check. Nulling it allows onTour to start a fresh clock.
    const auto stop = [this] {
        stopMotionByTag(kTourMotionTag);
        if (m_pTourLabel) {
            m_pTourLabel->removeFromParent();
            m_pTourLabel = nullptr;
        }
    };
    TourClock::feed(*tour, stop, [this] { onTour(); });
}

template <class Rules>
void SheddingGameScene<Rules>::onTour()
{
    // A repeated start would otherwise add a second ticking motion, and the time would fall by two
    // each second.
    if (m_pTourLabel)
        return;
    const float w = visible().width, h = visible().height;
    m_pTourLabel = platform::TextLabel::create("", "", h / 20);
    // A vertical anchor above 1 hangs the label below its position: 1.5 leaves half a label height
    // free under the top edge.
    m_pTourLabel->setAnchorPoint({0, 1.5f});
    m_pTourLabel->setPosition(Rules::kTourClockX * w / 20, h);
    addChild(m_pTourLabel, 2);
    const platform::CancelToken::Watch watch = m_token.watch();
    platform::Motion* clock = platform::RepeatMotion::forever(platform::Sequence::create(
        {platform::DelayMotion::create(1), platform::CallbackStep::create([this, watch] {
             if (watch.alive())
                 setTimeTour();
         })}));
    clock->setTag(kTourMotionTag);
    runMotion(clock);
}

template <class Rules>
void SheddingGameScene<Rules>::setTimeTour()
{
    // Counts down before showing, so a clock started at 60 first displays 59, one second after the
    // start.
    GVariables::timeTour -= 1;
    m_pTourLabel->setString(ClockText::hms(GVariables::timeTour));
    // A fractional count passes zero without meeting it.
    if (GVariables::timeTour <= 0 && GVariables::tourStatus == 1) {
        // Changing the status makes the end fire once, even if the method is called again with the
        // time below zero.
        GVariables::tourStatus = -1;
        // During a hand the notice is held back; resetGame finds the time at or below zero and
        // gives it then.
        if (!m_bPlaying)
            alert(kTourOver, 12);
        // Ends the ticking but leaves the label with its last text.
        stopMotionByTag(kTourMotionTag);
    }
}

// Instantiates the members defined above for both rule sets. Without these lines the bodies would
// not be emitted here and callers elsewhere would fail to link.
template class SheddingGameScene<SamRules>;
template class SheddingGameScene<TlmnRules>;
