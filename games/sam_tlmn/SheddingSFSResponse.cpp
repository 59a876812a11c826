/*
 * Turns the bytes of a server message into a typed record and posts it under the command's name
 * for whoever listens. parse picks a decoder by command; the decoder reads the fields in wire
 * order and answers null when the bytes run short or break a limit, and then nothing is posted.
 * Layouts depend on the game's rules, on flags read earlier in the same message and on the current
 * zone, so the zone must already be right when a message arrives. Commands without a decoder are
 * passed on by name alone.
 */
#include "games/sam_tlmn/SheddingSFSResponse.h"

#include <string_view>
#include <type_traits>

#include "core/GVariables.h"
#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/SheddingCardManager.h"
#include "games/sam_tlmn/TlmnRules.h"
#include "net/CommandNotice.h"
#include "net/ErrorData.h"
#include "net/ListWaitingData.h"
#include "net/RemindData.h"
#include "net/SFSUserInfoData.h"
#include "net/TourData.h"
#include "platform/base/DebugLog.h"

namespace {

constexpr int32_t kTourZone = 3;     // "Giải đấu": player entries carry a tournament balance
constexpr int32_t kFaceDown = -1;    // also what separates the sets on the board
constexpr int16_t kLostCode = 55;    // a row that did not win carries no code of its own

}  // namespace

// A message ends in one of three ways: posted bare when no decoder knows the command, dropped with
// a warning when its decoder fails or there is no buffer, or posted with its record. Listeners for
// a decoded command therefore never get it without a record from here.
template <class Rules>
void SheddingSFSResponse<Rules>::parse(const std::string& command, Buffer::Ptr buffer)
{
    using Self = SheddingSFSResponse;
    using Decode = platform::CountedObject* (*)(Self&, Buffer&);
    // The lambdas capture nothing, so they convert to plain function pointers and the table can be
    // constant. They also give the decoders, which return different record types, one common
    // return type.
    static constexpr struct {
        std::string_view command;
        Decode decode;
    } kDecoders[] = {
        {"2", [](Self& s, Buffer& b) -> platform::CountedObject* { return s.onUpdateUser(b); }},
        {"104", [](Self& s, Buffer& b) -> platform::CountedObject* { return s.onKick(b); }},
        {"106", [](Self& s, Buffer& b) -> platform::CountedObject* { return s.onNewconfig(b); }},
        {"108", [](Self& s, Buffer& b) -> platform::CountedObject* { return s.onJoinTable(b); }},
        {"109", [](Self& s, Buffer& b) -> platform::CountedObject* { return s.onAddOneUser(b); }},
        {"110", [](Self& s, Buffer& b) -> platform::CountedObject* { return s.onRemoveOneUser(b); }},
        {"111", [](Self& s, Buffer& b) -> platform::CountedObject* { return s.onChangeId(b); }},
        {"115", [](Self& s, Buffer& b) -> platform::CountedObject* { return s.onChangePos(b); }},
        {"117", [](Self& s, Buffer& b) -> platform::CountedObject* { return s.onMinMax(b); }},
        {"120", [](Self& s, Buffer& b) -> platform::CountedObject* { return s.onStartGame(b); }},
        {"121", [](Self& s, Buffer& b) -> platform::CountedObject* { return s.onDanh(b); }},
        {"122", [](Self& s, Buffer& b) -> platform::CountedObject* { return s.onChangeTurn(b); }},
        {"123", [](Self& s, Buffer& b) -> platform::CountedObject* { return s.onBo(b); }},
        {"124", [](Self& s, Buffer& b) -> platform::CountedObject* { return s.onFinish(b); }},
        {"client_listWaitingHandlerRs", [](Self& s, Buffer& b) -> platform::CountedObject* { return s.onListWaiting(b); }},
        {"check_reconnect", [](Self& s, Buffer& b) -> platform::CountedObject* { return s.onCheckReconnect(b); }},
        {"error_rs", [](Self& s, Buffer& b) -> platform::CountedObject* { return s.onError(b); }},
        {"info_player_rs", [](Self& s, Buffer& b) -> platform::CountedObject* { return s.onGetInfoPlayer(b); }},
        {"timetour_rs", [](Self& s, Buffer& b) -> platform::CountedObject* { return s.getTour(b); }},
    };

    Decode decode = nullptr;
    for (const auto& entry : kDecoders)
        if (entry.command == command)
            decode = entry.decode;
    // Kept out of the table because its decoder is constrained to games with the báo phase; naming
    // it there would not compile for the other game.
    if constexpr (Rules::kHasBao)
        if (command == "129")
            decode = [](Self& s, Buffer& b) -> platform::CountedObject* { return s.onChangeTurnBao(b); };

    if (!decode) {
        CommandNotice::post(command);  // "116", and whatever this table does not read
        return;
    }
    platform::CountedObject* record = buffer ? decode(*this, *buffer) : nullptr;
    if (!record) {
        platform::DebugLog::warn("%s: dropped a short or malformed \"%s\"", Rules::kName, command.c_str());
        return;
    }
    CommandNotice::post(command, record);
}

