#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/host/ScreenHost.h"
#include "platform/view/Geometry.h"
#include "platform/view/ViewElement.h"

namespace platform {
class Screen;
class TextInput;
}  // namespace platform

namespace platform::testing {

// A headless host on virtual time. Construction starts from a fresh host with
// a view of the given frame size at the 960 x 640 fixed-height design size, an
// empty texture store and the default text metrics; destruction drops every
// screen, timer, motion, listener, observer and pooled object. An image name
// that the art set lacks fails the test, unless the test allows it.
class TestHost {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    enum class Images { ArtSet, Any };   // Any: tests of the engine that name images of their own
    explicit TestHost(Extent2 frameSize = {960, 640}, Images images = Images::ArtSet);
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    // --- time
    void frame(double dt = kFrame) { m_host.tick(dt); }   // one frame
    void advance(double seconds);                          // whole frames of 1/60 s
    // Frames of dt 0 (virtual time stands still) until the condition holds; false
    // when the real-time limit passes first. For waiting on loopback replies.
    bool pumpUntil(const std::function<bool()>& condition, double realSeconds = 5.0);
    ScreenHost& host() { return m_host; }
    void allowMissingImages();   // from here on, as with Images::Any
    InputRouter& input() { return m_host.input(); }

    // --- screens
    Screen* runScreen(ViewElement* content = nullptr);     // a new running screen holding content
    Screen* screen() const { return m_host.getRunningScreen(); }

    // --- finding, in the running screen, depth first in drawing order
    ViewElement* findByName(const std::string& name) const;
    ViewElement* findByTag(int tag) const;
    ViewElement* findByText(const std::string& text) const;  // a label, text widget, button title or field
    template <class T>
    T* findByType(size_t index = 0) const
    {
        for (ViewElement* e : all())
            if (auto* t = dynamic_cast<T*>(e); t && index-- == 0)
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findAllOfType() const
    {
        std::vector<T*> out;
        for (ViewElement* e : all())
            if (auto* t = dynamic_cast<T*>(e))
                out.push_back(t);
        return out;
    }
    std::vector<ViewElement*> all() const;

    // --- touches, in design coordinates
    bool tap(const ViewElement* element);   // began then ended at its centre; false when it is not on screen
    void tapAt(const Point2& point);
    void press(const Point2& point, int id = 0) { input().touchBegan(point, id); }
    void move(const Point2& point, int id = 0) { input().touchMoved(point, id); }
    void release(const Point2& point, int id = 0) { input().touchEnded(point, id); }
    void cancel(const Point2& point, int id = 0) { input().touchCancelled(point, id); }
    void drag(const Point2& from, const Point2& to, int steps = 4);  // began, moved in steps, ended

    // --- keys and keyboard
    bool attach(TextInput* input);          // taps it; true when the keyboard is now on it
    void type(const std::string& text);
    void erase(int characters = 1);
    void pressReturn();
    void detach();
    void pressBack();

    // --- diagnostics
    std::string dumpTree() const;           // the visible tree, one element a line

private:
    ScreenHost& m_host;
};

}  // namespace platform::testing
