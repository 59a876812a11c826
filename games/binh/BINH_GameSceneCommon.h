/*
 * Gives the scene's source files short access to the host's visible size, the request singleton
 * and input router, sound by name, and the slot range of a row.
 */
#pragma once

// Shared by the files of BINH_GameScene alone.

#include "core/Singleton.h"
#include "core/SoundManager.h"
#include "games/binh/BINH_GameScene.h"
#include "games/binh/BINH_SFSRequest.h"
#include "platform/host/ScreenHost.h"
#include "platform/input/InputRouter.h"

namespace binh_scene {

constexpr int kTagSummary = 100;
constexpr int kPopupZ = 200;

inline platform::Extent2 visible() { return platform::ScreenHost::instance().getVisibleSize(); }
inline BINH_SFSRequest& request() { return *Singleton<BINH_SFSRequest>::getInstance(); }
inline platform::InputRouter& input() { return platform::ScreenHost::instance().input(); }
inline void play(const char* name) { SoundManager::playSound(name, ""); }

// Rows: front slots 0..2, middle 3..7, back 8..12.
inline int rowFirst(int row) { return row == 1 ? 0 : row == 2 ? 3 : 8; }
// Rows count from 1, and rowFirst treats a number other than 1 or 2 as the back row.
inline int rowCount(int row) { return row == 1 ? 3 : 5; }

}  // namespace binh_scene
