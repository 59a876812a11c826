#pragma once

#include <cstdint>

#include "platform/view/Geometry.h"
#include "platform/view/Sheet.h"

class BINH_PlayerData;

namespace platform {
class FramePanel;
class PushButton;
}  // namespace platform

// One seat of the Mậu binh table: frame, avatar, name, chips, VIP badge, owner mark, the
// info and kick buttons, the own arrange-time ring and the arranging/done animation.
// A full-screen sheet; everything stands at fractions of the visible size.
class BINH_UserLayout : public platform::Sheet {
public:
    static BINH_UserLayout* create();

    // --- building
    void initLayout(const BINH_PlayerData& player, bool markOnRight);
    void clearUserLayout();

    // --- where things stand, by screen position 0..3
    static platform::Point2 getPositionWithPos(int position);      // the frame's centre
    static platform::Point2 getPositionCardWithPos(int position);  // the arrange-state animation; (0, 0) off the table

    // --- during a hand
    void showProgressTime(float seconds);          // the ring "progressTime", always at the own seat
    float avatarBand() const;                      // the height between the name and the balance; 0 before initLayout
    void setSortState(bool isDone, int position);  // replaces the previous animation

    // --- button handlers
    void showPlayerInfo();
    void onKickPlayer();

    static const char* vipBadge(int tier);         // "" for no badge

    const char* typeName() const override { return "BINH_UserLayout"; }

    int32_t accountId = 0;
    int32_t sfsId = 0;                             // rewritten when the server replaces the id
    platform::FramePanel* statePanel = nullptr;    // children, kept by the tree
    platform::PushButton* kickButton = nullptr;
    platform::PushButton* infoButton = nullptr;

    BINH_UserLayout() = default;
};
