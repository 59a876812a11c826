#pragma once

#include <cstdint>

#include "core/Singleton.h"
#include "platform/view/ViewElement.h"

// Notices a silent game server: counts one-second ticks since the last
// ping-pong and posts "EVENT_NETWORK_LAG" on the 21st. It rides on the running
// screen's clock; the singleton keeps its own reference, so screen switches
// never free it.
class SFSPingPong : public platform::ViewElement, public Singleton<SFSPingPong> {
public:
    static int32_t maxPing;        // 20
    static int32_t m_iPingCount;   // ticks since the last ping-pong

    void addPingPongListener();    // attach to the running screen; the count is kept
    void removePingPongListener(); // detach; stays a child of its screen
    void onPingPong(platform::CountedObject* object);
    virtual void checkPingPong(float seconds);
};
