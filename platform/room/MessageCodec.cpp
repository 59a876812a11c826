#include "platform/room/MessageCodec.h"

#include <bit>
#include <limits>
#include <msgpack.hpp>

namespace platform {

namespace {

using Packer = msgpack::packer<msgpack::sbuffer>;

// pack_double writes a double with an integral value as an integer (1500.0 would
// come back an Int, 2^63 not at all): always float 64, written past the packer.
void packFloat64(msgpack::sbuffer& sb, double value)
{
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    char out[9] = {static_cast<char>(0xCB)};
    for (int i = 0; i < 8; ++i)
        out[1 + i] = static_cast<char>(bits >> (56 - 8 * i));
    sb.write(out, sizeof out);
}

bool packObject(msgpack::sbuffer& sb, const ParamObject& object, int depth)
{
    Packer pk(sb);  // writes straight to sb, so raw writes between its calls keep their place
    if (depth > MessageCodec::kMaxDepth)
        return false;
    pk.pack_map(static_cast<uint32_t>(object.size()));
    for (const auto& [key, value] : object.values()) {
        pk.pack_str(static_cast<uint32_t>(key.size()));
        pk.pack_str_body(key.data(), static_cast<uint32_t>(key.size()));
        bool ok = true;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    pk.pack_str(static_cast<uint32_t>(v.size()));
                    pk.pack_str_body(v.data(), static_cast<uint32_t>(v.size()));
                } else if constexpr (std::is_same_v<T, bool>) {
                    v ? pk.pack_true() : pk.pack_false();
                } else if constexpr (std::is_same_v<T, int64_t>) {
                    pk.pack_int64(v);
                } else if constexpr (std::is_same_v<T, double>) {
                    packFloat64(sb, v);
                } else if constexpr (std::is_same_v<T, ParamObject::Ptr>) {
                    ok = packObject(sb, *v, depth + 1);
                } else {
                    pk.pack_bin(static_cast<uint32_t>(v->length()));
                    pk.pack_bin_body(reinterpret_cast<const char*>(v->data()), static_cast<uint32_t>(v->length()));
                }
            },
            value);
        if (!ok)
            return false;
    }
    return true;
}

// A first pass without allocation. Each element still owed to an open
// container needs at least one byte of the body, so a body that owes more
// elements than it has bytes is refused before the unpacker reserves room
// for them: nested huge counts cannot multiply the memory a frame costs.
struct ShapeCheck : msgpack::null_visitor {
    explicit ShapeCheck(size_t bytes) : budget(bytes) {}
    bool owe(uint64_t elements)
    {
        owed += elements;
        return owed <= budget;
    }
    bool enter() { return ++depth <= MessageCodec::kMaxDepth; }
    bool start_array(uint32_t n) { return enter() && owe(n); }
    bool start_map(uint32_t n) { return enter() && owe(uint64_t{n} * 2); }
    bool end_array() { --depth; return true; }
    bool end_map() { --depth; return true; }
    bool start_array_item() { return settle(); }
    bool start_map_key() { return settle(); }
    bool start_map_value() { return settle(); }
    bool settle()
    {
        if (owed > 0)
            --owed;
        return true;
    }
    void parse_error(size_t, size_t) { failed = true; }
    void insufficient_bytes(size_t, size_t) { failed = true; }

    size_t budget;
    uint64_t owed = 0;
    int depth = 0;
    bool failed = false;
};

