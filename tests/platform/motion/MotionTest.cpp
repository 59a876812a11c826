/*
 * Checks the motions that change an element over time: when steps end, which values they give at
 * chosen instants, how they combine, and what happens to call-backs when a motion is stopped or
 * its element goes. One fixture serves four test suites through aliases. A test attaches motions
 * to elements on the running screen, steps the host by frames or seconds and reads the element
 * back. Motions move only with the host's frames, so results do not depend on the real clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/host/Screen.h"
#include "platform/motion/CallbackStep.h"
#include "platform/motion/DelayMotion.h"
#include "platform/motion/EaseMotion.h"
#include "platform/motion/FadeMotion.h"
#include "platform/motion/FrameAnimation.h"
#include "platform/motion/InstantMotion.h"
#include "platform/motion/MoveMotion.h"
#include "platform/motion/Parallel.h"
#include "platform/motion/ProgressMotion.h"
#include "platform/motion/RepeatMotion.h"
#include "platform/motion/RotateMotion.h"
#include "platform/motion/ScaleMotion.h"
#include "platform/motion/Sequence.h"
#include "platform/motion/TintMotion.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Picture.h"
#include "platform/view/RadialTimer.h"

using namespace platform;
using platform::testing::TestHost;

namespace {

// A running screen with one element on it.
struct MotionFixture : ::testing::Test {
    TestHost host{{960, 640}, TestHost::Images::Any};
    ViewElement* node = nullptr;

    void SetUp() override
    {
        host.runScreen();
        node = ViewElement::create();
        host.screen()->addChild(node);
    }
    // For tests that need frames of a chosen length; host.advance takes seconds instead.
    void frames(int n, double dt = TestHost::kFrame)
    {
        for (int i = 0; i < n; ++i)
            host.frame(dt);
    }
};

// A record that says when it goes.
struct Record : CountedObject {
    // The flag is written from the destructor, so it must outlive the record.
    explicit Record(bool* gone) : m_gone(gone) {}
    ~Record() override { *m_gone = true; }
    bool* m_gone;
};

using MotionTiming = MotionFixture;
using MotionValues = MotionFixture;
using MotionComposition = MotionFixture;
using MotionCallbacks = MotionFixture;

}  // namespace

TEST_F(MotionTiming, TimedStepCompletesInTheFrameItsTimeIsReached)
{
    // Frame numbers count from 1. For 0.025 s, frame 1 ends at about 0.017 and frame 2 at about
    // 0.033, so the step ends in frame 2.
    const struct { const char* why; double delay; int firesAtFrame; } cases[] = {
        {"one second is 60 frames, though their sum in double falls short of 1.0", 1.0, 60},
        {"ten seconds", 10.0, 600},
        {"between two frames: the later", 0.025, 2},
        {"zero: at the first step", 0.0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        int firedAt = 0, frame = 0;
        node->runMotion(Sequence::create({DelayMotion::create(c.delay), CallbackStep::create([&] { firedAt = frame; })}));
        // Five frames more than needed: a late or a second call would overwrite firedAt with a
        // larger number and fail the check.
        while (frame < c.firesAtFrame + 5) {
            ++frame;
            host.frame();
        }
        EXPECT_EQ(firedAt, c.firesAtFrame);
    }
}

TEST_F(MotionTiming, SequenceCarriesLeftoverTimeIntoTheNextStep)
{
    // Frames of 0.1 s: the first delay ends 0.05 s into frame 3; that 0.05 s counts for the second.
    std::vector<int> fired;
    int frame = 0;
    // Both call-backs read frame by reference, so each notes the frame it runs in. The second is
    // due at 0.5 s, in frame 5; if the leftover were lost, the second delay would run from 0.3 to
    // 0.55 s and end in frame 6.
    node->runMotion(Sequence::create({DelayMotion::create(0.25), CallbackStep::create([&] { fired.push_back(frame); }),
                                      DelayMotion::create(0.25), CallbackStep::create([&] { fired.push_back(frame); })}));
    for (frame = 1; frame <= 8; ++frame)
        host.frame(0.1);
    EXPECT_EQ(fired, (std::vector<int>{3, 5}));

    // Carried time moves the next step too: move-to 0.2 s after 0.25 s of delay, at 0.3 s it is a quarter on.
    ViewElement* other = ViewElement::create();
    host.screen()->addChild(other);
    other->runMotion(Sequence::create({DelayMotion::create(0.25), MoveMotion::to(0.2, {100, 0})}));
    frames(3, 0.1);
    EXPECT_NEAR(other->getPosition().x, 25.0f, 1e-3);
}

TEST_F(MotionTiming, RepeatForeverKeepsExactTimeOverManyRounds)
{
    int ticks = 0;
    node->runMotion(RepeatMotion::forever(Sequence::create({DelayMotion::create(1.0), CallbackStep::create([&] { ++ticks; })})));
    host.advance(59.0);
    // 3540 frames for 59 rounds. A round that ended even one frame late would still be missing
    // here, so lost fractions of time would show.
    EXPECT_EQ(ticks, 59);
    host.advance(1.0);
    EXPECT_EQ(ticks, 60);

    int rounds = 0;
    ViewElement* other = ViewElement::create();
    host.screen()->addChild(other);
    other->runMotion(RepeatMotion::times(Sequence::create({DelayMotion::create(0.5), CallbackStep::create([&] { ++rounds; })}), 3));
    // The three rounds take 1.5 s. The rest of the five seconds shows that no fourth round starts
    // and that the finished motion leaves the element.
    host.advance(5.0);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(other->getRunningMotionCount(), 0u);
}

TEST_F(MotionTiming, MotionsWaitWhileTheirElementIsOffTheRunningTree)
{
    ViewElement* loose = ViewElement::create();
    // Without a parent nothing else owns the element, and the frame's pool would free it during
    // the advance below. The release at the end of the test balances this.
    loose->retain();
    loose->runMotion(MoveMotion::to(1.0, {60, 0}));
    host.advance(1.0);
    EXPECT_EQ(loose->getPosition().x, 0.0f);
    host.screen()->addChild(loose);
    // Half of the one-second move, so 30 of 60: the second spent off the tree did not count.
    host.advance(0.5);
    EXPECT_NEAR(loose->getPosition().x, 30.0f, 1e-3);
    loose->removeFromParent(false);  // no clean-up: paused, kept
    host.advance(1.0);
    EXPECT_NEAR(loose->getPosition().x, 30.0f, 1e-3);
    EXPECT_EQ(loose->getRunningMotionCount(), 1u);
    loose->release();
}

TEST_F(MotionValues, PropertiesAtChosenInstants)
{
    node->setPosition(10, 20);
    node->setOpacity(0);
    node->setScale(1.0f);
    node->setColor(Rgb3::white());
    node->runMotion(MoveMotion::to(0.5, {110, 120}));
    node->runMotion(FadeMotion::to(1.0, 200));
    node->runMotion(ScaleMotion::to(1.0, 2.0f, 3.0f));
    node->runMotion(TintMotion::to(1.0, {155, 55, 255}));
    // The move is at its half: 10 + 50 and 20 + 50. The others are at a quarter: opacity 200 / 4 =
    // 50, scales 1 + 0.25 and 1 + 0.5, red 255 - 25 = 230 and green 255 - 50 = 205.
    host.advance(0.25);
    EXPECT_NEAR(node->getPosition().x, 60.0f, 1e-3);
    EXPECT_NEAR(node->getPosition().y, 70.0f, 1e-3);
    EXPECT_EQ(node->getOpacity(), 50);
    EXPECT_NEAR(node->getScaleX(), 1.25f, 1e-5);
    EXPECT_NEAR(node->getScaleY(), 1.5f, 1e-5);
    EXPECT_EQ(node->getColor(), (Rgb3{230, 205, 255}));
    host.advance(0.75);
    // Compared without tolerance: a finished motion must leave the exact target, not a value close
    // to it. The move ended half a second earlier and has to stay where it was.
    EXPECT_EQ(node->getPosition(), (Point2{110, 120}));
    EXPECT_EQ(node->getOpacity(), 200);
    EXPECT_EQ(node->getScaleY(), 3.0f);
    EXPECT_EQ(node->getColor(), (Rgb3{155, 55, 255}));
    EXPECT_EQ(node->getRunningMotionCount(), 0u);

    node->setRotation(350);
    node->runMotion(RotateMotion::to(0.1, 10));  // the short way, through 360
    host.advance(0.05);
    // From 350 to 10 the short way is 20 degrees forward, so halfway is 360. The angle is not
    // wrapped to 0 while it turns.
    EXPECT_NEAR(node->getRotation(), 360.0f, 1e-3);
}

TEST_F(MotionValues, EasingShapesAtChosenInstants)
{
    const double kPi = 3.14159265358979323846;
    // atHalf is the eased progress when half the time is gone: about 0.812 for rate 0.3, 0.25 for
    // rate 2, about 0.293 for sine-in and 0.707 for sine-out. The lambdas capture nothing, so they
    // convert to plain function pointers.
    const struct { const char* why; EaseMotion* (*make)(TimedMotion*); double atHalf; } cases[] = {
        {"ease-in rate 0.3", [](TimedMotion* m) { return EaseMotion::in(m, 0.3f); }, std::pow(0.5, 0.3)},
        {"ease-in rate 2", [](TimedMotion* m) { return EaseMotion::in(m, 2.0f); }, 0.25},
        {"sine ease-in", [](TimedMotion* m) { return EaseMotion::sineIn(m); }, 1.0 - std::cos(kPi / 4)},
        {"sine ease-out", [](TimedMotion* m) { return EaseMotion::sineOut(m); }, std::sin(kPi / 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A "to" motion starts from the present value, so each case needs the same start again.
        node->setScale(0.2f);
        node->runMotion(c.make(ScaleMotion::to(0.2, 1.2f)));
        host.advance(0.1);
        // The way from 0.2 to 1.2 is 1.0 long, so the eased progress is simply added: rate 2 gives
        // 0.45.
        EXPECT_NEAR(node->getScale(), 0.2 + 1.0 * c.atHalf, 1e-4);
        host.advance(0.1);
        EXPECT_FLOAT_EQ(node->getScale(), 1.2f);
    }
}

TEST_F(MotionValues, FrameAnimationShowsEachFrameForItsDelay)
{
    // Starts with a name that is not in the list, so the change to chest1.png can be seen.
    Picture* chest = Picture::create("chest0001.png");
    host.screen()->addChild(chest);
    std::vector<std::string> names;
    for (int i = 1; i <= 13; ++i)
        names.push_back("chest" + std::to_string(i) + ".png");
    bool opened = false;
    chest->runMotion(Sequence::create({FrameAnimation::create(names, 0.07), CallbackStep::create([&] { opened = true; })}));
    // A frame of no length: the first image must show as soon as the motion is stepped, before any
    // time has passed.
    host.frame(0.0);
    EXPECT_EQ(chest->getImageName(), "chest1.png");
    // The image number is the count of whole 0.07 s spans gone by, plus one: 0.5 / 0.07 is 7.1, so
    // the eighth, and 0.9 / 0.07 is 12.9, so the thirteenth.
    const struct { double at; const char* shows; } steps[] = {{0.069, "chest1.png"}, {0.071, "chest2.png"},
                                                               {0.5, "chest8.png"}, {0.9, "chest13.png"}};
    double now = 0.0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.at);
        // The table holds times from the start, while a frame takes the time since the last one.
        host.frame(s.at - now);
        now = s.at;
        EXPECT_EQ(chest->getImageName(), s.shows);
    }
    EXPECT_FALSE(opened);  // 13 frames of 0.07 s end at 0.91 s
    host.frame(0.02);
    EXPECT_TRUE(opened);
}

TEST_F(MotionValues, ProgressDrivesARadialTimer)
{
    RadialTimer* timer = RadialTimer::create("time_line.png");
    timer->setReverseDirection(true);
    host.screen()->addChild(timer);
    timer->runMotion(ProgressMotion::fromTo(20.0, 100.0f, 0.0f));
    host.advance(5.0);
    // A quarter of the 20 s is gone, so 75 of 100 is left. The reverse direction leaves the
    // percentage as it is.
    EXPECT_NEAR(timer->getPercentage(), 75.0f, 1e-3);
    host.advance(15.0);
    EXPECT_EQ(timer->getPercentage(), 0.0f);
    EXPECT_EQ(timer->getRunningMotionCount(), 0u);
}

TEST_F(MotionComposition, RelativeMotionsAddAndAbsoluteOnesLastSteppedWins)
{
    // Two spinners at once: twice the speed.
    node->runMotion(RepeatMotion::forever(RotateMotion::by(0.1, 72)));
    node->runMotion(RepeatMotion::forever(RotateMotion::by(0.1, 72)));
    host.advance(1.0);
    // Each spinner turns 72 degrees in 0.1 s, so 720 in a second, and the two add up to 1440. The
    // angle keeps growing over the rounds and is not cut back to 360.
    EXPECT_NEAR(node->getRotation(), 1440.0f, 0.01);

    ViewElement* mover = ViewElement::create();
    host.screen()->addChild(mover);
    // Each "by" motion adds only its own share per step, so the two moves do not overwrite each
    // other: halfway x is 15 and y is 30.
    mover->runMotion(MoveMotion::by(1.0, {0, 60}));
    mover->runMotion(MoveMotion::by(1.0, {30, 0}));
    mover->runMotion(ScaleMotion::by(1.0, 2.0f));
    mover->runMotion(ScaleMotion::by(1.0, 2.0f));
    host.advance(0.5);
    EXPECT_NEAR(mover->getPosition().x, 15.0f, 1e-3);
    EXPECT_NEAR(mover->getPosition().y, 30.0f, 1e-3);
    EXPECT_NEAR(mover->getScale(), 2.0f, 1e-4);  // 1 + 0.5 + 0.5
    host.advance(0.5);
    EXPECT_EQ(mover->getPosition(), (Point2{30, 60}));
    // Each scaling by 2 adds 1.0 to the starting scale of 1, so together they reach 3, not the
    // product 4.
    EXPECT_NEAR(mover->getScale(), 3.0f, 1e-4);

    ViewElement* tugged = ViewElement::create();
    host.screen()->addChild(tugged);
    tugged->runMotion(MoveMotion::to(1.0, {100, 0}));
    tugged->runMotion(MoveMotion::to(1.0, {-100, 0}));
    host.advance(0.5);
    // Both moves write a whole position in every frame. The one added last is stepped last, so its
    // -50 stands, not an average of the two.
    EXPECT_NEAR(tugged->getPosition().x, -50.0f, 1e-3);
}

TEST_F(MotionComposition, ParallelEndsWithItsLongestPartAndStopsByTag)
{
    bool done = false;
    // The move is over after 0.5 s but the fade takes 1 s, and the sequence goes on to the
    // call-back only when both are done.
    node->runMotion(Sequence::create({Parallel::create({MoveMotion::by(0.5, {50, 0}), FadeMotion::out(1.0)}),
                                      CallbackStep::create([&] { done = true; })}));
    host.advance(0.5);
    EXPECT_NEAR(node->getPosition().x, 50.0f, 1e-3);
    EXPECT_FALSE(done);
    host.advance(0.5);
    EXPECT_TRUE(done);
    EXPECT_EQ(node->getOpacity(), 0);

    Motion* spin = RepeatMotion::forever(RotateMotion::by(1.0, 90));
    spin->setTag(200);
    node->runMotion(spin);
    node->runMotion(MoveMotion::by(2.0, {20, 0}));
    EXPECT_EQ(node->getMotionByTag(200), spin);
    host.advance(1.0);
    node->stopMotionByTag(200);
    EXPECT_EQ(node->getMotionByTag(200), nullptr);
    host.advance(1.0);
    // One second at 90 degrees a second, then nothing more after the stop. The untagged move goes
    // on and adds its 20 to the 50 from before.
    EXPECT_NEAR(node->getRotation(), 90.0f, 1e-3);
    EXPECT_NEAR(node->getPosition().x, 70.0f, 1e-3);
}

TEST_F(MotionComposition, ShowHideAndRemoveSelf)
{
    node->runMotion(Sequence::create({InstantMotion::hide(), DelayMotion::create(0.5), InstantMotion::show()}));
    // The hide takes no time, so one frame is enough to carry it out and to begin the delay.
    host.frame();
    EXPECT_FALSE(node->isVisible());
    host.advance(0.5);
    EXPECT_TRUE(node->isVisible());

    bool after = false;
    // Counted before the motion is made. The motion, its steps and the element must all be gone at
    // the end, which leaves exactly one object fewer than now.
    const int64_t live = CountedObject::liveObjects();
    node->runMotion(Sequence::create({DelayMotion::create(0.1), InstantMotion::removeSelf(),
                                      CallbackStep::create([&] { after = true; })}));
    host.advance(0.2);
    node = nullptr;  // freed with the frame's pool
    EXPECT_EQ(CountedObject::liveObjects(), live - 1);
    // Removing the element also ends the sequence that did it, so the step after removeSelf does
    // not run.
    EXPECT_FALSE(after);
    EXPECT_EQ(host.screen()->getChildrenCount(), 0u);
}

TEST_F(MotionCallbacks, FireOnceAndNeverAfterStopOrCleanup)
{
    // Each stopper is used halfway through the one-second delay. The first does nothing and is the
    // control: it proves that the call-back would have run.
    const struct { const char* why; void (*stopper)(ViewElement*); } cases[] = {
        {"runs to the end", [](ViewElement*) {}},
        {"stop all motions", [](ViewElement* e) { e->stopAllMotions(); }},
        {"removed with clean-up", [](ViewElement* e) { e->removeFromParent(true); }},
        {"parent emptied with clean-up", [](ViewElement* e) { e->getParent()->removeAllChildren(true); }},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].why);
        ViewElement* e = ViewElement::create();
        host.screen()->addChild(e);
        int fired = 0;
        e->runMotion(Sequence::create({DelayMotion::create(1.0), CallbackStep::create([&] { ++fired; })}));
        host.advance(0.5);
        cases[i].stopper(e);
        // Well past the moment the call-back was due. After a removal e may already be freed, so
        // it is not touched again.
        host.advance(2.0);
        EXPECT_EQ(fired, i == 0 ? 1 : 0);
    }
}

TEST_F(MotionCallbacks, ACallbackKeepsWhatItCapturedUntilItRunsOrIsDropped)
{
    bool gone = false;
    auto* record = new Record(&gone);
    // The new record starts with one reference. held adds a second and the release drops the
    // first, so held is then the only owner.
    Retained<Record> held(record);
    record->release();
    bool sawAlive = false;
    // The lambda copies held and so owns a reference of its own. After the reset below it is the
    // only thing that keeps the record alive.
    node->runMotion(Sequence::create({DelayMotion::create(1.0), CallbackStep::create([held, &gone, &sawAlive] {
                                          sawAlive = !gone && held->referenceCount() > 0;
                                      })}));
    held.reset();
    host.advance(0.5);
    EXPECT_FALSE(gone);
    host.advance(0.5);
    // Noted inside the call-back, since after it the record is expected to be gone: the finished
    // sequence lets go of the lambda and of its reference.
    EXPECT_TRUE(sawAlive);
    EXPECT_TRUE(gone);

    bool dropped = false;
    auto* other = new Record(&dropped);
    Retained<Record> keep(other);
    other->release();
    // The same ownership, but here the motion is stopped before the call-back runs, and dropping
    // it must free the record too.
    node->runMotion(Sequence::create({DelayMotion::create(1.0), CallbackStep::create([keep] {})}));
    keep.reset();
    node->stopAllMotions();
    host.frame(0.0);  // the motion itself was autoreleased: it goes with the frame's pool
    EXPECT_TRUE(dropped);
}

TEST_F(MotionCallbacks, ACallbackRemovingItsOwnElementOrSwitchingScreensWhileStepping)
{
    // Under the asan preset this shows nothing is touched after it is freed.
    int later = 0;
    // The element goes away in the middle of its own step. Neither the next call-back of this
    // sequence nor the looping motion below may run after that.
    node->runMotion(Sequence::create({DelayMotion::create(0.1), CallbackStep::create([this] { node->removeFromParent(); }),
                                      CallbackStep::create([&] { ++later; })}));
    node->runMotion(RepeatMotion::forever(Sequence::create({DelayMotion::create(0.05), CallbackStep::create([&] { ++later; })})));
    // Another element's motions, stepped after the removal in the same frame, still run.
    ViewElement* neighbour = ViewElement::create();
    host.screen()->addChild(neighbour);
    neighbour->runMotion(MoveMotion::by(1.0, {60, 0}));
    host.advance(0.1);
    // The loop may have ticked before the removal, so the test compares with the count at this
    // point instead of expecting zero.
    const int before = later;
    host.advance(1.0);
    EXPECT_EQ(later, before);
    // The neighbour's one-second move had 1.1 s to finish, so it stands at its full 60.
    EXPECT_NEAR(neighbour->getPosition().x, 60.0f, 1e-3);

    // A call-back that replaces the running screen: the old one empties, the new one runs.
    int oldRan = 0;
    ViewElement* stayer = ViewElement::create();
    host.screen()->addChild(stayer);
    // Due at 0.1 s, but the switcher empties the screen at 0.05 s, so this call-back must not run.
    stayer->runMotion(Sequence::create({DelayMotion::create(0.1), CallbackStep::create([&] { ++oldRan; })}));
    ViewElement* switcher = ViewElement::create();
    host.screen()->addChild(switcher);
    Screen* next = nullptr;
    switcher->runMotion(Sequence::create({DelayMotion::create(0.05), CallbackStep::create([&] {
                                              // Still the old screen, as the replacement comes
                                              // only afterwards. This also removes the switcher
                                              // whose call-back is running, so its second
                                              // call-back must not run either.
                                              host.screen()->removeAllChildren(true);
                                              next = Screen::create();
                                              host.host().replaceScreen(next);
                                          }),
                                          CallbackStep::create([&] { ++oldRan; })}));
    host.advance(0.5);
    EXPECT_EQ(oldRan, 0);
    EXPECT_EQ(host.screen(), next);
}
