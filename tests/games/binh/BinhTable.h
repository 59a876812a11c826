/*
 * Builds the bytes of server messages for a Mậu binh table and runs that table on a test host. The
 * free functions turn small structs into a Wire, and the fixture passes those bytes to the table's
 * own parser, so no network is involved. Traffic the other way is recorded: requests land in a
 * list through a tap, and kick notices land in another with the scene state at that moment. The
 * request tap, the notice observer and the globals outlive a test, so setup installs them before
 * the table scene is entered and teardown clears them.
 */
#pragma once

// A Mậu binh table on a headless host: the scene of screen 13 fed through the table's own
// decoder, every request captured, and the messages of a hand written as the server does.

#include <gtest/gtest.h>

#include "tests/support/StandInScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/GVariables.h"
#include "core/SceneId.h"
#include "core/SceneManager.h"
#include "core/Singleton.h"
#include "games/binh/BINH_Card.h"
#include "games/binh/BINH_GameScene.h"
#include "games/binh/BINH_PlayerData.h"
#include "games/binh/BINH_SFSResponse.h"
#include "games/binh/BINH_TableSeams.h"
#include "games/binh/BINH_UserLayout.h"
#include "net/ErrorData.h"
#include "net/SFSConnection.h"
#include "platform/host/Screen.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/room/ParamObject.h"
#include "platform/room/PayloadBuffer.h"
#include "platform/testing/TestHost.h"
#include "platform/view/PushButton.h"
#include "tests/games/binh/BinhWire.h"

namespace binh_test {

struct Seat {
    int32_t sfsId;
    int16_t seat;
    std::string name = "Khách";
    double money = 1000;
    int16_t vipTier = 0;
};

// Only one side of this reaches the wire: starter when playing is false, finished and secondsLeft
// when it is true.
struct TableState {
    bool playing = false;
    int32_t starter = 0;
    int32_t bet = 1000;
    int32_t seconds = 60;
    bool countAces = false;
    std::vector<int32_t> finished;
    int32_t secondsLeft = 30;
};

// "100": the table's state, players in the server's order.
inline Wire table100(const std::vector<Seat>& seats, const TableState& s = {}, bool tournament = false)
{
    Wire w;
    w.flag(s.playing);
    // A running hand sends the seconds left, a Short count and that many Int ids; a waiting table
    // sends one Int, the starter. With two finished players the branch writes 4 + 2 + 8 = 14 bytes
    // instead of 4.
    if (s.playing) {
        w.i32(s.secondsLeft).i16(static_cast<int16_t>(s.finished.size()));
        w.ids32(s.finished);
    } else {
        w.i32(s.starter);
    }
    w.i32(s.bet).i32(s.seconds).flag(s.countAces).flag(false);
    // No player count precedes the blocks; the list simply runs to the end of the message. Account
    // ids are derived, so sfsId 12 becomes 9012 and the two ids can't be mistaken for each other.
    // The closing 500 is written only for a tournament.
    for (const Seat& p : seats)
        w.player(9000 + p.sfsId, p.sfsId, p.name, p.money, p.seat, p.vipTier, tournament, 500);
    return w;
}

inline TableState startedBy(int32_t sfsId)
{
    TableState s;
    s.starter = sfsId;
    return s;
}

inline Wire deal122(const std::vector<int32_t>& ids)
{
    Wire w;
    w.text("deal");
    for (int32_t id : ids)
        w.i16(static_cast<int16_t>(id));
    return w;
}

// The foul flag is written even when false, though the message may also end before it.
inline Wire xepXong128(int32_t sfsId, bool done, bool foul = false)
{
    Wire w;
    w.i32(sfsId).flag(done).flag(foul);
    return w;
}

inline Wire mauBinh131(int32_t sfsId, int16_t code)
{
    Wire w;
    w.i32(sfsId).i16(code);
    return w;
}

struct MoneyRow {
    int32_t sfsId;
    int32_t money;
    std::string detail;
};

// The Int between the id and the money is fixed at 0. An empty list gives a message of zero
// length.
inline Wire end133(const std::vector<MoneyRow>& rows)
{
    Wire w;
    for (const MoneyRow& r : rows)
        w.i32(r.sfsId).i32(0).i32(r.money).text(r.detail);
    return w;
}

struct EndBlock {
    int32_t sfsId;
    std::vector<int32_t> cards;
    int16_t kind;  // 0 foul, 1 special (code 37), 2 compared
};

// Neither the number of blocks nor the number of cards in a block is written, so each block needs
// its full 13 cards to keep later fields in place. The two closing texts are JSON arrays, empty by
// default.
inline Wire end134(const std::vector<EndBlock>& blocks, const std::string& compares = "[]",
                   const std::string& saps = "[]")
{
    Wire w;
    for (const EndBlock& b : blocks)
        w.endBlock(b.sfsId, b.cards, b.kind);
    w.text(compares).text(saps);
    return w;
}

// Rows of three straights: 2-3-4, 5..9, 10..A, suits mixed.
inline std::vector<int32_t> threeStraights() { return {0, 5, 10, 12, 17, 22, 27, 28, 33, 38, 43, 44, 49}; }
// Rows of straight flushes: three straights and three flushes at once.
inline std::vector<int32_t> straightFlushes() { return {0, 4, 8, 13, 17, 21, 25, 29, 34, 38, 42, 46, 50}; }
// A plain hand that is neither.
inline std::vector<int32_t> plainHand() { return {51, 2, 7, 9, 14, 19, 24, 31, 36, 40, 45, 47, 3}; }

// Matches the element type returned by Sent::ids and the fixture's handIds, so an expected hand
// compares directly with either.
inline std::vector<int> ints(const std::vector<int32_t>& ids) { return {ids.begin(), ids.end()}; }

struct Sent {
    std::string command;
    platform::PayloadBuffer::Bytes data;

