#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/CountedObject.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchListener.h"

namespace platform {

class Sheet;
class TextInput;
class ViewElement;
class Widget;

// Routes touches, keys and keyboard text to the running screen. Owned by the ScreenHost.
//
// A touch that begins goes, in this order, to the listeners of negative fixed
// priority (lowest first), then down the running screen's tree from the topmost
// element in drawing order (touch-enabled widgets under the point, and the
// listeners attached to elements), then to the listeners of zero or positive
// fixed priority. Hidden elements and everything under them take no touches;
// opacity does not matter. A widget hit claims and swallows the touch; a listener
// claims it by returning true from began, and swallows it if it is a swallowing
// one. The order is taken when the touch begins, so a change of z-order counts
// from the next touch on. Widgets are found in the tree, not registered, so
// removeAllListeners never silences a screen's buttons or fields.
class InputRouter {
public:
    InputRouter();
    ~InputRouter();
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    // --- touch listeners
    void addListener(TouchListener* listener, ViewElement* element);  // ordered as the element draws
    void addFixedListener(TouchListener* listener, int priority, const ViewElement* owner = nullptr);
    void removeListener(TouchListener* listener);
    void removeListenersOf(const ViewElement* element);               // touch and key listeners
    void removeAllListeners();                                        // every owner's, touch and key
    size_t listenerCount() const;

    // --- keys
    void addKeyListener(const ViewElement* owner, std::function<void(int keyCode)> listener);
    void removeKeyListeners(const ViewElement* owner);
    void pressKey(int keyCode);          // back or return first closes an attached keyboard; tab moves it
    void pressBack() { pressKey(kKeyBack); }

    // --- touches, in design coordinates
    void touchBegan(const Point2& point, int id = 0);
    void touchMoved(const Point2& point, int id = 0);
    void touchEnded(const Point2& point, int id = 0);
    void touchCancelled(const Point2& point, int id = 0);
    void cancelAllTouches();
    // A desktop's mouse wheel: the scroll pane under the point (or around the widget there)
    // scrolls by the steps, in design units a step.
    void scrollWheel(const Point2& point, float stepsX, float stepsY);
    static constexpr float kWheelStep = 40.0f;
    static constexpr float kDragSlop = 10.0f;   // farther, a press inside a scroll pane becomes its drag
    size_t activeTouchCount() const { return m_touches.size(); }

    // --- keyboard
    void attachKeyboard(TextInput* input);   // a tapped TextInput calls this
    void detachKeyboard();
    TextInput* getAttachedInput() const { return m_attached.get(); }
    bool isKeyboardShown() const { return static_cast<bool>(m_attached); }
    void insertText(const std::string& text);  // a "\n" is the return key
    void deleteBackward();

    // --- housekeeping
    void forgetElement(const ViewElement* element);  // a freed element's listeners go
    void clear();

private:
    struct Entry {
        Retained<TouchListener> listener;
        const ViewElement* element;     // none for a fixed listener without owner
        int priority;
        bool sceneGraph;
        bool removed = false;
    };
    using EntryPtr = std::shared_ptr<Entry>;
    struct KeyEntry {
        const ViewElement* owner;
        std::function<void(int)> listener;
        bool removed = false;
    };
    struct Claim {
        EntryPtr entry;                 // a listener, or
        Retained<Widget> widget;        // a widget
    };
    struct ActiveTouch {
        Touch touch;
        std::vector<Claim> claims;
    };

    std::vector<Claim> dispatchOrder(const Point2& point) const;
    void walk(ViewElement* element, const Point2& point,
              const std::multimap<const ViewElement*, EntryPtr>& attached, std::vector<Claim>& out) const;
    static bool ownerActive(const ViewElement* element);
    bool claimLive(const Claim& claim) const;
    void finishTouch(const Point2& point, int id, bool cancelled);
    void moveBetweenFields(bool forward);
    Sheet* topmostModal() const;
    std::vector<TextInput*> reachableFields() const;
    bool reachable(const Widget* widget) const;

    std::vector<EntryPtr> m_entries;
    std::vector<std::shared_ptr<KeyEntry>> m_keys;
    std::map<int, ActiveTouch> m_touches;
    Retained<TextInput> m_attached;
};

}  // namespace platform
