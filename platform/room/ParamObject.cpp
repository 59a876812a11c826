/*
 * Keeps a typed key-value object as one vector of entries, sorted by key and without repeated
 * keys. put and remove find their place with a binary search, and assign sorts and thins a whole
 * batch, so both leave the order that at, keys and equals count on. The typed getters go through
 * find and at, and turn a missing key or another type into a zero value. Nothing here locks, so
 * threads sharing an object must take turns.
 */
#include "platform/room/ParamObject.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {

constexpr size_t kScanned = 8;  // up to this many keys a scan beats the binary search

// Orders keys by their bytes, as the sort in assign does; if the two differed, the binary searches
// would miss keys that are there.
bool keyBefore(const ParamObject::Entry& entry, std::string_view key) { return std::string_view(entry.first) < key; }

}  // namespace

const ParamObject::Value* ParamObject::at(std::string_view key) const
{
    if (m_values.size() <= kScanned) {
        for (const Entry& e : m_values)
            if (e.first == key)
                return &e.second;
        return nullptr;
    }
    auto it = std::lower_bound(m_values.begin(), m_values.end(), key, keyBefore);
    return it != m_values.end() && it->first == key ? &it->second : nullptr;
}

void ParamObject::put(std::string_view key, Value value)
{
    auto it = std::lower_bound(m_values.begin(), m_values.end(), key, keyBefore);
    if (it != m_values.end() && it->first == key)
        it->second = std::move(value);
    else
        m_values.emplace(it, std::string(key), std::move(value));
}

void ParamObject::remove(std::string_view key)
{
    auto it = std::lower_bound(m_values.begin(), m_values.end(), key, keyBefore);
    if (it != m_values.end() && it->first == key)
        m_values.erase(it);
}

// Entries are taken as they are: equals and prefetch follow object and buffer pointers without a
// null check, so a caller must leave null ones out, as putObject and putBuffer do by removing the
// key.
void ParamObject::assign(Entries entries)
{
    // Stable, so the entries of one key keep their order and the last is kept.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.first < b.first; });
    auto out = entries.begin();
    // Given b=1, a=2, b=3 the sort makes a=2, b=1, b=3. Here a stays, b=1 is skipped for the b
    // after it, b=3 moves to the second place, and the erase cuts off the third.
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        auto next = it + 1;
        if (next != entries.end() && next->first == it->first)
            continue;  // a later value of the same key follows
        if (out != it)
            *out = std::move(*it);
        ++out;
    }
    entries.erase(out, entries.end());
    m_values = std::move(entries);
}

void ParamObject::putObject(std::string_view key, Ptr value)
{
    if (value)
        put(key, Value(std::move(value)));
    else
        remove(key);
}

void ParamObject::putBuffer(std::string_view key, PayloadBuffer::Ptr value)
{
    if (value)
        put(key, Value(std::move(value)));
    else
        remove(key);
}

ParamObject::Type ParamObject::typeOf(std::string_view key) const
{
    const Value* v = at(key);
    if (!v)
        return Type::None;
    // The numbers follow the order of the alternatives in Value; a type added or moved there must
    // be matched here.
    switch (v->index()) {
    case 0: return Type::Text;
    case 1: return Type::Bool;
    case 2: return Type::Int;
    case 3: return Type::Double;
    case 4: return Type::Object;
    case 5: return Type::Buffer;
    }
    return Type::None;
}

std::vector<std::string> ParamObject::keys() const
{
    std::vector<std::string> out;
    out.reserve(m_values.size());
    for (const auto& [key, value] : m_values)
        out.push_back(key);
    return out;
}

std::string ParamObject::getText(std::string_view key) const
{
    const auto* v = find<std::string>(key);
    return v ? *v : std::string();
}

const std::string* ParamObject::textAt(std::string_view key) const { return find<std::string>(key); }

bool ParamObject::getBool(std::string_view key) const
{
    const auto* v = find<bool>(key);
    return v && *v;
}

bool ParamObject::isInt32(std::string_view key) const
{
    // 2147483648 is an Int but one past int32: this returns false and getInt gives 0, while
    // getLong still returns it.
    const auto* v = find<int64_t>(key);
    return v && *v >= std::numeric_limits<int32_t>::min() && *v <= std::numeric_limits<int32_t>::max();
}

int32_t ParamObject::getInt(std::string_view key) const
{
    return isInt32(key) ? static_cast<int32_t>(*find<int64_t>(key)) : 0;
}

int64_t ParamObject::getLong(std::string_view key) const
{
    const auto* v = find<int64_t>(key);
    return v ? *v : 0;
}

double ParamObject::getDouble(std::string_view key) const
{
    const auto* v = find<double>(key);
    return v ? *v : 0.0;
}

ParamObject::Ptr ParamObject::getObject(std::string_view key) const
{
    const auto* v = find<Ptr>(key);
    return v ? *v : nullptr;
}

PayloadBuffer::Ptr ParamObject::getBuffer(std::string_view key) const
{
    const auto* v = find<PayloadBuffer::Ptr>(key);
    return v ? *v : nullptr;
}

void ParamObject::prefetch(int hops) const
{
    // Up to two entries lie inside the object, so fetching its own lines, 64 bytes at a time,
    // brings them too.
    if (hops <= 0) {
        const char* at = reinterpret_cast<const char*>(this);
        for (size_t line = 0; line < sizeof(ParamObject); line += 64)
            __builtin_prefetch(at + line);
        return;
    }
    for (const Entry& e : m_values) {
        if (const auto* text = std::get_if<std::string>(&e.second)) {
            if (hops == 1 && text->size() >= sizeof(std::string))  // a short one lies inside the entry
                __builtin_prefetch(text->data());
        } else if (const auto* object = std::get_if<Ptr>(&e.second)) {
            (*object)->prefetch(hops - 1);
        } else if (const auto* buffer = std::get_if<PayloadBuffer::Ptr>(&e.second)) {
            // The buffer object is one pointer away and its bytes are two; length() reads the
            // buffer object, which the call with one hop less has asked for.
            if (hops == 1)
                __builtin_prefetch(buffer->get());
            else if (hops == 2 && (*buffer)->length() > 0)
                __builtin_prefetch((*buffer)->data());
        }
    }
}

bool ParamObject::equals(const ParamObject& other) const
{
    if (m_values.size() != other.m_values.size())
        return false;
    for (auto a = m_values.begin(), b = other.m_values.begin(); a != m_values.end(); ++a, ++b) {
        // Both sides are sorted, so equal objects match entry by entry. The index check comes
        // first because std::get throws on another type; it also makes Int 1 differ from Double
        // 1.0.
        if (a->first != b->first || a->second.index() != b->second.index())
            return false;
        if (const auto* obj = std::get_if<Ptr>(&a->second)) {
            const Ptr& theirs = std::get<Ptr>(b->second);
            if (obj->get() != theirs.get() && !(*obj)->equals(*theirs))
                return false;
        } else if (const auto* buf = std::get_if<PayloadBuffer::Ptr>(&a->second)) {
            if ((*buf)->bytes() != std::get<PayloadBuffer::Ptr>(b->second)->bytes())
                return false;
        } else if (a->second != b->second) {
            return false;
        }
    }
    return true;
}

}  // namespace platform