    // "128" and "126": a first field, then 13 ids as Shorts.
    std::vector<int> ids(size_t skip) const
    {
        // skip counts bytes, since each readBool consumes one: 1 passes a flag, 4 an Int. A
        // 27-byte payload with skip 1 leaves 26 bytes, which is 13 ids.
        platform::PayloadBuffer b(data);
        for (size_t i = 0; i < skip; ++i)
            b.readBool();
        std::vector<int> out;
        while (b.remaining() >= 2)
            out.push_back(b.readShort());
        return out;
    }
};

class BinhTableTest : public ::testing::Test {
public:  // the touch scripts of the tests reach in
    static constexpr int32_t kOwn = kOwnSfsId;  // 11
    static constexpr int32_t kLan = 12;
    static constexpr int32_t kBao = 13;
    static constexpr int32_t kMai = 14;

    explicit BinhTableTest(platform::Extent2 frame = {960, 640}) : test(frame) {}

    void SetUp() override
    {
        // Must equal the sfsId used for the own player in the messages, which is how that player
        // is told from the others.
        GVariables::m_iSfsId = kOwn;
        GVariables::m_iCurrentZone = 1;
        GVariables::m_sCurrentTable = "binh_12";
        GVariables::m_sPassJoinRoom.clear();
        GVariables::m_bBackRoom = false;
        GVariables::timeTour = 0;
        GVariables::tourStatus = -1;
        SFSConnection::setRequestTap([this](const std::string& c, const platform::ParamObject::Ptr& p) {
            Sent s{c, {}};
            // A request without a data buffer is still recorded, with empty bytes.
            if (p)
                if (auto b = p->getBuffer(platform::ParamObject::kData))
                    s.data = b->bytes();
            sent.push_back(s);
        });
        // Scene id and table presence are sampled inside the callback, so a test can tell whether
        // the notice came before or after the table was left.
        platform::NoticeBoard::instance().addObserver(this, "EVENT_KICK", [this](platform::CountedObject* o) {
            auto* e = dynamic_cast<ErrorData*>(o);
            kicks.push_back({e ? e->message : "", Singleton<SceneManager>::getInstance()->m_iCurrentScene,
                             test.findByType<BINH_GameScene>() != nullptr});
        });
        test.runScreen();
        Singleton<SceneManager>::getInstance()->switchScene(kSceneBinh);
    }
    void TearDown() override
    {
        // Both callbacks capture this fixture, so they must be gone before it is destroyed.
        platform::NoticeBoard::instance().removeAllObservers(this);
        SFSConnection::setRequestTap(nullptr);
        BINH_TableSeams::instance() = BINH_TableSeams::standIns();
        Singleton<SceneManager>::getInstance()->m_iCurrentScene = 0;
        GVariables::m_iCurrentZone = 0;
        GVariables::m_sCurrentTable.clear();
        GVariables::m_sPassJoinRoom.clear();
        GVariables::m_bBackRoom = false;
        // SetUp leaves this one alone, so clearing it here keeps one test's player count out of
        // the next.
        GVariables::m_iNumUser = 0;
    }

    BINH_GameScene* scene() const { return test.findByType<BINH_GameScene>(); }

    static void deliver(const std::string& command, const Wire& wire)
    {
        Singleton<BINH_SFSResponse>::getInstance()->BINH_parse(command, platform::PayloadBuffer::create(wire.bytes()));
    }
    // Passes a null buffer, unlike deliver with an empty Wire, which passes a buffer of length
    // zero.
    static void deliverEmpty(const std::string& command)
    {
        Singleton<BINH_SFSResponse>::getInstance()->BINH_parse(command, nullptr);
    }

    std::vector<Sent> sentAs(const std::string& command) const
    {
        std::vector<Sent> out;
        for (const Sent& s : sent)
            if (s.command == command)
                out.push_back(s);
        return out;
    }

    // The own player hosts seat 0 against Lan in seat 1, and the hand is dealt and ready.
    void seatAndDeal(const std::vector<int32_t>& ids = plainHand(), std::vector<Seat> seats = {})
    {
        if (seats.empty())
            seats = {{kOwn, 0, "Hồng"}, {kLan, 1, "Lan"}};
        // The players must be seated before the cards arrive, and the advance then lets the deal
        // play out.
        deliver("100", table100(seats, startedBy(kOwn)));
        deliver("122", deal122(ids));
        test.advance(2.5);
    }

    // Needs the table scene to be up, as scene() gives null otherwise. Inside the fixture this
    // name hides the free handIds() of the wire fixtures.
    std::vector<int> handIds() const
    {
        std::vector<int> ids;
        for (BINH_Card* c : scene()->ownHand())
            ids.push_back(c->id);
        return ids;
    }
    // An index outside the hand throws; a negative one wraps to a huge size_t and throws too.
    BINH_Card* slot(int k) const { return scene()->ownHand().at(static_cast<size_t>(k)); }
    platform::Point2 at(int k) const { return slot(k)->getWorldCenter(); }
    bool press(const std::string& name) { return test.tap(scene()->button(name)); }
    bool shows(const std::string& name) const { return scene()->button(name)->isVisibleInTree(); }

    struct Kick {
        std::string message;
        int sceneId;
        bool tableStillRunning;
    };

    platform::testing::TestHost test;

    StandInScene lobby{kSceneLobby};  // the lobby has its own tests
    std::vector<Sent> sent;
    std::vector<Kick> kicks;
};

}  // namespace binh_test