// ---- player records

template <class Rules>
auto SheddingSFSResponse<Rules>::onUpdateUser(Buffer& buffer) -> PlayerData*
{
    // Each read is its own statement because the order of the calls is the order on the wire. The
    // reads run through and failure is asked for once at the end, before a record is made.
    std::string name = buffer.readText();
    const double money = buffer.readDouble();
    const int32_t accountId = buffer.readInt();
    const int32_t infoA = buffer.readInt();
    const auto infoShort = static_cast<int16_t>(buffer.readInt());  // an Int on the wire; the low half is kept
    const int32_t infoC = buffer.readInt();                         // C comes before B here
    const int32_t infoB = buffer.readInt();
    // Outside the tournament zone the Double is not sent, so nothing may be read for it.
    const double tourMoney = inTourZone() ? buffer.readDouble() : 0.0;
    if (buffer.failed())
        return nullptr;
    PlayerData* player = PlayerData::create();
    player->name = std::move(name);
    player->money = money;
    player->accountId = accountId;
    player->infoA = infoA;
    player->infoShort = infoShort;
    player->infoC = infoC;
    player->infoB = infoB;
    player->tourMoney = tourMoney;
    return player;
}

template <class Rules>
auto SheddingSFSResponse<Rules>::onAddOneUser(Buffer& buffer) -> PlayerData*
{
    PlayerData* player = PlayerData::create();  // autoreleased: a dropped one goes with the frame
    // The hand stays empty here, as a newcomer's entry carries no cards.
    readEntryHead(buffer, *player);
    if (inTourZone())
        player->tourMoney = buffer.readDouble();
    return buffer.failed() ? nullptr : player;
}

template <class Rules>
auto SheddingSFSResponse<Rules>::onRemoveOneUser(Buffer& buffer) -> PlayerData*
{
    const int32_t serverUserId = buffer.readInt();
    if (buffer.failed())
        return nullptr;
    PlayerData* player = PlayerData::create();
    player->serverUserId = serverUserId;
    return player;
}

// Reads the table's settings, then for a running hand the board, then player entries until the
// bytes run out. One bad entry drops the whole table, since the start of the next entry could no
// longer be found.
template <class Rules>
auto SheddingSFSResponse<Rules>::onJoinTable(Buffer& buffer) -> JoinTableData*
{
    JoinTableData* table = JoinTableData::create();
    table->bet = buffer.readInt();
    table->turnSeconds = buffer.readInt();
    table->spareValue = buffer.readInt();
    table->playing = buffer.readBool();
    if (buffer.failed())
        return nullptr;

    // These two fields are sent for a running hand alone; between hands the player entries follow
    // the playing flag directly.
    if (table->playing) {
        table->participant = buffer.readBool();
        const int32_t boardBytes = buffer.readInt();
        // Twice the number of ids; an odd or overlong count would shift every entry after it.
        if (buffer.failed() || boardBytes < 0 || boardBytes % 2 != 0 ||
            static_cast<size_t>(boardBytes) > buffer.remaining())
            return nullptr;
        // A Short takes two bytes, so a length of 8 gives four values, for example 5, 6, -1, 9:
        // two sets with a separator between them.
        table->board = readShorts(buffer, boardBytes / 2);
        // Besides the separator, just real card ids may pass; anything else means the bytes were
        // read out of step.
        for (const int32_t id : table->board)
            if (id != kFaceDown && !SheddingCardManager<Rules>::isFaceUp(id))
                return nullptr;
    }

    int pastTheSeats = 0;
    while (buffer.remaining() > 0) {
        // Entries past the seats are read whole, so the ones that fit keep their fields, and left out.
        const bool seated = static_cast<int>(table->players.size()) < Rules::kSeats;
        PlayerData* player = PlayerData::create();
        readEntryHead(buffer, *player);
        if (table->playing) {
            // The seconds follow a true flag only. Reading them after a false one would swallow
            // the first bytes of what comes next.
            const bool inTurn = buffer.readBool();
            const int32_t secondsLeft = inTurn ? buffer.readInt() : 0;
            // Needs the account id that readEntryHead has just filled in. Someone watching a
            // running hand is no participant, so even an entry with the own account is then read
            // as another player's.
            if (!readSnapshotHand(buffer, table->participant && isOwn(*player), *player))
                return nullptr;
            if (inTurn && seated) {  // wherever it stands; the last flagged entry wins
                table->turnHolderId = player->serverUserId;
                table->secondsLeft = secondsLeft;
            }
        }
        // The tournament balance closes the entry, behind the turn and hand fields of a running
        // hand. That is why readEntryHead leaves it to its callers.
        if (inTourZone())
            player->tourMoney = buffer.readDouble();
        // Checked before the entry is listed, so a half-read player never reaches the table.
        if (buffer.failed())
            return nullptr;
        if (seated)
            table->players.pushBack(player);
        else
            ++pastTheSeats;
    }
    if (pastTheSeats > 0)
        platform::DebugLog::warn("%s: \"108\" lists %d more players than seats; seated the first %d", Rules::kName,
                                 pastTheSeats, Rules::kSeats);
    return table;
}

