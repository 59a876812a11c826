#pragma once

// Told of every press on the hall bottom bar; the host decides what happens.
class ButtonBottomDelegate {
public:
    virtual ~ButtonBottomDelegate() = default;
    virtual void onNewsPress() {}          // notifications (chooser)
    virtual void onNapChipPress() {}       // top-up (zone chooser, lobby)
    virtual void onHistoryPress() {}       // history (zone chooser, lobby)
    virtual void onSettingPress() {}       // settings (every mode)
    virtual void onLogoutPress() {}        // account menu: sign out
    virtual void onChangePassPress() {}    // account menu: account sign-in only
    virtual void onChangeAvatarPress() {}  // account menu, greyed
    virtual void onLogoutFBPress() {}      // account menu: social sign-in only
    virtual void onGetPassPress() {}       // account menu: device sign-in only
};
