// Writes the seed corpora under fuzz/corpus/ from the fixtures of tests/net and
// tests/platform/room: make_fuzz_corpus <fuzz/corpus>. The files are kept in
// the tree; run this again when a fixture changes.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/SceneId.h"
#include "platform/room/MessageCodec.h"
#include "platform/room/ParamObject.h"
#include "platform/room/PayloadBuffer.h"
#include "platform/room/RoomProtocol.h"

using platform::MessageCodec;
using platform::ParamObject;
using platform::PayloadBuffer;
using platform::RoomProtocol;
using Bytes = PayloadBuffer::Bytes;

namespace {

// The folder that holds one subfolder for each fuzz target. main sets it before the first put,
// which builds its paths from it.
std::filesystem::path g_root;

// Writes one seed as a file of its own, making the target's folder when needed. A seed of the same
// name is replaced, so names must differ within a target. A renamed seed leaves its old file
// behind.
void put(const std::string& target, const std::string& name, const Bytes& bytes)
{
    const std::filesystem::path dir = g_root / target;
    std::filesystem::create_directories(dir);
    // Binary mode matters on Windows, where text mode would turn each 0x0A byte of a payload into
    // two bytes.
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Runs the writer at once on a fresh buffer and returns the bytes it wrote. The writer is not
// kept, so the lambdas below may capture their arguments by reference.
Bytes bytesOf(const std::function<void(PayloadBuffer&)>& write)
{
    PayloadBuffer b;
    write(b);
    return b.bytes();
}

// Puts the parts end to end with no count or separator between them, so a reader has to find each
// boundary from the content.
Bytes join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// --- the records of tests/net

Bytes infoPlayer()
{
    // A text, a double and seven ints. The op list of the "info_player" seed in payloadSeeds
    // spells out this same order, so a field added here needs an op there.
    return bytesOf([](PayloadBuffer& b) {
        b.writeText("Lan");
        b.writeDouble(1500.5);
        for (int32_t v : {11, 33, 22, 4, 9001, 77, 2})
            b.writeInt(v);
    });
}

Bytes ownRecord()
{
    // The same shape as infoPlayer, a text, a double and seven ints, but with the ints in another
    // arrangement: 9001 comes first here and fifth there.
    return bytesOf([](PayloadBuffer& b) {
        b.writeText("Lan");
        b.writeDouble(1200);
        for (int32_t v : {9001, 1, 5, 2, 3, 4, 6})
            b.writeInt(v);
    });
}

// The length of an entry depends on its flag: false adds two ints after it, true ends the entry
// there. The seeds join one of each, so a reader that ignores the flag loses its place.
Bytes waitingEntry(const std::string& name, bool flag)
{
    return bytesOf([&](PayloadBuffer& b) {
        b.writeText(name);
        b.writeDouble(10);
        b.writeInt(5);
        b.writeInt(6);
        b.writeInt(-1);
        b.writeBool(flag);
        if (!flag) {
            b.writeInt(1);
            b.writeInt(2);
        }
    });
}

Bytes errorRecord()
{
    // The code "11" travels as text, not as an int. The message has letters of more than one byte
    // in UTF-8, so its byte length is greater than its letter count.
    return bytesOf([](PayloadBuffer& b) {
        b.writeBool(true);
        b.writeText("11");
        b.writeText("Bàn có mật khẩu");
    });
}

Bytes remindRecord()
{
    return bytesOf([](PayloadBuffer& b) {
        b.writeText("Quay lại bàn?");
        b.writeText("tala_b3");
    });
}

Bytes inviteRecord()
{
    return bytesOf([](PayloadBuffer& b) {
        b.writeInt(12);
        b.writeDouble(2e6);
        b.writeInt(4242);
        b.writeText("Minh");
        b.writeText("ban_7");
        b.writeInt(500);
        b.writeInt(20);
    });
}

// The seconds are optional and nothing in the record announces them. The seeds pair status 1 with
// 90 seconds and status -1 with none.
Bytes tourRecord(int32_t status, bool withSeconds)
{
    return bytesOf([&](PayloadBuffer& b) {
        b.writeInt(status);
        if (withSeconds)
            b.writeDouble(90.0);
    });
}

// A head of seven fields, then an optional block of updates. The head carries numbered as a short,
// and each index in updates becomes one nine-field record.
Bytes tableList(int16_t numbered, std::initializer_list<int32_t> updates)
{
    return bytesOf([&](PayloadBuffer& b) {
        b.writeInt(0);
        b.writeShort(numbered);
        b.writeText("P");
        b.writeInt(500);
        b.writeBool(true);
        b.writeShort(9);
        b.writeText("from the server");
        // With no updates the record ends after the head; not even a count of 0 is written.
        if (updates.size() == 0)
            return;
        // The count is followed by one more int before the first update. The "table_list" op list
        // in payloadSeeds stops after these two, so the update itself stays unread there.
        b.writeInt(static_cast<int32_t>(updates.size()));
        b.writeInt(0);
        for (int32_t index : updates) {
            b.writeInt(0);
            b.writeInt(index);
            b.writeInt(1000);
            b.writeBool(false);
            b.writeInt(0);
            b.writeBool(true);
            b.writeText("x");
            b.writeBool(true);
            b.writeInt(3);
        }
    });
}

// Two lists, of three and two entries. Each is led by its size in bytes, not by its number of
// entries, so a reader must go on until those bytes are used up.
Bytes rankList()
{
    auto entries = [](int n) {
        return bytesOf([&](PayloadBuffer& b) {
            for (int i = 0; i < n; ++i) {
                b.writeText("p" + std::to_string(i));
                b.writeInt(100 + i);
                b.writeInt(i);
                b.writeDouble(1000.0 * i);
            }
        });
    };
    // Built ahead of the record because each length has to be written before the bytes it
    // measures.
    const Bytes first = entries(3), second = entries(2);
    return bytesOf([&](PayloadBuffer& b) {
        b.writeInt(static_cast<int32_t>(first.size()));
        b.writeBytes(first.data(), first.size());
        b.writeInt(static_cast<int32_t>(second.size()));
        b.writeBytes(second.data(), second.size());
    });
}

Bytes texts(std::initializer_list<std::string> values)
{
    // Writes the texts one after another with no count in front; the reader has to know how many
    // to expect.
    return bytesOf([&](PayloadBuffer& b) {
        for (const auto& v : values)
            b.writeText(v);
    });
}

// --- routing: scene byte, command length, command, payload

Bytes routed(int scene, const std::string& command, const Bytes& payload)
{
    // Scene and command length take one byte each, so both must stay below 256. Command "5" gives
    // the scene, 1, the character 5 and then the payload.
    Bytes out{static_cast<uint8_t>(scene), static_cast<uint8_t>(command.size())};
    out.insert(out.end(), command.begin(), command.end());
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

void routingSeeds()
{
    // One row for each lobby message: file name, command and payload. The update list 2, 7, 7
    // repeats an index and goes above the 3 passed as numbered. The last two rows have an empty
    // payload.
    const struct { const char* name; const char* command; Bytes payload; } lobby[] = {
        {"own_record", "1", ownRecord()},
        {"money", "2", bytesOf([](PayloadBuffer& b) { b.writeText("Lan"); b.writeDouble(50); })},
        {"tour", "3", tourRecord(1, true)},
        {"timetour", "timetour_rs", tourRecord(-1, false)},
        {"rooms", "5", texts({"cho1,cho2", "12,0"})},
        {"tables", "client_lobbyHandler", tableList(3, {})},
        {"tables_updated", "client_lobbyHandler", tableList(3, {2, 7, 7})},
        {"quick_table", "client_choinhanh_rs", texts({"tlmn_9"})},
        {"ranks", "client_rankRS", rankList()},
        {"history", "client_getLogRS", texts({R"([{"date":"1/1","action":"Thắng 500"},{"date":"2/1"}])"})},
        {"invite", "client_inviteRS", inviteRecord()},
        {"error", "error_rs", errorRecord()},
        {"info_player", "info_player_rs", infoPlayer()},
        {"reconnect", "check_reconnect", remindRecord()},
        {"marka", "client_getMarka_rs", bytesOf([](PayloadBuffer& b) { b.writeDouble(3.5); })},
        {"unknown", "client_somethingNew", {}},
        {"reserved", "EVENT_KICK", {}},
    };
    for (const auto& m : lobby) {
        put("routing", std::string("lobby_") + m.name, routed(kSceneLobby, m.command, m.payload));
    }
    // The lobby's "rooms" message again under another scene, so the scene byte is the one
    // difference between the two seeds.
    put("routing", "zones_rooms", routed(kSceneChooseZone, "5", texts({"cho1,cho2", "12,0"})));
    put("routing", "login_own_record", routed(kSceneLogin, "1", ownRecord()));
    put("routing", "none_info_player", routed(kSceneNone, "info_player_rs", infoPlayer()));
    put("routing", "unknown_scene_tables", routed(99, "client_lobbyHandler", tableList(2, {1})));
    // Command 108 is seeded in two forms, here with an int and in the next seed with no payload at
    // all.
    put("routing", "tala_keepalive", routed(kSceneTala, "108", bytesOf([](PayloadBuffer& b) { b.writeInt(1); })));
    put("routing", "xito_keepalive", routed(kSceneXito, "108", {}));
    // NaN compares false with every number, so a range test such as x < 0 lets it pass.
    put("routing", "sam_marka_nan", routed(kSceneSam, "client_getMarka_rs", bytesOf([](PayloadBuffer& b) { b.writeDouble(std::nan("")); })));
    // The records every table shares, in each table's scene.
    for (int scene : {kSceneTala, kSceneSam, kSceneBinh, kSceneTlmn, kSceneXito, kSceneCoTuong, kSceneCoUp}) {
        // The scene's number is part of the file name. Seven scenes with five records each give 35
        // files, and a changed scene number gives new names beside the old files.
        const std::string s = std::to_string(scene);
        put("routing", "scene" + s + "_info_player", routed(scene, "info_player_rs", infoPlayer()));
        put("routing", "scene" + s + "_error", routed(scene, "error_rs", errorRecord()));
        put("routing", "scene" + s + "_reconnect", routed(scene, "check_reconnect", remindRecord()));
        put("routing", "scene" + s + "_marka", routed(scene, "client_getMarka_rs", bytesOf([](PayloadBuffer& b) { b.writeDouble(25000); })));
        put("routing", "scene" + s + "_waiting", routed(scene, "listwaiting",
                                                       join({waitingEntry("a", true), waitingEntry("bé", false)})));
    }
}

// --- shared records: 1 byte picks the decoder, as fuzz/shared_records.cpp lists them

void sharedRecordSeeds()
{
    // Puts the decoder's number before the record. The numbers 0 to 6 must follow the order in the
    // fuzz target; a decoder moved there would be fed another record's seed.
    auto with = [](uint8_t pick, const Bytes& payload) {
        Bytes out{pick};
        out.insert(out.end(), payload.begin(), payload.end());
        return out;
    };
    put("shared_records", "error", with(0, errorRecord()));
    put("shared_records", "invite", with(1, inviteRecord()));
    put("shared_records", "waiting", with(2, join({waitingEntry("a", true), waitingEntry("bé", false)})));
    put("shared_records", "remind", with(3, remindRecord()));
    // Decoder 4 gets two seeds, one with the seconds and one without, to cover both lengths of the
    // record.
    put("shared_records", "tour_running", with(4, tourRecord(1, true)));
    put("shared_records", "tour_none", with(4, tourRecord(-1, false)));
    put("shared_records", "info_player", with(5, infoPlayer()));
    // Goes in as bare JSON bytes, not through writeText as the texts of the other records do.
    const std::string json = R"({"msg":"Sai mật khẩu","code":3})";
    put("shared_records", "login_error", with(6, Bytes(json.begin(), json.end())));
}

// --- PayloadBuffer: 1 byte op count, the ops, the bytes (fuzz/payload_buffer.cpp)

void payloadSeeds()
{
    // These op numbers must agree with the ones the fuzz target reads, or the op lists below
    // describe other reads than the bytes were written for.
    constexpr uint8_t kInt = 0, kShort = 1, kBool = 2, kDouble = 3, kText = 4;
    // The op count is one byte, so a list may hold at most 255 ops.
    auto ops = [](std::initializer_list<uint8_t> list, const Bytes& bytes) {
        Bytes out{static_cast<uint8_t>(list.size())};
        out.insert(out.end(), list.begin(), list.end());
        out.insert(out.end(), bytes.begin(), bytes.end());
        return out;
    };
    // Packs op 5 into the low three bits and the count plus 2 into the upper five, which leaves
    // room for counts from -2 to 29. sub(8) is 10 << 3 | 5, or 0x55.
    auto sub = [](int32_t count) { return static_cast<uint8_t>(5 | ((count + 2) << 3)); };
    put("payload_buffer", "info_player", ops({kText, kDouble, kInt, kInt, kInt, kInt, kInt, kInt, kInt}, infoPlayer()));
    // The first entry ends at its bool; the second has the two extra ints because its flag is
    // false. The op list follows waitingEntry for exactly these flags.
    put("payload_buffer", "waiting", ops({kText, kDouble, kInt, kInt, kInt, kBool, kText, kDouble, kInt, kInt, kInt, kBool, kInt, kInt},
                                         join({waitingEntry("a", true), waitingEntry("bé", false)})));
    put("payload_buffer", "table_list", ops({kInt, kShort, kText, kInt, kBool, kShort, kText, kInt, kInt}, tableList(3, {2})));
    // The leading int, 8, matches the count the sub op carries.
    put("payload_buffer", "sub_buffer", ops({kInt, sub(8), kInt, kInt, kInt},
                                            bytesOf([](PayloadBuffer& b) { b.writeInt(8); b.writeInt(1); b.writeInt(2); })));
    // The bytes hold a single int, while the ops ask for a double, a text and an int.
    put("payload_buffer", "past_the_end", ops({kDouble, kText, kInt}, bytesOf([](PayloadBuffer& b) { b.writeInt(3); })));
    // 0xFD has 31 in its upper five bits, which is sub(29), the largest count the packing can
    // hold, over the bytes of one int.
    put("payload_buffer", "huge_count", ops({0xFD, kInt}, bytesOf([](PayloadBuffer& b) { b.writeInt(1); })));
}

// --- frames: a 4-byte length and a MessagePack map each (tests/platform/room)

Bytes frame(const ParamObject& message)
{
    // The codec's own encoder builds the frame, so after a change of the wire format these seeds
    // are out of date until the program runs again.
    Bytes out;
    MessageCodec::encodeFrame(message, out);
    return out;
}

void codecSeeds()
{
    auto user = [](int32_t id, const char* name) {
        auto u = ParamObject::create();
        u->putInt(RoomProtocol::kId, id);
        u->putText(RoomProtocol::kName, name);
        return u;
    };
    // Three layers: the player record sits in a buffer, the buffer in the params object, and that
    // object in the message. Each inner object is filled before it is put into the outer one.
    auto ext = ParamObject::create();
    ext->putText(RoomProtocol::kKind, RoomProtocol::kExtension);
    ext->putText(RoomProtocol::kCmd, "info_player_rs");
    auto params = ParamObject::create();
    params->putBuffer(ParamObject::kData, PayloadBuffer::create(infoPlayer()));
    ext->putObject(RoomProtocol::kParams, params);
    put("message_codec", "extension", frame(*ext));

    auto signIn = ParamObject::create();
    signIn->putText(RoomProtocol::kKind, RoomProtocol::kSignInOk);
    signIn->putObject(RoomProtocol::kUser, user(77, "Lan"));
    signIn->putText(RoomProtocol::kZone, "lobby_tlmn");
    put("message_codec", "sign_in", frame(*signIn));

    // This local name hides the function join for the rest of the body, which is why the calls
    // below are written ::join.
    auto join = ParamObject::create();
    join->putText(RoomProtocol::kKind, RoomProtocol::kRoomJoin);
    auto room = ParamObject::create();
    room->putInt(RoomProtocol::kId, 3);
    room->putText(RoomProtocol::kName, "cho1");
    join->putObject(RoomProtocol::kRoom, room);
    put("message_codec", "room_join", frame(*join));

    auto chat = ParamObject::create();
    chat->putText(RoomProtocol::kKind, RoomProtocol::kPublicMessage);
    chat->putObject(RoomProtocol::kSender, user(12, "Minh"));
    chat->putText(RoomProtocol::kMessage, "chào cả bàn");
    auto data = ParamObject::create();
    data->putText("userName", "Minh");
    chat->putObject(RoomProtocol::kData, data);
    put("message_codec", "public_message", frame(*chat));

    // One key for each put call used in these seeds: text, bool, int, long, double, object and
    // buffer.
    auto every = ParamObject::create();
    every->putText("t", "Bàn");
    every->putBool("b", true);
    every->putInt("i", -2);
    every->putLong("l", int64_t{-1} << 40);
    every->putDouble("f", 0.5);
    every->putObject("o", user(1, "x"));
    every->putBuffer("d", PayloadBuffer::create({0, 1, 2}));
    put("message_codec", "every_type", frame(*every));

    auto error = ParamObject::create();
    error->putText(RoomProtocol::kKind, RoomProtocol::kSignInError);
    error->putText(RoomProtocol::kErrorMessage, R"({"msg":"Sai mật khẩu"})");
    auto pong = ParamObject::create();
    pong->putText(RoomProtocol::kKind, RoomProtocol::kPong);
    pong->putInt(RoomProtocol::kSeq, 4);
    auto bye = ParamObject::create();
    bye->putText(RoomProtocol::kKind, RoomProtocol::kDisconnect);
    bye->putText(RoomProtocol::kReason, "kicked");
    // Three whole frames back to back in one file. Only the length at the head of each tells where
    // the next begins.
    put("message_codec", "three_frames", ::join({frame(*error), frame(*pong), frame(*bye)}));
    // {"n": nil, "a": [1], 7: "x", "big": 2^64-1, "ok": 1}: values a ParamObject leaves out
    const Bytes foreign = {0x85, 0xA1, 'n', 0xC0, 0xA1, 'a', 0x91, 0x01, 0x07, 0xA1, 'x',
                           0xA3, 'b', 'i', 'g', 0xCF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                           0xA2, 'o', 'k', 0x01};
    // The length is written by hand because encodeFrame takes a ParamObject, which cannot carry
    // these values. It is big-endian: three zero bytes and then 28, the size of the map. The map
    // must stay below 256 bytes for one byte to hold it.
    put("message_codec", "foreign_values", ::join({{0, 0, 0, static_cast<uint8_t>(foreign.size())}, foreign}));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_corpus <fuzz/corpus>\n");
        return 2;
    }
    // Has to come before the seed calls. Their own order does not matter, since each of the four
    // writes to a different subfolder.
    g_root = argv[1];
    routingSeeds();
    sharedRecordSeeds();
    payloadSeeds();
    codecSeeds();
    return 0;
}
