#pragma once

#include <functional>

#include "platform/view/Geometry.h"
#include "ui/BasePopup.h"

namespace platform {
class FramePanel;
class PushButton;
class TextInput;
}  // namespace platform

// What the hub's two small forms share: the "Huỷ" / "Nạp Chip" pair at the
// bottom of the form, and the lift that keeps a field above the keyboard with
// both buttons off while it is up.
class StoreForm : public BasePopup {
public:
    platform::PushButton* getOkButton() const { return m_pOkButton; }
    platform::PushButton* getCancelButton() const { return m_pCancelButton; }

    const char* typeName() const override { return "StoreForm"; }

protected:
    // The form's background over the middle of the screen, half the width wide and
    // `heightTwentieths` twentieths of the height tall; its rectangle on the screen.
    platform::Rect2 addBackground(platform::FramePanel* content, float heightTwentieths);
    // The two buttons at `scale`, just above `bottom`, either side of the centre line.
    void addButtons(platform::FramePanel* content, float scale, float bottom, std::function<void()> onCancel,
                    std::function<void()> onOk);
    // Raises the form so the field stands at three quarters of the height, or lowers it back.
    void liftFor(platform::TextInput* field, bool attached);

    // Children, kept by the tree.
    platform::PushButton* m_pCancelButton = nullptr;
    platform::PushButton* m_pOkButton = nullptr;
};
