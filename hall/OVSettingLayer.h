#pragma once

#include "ui/BasePopup.h"

namespace platform {
class PushButton;
}

// The hall's settings window: one switch for the sound effects and a close
// button. The switch is the effects volume itself, for this run only.
class OVSettingLayer : public BasePopup {
public:
    OVSettingLayer() = default;
    static OVSettingLayer* create();   // autoreleased: retain it before onOpen

    void onOpen() override;
    void onClose() override;

    platform::PushButton* getSoundSwitch() const { return m_pSound; }
    platform::PushButton* getCloseButton() const { return m_pClose; }

    const char* typeName() const override { return "OVSettingLayer"; }

private:
    void onMusicPress();

    platform::PushButton* m_pSound = nullptr;   // children, kept by the tree
    platform::PushButton* m_pClose = nullptr;
};
