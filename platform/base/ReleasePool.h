#pragma once

#include <cstddef>
#include <vector>

namespace platform {

class CountedObject;

// Holds autoreleased references until the end of the frame.
class ReleasePool {
public:
    static ReleasePool& instance();

    void add(CountedObject* object);       // the pool now owns one reference
    void drain();                          // give every held reference up; runs until empty
    void drainTo(size_t mark);             // give up what was added after size() was mark
    size_t size() const { return m_objects.size(); }
    bool contains(const CountedObject* object) const;

    // What is autoreleased while a scope is open is given up when it closes,
    // so one event's leftovers go before the next event runs; objects that wait
    // for the frame's end (view elements) stay in the pool for its drain.
    class Scope {
    public:
        Scope() : m_mark(instance().size()) {}
        ~Scope() { instance().drainTo(m_mark); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        size_t m_mark;
    };

private:
    std::vector<CountedObject*> m_objects;
};

}  // namespace platform
