#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Per-frame and interval call-backs on the main thread, kept per owner.
// A call-back is known by (owner, key): scheduling the same pair again only
// renews its interval. Call-backs may add and remove call-backs while the
// clock runs: removed ones do not run later in that frame, added ones start
// in the next frame.
class FrameClock {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kForever = 0;

    // --- scheduling
    void scheduleUpdate(const void* owner, Callback callback);  // every frame with the frame's dt
    void unscheduleUpdate(const void* owner);
    void schedule(const void* owner, const std::string& key, Callback callback, float interval,
                  unsigned runs = kForever, float delay = 0.0f);  // interval 0: every frame
    void scheduleOnce(const void* owner, const std::string& key, Callback callback, float delay);
    void unschedule(const void* owner, const std::string& key);
    void unscheduleAll(const void* owner);                      // the owner's clean-up
    void pause(const void* owner);                              // the owner's present call-backs
    void resume(const void* owner);

    // --- queries
    bool isScheduled(const void* owner, const std::string& key) const;
    float interval(const void* owner, const std::string& key) const;  // -1 when not scheduled
    size_t size() const { return m_entries.size(); }

    // --- driving
    void tick(float dt);
    void clear();

private:
    struct Entry {
        const void* owner;
        std::string key;
        Callback callback;
        double interval;
        double delay;
        unsigned runsLeft;  // 0 = forever
        double elapsed = 0.0;
        bool waitingForDelay = false;
        bool perFrame = false;
        bool paused = false;
        bool removed = false;
    };
    using EntryPtr = std::shared_ptr<Entry>;

    Entry* find(const void* owner, const std::string& key) const;
    void removeEntry(const EntryPtr& entry);

    std::vector<EntryPtr> m_entries;
};

}  // namespace platform
