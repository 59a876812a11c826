#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class CountedObject;

// Synchronous named notifications on the main thread, carrying one counted
// object or none. Observers are keyed by (owner, name); a second add of the
// same pair is ignored. Observers may add, remove and switch scenes while a
// post runs: dispatch walks a snapshot and skips entries removed meanwhile.
class NoticeBoard {
public:
    using Handler = std::function<void(CountedObject*)>;

    static NoticeBoard& instance();

    void addObserver(const void* owner, const std::string& name, Handler handler);
    void removeObserver(const void* owner, const std::string& name);
    void removeAllObservers(const void* owner);
    void post(const std::string& name, CountedObject* object = nullptr);

    bool hasObserver(const void* owner, const std::string& name) const;
    size_t observerCount() const { return m_entries.size(); }
    void clear();                            // tests: forget every observer

private:
    struct Entry {
        const void* owner;
        std::string name;
        Handler handler;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> m_entries;
};

}  // namespace platform
