#pragma once

// Shared by the files of TALA_GameScene alone.

#include <algorithm>

#include "games/tala/TALA_GameScene.h"
#include "platform/host/ScreenHost.h"

namespace tala_scene {

constexpr int kTourZone = 3;
constexpr int kSeats = 4;   // views, piles and slots: a state with more players is dropped

// Action buttons, in the order of m_vButtons.
enum ButtonIndex { kSort, kDraw, kDiscard, kEat, kSend, kU, kLayDown, kButtonCount };
inline const char* const kButtonTitles[kButtonCount] = {"Sắp xếp", "Bốc", "Đánh", "Ăn", "Gửi", "Ù", "Hạ bài"};

inline platform::Extent2 visible() { return platform::ScreenHost::instance().getVisibleSize(); }

inline platform::Point2 twentieths(float a, float b)
{
    const platform::Extent2 v = visible();
    return {a / 20 * v.width, b / 20 * v.height};
}

inline bool removeFirst(TALA_GameScene::CardList& list, int16_t id)
{
    auto it = std::find(list.begin(), list.end(), id);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

}  // namespace tala_scene
