#pragma once

// Reported by a chess widget to its table: a player panel's kick button, with the player's user id.
class CT_AvatarItemDelegate {
public:
    virtual ~CT_AvatarItemDelegate() = default;
    virtual void onAvatarItemLayerIdx(int /*userId*/) {}
};

using CU_AvatarItemDelegate = CT_AvatarItemDelegate;  // the Cờ úp table's name; the same interface