// Fills the hand of one entry in one of three ways: a full face-down hand with no bytes read, a
// count with that many face-down cards, or a count followed by the own card ids.
template <class Rules>
bool SheddingSFSResponse<Rules>::readSnapshotHand(Buffer& buffer, bool own, PlayerData& player)
{
    if (!Rules::kOthersHandOnWire && !own) {
        player.handCount = Rules::kHandSize;  // not on the wire: a running hand is always dealt whole
        player.hand.assign(Rules::kHandSize, kFaceDown);
        // No byte was read here, but the entry's earlier reads have not been checked yet, so their
        // failure is reported now.
        return !buffer.failed();
    }
    const int16_t count = buffer.readShort();
    // The limit is tested before the count sizes a list; a negative or absurd one would otherwise
    // become a huge allocation.
    if (buffer.failed() || count < 0 || count > Rules::kHandSize)
        return false;
    player.handCount = count;
    if (!own) {
        // Other players' ids are not sent, just how many they hold: a count of 5 becomes five
        // times -1.
        player.hand.assign(count, kFaceDown);
        return true;
    }
    player.hand = readShorts(buffer, count);
    // The own hand has to be known, so a face-down id in it rejects the snapshot.
    return !buffer.failed() && allFaceUp(player.hand);
}

// ---- table and turn records

template <class Rules>
auto SheddingSFSResponse<Rules>::onKick(Buffer& buffer) -> KickData*
{
    std::string message = buffer.readText();
    if (buffer.failed())
        return nullptr;
    KickData* kick = KickData::create();
    kick->message = std::move(message);
    return kick;
}

template <class Rules>
auto SheddingSFSResponse<Rules>::onNewconfig(Buffer& buffer) -> ConfigData*
{
    const int32_t bet = buffer.readInt();  // the wire sends the bet first, the record keeps the turn time first
    const int32_t turnSeconds = buffer.readInt();
    if (buffer.failed())
        return nullptr;
    ConfigData* config = ConfigData::create();
    config->turnSeconds = turnSeconds;
    config->bet = bet;
    return config;
}

template <class Rules>
auto SheddingSFSResponse<Rules>::onChangeId(Buffer& buffer) -> ChangeIdData*
{
    // The old id comes first and becomes firstId; callers tell the two apart by that order alone.
    const int32_t oldId = buffer.readInt();
    const int32_t newId = buffer.readInt();
    if (buffer.failed())
        return nullptr;
    ChangeIdData* change = ChangeIdData::create();
    change->firstId = oldId;
    change->secondId = newId;
    return change;
}

template <class Rules>
auto SheddingSFSResponse<Rules>::onChangePos(Buffer& buffer) -> ChangeIdData*
{
    return onChangeId(buffer);  // the same two Ints, naming the two players who swap
}

template <class Rules>
auto SheddingSFSResponse<Rules>::onMinMax(Buffer& buffer) -> MinMaxData*
{
    const int32_t minValue = buffer.readInt();
    const int32_t maxValue = buffer.readInt();
    if (buffer.failed())
        return nullptr;
    MinMaxData* limits = MinMaxData::create();
    limits->minValue = minValue;
    limits->maxValue = maxValue;
    return limits;
}

