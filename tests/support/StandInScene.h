#pragma once

#include "core/SceneManager.h"
#include "core/ScreenOf.h"
#include "platform/view/Sheet.h"

// Puts an empty screen in place of a scene for the life of a test, so a table's
// tests stop at the switch instead of running the real lobby behind it.
class StandInScene {
public:
    explicit StandInScene(int id) : m_id(id)
    {
        SceneManager::overrideFactory(id, [] { return screenOf<Empty>(); });
    }
    ~StandInScene() { SceneManager::overrideFactory(m_id, nullptr); }
    StandInScene(const StandInScene&) = delete;
    StandInScene& operator=(const StandInScene&) = delete;

private:
    class Empty : public platform::Sheet {};
    int m_id;
};
