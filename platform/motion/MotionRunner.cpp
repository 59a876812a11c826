/*
 * Keeps running motions in a list of shared slots and advances them by the frame time, skipping
 * paused and removed ones. A motion may run or stop others while it is stepped, so removal during
 * a step only marks the slot, stops its motion and lowers the target's count; compact rebuilds the
 * list when the step ends. The counts must match the slots not yet removed, because the per-target
 * calls return early on them.
 */
#include "platform/motion/MotionRunner.h"

#include <algorithm>

#include "platform/base/DebugLog.h"
#include "platform/motion/Motion.h"
#include "platform/view/ViewElement.h"

namespace platform {

void MotionRunner::run(Motion* motion, ViewElement* target, bool paused)
{
    if (!motion || !target)
        return;
    // A motion holds a single target and one set of start values, so a second run would overwrite
    // those in use. One that is done or stopped may be run again.
    if (motion->getTarget() && !motion->isDone() && !motion->isStopped()) {
        DebugLog::warn("MotionRunner::run: the motion already runs on an element");
        return;
    }
    auto slot = std::make_shared<Slot>(Slot{Retained<Motion>(motion), target, paused});
    motion->start(target);
    m_slots.push_back(std::move(slot));
    ++m_perTarget[target];
}

void MotionRunner::removeSlot(const SlotPtr& slot)
{
    // Repeated removal is harmless: the counts drop once per slot, which lets stopAll pass slots
    // already marked.
    if (slot->removed)
        return;
    slot->removed = true;
    ++m_removed;
    auto it = m_perTarget.find(slot->target);
    if (it != m_perTarget.end() && --it->second == 0)
        m_perTarget.erase(it);
    // The bookkeeping is finished before this call, so anything it triggers sees the slot as gone.
    slot->motion->stop();
    if (!m_stepping)
        compact();
}

void MotionRunner::compact()
{
    if (m_removed == 0)
        return;
    // Moved out first: dropping a motion may free captures that call back in here.
    std::vector<SlotPtr> kept;
    kept.reserve(m_slots.size() - m_removed);
    std::vector<SlotPtr> gone;
    gone.reserve(m_removed);
    for (SlotPtr& s : m_slots)
        (s->removed ? gone : kept).push_back(std::move(s));
    m_slots.swap(kept);
    // List and count are both settled before the removed slots are released on return.
    m_removed = 0;
}

void MotionRunner::stop(Motion* motion)
{
    for (size_t i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i]->motion.get() == motion && !m_slots[i]->removed) {
            // A copy, because compact moves the pointers out of the list while removeSlot still
            // uses its argument.
            SlotPtr slot = m_slots[i];
            removeSlot(slot);
            return;
        }
    }
}

void MotionRunner::stopAll(const ViewElement* target)
{
    if (!m_perTarget.count(target))
        return;
    // Loops over a copy, since outside a step each removal rebuilds m_slots.
    const std::vector<SlotPtr> slots = m_slots;
    for (const SlotPtr& slot : slots)
        if (slot->target == target)
            removeSlot(slot);
}

void MotionRunner::stopByTag(const ViewElement* target, int tag)
{
    if (!m_perTarget.count(target))
        return;
    const std::vector<SlotPtr> slots = m_slots;
    for (const SlotPtr& slot : slots)
        if (slot->target == target && !slot->removed && slot->motion->getTag() == tag)
            removeSlot(slot);
}

void MotionRunner::pause(const ViewElement* target)
{
    if (!m_perTarget.count(target))
        return;
    for (const SlotPtr& slot : m_slots)
        if (slot->target == target)
            slot->paused = true;
}

void MotionRunner::resume(const ViewElement* target)
{
    if (!m_perTarget.count(target))
        return;
    for (const SlotPtr& slot : m_slots)
        if (slot->target == target)
            slot->paused = false;
}

Motion* MotionRunner::getByTag(const ViewElement* target, int tag) const
{
    if (!m_perTarget.count(target))
        return nullptr;
    for (const SlotPtr& slot : m_slots)
        if (slot->target == target && !slot->removed && slot->motion->getTag() == tag)
            return slot->motion.get();
    return nullptr;
}

size_t MotionRunner::countFor(const ViewElement* target) const
{
    auto it = m_perTarget.find(target);
    return it == m_perTarget.end() ? 0 : it->second;
}

bool MotionRunner::hasTimed(const ViewElement* target) const
{
    if (!m_perTarget.count(target))
        return false;
    for (const SlotPtr& slot : m_slots)
        if (slot->target == target && !slot->removed && !slot->paused && !slot->motion->isDone() &&
            slot->motion->getDuration() > 0.0)
            return true;
    return false;
}

size_t MotionRunner::size() const { return m_slots.size() - m_removed; }

void MotionRunner::step(double dt)
{
    // A counter, not a flag, so a nested step leaves compaction to the outermost one.
    ++m_stepping;
    const size_t count = m_slots.size();  // motions run from inside a step wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        SlotPtr slot = m_slots[i];        // a copy: the list may grow while the motion runs
        if (slot->removed || slot->paused)
            continue;
        // Both are held through the call, as a motion may remove its element or stop itself.
        Retained<ViewElement> keepTarget(slot->target);
        Retained<Motion> keepMotion(slot->motion);
        keepMotion->advance(dt);
        if (keepMotion->isDone() && !slot->removed)
            removeSlot(slot);
    }
    --m_stepping;
    if (!m_stepping)
        compact();
}

void MotionRunner::clear()
{
    const std::vector<SlotPtr> slots = m_slots;
    // Makes the removals below only mark their slots, so the list is rebuilt once and not per
    // motion.
    ++m_stepping;
    for (const SlotPtr& slot : slots)
        removeSlot(slot);
    --m_stepping;
    compact();
    m_perTarget.clear();
}

}  // namespace platform