// The deal has no count: cards are read until the bytes end. A message without cards is accepted
// and gives an empty list.
template <class Rules>
auto SheddingSFSResponse<Rules>::onStartGame(Buffer& buffer) -> StartGameData*
{
    const int32_t firstTurnId = buffer.readInt();
    bool baoPhase = false;
    if constexpr (Rules::kHasBao)
        if (buffer.remaining() > 0)  // the flag is there only when anything follows the Int
            baoPhase = buffer.readBool();
    Ids cards;
    while (buffer.remaining() > 0) {
        // Tested before each read, so a full hand with bytes left over is refused instead of being
        // cut short. A single stray byte after fewer cards fails the read and is caught below.
        if (static_cast<int>(cards.size()) == Rules::kHandSize)
            return nullptr;  // more than a deal
        cards.push_back(buffer.readShort());
    }
    if (buffer.failed() || !allFaceUp(cards))
        return nullptr;
    StartGameData* start = StartGameData::create();
    start->firstTurnId = firstTurnId;
    if constexpr (Rules::kHasBao)
        start->baoPhase = baoPhase;
    start->cards = std::move(cards);
    return start;
}

template <class Rules>
auto SheddingSFSResponse<Rules>::onDanh(Buffer& buffer) -> DanhData*
{
    const int32_t nextTurnId = buffer.readInt();
    const int32_t playerId = buffer.readInt();
    const int16_t count = buffer.readShort();
    // Has to come before readShorts, which trusts its count. Zero is let through and gives a play
    // without cards.
    if (buffer.failed() || count < 0 || count > Rules::kHandSize)
        return nullptr;
    Ids cards = readShorts(buffer, count);
    typename Rules::PlayType playType;
    // The two games send the play type in different widths, and the rules' own type selects the
    // read at compile time. The wrong width would leave bytes over or run past the end.
    if constexpr (std::is_same_v<typename Rules::PlayType, int16_t>)
        playType = buffer.readShort();
    else
        playType = buffer.readInt();
    if (buffer.failed() || !allFaceUp(cards))
        return nullptr;
    DanhData* play = DanhData::create();
    play->nextTurnId = nextTurnId;
    play->playerId = playerId;
    play->playType = playType;
    play->cards = std::move(cards);
    return play;
}

template <class Rules>
auto SheddingSFSResponse<Rules>::onChangeTurn(Buffer& buffer) -> ChangeTurnData*
{
    const int32_t playerId = buffer.readInt();
    if (buffer.failed())
        return nullptr;
    ChangeTurnData* turn = ChangeTurnData::create();
    turn->playerId = playerId;
    return turn;
}

template <class Rules>
auto SheddingSFSResponse<Rules>::onChangeTurnBao(Buffer& buffer) -> ChangeTurnData* requires Rules::kHasBao
{
    // The same single Int as an ordinary turn change; the mark added below is what tells listeners
    // that this turn is for declaring.
    ChangeTurnData* turn = onChangeTurn(buffer);
    if constexpr (Rules::kHasBao)  // clang instantiates this for Tiến lên too, constraint or not
        if (turn)
            turn->baoTurn = true;
    return turn;
}

template <class Rules>
auto SheddingSFSResponse<Rules>::onBo(Buffer& buffer) -> BoLuotData*
{
    const int32_t nextTurnId = buffer.readInt();
    const int32_t passerId = buffer.readInt();
    if (buffer.failed())
        return nullptr;
    BoLuotData* pass = BoLuotData::create();
    pass->nextTurnId = nextTurnId;
    pass->passerId = passerId;
    return pass;
}

