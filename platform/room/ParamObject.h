#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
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

    static Ptr create() { return std::make_shared<ParamObject>(); }

    // --- writing; a null object or buffer removes the key
    void putText(const std::string& key, std::string value) { m_values[key] = std::move(value); }
    void putBool(const std::string& key, bool value) { m_values[key] = value; }
    void putInt(const std::string& key, int32_t value) { m_values[key] = int64_t{value}; }
    void putLong(const std::string& key, int64_t value) { m_values[key] = value; }
    void putDouble(const std::string& key, double value) { m_values[key] = value; }
    void putObject(const std::string& key, Ptr value);
    void putBuffer(const std::string& key, PayloadBuffer::Ptr value);
    void remove(const std::string& key) { m_values.erase(key); }
    void clear() { m_values.clear(); }

    // --- reading
    bool containsKey(const std::string& key) const { return m_values.count(key) != 0; }
    Type typeOf(const std::string& key) const;
    size_t size() const { return m_values.size(); }
    std::vector<std::string> keys() const;                   // in key order
    std::string getText(const std::string& key) const;
    bool getBool(const std::string& key) const;
    int32_t getInt(const std::string& key) const;            // 0 also when the integer is outside int32
    int64_t getLong(const std::string& key) const;
    double getDouble(const std::string& key) const;          // a Double only; integers are not converted
    Ptr getObject(const std::string& key) const;
    PayloadBuffer::Ptr getBuffer(const std::string& key) const;
    bool isInt32(const std::string& key) const;              // an integer that fits int32

    // --- comparing (tests, the peer's rule matching)
    bool equals(const ParamObject& other) const;              // deep: texts, numbers, objects, buffer bytes

    using Value = std::variant<std::string, bool, int64_t, double, Ptr, PayloadBuffer::Ptr>;
    const std::map<std::string, Value>& values() const { return m_values; }  // the codec walks it

private:
    template <class T>
    const T* find(const std::string& key) const;

    std::map<std::string, Value> m_values;  // ordered, so one object always encodes to the same bytes
};

}  // namespace platform
