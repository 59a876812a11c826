/*
 * Runs timed call-backs from entries that each pair an owner with a key. The schedule methods add
 * entries to m_entries, and tick walks a copy of that list, gathers elapsed time in the timed ones
 * and makes the calls that are due. Removal sets the entry's removed flag as well as erasing it,
 * because the copy in a running tick still holds it. That shared ownership also keeps a call-back
 * alive while it removes itself.
 */
#include "platform/host/FrameClock.h"

#include <algorithm>

namespace platform {

namespace {
const std::string kUpdateKey = "\x01update";  // cannot clash with a caller's key
}

FrameClock::Entry* FrameClock::find(const void* owner, const std::string& key) const
{
    for (const auto& e : m_entries)
        if (e->owner == owner && e->key == key)
            return e.get();
    return nullptr;
}

void FrameClock::scheduleUpdate(const void* owner, Callback callback)
{
    // A second request for the same owner keeps the first call-back and drops the new one.
    if (!callback || find(owner, kUpdateKey))
        return;
    auto e = std::make_shared<Entry>(Entry{owner, kUpdateKey, std::move(callback), 0.0, 0.0, kForever});
    e->perFrame = true;
    m_entries.push_back(std::move(e));
}

void FrameClock::unscheduleUpdate(const void* owner) { unschedule(owner, kUpdateKey); }

void FrameClock::schedule(const void* owner, const std::string& key, Callback callback, float interval,
                          unsigned runs, float delay)
{
    if (!callback)
        return;
    if (Entry* existing = find(owner, key)) {
        existing->interval = std::max(0.0f, interval);  // a renewal changes nothing else
        return;
    }
    auto e = std::make_shared<Entry>(
        Entry{owner, key, std::move(callback), std::max(0.0f, interval), std::max(0.0f, delay), runs});
    // Without a delay the first call comes after one full interval, or in the next tick when the
    // interval is 0.
    e->waitingForDelay = delay > 0.0f;
    m_entries.push_back(std::move(e));
}

void FrameClock::scheduleOnce(const void* owner, const std::string& key, Callback callback, float delay)
{
    // While the pair is still pending, scheduling it again leaves the first call-back and its
    // delay in place.
    schedule(owner, key, std::move(callback), 0.0f, 1, delay);
}

void FrameClock::unschedule(const void* owner, const std::string& key)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if ((*it)->owner == owner && (*it)->key == key) {
            (*it)->removed = true;
            m_entries.erase(it);
            return;
        }
    }
}

void FrameClock::unscheduleAll(const void* owner)
{
    std::erase_if(m_entries, [owner](const EntryPtr& e) {
        if (e->owner != owner)
            return false;
        e->removed = true;
        return true;
    });
}

void FrameClock::pause(const void* owner)
{
    for (auto& e : m_entries)
        if (e->owner == owner)
            e->paused = true;
}

void FrameClock::resume(const void* owner)
{
    for (auto& e : m_entries)
        if (e->owner == owner)
            e->paused = false;
}

bool FrameClock::isScheduled(const void* owner, const std::string& key) const { return find(owner, key) != nullptr; }

float FrameClock::interval(const void* owner, const std::string& key) const
{
    const Entry* e = find(owner, key);
    return e ? static_cast<float>(e->interval) : -1.0f;
}

void FrameClock::removeEntry(const EntryPtr& entry)
{
    if (entry->removed)
        return;
    entry->removed = true;
    std::erase(m_entries, entry);
}

void FrameClock::tick(float dt)
{
    if (m_entries.empty())
        return;
    const std::vector<EntryPtr> snapshot = m_entries;  // added call-backs wait for the next frame
    for (const EntryPtr& e : snapshot) {
        // Paused entries gather no elapsed time, so they go on from where they stopped.
        if (e->removed || e->paused)
            continue;
        if (e->perFrame) {
            e->callback(dt);
            continue;
        }
        e->elapsed += dt;
        if (e->waitingForDelay) {
            if (e->elapsed < e->delay)
                continue;
            // The time beyond the delay counts towards the first interval: with delay 1, interval
            // 0.5 and a dt of 1.75, this call gets 1, the loop below calls once with 0.5, and 0.25
            // stays for later.
            e->elapsed -= e->delay;
            e->waitingForDelay = false;
            // The delayed call uses up one run. A count of 0 is neither 1 nor above 1, so an
            // endless entry is not counted down or removed.
            const bool last = e->runsLeft == 1;
            if (e->runsLeft > 1)
                --e->runsLeft;
            if (last)
                removeEntry(e);  // before the call, so the call-back may schedule itself anew
            e->callback(static_cast<float>(e->delay));
            if (last || e->interval <= 0.0)
                continue;
        }
        if (e->interval <= 0.0) {
            if (e->removed || e->paused)
                continue;
            const bool last = e->runsLeft == 1;
            if (e->runsLeft > 1)
                --e->runsLeft;
            if (last)
                removeEntry(e);
            e->callback(dt);
            continue;
        }
        // Once for each whole interval that has passed, in order.
        while (!e->removed && !e->paused && e->elapsed >= e->interval) {
            // A dt of 1 with an interval of 0.25 makes four calls, unless the call-back removes or
            // pauses its own entry, which the loop condition checks before each one.
            e->elapsed -= e->interval;
            const bool last = e->runsLeft == 1;
            if (e->runsLeft > 1)
                --e->runsLeft;
            if (last)
                removeEntry(e);
            e->callback(static_cast<float>(e->interval));
        }
    }
}

void FrameClock::clear()
{
    // The flag also silences entries left in tick's snapshot when a call-back clears the clock.
    for (auto& e : m_entries)
        e->removed = true;
    m_entries.clear();
}

}  // namespace platform
