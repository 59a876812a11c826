#pragma once

#include "platform/view/Sheet.h"

namespace platform {
class FramePanel;
class ImageWidget;
}  // namespace platform

// The base of every modal popup: a touch-swallowing dimmer over the window and
// a content panel the subclass builds in onOpen.
//
// Opening (the host): make it with new (that is the host's one reference; with
// create(), retain it), call onOpen once, add it to the sheet. The host never
// releases that reference itself: onClose gives it up at the end of the frame,
// and so does the exit hook when the popup leaves the tree another way (its
// screen torn down, a host removing it by tag). Nothing is freed while one of
// the popup's own handlers runs.
class BasePopup : public platform::Sheet {
public:
    BasePopup();

    virtual void onOpen();                 // builds the overlay on the first call; subclasses call it first
    virtual void onClose();                // click, take everything down, give up the host's reference
    void fadeInContent(float scale);       // 0.2 -> scale in 0.2 s beside 51 -> 255 opacity in 0.3 s
    void fadeOutContent() {}               // popups close without an exit animation

    bool isOpened() const { return m_bOpened; }
    bool isClosed() const { return m_bClosed; }
    platform::FramePanel* getContent() const { return m_pContent; }
    platform::ImageWidget* getOverlay() const { return m_pOverlay; }

    void onExit() override;
    bool isModal() const override { return !m_bClosed; }
    void onBackKey() override { onClose(); }   // the back key closes the topmost popup
    const char* typeName() const override { return "BasePopup"; }

protected:
    ~BasePopup() override;
    void setContent(platform::FramePanel* content);   // adds it to the popup too
    platform::FramePanel* makeContent();               // a panel over the visible area, scaled about its centre

private:
    void giveUpHostReference();

    bool m_bOpened = false;
    bool m_bClosed = false;
    bool m_bHostReleased = false;
    platform::FramePanel* m_pContent = nullptr;        // children, kept by the tree
    platform::ImageWidget* m_pOverlay = nullptr;
};
