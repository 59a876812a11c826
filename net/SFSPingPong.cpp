/*
 * Watches for a silent server with one shared count: a one-second tick raises it and a ping-pong
 * notice sets it back to zero. Once the count has reached maxPing, the next tick posts the lag
 * notice and the watch takes itself down.
 */
#include "net/SFSPingPong.h"

#include "platform/host/Screen.h"
#include "platform/host/ScreenHost.h"
#include "platform/notice/NoticeBoard.h"

using platform::NoticeBoard;

int32_t SFSPingPong::maxPing = 20;
int32_t SFSPingPong::m_iPingCount = 0;

namespace {
const char* const kTickKey = "checkPingPong";
}

void SFSPingPong::addPingPongListener()
{
    platform::Screen* screen = platform::ScreenHost::instance().getRunningScreen();
    if (screen && getParent() != screen) {
        removeFromParent(false);  // still held by the old screen after a switch that did not free it
        screen->addChild(this);
    }
    schedule(kTickKey, [this](float seconds) { checkPingPong(seconds); }, 1.0f);
    NoticeBoard::instance().addObserver(this, "EVENT_PING_PONG",
                                        [this](platform::CountedObject* object) { onPingPong(object); });
}

void SFSPingPong::removePingPongListener()
{
    unscheduleAllCallbacks();
    NoticeBoard::instance().removeAllObservers(this);
    m_iPingCount = 0;
}

void SFSPingPong::onPingPong(platform::CountedObject*) { m_iPingCount = 0; }

void SFSPingPong::checkPingPong(float)
{
    if (m_iPingCount < maxPing) {
        ++m_iPingCount;
        return;
    }
    NoticeBoard::instance().post("EVENT_NETWORK_LAG");
    // Ends the ticks and zeroes the count, so one silence is reported once until the listener is
    // added again.
    removePingPongListener();
}
