/*
 * Delivers named notices to registered handlers, in the order they were added. All calls share the
 * one list of entries; post() copies the matching ones and runs them, while the removal methods
 * flag an entry as well as erase it, which is how a running post learns of the change.
 */
#include "platform/notice/NoticeBoard.h"

#include <algorithm>

#include "platform/base/CountedObject.h"

namespace platform {

NoticeBoard& NoticeBoard::instance()
{
    static NoticeBoard board;
    return board;
}

void NoticeBoard::addObserver(const void* owner, const std::string& name, Handler handler)
{
    // An empty handler is refused because calling an empty std::function throws.
    if (!handler || hasObserver(owner, name))
        return;
    m_entries.push_back(std::make_shared<Entry>(Entry{owner, name, std::move(handler)}));
}

void NoticeBoard::removeObserver(const void* owner, const std::string& name)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        // The flag is needed besides the erase: a post under way may still hold this entry in its
        // snapshot.
        if ((*it)->owner == owner && (*it)->name == name) {
            (*it)->removed = true;
            m_entries.erase(it);
            return;
        }
    }
}

void NoticeBoard::removeAllObservers(const void* owner)
{
    std::erase_if(m_entries, [owner](const std::shared_ptr<Entry>& e) {
        if (e->owner != owner)
            return false;
        e->removed = true;
        return true;
    });
}

void NoticeBoard::post(const std::string& name, CountedObject* object)
{
    std::vector<std::shared_ptr<Entry>> snapshot;
    // Handlers may change m_entries without upsetting the walk below; one added during a post
    // first hears the next.
    for (const auto& e : m_entries)
        if (e->name == name)
            snapshot.push_back(e);
    if (snapshot.empty())
        return;

    Retained<CountedObject> keep(object);  // an observer may drop the last other reference
    for (const auto& e : snapshot) {
        if (e->removed)
            continue;
        Handler handler = e->handler;      // the entry may be removed while it runs
        handler(object);
    }
}

bool NoticeBoard::hasObserver(const void* owner, const std::string& name) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const std::shared_ptr<Entry>& e) { return e->owner == owner && e->name == name; });
}

void NoticeBoard::clear()
{
    for (auto& e : m_entries)
        e->removed = true;
    m_entries.clear();
}

}  // namespace platform
