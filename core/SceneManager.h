#pragma once

#include <cstdint>
#include <functional>

#include "core/SceneId.h"

namespace platform {
class CountedObject;
class Screen;
}

// Switches screens by SceneId and remembers the one shown last, which the
// response router reads.
class SceneManager {
public:
    void run(int id);                                          // the first screen; only ids 1..6 show
    void switchScene(int id, platform::CountedObject* object = nullptr);  // object: unused
    static platform::Screen* createScreen(int id);             // none for an id that names no screen

#ifdef ORVANTA_TEST_SEAMS
    // Tests replace a screen's factory to watch the order of a switch; none restores it.
    using Factory = std::function<platform::Screen*()>;
    static void overrideFactory(int id, Factory factory);
#endif

    int32_t m_iCurrentScene = 0;                               // 0 before the first screen
};
