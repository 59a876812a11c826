#pragma once

// Told of the hall top bar's presses, except back and the room list, which act by themselves.
class ButtonTopDelegate {
public:
    virtual ~ButtonTopDelegate() = default;
    virtual void onChoiNgayPress() {}      // quick play
    virtual void onRankPress() {}
    virtual void onRefreshPress() {}
    virtual void onBtnNhiemVuPress() {}    // missions
    virtual void onBtnKhoBauPress() {}     // treasure
};
