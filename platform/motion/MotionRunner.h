#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/base/CountedObject.h"

namespace platform {

class Motion;
class ViewElement;

// Steps every running motion once per frame, in the order they were run, so
// of two absolute motions on one value the one run later wins. Owned by the
// ScreenHost. A motion run or stopped while the runner steps takes effect for
// the next frame; a stopped one is never stepped again, in this frame or later.
class MotionRunner {
public:
    // --- running
    void run(Motion* motion, ViewElement* target, bool paused);
    void stop(Motion* motion);
    void stopAll(const ViewElement* target);
    void stopByTag(const ViewElement* target, int tag);
    void pause(const ViewElement* target);
    void resume(const ViewElement* target);

    // --- queries
    Motion* getByTag(const ViewElement* target, int tag) const;
    size_t countFor(const ViewElement* target) const;
    bool hasTimed(const ViewElement* target) const;   // one that ends by itself, not done or paused
    size_t size() const;                    // motions running or paused

    // --- driving
    void step(double dt);
    void clear();

private:
    struct Slot {
        Retained<Motion> motion;
        ViewElement* target;
        bool paused;
        bool removed = false;
    };
    using SlotPtr = std::shared_ptr<Slot>;

    void removeSlot(const SlotPtr& slot);   // marks it; the list is compacted when safe
    void compact();

    std::vector<SlotPtr> m_slots;
    std::unordered_map<const ViewElement*, size_t> m_perTarget;  // fast "none here" for every element
    size_t m_removed = 0;
    int m_stepping = 0;
};

}  // namespace platform
