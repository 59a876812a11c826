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
    size_t size() const { return m_objects.size(); }
    bool contains(const CountedObject* object) const;

private:
    std::vector<CountedObject*> m_objects;
};

}  // namespace platform
