/*
 * Drives the shared ScreenHost from a test. The host, the stores and the text metrics are
 * process-wide, so both constructor and destructor reset them, and two TestHosts alive together
 * would disturb each other. A test moves the host along by ticks, looks elements up in a list
 * gathered afresh from the running screen for each search, and acts through the host's input
 * router.
 */
#include "platform/testing/TestHost.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include <gtest/gtest.h>

#include "platform/base/ReleasePool.h"
#include "platform/host/DisplayView.h"
#include "platform/host/Screen.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/store/TextureStore.h"
#include "platform/view/BitmapText.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextInput.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TextMetrics.h"
#include "platform/view/TextWidget.h"

namespace platform::testing {

namespace {

// Lists a parent before its children, so when several elements match, the finders return the outer
// one before those inside it.
void collect(ViewElement* e, std::vector<ViewElement*>& out)
{
    out.push_back(e);
    for (ViewElement* child : e->getChildren())
        collect(child, out);
}

// Tries each kind in turn; a BitmapText is a TextLabel and is read by the first cast. Other
// elements give an empty string, the same as a label with no text.
std::string textOf(const ViewElement* e)
{
    if (auto* l = dynamic_cast<const TextLabel*>(e))
        return l->getString();
    if (auto* w = dynamic_cast<const TextWidget*>(e))
        return w->getString();
    if (auto* b = dynamic_cast<const PushButton*>(e))
        return b->getTitleText();
    if (auto* t = dynamic_cast<const TextInput*>(e))
        return t->getString();
    return {};
}

void dump(const ViewElement* e, int depth, std::string& out)
{
    // A hidden element takes its whole subtree out of the dump, even children that are themselves
    // marked visible.
    if (!e->isVisible())
        return;
    // Holds just the numbers; names and descriptions can be of any length and are added straight
    // to the string.
    char line[256];
    const Point2 p = e->getPosition();
    const Extent2 s = e->getContentSize();
    std::snprintf(line, sizeof line, " at (%g, %g) size %gx%g z %d", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(s.width), static_cast<double>(s.height), e->getZOrder());
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += e->typeName();
    if (!e->getName().empty())
        out += " name \"" + e->getName() + "\"";
    if (e->getTag() != ViewElement::kNoTag)
        out += " tag " + std::to_string(e->getTag());
    if (const std::string d = e->describe(); !d.empty())
        out += " " + d;
    out += line;
    if (e->getOpacity() != 255)
        out += " opacity " + std::to_string(e->getOpacity());
    out += "\n";
    for (const ViewElement* child : e->getChildren())
        dump(child, depth + 1, out);
}

}  // namespace

TestHost::TestHost(Extent2 frameSize, Images images) : m_host(ScreenHost::instance())
{
    m_host.reset();
    NoticeBoard::instance().clear();
    TextureStore::instance().clear();
    TextureStore::instance().setAssetRoot(std::string(ORVANTA_SOURCE_DIR) + "/assets");
    // Cleared before the choice below, so that a hook set by an earlier host does not carry over
    // into a test that uses Images::Any.
    TextureStore::instance().setMissHook(nullptr);
    if (images == Images::ArtSet)
        TextureStore::instance().setMissHook([](const std::string& name) {
            ADD_FAILURE() << "the art set has no image \"" << name << "\" (tools/art/images.py)";
        });
    TextMetrics::install(nullptr);
    auto view = DisplayView::create("Orvanta", frameSize, true);
    // The scale follows the height alone, in line with the fixed-height policy: a frame 1280 high
    // gives 2, whatever its width.
    view->setContentScaleFactor(frameSize.height / 640.0f);
    view->setDesignResolution(960, 640, DisplayView::Policy::FixedHeight);
    m_host.setView(std::move(view));
}

TestHost::~TestHost()
{
    // The host is reset before the pool is drained, so that objects it leaves in the pool on its
    // way down are released here and not in the next test.
    m_host.reset();
    NoticeBoard::instance().clear();
    ReleasePool::instance().drain();
    TextureStore::instance().clear();
    TextureStore::instance().setMissHook(nullptr);
    TextMetrics::install(nullptr);
}

void TestHost::allowMissingImages() { TextureStore::instance().setMissHook(nullptr); }

void TestHost::advance(double seconds)
{
    // Rounded so that advance(1.0) is exactly 60 frames.
    const long frames = std::lround(seconds / kFrame);
    // 0.1 s makes 6 frames, while 0.005 s is 0.3 of a frame, rounds to 0 and ticks nothing.
    for (long i = 0; i < frames; ++i)
        m_host.tick(kFrame);
}

bool TestHost::pumpUntil(const std::function<bool()>& condition, double realSeconds)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(realSeconds));
    for (;;) {
        // Tested before the deadline, so a condition that already holds costs no tick, and the
        // last tick's outcome is still looked at even when the time has run out.
        if (condition())
            return true;
        if (Clock::now() >= deadline)
            return false;
        m_host.tick(0.0);
        std::this_thread::yield();  // let the worker that will answer run
    }
}

