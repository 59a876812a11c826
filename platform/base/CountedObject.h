#pragma once

#include <cstdint>
#include <utility>

namespace platform {

// Reference counted base of elements, motions and records.
// A new object holds one reference; autorelease() hands that reference to the
// release pool, which gives it up at the end of the frame.
class CountedObject {
public:
    CountedObject(const CountedObject&) = delete;
    CountedObject& operator=(const CountedObject&) = delete;
    virtual ~CountedObject();

    // --- counting
    void retain();                         // take one more reference
    void release();                        // give one up; the last one deletes
    CountedObject* autorelease();          // give one up at the end of the frame
    uint32_t referenceCount() const { return m_references; }
    // A release scope keeps such an object until the frame's drain instead.
    virtual bool waitsForFrameEnd() const { return false; }

    // --- diagnostics
    static int64_t liveObjects();          // objects constructed and not yet deleted

protected:
    CountedObject();

private:
    uint32_t m_references = 1;
};

// Retains for the lifetime of the holder; the smart pointer of counted objects.
template <class T>
class Retained {
public:
    Retained() = default;
    Retained(T* object) : m_object(object) { if (m_object) m_object->retain(); }
    Retained(const Retained& other) : Retained(other.m_object) {}
    Retained(Retained&& other) noexcept : m_object(other.m_object) { other.m_object = nullptr; }
    Retained& operator=(Retained other) noexcept { std::swap(m_object, other.m_object); return *this; }
    ~Retained() { if (m_object) m_object->release(); }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    void reset() { Retained empty; std::swap(m_object, empty.m_object); }

private:
    T* m_object = nullptr;
};

// The body of most create() factories: a new object handed to the release pool.
template <class T, class... Args>
T* autoreleased(Args&&... args)
{
    T* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

}  // namespace platform
