/*
 * Exercises the element tree on a test host that steps frames by hand: lifetime and enter/exit
 * hooks, child order, lookup, timers and motions across removal, transforms, and visibility and
 * opacity. Elements are autoreleased, so a removed one survives until its frame ends, and the
 * tests call frame or advance to reach that point. Probe makes hooks and destruction visible by
 * writing them to a journal owned by the test, which must therefore be declared before the host.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/Screen.h"
#include "platform/motion/CallbackStep.h"
#include "platform/motion/DelayMotion.h"
#include "platform/motion/Sequence.h"
#include "platform/testing/TestHost.h"
#include "platform/view/ColorSheet.h"
#include "platform/view/Sheet.h"

using namespace platform;
using platform::testing::TestHost;

namespace {

// Writes its hooks to a shared journal; says when it is freed.
class Probe : public ViewElement {
public:
    static Probe* create(const std::string& id, std::vector<std::string>* journal)
    {
        auto* p = new Probe(id, journal);
        // Gives up the creator's reference. From here the parent's hold keeps the probe alive, and
        // after removal it lasts to the end of the frame.
        p->autorelease();
        return p;
    }
    void onEnter() override
    {
        // Written before the base call, so whatever that call sets off, such as children entering,
        // lands later in the journal.
        m_journal->push_back("enter " + m_id);
        ViewElement::onEnter();
    }
    void onExit() override
    {
        m_journal->push_back("exit " + m_id);
        ViewElement::onExit();
    }
    ~Probe() override { m_journal->push_back("free " + m_id); }

private:
    Probe(std::string id, std::vector<std::string>* journal) : m_id(std::move(id)), m_journal(journal) {}
    std::string m_id;
    // Borrowed, not owned. The destructor writes through it, so the journal has to outlive the
    // probe.
    std::vector<std::string>* m_journal;
};

// Lists tags in the order getChildren holds them, which lets the z-order test compare a whole
// ordering at once.
std::vector<int> tagsOf(const ViewElement* e)
{
    std::vector<int> tags;
    for (const ViewElement* c : e->getChildren())
        tags.push_back(c->getTag());
    return tags;
}

}  // namespace

TEST(ViewTree, EnterAndExitFollowTheRunningTree)
{
    std::vector<std::string> journal;  // before the host: the host frees the probes that write here
    TestHost host;
    Probe* parent = Probe::create("parent", &journal);
    parent->addChild(Probe::create("early", &journal));
    EXPECT_TRUE(journal.empty());  // not on a running screen yet

    host.runScreen(parent);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter parent", "enter early"}));

    journal.clear();
    // The arguments after the child are its z-order, 0, and its tag, 7, by which it is removed
    // below.
    parent->addChild(Probe::create("late", &journal), 0, 7);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter late"}));  // at once: the parent runs

    journal.clear();
    parent->removeChildByTag(7);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit late"}));   // removed, but alive to the frame's end
    host.frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"exit late", "free late"}));
}

TEST(ViewTree, EqualZOrdersKeepTheOrderOfAddingAndZChangesReorder)
{
    TestHost host;
    ViewElement* root = ViewElement::create();
    host.runScreen(root);
    // Odd tags get z-order 5 and even ones 0, so 2 and 4 sort ahead of 1 and 3 while each pair
    // keeps its order of adding.
    for (int tag = 1; tag <= 4; ++tag)
        root->addChild(ViewElement::create(), tag % 2 ? 5 : 0, tag);
    EXPECT_EQ(tagsOf(root), (std::vector<int>{2, 4, 1, 3}));
    root->getChildByTag(2)->setZOrder(40);  // a dragged card goes on top
    EXPECT_EQ(tagsOf(root), (std::vector<int>{4, 1, 3, 2}));
    // Ties go by when addChild ran, not by when the z-order was set: 2 was added after 1 and
    // before 3, so it lands between them and not last.
    root->getChildByTag(2)->setZOrder(5);   // back among equals: its arrival counts again
    EXPECT_EQ(tagsOf(root), (std::vector<int>{4, 1, 2, 3}));
}

TEST(ViewTree, FindAndRemoveByTagAndName)
{
    TestHost host;
    ViewElement* root = ViewElement::create();
    host.runScreen(root);
    ViewElement* a = ViewElement::create();
    ViewElement* b = ViewElement::create();
    // The third argument selects the overload: a number gives the child a tag, a string gives it a
    // name.
    root->addChild(a, 0, 98);
    root->addChild(b, 0, "overlay");
    EXPECT_EQ(root->getChildByTag(98), a);
    EXPECT_EQ(root->getChildByName("overlay"), b);
    EXPECT_EQ(root->getChildByTag(99), nullptr);
    root->removeChildByName("overlay");
    root->removeChildByTag(98);
    root->removeChildByTag(98);  // a second time: nothing there, nothing happens
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(a->getParent(), nullptr);
}

TEST(ViewTree, RemovalWithCleanupStopsTimersAndMotionsAndOnlyThen)
{
    // firesAfterReadding counts both sources together: one from the timer and one from the motion,
    // so 2 means that each resumed and 0 that neither did.
    const struct { const char* why; bool cleanup; int firesAfterReadding; } cases[] = {
        {"with clean-up: nothing is left to resume", true, 0},
        {"without: paused, then resumed when added again", false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestHost host;
        ViewElement* root = ViewElement::create();
        host.runScreen(root);
        ViewElement* e = ViewElement::create();
        // Removal drops the parent's reference. Without this hold the element would be freed
        // during the advance that follows, and adding it again would use a dead pointer.
        Retained<ViewElement> keep(e);
        root->addChild(e);
        int fired = 0;
        e->scheduleOnce("once", [&](float) { ++fired; }, 1.0f);
        e->runMotion(Sequence::create({DelayMotion::create(1.0), CallbackStep::create([&] { ++fired; })}));
        // Half of the one-second delay passes before removal. The next 2 s would be enough to
        // finish it, so a count of 0 shows that time does not run for a detached element.
        host.advance(0.5);
        e->removeFromParent(c.cleanup);
        host.advance(2.0);
        EXPECT_EQ(fired, 0);
        root->addChild(e);
        // In the paused case about half a second is left, which these 2 s cover; in the cleaned-up
        // case nothing remains to fire.
        host.advance(2.0);
        EXPECT_EQ(fired, c.firesAfterReadding);
    }
}

TEST(ViewTree, AnElementRemovedInsideItsOwnHandlerLivesToTheFrameEnd)
{
    std::vector<std::string> journal;  // before the host: the host frees the probes that write here
    TestHost host;
    ViewElement* root = ViewElement::create();
    host.runScreen(root);
    Probe* p = Probe::create("popup", &journal);
    root->addChild(p);
    bool stillThere = false;
    p->scheduleOnce("close", [&](float) {
        p->removeFromParent();
        stillThere = p->referenceCount() > 0 && p->getParent() == nullptr;  // touching it is safe here
    }, 0.1f);
    // Covers the 0.1 s timer and the end of the frame it fires in, so the journal's last entry is
    // the release.
    host.advance(0.2);
    EXPECT_TRUE(stillThere);
    EXPECT_EQ(journal.back(), "free popup");
}

TEST(ViewTree, WorldTransformsAndPointConversion)
{
    TestHost host;
    ViewElement* parent = ViewElement::create();
    // The child's anchor lands at 100 + 2 * 10 = 120 and 50 + 2 * 10 = 70 in world space, the base
    // for the cases below.
    parent->setPosition(100, 50);
    parent->setScale(2.0f);
    host.runScreen(parent);
    ViewElement* child = ViewElement::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    parent->addChild(child);

    // Local points count from the child's lower-left corner, with the anchor at (20, 10). For the
    // quarter turn, (40, 20) lies (20, 10) from the anchor; clockwise that becomes (10, -20), the
    // child's position makes it (20, -10), and the parent's scale and position give (140, 30).
    const struct { const char* why; float rotation, sx, sy; Point2 world; Point2 local; } cases[] = {
        {"anchor at the middle", 0, 1, 1, {120, 70}, {20, 10}},
        {"lower-left corner", 0, 1, 1, {80, 50}, {0, 0}},
        {"per-axis scale", 0, 0.5f, 2, {140, 110}, {40, 20}},
        {"a quarter turn clockwise", 90, 1, 1, {140, 30}, {40, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        child->setRotation(c.rotation);
        child->setScale(c.sx, c.sy);
        // Each case is checked in both directions, so an error in the inverse cannot hide behind a
        // matching error in the forward transform.
        const Point2 local = child->convertToNodeSpace(c.world);
        EXPECT_NEAR(local.x, c.local.x, 1e-3);
        EXPECT_NEAR(local.y, c.local.y, 1e-3);
        const Point2 back = child->convertToWorldSpace(c.local);
        EXPECT_NEAR(back.x, c.world.x, 1e-3);
        EXPECT_NEAR(back.y, c.world.y, 1e-3);
    }
    child->setRotation(0);
    child->setScale(1);
    // The bounding box is in the parent's space: 10 - 0.5 * 40 = -10 and 10 - 0.5 * 20 = 0. The
    // world box also takes the parent's doubling, so it spans x 80 to 160 and y 50 to 90, and the
    // two points below fall just inside and just outside.
    EXPECT_EQ(child->getBoundingBox(), (Rect2{-10, 0, 40, 20}));
    EXPECT_EQ(child->getWorldBoundingBox(), (Rect2{80, 50, 80, 40}));
    EXPECT_TRUE(child->containsWorldPoint({159, 89}));
    EXPECT_FALSE(child->containsWorldPoint({161, 60}));

    // A sheet and a colour sheet are placed by their lower-left corner whatever the anchor.
    ColorSheet* panel = ColorSheet::create({0, 0, 0, 0}, 450, 300);
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(0, 60);
    EXPECT_EQ(panel->getBoundingBox(), (Rect2{0, 60, 450, 300}));
    Sheet* sheet = Sheet::create();
    sheet->setAnchorPoint({0.5f, 0.5f});
    EXPECT_EQ(sheet->getBoundingBox().origin, (Point2{0, 0}));
}

TEST(ViewTree, VisibilityCascadesAndOpacityCascadesForDrawingOnly)
{
    TestHost host;
    ViewElement* outer = ViewElement::create();
    ViewElement* inner = ViewElement::create();
    ViewElement* leaf = ViewElement::create();
    host.runScreen(outer);
    outer->addChild(inner);
    inner->addChild(leaf);
    outer->setOpacity(128);
    inner->setOpacity(128);
    // An element's own opacity stays as set; only the displayed value multiplies down the tree.
    // 128 * 128 / 255 is about 64.
    EXPECT_EQ(leaf->getOpacity(), 255);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 64);
    EXPECT_TRUE(leaf->isVisibleInTree());
    // Hiding the middle element leaves the leaf's own flag alone, so isVisible and isVisibleInTree
    // now differ.
    inner->setVisible(false);
    EXPECT_TRUE(leaf->isVisible());
    EXPECT_FALSE(leaf->isVisibleInTree());
}
