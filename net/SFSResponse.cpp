/*
 * Decodes the server commands that fall to the screens without a decoder of their own, and posts
 * the results. parse finds the command in one table of decoders; a decoder reads its fields from
 * the buffer and gives a record, or changes the session's state in GVariables, and the command is
 * then posted through CommandNotice. A decoder that gives nothing drops the message. Buffers are
 * read front to back, so every read must stay in its place, even one whose value is dropped:
 * removing it would shift all the fields after it.
 */
#include "net/SFSResponse.h"

#include <boost/container/small_vector.hpp>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/GVariables.h"
#include "core/JsonText.h"
#include "core/Utils.h"
#include "net/CommandNotice.h"
#include "net/DataListHistoryPlayer.h"
#include "net/DataListRankPlayer.h"
#include "net/ErrorData.h"
#include "net/InviteData.h"
#include "net/RemindData.h"
#include "net/SFSListRoomData.h"
#include "net/SFSLobbyInfoData.h"
#include "net/SFSTableData.h"
#include "net/SFSUserInfoData.h"
#include "net/TourData.h"
#include "platform/base/DebugLog.h"

using platform::DebugLog;
using platform::PayloadBuffer;
using platform::Retained;

namespace {

const char* const kTableText = "Enjoy the game";

const std::string& tableText()
{
    static const std::string text(kTableText);  // copied whole into every table, not measured each time
    return text;
}

// Fills maxPlayers of the lobby's tables, since the table list carries no seat count. A game id
// outside the seven named here gives 0.
int32_t seatsOfCurrentGame()
{
    const std::string& game = GVariables::m_idCurrentGame;
    if (game == "TLMN" || game == "TALA" || game == "BINH")
        return 4;
    if (game == "COTUONG" || game == "COUP")
        return 2;
    if (game == "SAM" || game == "XITO")
        return 5;
    return 0;
}

// "1": the own record; the server user id from the zone sign-in stays.
SFSUserInfoData* decodeOwnRecord(PayloadBuffer& b)
{
    // The fields go into locals first and failure is tested once after the last read, so a message
    // cut short makes no record at all.
    std::string name = b.readText();
    const double money = b.readDouble();
    const int32_t accountId = b.readInt();
    const int32_t valueA = b.readInt();
    const int32_t level = b.readInt();
    const int32_t valueB = b.readInt();
    const int32_t valueC = b.readInt();
    const int32_t vipTier = b.readInt();
    const int32_t valueD = b.readInt();
    if (b.failed())
        return nullptr;
    SFSUserInfoData* record = SFSUserInfoData::create();
    record->name = std::move(name);
    record->money = money;
    record->accountId = accountId;
    record->valueA = valueA;
    record->level = level;
    record->valueB = valueB;
    record->valueC = valueC;
    record->vipTier = vipTier;
    record->valueD = valueD;
    return record;
}

// A few bytes on the wire may claim thousands of tables, each with a long name: a list
// over any of these bounds is refused whole.
constexpr int32_t kMaxNumberedTables = 500;
constexpr size_t kMaxTablePrefixBytes = 64;
constexpr size_t kMaxTables = 1000;
constexpr size_t kMaxTableNameBytes = 64 * 1024;  // all names of one list together

// Logs the reason and gives a typed null, so a bound check can refuse and return in one statement;
// required() then turns the null into a dropped message.
SFSLobbyInfoData* refuseTableList(const char* why)
{
    DebugLog::warn("table list refused: %s", why);
    return nullptr;
}

SFSLobbyInfoData* decodeTableList(PayloadBuffer& b)
{
    b.readInt();  // dropped
    const int16_t numbered = b.readShort();
    const std::string_view prefix = b.readTextView();
    const int32_t bet = b.readInt();
    const bool jackpot = b.readBool();
    const int16_t header = b.readShort();
    b.readTextView();  // the server's description, shown as the fixed text instead
    if (b.failed())
        return nullptr;
    if (numbered > kMaxNumberedTables)
        return refuseTableList("more than 500 numbered tables");
    if (prefix.size() > kMaxTablePrefixBytes)
        return refuseTableList("a table name prefix over 64 bytes");

    const int32_t seats = seatsOfCurrentGame();
    // The extra reference holds the list while it is being filled; on an early return the
    // half-built list goes with its tables.
    Retained<SFSLobbyInfoData> lobby(SFSLobbyInfoData::create());
    lobby->tables.reserve(numbered > 0 ? static_cast<size_t>(numbered) : 0);
    size_t nameBytes = 0;
    // A table belongs to the list alone, so it skips the release pool: a list holds hundreds.
    char name[kMaxTablePrefixBytes + 12];  // the prefix, then an int32 with its sign
    // The prefix is written once, and stamp overwrites just the digits behind it for each table.
    prefix.copy(name, prefix.size());
    auto stamp = [&](int32_t number) {
        auto* table = new SFSTableData;
        // An int32 takes at most 11 characters, as in -2147483648, so the 12 bytes behind the
        // prefix have room for it. Prefix "Ban" and number 12 give "Ban12"; the text has no
        // terminator, so its length comes from the end pointer.
        char* end = std::to_chars(name + prefix.size(), name + sizeof name, number).ptr;
        table->name.assign(name, static_cast<size_t>(end - name));
        table->text = tableText();
        table->bet = bet;
        table->hasJackpot = jackpot;
        table->headerValue = header;
        table->maxPlayers = seats;
        nameBytes += table->name.size();
        lobby->tables.pushBack(table);
        // Gives back the reference from new; the list's own reference keeps the table alive, so
        // the pointer returned stays valid while the list holds it.
        table->release();
        return table;
    };
    for (int32_t i = 1; i <= numbered; ++i)  // a negative count means no numbered tables
        stamp(i);

    // The updates are optional: a message that ends after the header gives just the numbered
    // tables.
    if (b.remaining() > 0) {
        const int32_t updates = b.readInt();
        b.readInt();  // dropped
        std::map<int32_t, SFSTableData*> appended;  // a later update of the same index reuses its table
        // The count comes from the wire; each record takes at least 25 bytes, so a huge count ends with the bytes.
        for (int32_t u = 0; u < updates && !b.failed(); ++u) {
            b.readInt();  // dropped
            const int32_t index = b.readInt();
            const int32_t tableBet = b.readInt();
            const bool tableJackpot = b.readBool();
            b.readInt();  // dropped
            const bool locked = b.readBool();
            b.readTextView();  // replaced by the fixed text
            const bool playing = b.readBool();
            const int32_t players = b.readInt();
            // Indexes count from 1. A 0 or negative index refuses the whole list, and the test
            // must come before index - 1 is used below.
            if (b.failed() || index < 1)
                return nullptr;
            SFSTableData* table = nullptr;
            // With 3 numbered tables, index 2 updates tables[1], while index 7 is appended as the
            // fourth table and named with 7. A second update for 7 finds that table in the map
            // instead of adding another.
            if (index <= numbered) {
                table = lobby->tables[static_cast<size_t>(index - 1)];
            } else if (auto it = appended.find(index); it != appended.end()) {
                table = it->second;
            } else {
                if (lobby->tables.size() >= kMaxTables)
                    return refuseTableList("more than 1000 tables");
                table = stamp(index);
                // Testing after an addition is enough: the numbered tables alone reach at most 500
                // names of 64 + 3 bytes, 33,500 in all, well under the 65,536 allowed.
                if (nameBytes > kMaxTableNameBytes)
                    return refuseTableList("more than 64 KiB of table names");
                appended[index] = table;
            }
            // An update overwrites what stamp took from the header, so its own bet and jackpot
            // flag win; headerValue and maxPlayers stay as stamped.
            table->text = tableText();
            table->text2 = tableText();
            table->bet = tableBet;
            table->hasJackpot = tableJackpot;
            table->isPlaying = playing;
            table->playerCount = players;
            table->isLocked = locked;
        }
        if (b.failed())
            return nullptr;
    }
    // The local reference ends with this return; the pending autorelease from create() keeps the
    // list alive for the caller, who must retain it to hold it longer.
    return lobby.get();
}

// The pieces between commas, empty ones included ("" is one empty piece), in place.
boost::container::small_vector<std::string_view, 8> splitOnCommas(std::string_view text)
{
    boost::container::small_vector<std::string_view, 8> pieces;
    // For "a,,b" start goes 0, 2, 3 and the pieces are "a", "" and "b". The pieces point into the
    // caller's text, which must outlive them.
    for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            return pieces;
        start = comma + 1;
    }
}