ParamObject::Ptr toObject(const msgpack::object& map, int depth, std::vector<std::string>* leftOut = nullptr)
{
    auto out = ParamObject::create();
    if (depth > MessageCodec::kMaxDepth)
        return out;
    // Gathered in wire order and sorted once: a put per key would move the entries each time.
    ParamObject::Entries entries;
    entries.reserve(map.via.map.size);
    for (uint32_t i = 0; i < map.via.map.size; ++i) {
        const msgpack::object_kv& kv = map.via.map.ptr[i];
        if (kv.key.type != msgpack::type::STR)
            continue;
        std::string key(kv.key.via.str.ptr, kv.key.via.str.size);
        const msgpack::object& v = kv.val;
        auto add = [&](ParamObject::Value value) { entries.emplace_back(std::move(key), std::move(value)); };
        switch (v.type) {
        case msgpack::type::BOOLEAN: add(v.via.boolean); break;
        case msgpack::type::POSITIVE_INTEGER:
            if (v.via.u64 <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                add(static_cast<int64_t>(v.via.u64));
            else if (leftOut)
                leftOut->push_back(std::move(key));
            break;
        case msgpack::type::NEGATIVE_INTEGER: add(v.via.i64); break;
        case msgpack::type::FLOAT32:
        case msgpack::type::FLOAT64: add(v.via.f64); break;
        case msgpack::type::STR: add(std::string(v.via.str.ptr, v.via.str.size)); break;
        case msgpack::type::BIN:
            add(PayloadBuffer::create(PayloadBuffer::Bytes(reinterpret_cast<const uint8_t*>(v.via.bin.ptr),
                                                           reinterpret_cast<const uint8_t*>(v.via.bin.ptr) + v.via.bin.size)));
            break;
        case msgpack::type::MAP: add(toObject(v, depth + 1)); break;
        default:  // nil, arrays and ext have no place in a ParamObject
            if (leftOut)
                leftOut->push_back(std::move(key));
            break;
        }
    }
    out->assign(std::move(entries));
    return out;
}

}  // namespace

bool MessageCodec::encodeBody(const ParamObject& message, std::vector<uint8_t>& out)
{
    msgpack::sbuffer sb;
    if (!packObject(sb, message, 1) || sb.size() > kMaxBodyBytes)
        return false;
    out.assign(sb.data(), sb.data() + sb.size());
    return true;
}

bool MessageCodec::encodeFrame(const ParamObject& message, std::vector<uint8_t>& out)
{
    msgpack::sbuffer sb;
    sb.write("\0\0\0\0", kHeaderBytes);  // patched below once the body's length is known
    if (!packObject(sb, message, 1))
        return false;
    const size_t body = sb.size() - kHeaderBytes;
    if (body > kMaxBodyBytes)
        return false;
    out.assign(sb.data(), sb.data() + sb.size());
    for (size_t i = 0; i < kHeaderBytes; ++i)
        out[i] = static_cast<uint8_t>(body >> (8 * (kHeaderBytes - 1 - i)));
    return true;
}

uint32_t MessageCodec::bodyLength(const uint8_t* header)
{
    return (uint32_t{header[0]} << 24) | (uint32_t{header[1]} << 16) | (uint32_t{header[2]} << 8) | header[3];
}

ParamObject::Ptr MessageCodec::decodeBody(const uint8_t* data, size_t size, std::string* error,
                                          std::vector<std::string>* leftOut)
{
    auto fail = [&](const char* why) -> ParamObject::Ptr {
        if (error)
            *error = why;
        return nullptr;
    };
    if (size == 0 || size > kMaxBodyBytes)
        return fail("body size");
    const char* bytes = reinterpret_cast<const char*>(data);
    try {
        ShapeCheck shape(size);
        size_t offset = 0;
        if (!msgpack::parse(bytes, size, offset, shape) || shape.failed)
            return fail("malformed body");
        if (offset != size)
            return fail("bytes after the map");
        // Sizes bounded by the body's length, nesting by a fixed depth.
        const msgpack::unpack_limit limit(size, size, size, size, size, kMaxDepth);
        offset = 0;
        msgpack::object_handle handle = msgpack::unpack(bytes, size, offset, nullptr, nullptr, limit);
        const msgpack::object& root = handle.get();
        if (root.type != msgpack::type::MAP)
            return fail("body is not a map");
        return toObject(root, 1, leftOut);
    } catch (const std::exception&) {
        return fail("malformed body");
    }
}

}  // namespace platform