Screen* TestHost::runScreen(ViewElement* content)
{
    Screen* s = Screen::create();
    if (content)
        s->addChild(content);
    // The host is started with its first screen; later calls swap the running one, so a test may
    // call this repeatedly.
    if (m_host.getRunningScreen())
        m_host.replaceScreen(s);
    else
        m_host.runWithScreen(s);
    return s;
}

std::vector<ViewElement*> TestHost::all() const
{
    std::vector<ViewElement*> out;
    if (Screen* s = screen())
        collect(s, out);
    return out;
}

ViewElement* TestHost::findByName(const std::string& name) const
{
    for (ViewElement* e : all())
        if (e->getName() == name)
            return e;
    return nullptr;
}

ViewElement* TestHost::findByTag(int tag) const
{
    for (ViewElement* e : all())
        if (e->getTag() == tag)
            return e;
    return nullptr;
}

ViewElement* TestHost::findByText(const std::string& text) const
{
    // An empty text would match the first element that has no text at all, often the screen
    // itself, so it finds nothing.
    for (ViewElement* e : all())
        if (!text.empty() && textOf(e) == text)
            return e;
    return nullptr;
}

bool TestHost::tap(const ViewElement* element)
{
    // True means that the touch was sent, not that this element took it: the touch goes to a
    // point, and something lying above may receive it.
    if (!element || !element->isRunning() || !element->isVisibleInTree())
        return false;
    tapAt(element->getWorldCenter());
    return true;
}

void TestHost::tapAt(const Point2& point)
{
    input().touchBegan(point);
    input().touchEnded(point);
}

void TestHost::drag(const Point2& from, const Point2& to, int steps)
{
    input().touchBegan(from);
    // At least one move is sent, which also keeps the division below from dividing by zero. With 4
    // steps k runs 0.25, 0.5, 0.75, 1, so the last move reaches the end point before the release.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(steps);
        input().touchMoved(from + (to - from) * k);
    }
    input().touchEnded(to);
}

bool TestHost::attach(TextInput* field)
{
    tap(field);
    // The router's answer counts, not the result of the tap, so a field that already has the
    // keyboard gives true even if it could not be tapped. The null test stops a null field from
    // matching an empty attachment.
    return field && input().getAttachedInput() == field;
}

void TestHost::type(const std::string& text) { input().insertText(text); }

void TestHost::erase(int characters)
{
    // A count of zero or less deletes nothing.
    for (int i = 0; i < characters; ++i)
        input().deleteBackward();
}

void TestHost::pressReturn() { input().pressKey(kKeyReturn); }

void TestHost::detach() { input().detachKeyboard(); }

void TestHost::pressBack() { input().pressBack(); }

std::string TestHost::dumpTree() const
{
    std::string out;
    if (Screen* s = screen())
        dump(s, 0, out);
    return out;
}

}  // namespace platform::testing
