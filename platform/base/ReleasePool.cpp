#include "platform/base/ReleasePool.h"

#include <algorithm>
#include <boost/container/small_vector.hpp>

#include "platform/base/CountedObject.h"

namespace platform {

ReleasePool& ReleasePool::instance()
{
    static ReleasePool pool;
    return pool;
}

void ReleasePool::add(CountedObject* object)
{
    if (object)
        m_objects.push_back(object);
}

void ReleasePool::drain()
{
    // A destructor may autorelease more objects; those go in this same drain.
    while (!m_objects.empty()) {
        std::vector<CountedObject*> batch;
        batch.swap(m_objects);
        for (CountedObject* object : batch)
            object->release();
    }
}

void ReleasePool::drainTo(size_t mark)
{
    if (m_objects.size() <= mark)
        return;  // the common case of an event that made nothing: no work at all
    // Destructors may autorelease more; those land past the mark and go too.
    // What waits for the frame's end goes back into the pool.
    boost::container::small_vector<CountedObject*, 8> waiting;
    while (m_objects.size() > mark) {
        boost::container::small_vector<CountedObject*, 32> batch(m_objects.begin() + static_cast<std::ptrdiff_t>(mark),
                                                                 m_objects.end());
        m_objects.resize(mark);
        for (CountedObject* object : batch) {
            if (object->waitsForFrameEnd())
                waiting.push_back(object);
            else
                object->release();
        }
    }
    m_objects.insert(m_objects.end(), waiting.begin(), waiting.end());
}

bool ReleasePool::contains(const CountedObject* object) const
{
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace platform
