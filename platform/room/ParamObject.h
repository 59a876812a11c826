#pragma once

#include <boost/container/small_vector.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/room/PayloadBuffer.h"

namespace platform {

// The game server's typed key-value object; one MessagePack map on the wire.
// A getter of a missing key, or of a key holding another type, returns the
// zero value: objects written by other players may hold anything.
class ParamObject {
public:
    using Ptr = std::shared_ptr<ParamObject>;
    enum class Type { None, Text, Bool, Int, Double, Object, Buffer };
    static constexpr const char* kData = "d";  // where every request and response keeps its PayloadBuffer

    using Value = std::variant<std::string, bool, int64_t, double, Ptr, PayloadBuffer::Ptr>;
    using Entry = std::pair<std::string, Value>;
    // Sorted by key, so one object always encodes to the same bytes. Objects
    // hold a few keys (an event two, its parameters one): those stay inline.
    using Entries = boost::container::small_vector<Entry, 2>;

    static Ptr create() { return std::make_shared<ParamObject>(); }

    // --- writing; a null object or buffer removes the key
    void putText(std::string_view key, std::string value) { put(key, Value(std::move(value))); }
    void putBool(std::string_view key, bool value) { put(key, Value(value)); }
    void putInt(std::string_view key, int32_t value) { put(key, Value(int64_t{value})); }
    void putLong(std::string_view key, int64_t value) { put(key, Value(value)); }
    void putDouble(std::string_view key, double value) { put(key, Value(value)); }
    void putObject(std::string_view key, Ptr value);
    void putBuffer(std::string_view key, PayloadBuffer::Ptr value);
    void remove(std::string_view key);
    void clear() { m_values.clear(); }
    // The decoder's fill: entries in any order; of a repeated key the last one stays.
    void assign(Entries entries);

    // --- reading
    bool containsKey(std::string_view key) const { return at(key) != nullptr; }
    Type typeOf(std::string_view key) const;
    size_t size() const { return m_values.size(); }
    std::vector<std::string> keys() const;                   // in key order
    std::string getText(std::string_view key) const;
    const std::string* textAt(std::string_view key) const;   // the text in place, or null; valid until the next write
    bool getBool(std::string_view key) const;
    int32_t getInt(std::string_view key) const;              // 0 also when the integer is outside int32
    int64_t getLong(std::string_view key) const;
    double getDouble(std::string_view key) const;            // a Double only; integers are not converted
    Ptr getObject(std::string_view key) const;
    PayloadBuffer::Ptr getBuffer(std::string_view key) const;
    bool isInt32(std::string_view key) const;                // an integer that fits int32

    // Asks the cache, without waiting, for the memory `hops` pointers away: 0 this
    // object, 1 its texts' bytes, objects and buffers, and so on down. Reads only
    // what lies nearer, so called with growing hops on an object met later, each
    // step finds its pointers arrived: a queue another thread filled is then read
    // without a miss at every pointer.
    void prefetch(int hops) const;

    // --- comparing (tests, the peer's rule matching)
    bool equals(const ParamObject& other) const;              // deep: texts, numbers, objects, buffer bytes

    const Entries& values() const { return m_values; }      // in key order; the codec walks it

private:
    const Value* at(std::string_view key) const;
    template <class T>
    const T* find(std::string_view key) const
    {
        const Value* v = at(key);
        return v ? std::get_if<T>(v) : nullptr;
    }
    void put(std::string_view key, Value value);

    Entries m_values;
};

}  // namespace platform
