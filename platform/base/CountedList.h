/*
 * Holds raw pointers in a vector and pairs each stored slot with one retain, given back when the
 * slot is erased, cleared or destroyed. Null is never stored, so the loops call items without a
 * check.
 */
#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/CountedObject.h"

namespace platform {

// A list that keeps one reference on each item it holds.
template <class T>
class CountedList {
public:
    CountedList() = default;
    CountedList(const CountedList& other) : m_items(other.m_items) { retainAll(); }
    CountedList& operator=(const CountedList& other)
    {
        if (this != &other) {
            // The copy retains the new items before its destructor releases the old ones, so an
            // item in both lists never drops to zero in between.
            CountedList copy(other);
            m_items.swap(copy.m_items);
        }
        return *this;
    }
    ~CountedList() { clear(); }

    // --- items
    void reserve(size_t count) { m_items.reserve(count); }
    // Duplicates are allowed: an item pushed twice holds two slots and two references.
    void pushBack(T* item) { if (item) { item->retain(); m_items.push_back(item); } }
    void insert(size_t index, T* item)
    {
        // An index equal to the size appends; a larger one is ignored.
        if (!item || index > m_items.size()) return;
        item->retain();
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), item);
    }
    void erase(size_t index)
    {
        if (index >= m_items.size()) return;
        T* item = m_items[index];
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
        // Released only after its slot is gone, so a destructor that looks at this list won't find
        // the dying item.
        item->release();
    }
    void eraseObject(T* item)                       // the first occurrence only
    {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i] == item) { erase(i); return; }
    }
    // Items that a destructor adds during the releases stay in the list afterwards.
    void clear()
    {
        std::vector<T*> items;
        items.swap(m_items);                        // a release may touch this list again
        for (T* item : items) item->release();
    }

    // --- queries
    T* at(size_t index) const { return index < m_items.size() ? m_items[index] : nullptr; }
    T* operator[](size_t index) const { return at(index); }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    bool contains(const T* item) const
    {
        for (T* x : m_items) if (x == item) return true;
        return false;
    }
    T* front() const { return at(0); }
    T* back() const { return m_items.empty() ? nullptr : m_items.back(); }
    // Iteration takes no references, and adding or erasing inside the loop can invalidate the
    // iterators.
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    void retainAll() { for (T* x : m_items) x->retain(); }
    std::vector<T*> m_items;
};

}  // namespace platform