// Reads the optional flags and then one row per player until the bytes end. A bad row drops the
// whole result, so listeners do not see a partial one.
template <class Rules>
auto SheddingSFSResponse<Rules>::onFinish(Buffer& buffer) -> FinishData*
{
    FinishData* finish = FinishData::create();
    if constexpr (Rules::kFinishFlags) {
        finish->firstFlag = buffer.readBool();
        // The short circuit matters: after a false first flag the second is not read, stays false,
        // and the next byte already belongs to the first row.
        finish->secondFlag = finish->firstFlag && buffer.readBool();  // sent only after a true first flag
    }
    while (buffer.remaining() > 0) {
        // Reached only with bytes left, so a full set of rows here means there is more than the
        // table can seat.
        if (static_cast<int>(finish->rows.size()) == Rules::kSeats)
            return nullptr;  // a row per player, no more
        std::string name = buffer.readText();
        std::string label = buffer.readText();
        const double moneyChange = buffer.readDouble();
        const int16_t count = buffer.readShort();
        if (buffer.failed() || count < 0 || count > Rules::kHandSize)
            return nullptr;
        Ids cards = readShorts(buffer, count);
        const bool won = buffer.readBool();
        // The code is on the wire for a winner alone. A losing row ends at its flag and gets 55
        // without a read.
        const int16_t resultCode = won ? buffer.readShort() : kLostCode;
        if (buffer.failed() || !allFaceUp(cards))
            return nullptr;
        FinishPlayerData* row = FinishPlayerData::create();
        row->name = std::move(name);
        row->label = std::move(label);
        row->moneyChange = moneyChange;
        row->cards = std::move(cards);
        row->won = won;
        row->resultCode = resultCode;
        finish->rows.pushBack(row);
    }
    // Rows were checked one by one; this catches flags that failed when no row followed.
    return buffer.failed() ? nullptr : finish;
}

// ---- the shared commands keep the hall's records and layouts

template <class Rules>
ListWaitingData* SheddingSFSResponse<Rules>::onListWaiting(Buffer& buffer)
{
    // The hall's record knows its own layout, so a change to it is made there and not in this
    // class. The same holds for the four methods below.
    return ListWaitingData::decode(buffer);
}

template <class Rules>
RemindData* SheddingSFSResponse<Rules>::onCheckReconnect(Buffer& buffer)
{
    return RemindData::decode(buffer);
}

template <class Rules>
ErrorData* SheddingSFSResponse<Rules>::onError(Buffer& buffer)
{
    return ErrorData::decode(buffer);
}

template <class Rules>
SFSUserInfoData* SheddingSFSResponse<Rules>::onGetInfoPlayer(Buffer& buffer)
{
    return SFSUserInfoData::decodeInfoPlayer(buffer);
}

template <class Rules>
TourData* SheddingSFSResponse<Rules>::getTour(Buffer& buffer)
{
    return TourData::decode(buffer);
}

// ---- helpers

template <class Rules>
void SheddingSFSResponse<Rules>::readEntryHead(Buffer& buffer, PlayerData& player)
{
    // The fields shared by entries in "108" and "109", in wire order. Nothing is checked here:
    // callers must ask the buffer for failure before they use the record, apart from the own-seat
    // test that readSnapshotHand's result covers.
    player.name = buffer.readText();
    player.serverUserId = buffer.readInt();
    player.vipTier = buffer.readShort();
    player.infoShort = buffer.readShort();
    player.accountId = buffer.readInt();
    player.money = buffer.readDouble();
    player.seatIndex = buffer.readShort();
    player.infoText = buffer.readText();
    player.infoFlag = buffer.readBool();
}

template <class Rules>
auto SheddingSFSResponse<Rules>::readShorts(Buffer& buffer, int count) -> Ids
{
    Ids ids;
    // The count must not be negative: the cast would turn -1 into a huge size and the reserve
    // would throw. Callers check it first. A short buffer still yields a list of full length, so
    // they must also check for failure afterwards.
    ids.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        ids.push_back(buffer.readShort());  // widened with the sign: FF FF stays -1
    return ids;
}

template <class Rules>
bool SheddingSFSResponse<Rules>::allFaceUp(const Ids& ids)
{
    // An empty list passes, which lets a deal or a finished hand without cards through. Callers
    // for which -1 is allowed, such as the board, test the ids themselves.
    for (const int32_t id : ids)
        if (!SheddingCardManager<Rules>::isFaceUp(id))
            return false;
    return true;
}

template <class Rules>
bool SheddingSFSResponse<Rules>::isOwn(const PlayerData& player)
{
    return player.accountId == GVariables::m_iPellavoId;  // the id the seats use too
}

template <class Rules>
bool SheddingSFSResponse<Rules>::inTourZone()
{
    // Read anew for each message. If it disagreed with what the server sent, entries would be read
    // one Double too long or too short.
    return GVariables::m_iCurrentZone == kTourZone;  // the zone decides, not the bytes
}

// The method bodies live in this source, so another game's rules would need a line of their own
// here to link.
template class SheddingSFSResponse<SamRules>;
template class SheddingSFSResponse<TlmnRules>;