SFSListRoomData* decodeRoomList(PayloadBuffer& b)
{
    const std::string_view names = b.readTextView();
    const std::string_view counts = b.readTextView();
    if (b.failed())
        return nullptr;
    const auto namePieces = splitOnCommas(names);
    const auto countPieces = splitOnCommas(counts);
    // Names and counts are paired by position. Too few counts drop the message, because
    // countPieces[i] would run past the end; surplus counts are ignored.
    if (countPieces.size() < namePieces.size())
        return nullptr;
    SFSListRoomData* list = SFSListRoomData::create();
    list->rooms.reserve(namePieces.size());
    for (size_t i = 0; i < namePieces.size(); ++i) {
        auto* room = new SFSRoomData;  // the list's alone, like a lobby's tables
        room->name = namePieces[i];
        room->userCount = Utils::toInt(countPieces[i], 0);
        room->number = static_cast<int32_t>(i + 1);
        list->rooms.pushBack(room);
        room->release();
    }
    return list;
}

// Entries of Text name, Int accountId, Int level, Double money to the end of a sub-buffer.
bool decodeRankEntries(PayloadBuffer& b, platform::CountedList<SFSUserInfoData>& out)
{
    // No count is sent: entries run until the bytes end, and a partial last entry fails the read.
    // Entries already added stay in out, so the caller must discard it on false.
    while (b.remaining() > 0) {
        std::string name = b.readText();
        const int32_t accountId = b.readInt();
        const int32_t level = b.readInt();
        const double money = b.readDouble();
        if (b.failed())
            return false;
        SFSUserInfoData* player = SFSUserInfoData::create();
        player->name = std::move(name);
        player->accountId = accountId;
        player->level = level;
        player->money = money;
        out.pushBack(player);
    }
    return true;
}

