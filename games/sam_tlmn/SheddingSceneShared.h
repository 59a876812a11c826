#pragma once

// What the table scene's files share: its texts, its zone test and its one top-up seam.

#include <functional>

#include "core/GVariables.h"
#include "core/SoundManager.h"
#include "games/sam_tlmn/SheddingGameScene.h"
#include "platform/host/ScreenHost.h"

namespace shedding_scene {

constexpr int kTourZone = 3;
constexpr int kFaceDown = -1;
constexpr const char* kOwnerText = "Bạn là chủ bàn, hãy chia bài hoặc mời thêm người chơi để bắt đầu.";
constexpr const char* kGuestText = "Bạn không phải chủ bàn, hãy chờ chủ bàn chia bài.";
constexpr const char* kWatchText = "Bàn đang chơi, vui lòng chờ đến ván sau.";
constexpr const char* kTourOver = "Giải đấu đã kết thúc!";

inline platform::Extent2 visible() { return platform::ScreenHost::instance().getVisibleSize(); }
inline void sound(const char* name) { SoundManager::playSound(name, ""); }
inline bool inTour() { return GVariables::m_iCurrentZone == kTourZone; }

// One factory per game, whichever file installs or reads it.
template <class Rules>
typename SheddingGameScene<Rules>::TopUpFactory& topUpFactory()
{
    static typename SheddingGameScene<Rules>::TopUpFactory factory;
    return factory;
}

}  // namespace shedding_scene
