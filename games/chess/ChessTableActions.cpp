#include "games/chess/ChessTable.h"

#include "core/GVariables.h"
#include "core/Singleton.h"
#include "core/SoundManager.h"
#include "games/chess/CT_AlertPopup.h"
#include "games/chess/ChessAvatar.h"
#include "games/chess/ChessControlLayer.h"
#include "games/chess/ChessLayerIntroduction.h"
#include "games/chess/ChessLayerSetting.h"
#include "games/chess/ChessLayerXinThua.h"
#include "games/chess/ChessListInviteLayer.h"
#include "games/chess/ChessTableShared.h"
#include "games/chess/ChessTableTraits.h"
#include "games/chess/ChessText.h"
#include "net/SFSConnection.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TextWidget.h"
#include "platform/view/Utf8.h"
#include "ui/ChatLayer.h"

using namespace platform;
using namespace chess_table;

namespace {

constexpr const char* kTourKey = "updateTimeTour";

}  // namespace

// --- control layer items

template <class Traits>
void ChessTable<Traits>::onSelectedItemLayerIdx(int item)
{
    SoundManager::playSound("click", "");
    const int zone = GVariables::m_iCurrentZone;
    switch (item) {
    case Layer::kSound: toggleSound(); break;
    case Layer::kInvite:
        if (m_iState != kWaiting)
            break;
        if (zone == 3)
            toast("Đang trong giải đấu, bạn không thể mời chơi.", 2.0f);
        else if (m_iSide == kSideOwner)
            Singleton<typename Traits::Request>::getInstance()->sendListWaiting();
        else
            toast("Bạn không là chủ phòng.", 2.0f);
        break;
    case Layer::kSetting:
        if (zone == 0) {
            toast("Không thể cài đặt ở phòng tập sự", 2.0f);
            break;
        }
        if (m_iState != kWaiting)
            break;
        if (zone == 3)
            toast("Đang trong giải đấu, bạn không thể cài đặt.", 2.0f);
        else if (m_iSide == kSideOwner)
            openPopup(m_pMaxMin ? ChessLayerSetting<Traits>::create(5, m_pMaxMin->max, m_pMaxMin->min)
                                : ChessLayerSetting<Traits>::create(5, 100000, 10000));
        else
            toast("Bạn không là chủ phòng.", 2.0f);
        break;
    case Layer::kUndo: askUndo(); break;
    case Layer::kResign: resign(); break;
    case Layer::kBack: {
        CT_AlertPopup* box = CT_AlertPopup::create("Bạn có chắc muốn thoát khỏi bàn chơi", 1);
        box->setSelectedItemLayer(this);
        openPopup(box);
        break;
    }
    case Layer::kChat: openChat(); break;
    case Layer::kGuide: openPopup(ChessLayerIntroduction<Traits>::create()); break;
    default: break;
    }
}

template <class Traits>
void ChessTable<Traits>::toggleSound()
{
    const bool on = SoundManager::getVolume() != 0;
    const std::string picture = on ? "coup_btn_tatloa.png" : "coup_btn_batloa.png";
    m_pLayer->getItemSound()->loadTextureNormal(picture);
    m_pLayer->getItemSound()->loadTexturePressed(pressedOf(picture));
    SoundManager::setVolume(on ? 0.0f : 1.0f);
}

template <class Traits>
void ChessTable<Traits>::resign()
{
    if (m_bIsSpectator)
        return;
    if (m_iState != kPlaying) {
        toast("Bạn không thể xin thua khi ván chơi chưa bắt đầu", 2.0f);
        return;
    }
    openPopup(XinThua::create("Bạn có chắc muốn xin thua", XinThua::kResign));
}

template <class Traits>
void ChessTable<Traits>::onChangeConfig(ChangeConfigData* data)
{
    if (!data || !m_pTableData || !m_pTableData->info)
        return;
    InforTable& info = *m_pTableData->info;
    if (info.bet != data->bet || info.totalTime != data->totalTime || info.moveTime != data->moveTime)
        toast("Thay đổi cược bàn chơi thành công!", 3.5f);
    info.bet = data->bet;
    info.totalTime = data->totalTime;
    info.moveTime = data->moveTime;
    m_pLayer->updateData(data->bet, data->totalTime, data->moveTime);
}

template <class Traits>
void ChessTable<Traits>::onMaxMin(DataMaxMin* data)
{
    if (data)
        m_pMaxMin = data;
}