DataListRankPlayer* decodeRanks(PayloadBuffer& b)
{
    // Each list is a byte length followed by that many bytes. Two separate statements keep the
    // reads in wire order, which one call with both as arguments would not promise.
    PayloadBuffer first = b.readBytes(b.readInt());
    PayloadBuffer second = b.readBytes(b.readInt());
    if (b.failed())
        return nullptr;
    Retained<DataListRankPlayer> ranks(DataListRankPlayer::create());
    // The sub-buffers fail on their own, apart from b, so both results are tested; one bad entry
    // in either list drops both.
    if (!decodeRankEntries(first, ranks->richest) || !decodeRankEntries(second, ranks->byLevel))
        return nullptr;
    return ranks.get();
}

DataListHistoryPlayer* decodeHistory(PayloadBuffer& b)
{
    const std::string json = b.readText();
    if (b.failed())
        return nullptr;
    DataListHistoryPlayer* history = DataListHistoryPlayer::create();
    rapidjson::Document doc;
    if (!JsonText::parse(json, doc) || !doc.IsArray())
        return history;  // not a list: an empty history
    // An element without a usable date or action still gets its line, so the history has as many
    // entries as the array.
    for (const auto& element : doc.GetArray()) {
        auto* entry = DataHistoryPlayer::create();
        entry->date = JsonText::text(element, "date");
        entry->action = JsonText::text(element, "action");
        history->entries.pushBack(entry);
    }
    return history;
}

// "1" copies the record into the own one, keeping the server user id of the zone sign-in.
SFSUserInfoData* applyOwnRecord(PayloadBuffer& b)
{
    SFSUserInfoData* own = decodeOwnRecord(b);
    if (!own)
        return nullptr;
    // The existing object is updated field by field, not replaced, so code that already holds
    // selfInfo sees the new values.
    SFSUserInfoData* self = GVariables::selfInfo;
    const int32_t serverUserId = self->serverUserId;
    self->name = own->name;
    self->money = own->money;
    self->accountId = own->accountId;
    self->valueA = own->valueA;
    self->level = own->level;
    self->valueB = own->valueB;
    self->valueC = own->valueC;
    self->vipTier = own->vipTier;
    self->valueD = own->valueD;
    self->serverUserId = serverUserId;
    // The decoded record is what gets posted, not selfInfo; its serverUserId was not set here, so
    // observers should take that from selfInfo.
    return own;
}

