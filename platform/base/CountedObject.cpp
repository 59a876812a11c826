/*
 * Keeps the reference count that decides an object's lifetime, plus a total of live objects.
 */
#include "platform/base/CountedObject.h"

#include <cassert>

#include "platform/base/ReleasePool.h"

namespace platform {

namespace {
// A plain integer without locking, so objects must not be made or destroyed on several threads at
// once.
int64_t g_liveObjects = 0;
}

CountedObject::CountedObject() { ++g_liveObjects; }

CountedObject::~CountedObject() { --g_liveObjects; }

void CountedObject::retain()
{
    assert(m_references > 0 && "retain of a freed object");
    ++m_references;
}

void CountedObject::release()
{
    assert(m_references > 0 && "release of a freed object");
    // The object may be gone after this, so no member can be used below.
    if (--m_references == 0)
        delete this;
}

CountedObject* CountedObject::autorelease()
{
    ReleasePool::instance().add(this);
    return this;
}

int64_t CountedObject::liveObjects() { return g_liveObjects; }

}  // namespace platform
