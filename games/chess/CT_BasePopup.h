#pragma once

#include "platform/view/Sheet.h"

namespace platform {
class FramePanel;
class ImageWidget;
}  // namespace platform

// The base of every chess popup: a dimmer that swallows touches over the window and a
// content panel that pops in. The host adds it (z-order 10) and then calls onOpen.
// Closing takes everything down and detaches the popup, so a closed one is released
// with the host's last reference instead of hanging under the table.
class CT_BasePopup : public platform::Sheet {
public:
    virtual void onOpen();                // the overlay on the first call only; subclasses call it first
    virtual void onClose();               // content, overlay, children, then off its host; no sound
    void fadeInContent(float scale);      // 0.2 -> scale in 0.2 s beside 51 -> 255 in 0.3 s
    void fadeOutContent() {}              // chess popups close without an animation

    bool isOpened() const { return m_bOpened; }
    bool isClosed() const { return m_bClosed; }
    platform::FramePanel* getContent() const { return m_pContent; }
    platform::ImageWidget* getOverlay() const { return m_pOverlay; }

    const char* typeName() const override { return "CT_BasePopup"; }

protected:
    CT_BasePopup() = default;
    void setContent(platform::FramePanel* content);   // adds it to the popup as well

private:
    bool m_bOpened = false;
    bool m_bClosed = false;
    platform::FramePanel* m_pContent = nullptr;      // children, kept by the tree
    platform::ImageWidget* m_pOverlay = nullptr;
};

using CU_BasePopup = CT_BasePopup;  // the Cờ úp table's name; the same popup