// A decoder gives what to post (a record, or none for the commands without one),
// or nothing at all to drop the message.
using Decoded = std::optional<platform::CountedObject*>;
using Decoder = Decoded (*)(PayloadBuffer&);

// Needed because a null pointer inside the optional means "post without a record". Returned
// directly, a failed decode would be posted as if it had succeeded.
Decoded required(platform::CountedObject* record)
{
    return record ? Decoded(record) : std::nullopt;
}

const std::unordered_map<std::string_view, Decoder>& decoders()
{
    // Built on first use. The keys are views of string literals, which last as long as the
    // program; a key made from a temporary string would dangle.
    static const std::unordered_map<std::string_view, Decoder> table = {
        {"1", [](PayloadBuffer& b) -> Decoded { return required(applyOwnRecord(b)); }},
        {"2", [](PayloadBuffer& b) -> Decoded {
             // Read to reach the money behind it; the balance changes after both reads have
             // succeeded, so a short message leaves it as it was.
             b.readText();
             const double money = b.readDouble();
             if (b.failed())
                 return std::nullopt;
             GVariables::selfInfo->money = money;
             // Converts to an optional that holds null: the command is posted, without a record.
             return nullptr;
         }},
        {"3", [](PayloadBuffer& b) -> Decoded { return required(TourData::decode(b)); }},
        {"timetour_rs", [](PayloadBuffer& b) -> Decoded { return required(TourData::decode(b)); }},
        {"5", [](PayloadBuffer& b) -> Decoded { return required(decodeRoomList(b)); }},
        {"client_lobbyHandler", [](PayloadBuffer& b) -> Decoded { return required(decodeTableList(b)); }},
        {"client_choinhanh_rs", [](PayloadBuffer& b) -> Decoded {
             std::string name = b.readText();
             if (b.failed())
                 return std::nullopt;
             SFSTableData* table = SFSTableData::create();
             table->name = std::move(name);
             return table;
         }},
        {"client_rankRS", [](PayloadBuffer& b) -> Decoded { return required(decodeRanks(b)); }},
        {"client_getLogRS", [](PayloadBuffer& b) -> Decoded { return required(decodeHistory(b)); }},
        {"client_inviteRS", [](PayloadBuffer& b) -> Decoded { return required(InviteData::decode(b)); }},
        {"error_rs", [](PayloadBuffer& b) -> Decoded { return required(ErrorData::decode(b)); }},
        {"info_player_rs", [](PayloadBuffer& b) -> Decoded { return required(SFSUserInfoData::decodeInfoPlayer(b)); }},
        {"check_reconnect", [](PayloadBuffer& b) -> Decoded { return required(RemindData::decode(b)); }},
        {"client_getMarka_rs", [](PayloadBuffer& b) -> Decoded {
             return SFSResponse::readMarka(b) ? Decoded(nullptr) : std::nullopt;
         }},
    };
    return table;
}

}  // namespace

// Also called by SFSConnection on a copy of the buffer before routing, so with this decoder the
// same balance is stored twice, harmlessly. A short buffer, a NaN or an infinity leaves the stored
// balance unchanged.
bool SFSResponse::readMarka(PayloadBuffer& buffer)
{
    const double marka = buffer.readDouble();
    if (buffer.failed() || !std::isfinite(marka))
        return false;
    GVariables::m_Marka = marka;
    return true;
}

void SFSResponse::parse(const std::string& command, const PayloadBuffer::Ptr& buffer)
{
    const auto decoder = decoders().find(command);
    if (decoder == decoders().end()) {
        // The reserved names are still checked inside post, so an unknown "EVENT_" command goes no
        // further.
        CommandNotice::post(command);  // unknown commands are posted, with nothing read
        return;
    }
    if (!buffer)
        return;  // a command with a format needs its data
    // Decoding comes before the post, so observers of the command find selfInfo and m_Marka
    // already updated.
    const Decoded decoded = decoder->second(*buffer);
    if (decoded)
        CommandNotice::post(command, *decoded);
}