template <class Traits>
void ChessTable<Traits>::onInvite(ListWaitingData* data)
{
    if (data)
        openPopup(ChessListInviteLayer<Traits>::create(data));
}

template <class Traits>
void ChessTable<Traits>::onAvatarItemLayerIdx(int userId)
{
    openPopup(CT_AlertPopup::create(CT_AlertPopup::kKick, userId));
}

// --- chat

template <class Traits>
void ChessTable<Traits>::onChatMessage(PublicMsgData* data)
{
    if (!data)
        return;
    if (data->userName.find("Thống") == std::string::npos) {
        for (Avatar* panel : {m_pOwnerPanel, m_pOtherPanel})
            if (panel->isVisible() && panel->getUserId() == data->senderId) {
                panel->onPublicMsg(data->message);
                break;
            }
    }
    m_vChatLines.push_back(ChessText::chatLine(platform::Utf8::cut(data->userName, 12), data->message));
    if (ChatLayer* chat = chatPanel())
        chat->addMsg(m_vChatLines);
}

template <class Traits>
ChatLayer* ChessTable<Traits>::chatPanel() const
{
    auto* chat = dynamic_cast<ChatLayer*>(getChildByTag(kChatLayerTag));
    return chat && !chat->isClosed() ? chat : nullptr;
}

template <class Traits>
void ChessTable<Traits>::openChat()
{
    if (chatPanel())
        return;  // one panel at a time; its overlay normally keeps the button out of reach
    // From new: that reference is the host's, and the panel's close gives it up.
    auto* chat = new ChatLayer(m_vChatLines, this);
    chat->setTag(kChatLayerTag);
    chat->onOpen();
    addChild(chat, kPopupZ, kChatLayerTag);
}

template <class Traits>
void ChessTable<Traits>::onSendChat(const std::string& text)
{
    if (!text.empty())
        Singleton<SFSConnection>::getInstance()->sendMsg(text);
}

// --- tournament clock

template <class Traits>
void ChessTable<Traits>::onTimeTour(TourData* data)
{
    if (!data)
        return;
    if (!TourData::fitsClock(data->secondsLeft)) {
        // A time no clock can show: none shown and none counting, the visit not ended by it.
        unschedule(kTourKey);
        m_bTourClockRunning = false;
        m_pLayer->getTxtTimeTour()->setString("");
        return;
    }
    m_iTourSeconds = ChessText::wholeSeconds(data->secondsLeft);
    GVariables::timeTour = m_iTourSeconds;
    m_bTourClockRunning = true;
    if (!isScheduled(kTourKey))
        schedule(kTourKey, [this](float) { updateTimeTour(); }, 1.0f);
}

template <class Traits>
void ChessTable<Traits>::updateTimeTour()
{
    // Out of time with no game and no result still showing: the tournament is over here.
    if (m_iTourSeconds <= 0 && m_iState == kWaiting && !m_pResult) {
        GVariables::tourStatus = -1;
        toLobby();
        return;
    }
    if (m_iTourSeconds > 0)
        --m_iTourSeconds;
    GVariables::timeTour = m_iTourSeconds;
    m_pLayer->getTxtTimeTour()->setString(Layer::convertIntToMS(m_iTourSeconds));
}

// The members above for both boards; the class itself is instantiated with the set-up.
#define CHESS_TABLE_MEMBERS(T) \
    template void ChessTable<T>::onSelectedItemLayerIdx(int item); \
    template void ChessTable<T>::toggleSound(); \
    template void ChessTable<T>::resign(); \
    template void ChessTable<T>::onChangeConfig(ChangeConfigData* data); \
    template void ChessTable<T>::onMaxMin(DataMaxMin* data); \
    template void ChessTable<T>::onInvite(ListWaitingData* data); \
    template void ChessTable<T>::onAvatarItemLayerIdx(int userId); \
    template void ChessTable<T>::onChatMessage(PublicMsgData* data); \
    template ChatLayer* ChessTable<T>::chatPanel() const; \
    template void ChessTable<T>::openChat(); \
    template void ChessTable<T>::onSendChat(const std::string& text); \
    template void ChessTable<T>::onTimeTour(TourData* data); \
    template void ChessTable<T>::updateTimeTour();
CHESS_TABLE_MEMBERS(CoTuongTableTraits)
CHESS_TABLE_MEMBERS(CoUpTableTraits)
#undef CHESS_TABLE_MEMBERS
