#pragma once

#include "platform/view/ViewElement.h"

namespace platform {

// A full-screen layer: the base of every screen's content and of popups. Its
// position is its lower-left corner whatever its anchor. With the keypad
// enabled it hears the device keys (the back key) through onKeyReleased.
class Sheet : public ViewElement {
public:
    static Sheet* create();

    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypad; }
    virtual void onKeyReleased(int keyCode);   // kKeyBack for the back key

    // A modal sheet (a popup) over the screen takes the back key alone: the topmost one open
    // hears onBackKey, and no screen below it hears the key at all.
    virtual bool isModal() const { return false; }
    virtual void onBackKey() {}

    const char* typeName() const override { return "Sheet"; }

protected:
    Sheet();  // sized to the visible area
    ~Sheet() override;

private:
    bool m_keypad = false;
};

}  // namespace platform
