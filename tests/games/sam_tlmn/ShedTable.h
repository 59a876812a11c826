#pragma once

#include "tests/support/StandInScene.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "core/GVariables.h"
#include "core/SceneId.h"
#include "core/SceneManager.h"
#include "games/sam_tlmn/SAM_GameScene.h"
#include "games/sam_tlmn/TLMN_GameScene.h"
#include "net/SFSConnection.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/room/RoomServerClient.h"
#include "platform/testing/TestHost.h"
#include "platform/view/PushButton.h"
#include "tools/peer/GamePeer.h"
#include "tools/peer/PeerScenario.h"
#include "ui/AlertPopup.h"

namespace shedtest {

// The two tables under their system names, with what their wire forms differ in.
struct SamTable {
    using Rules = SamRules;
    using Scene = SAM_GameScene;
    static constexpr bool kSam = true;
    static constexpr int kScene = kSceneSam;
    static constexpr double kDeal = 0.8;
};
struct TlmnTable {
    using Rules = TlmnRules;
    using Scene = TLMN_GameScene;
    static constexpr bool kSam = false;
    static constexpr int kScene = kSceneTlmn;
    static constexpr double kDeal = 1.04;
};
struct TableNames {
    template <class T>
    static std::string GetName(int) { return T::kSam ? "Sam" : "Tlmn"; }
};

// Scenario fields, written as the peer's JSON.
inline std::string i32(long v) { return "{\"int\":" + std::to_string(v) + "}"; }
inline std::string i16(long v) { return "{\"short\":" + std::to_string(v) + "}"; }
inline std::string flag(bool v) { return std::string("{\"bool\":") + (v ? "true" : "false") + "}"; }
inline std::string dbl(double v) { return "{\"double\":" + std::to_string(v) + "}"; }
inline std::string txt(const std::string& v) { return "{\"text\":\"" + v + "\"}"; }
inline std::string join(const std::vector<std::string>& fields)
{
    std::string out;
    for (const std::string& f : fields)
        out += (out.empty() ? "" : ",") + f;
    return out;
}
inline std::string ids(const std::vector<int>& v)
{
    std::vector<std::string> out;
    for (int id : v)
        out.push_back(i16(id));
    return join(out);
}
// One seat entry of "108" and "109": name, server id, VIP, a spare short, account, money, seat, text, flag.
inline std::string entry(const std::string& name, int sid, int account, double money, int seat)
{
    return join({txt(name), i32(sid), i16(0), i16(0), i32(account), dbl(money), i16(seat), txt(""), flag(false)});
}
inline std::string send(const std::string& cmd, const std::string& fields)
{
    return "{\"send\":\"" + cmd + "\",\"data\":[" + fields + "]}";
}
// A rule: on `cmd` from the client, the server does `actions`.
inline std::string on(const std::string& cmd, const std::vector<std::string>& actions)
{
    return "{\"on\":\"" + cmd + "\",\"do\":[" + join(actions) + "]}";
}
// A waiting table of bet 1000 and 15 s turns, seated in the order given.
inline std::string waiting(const std::vector<std::string>& entries)
{
    std::vector<std::string> fields = {"{\"int\":1000}", "{\"int\":15}", "{\"int\":0}", "{\"bool\":false}"};
    fields.insert(fields.end(), entries.begin(), entries.end());
    return send("108", join(fields));
}

// One seat of a running "108": the entry, whether it holds the turn (with its seconds left), and
// the hand as the game sends it: the own participant's ids, Sâm's count for anyone else.
struct RunningSeat {
    std::string entry;
    int secondsLeft = -1;  // in turn when 0 or more
    std::vector<int> ownIds;
    int count = 0;
};
template <class Table>
std::string running(bool participant, const std::vector<int>& board, const std::vector<RunningSeat>& seats)
{
    std::vector<std::string> fields = {i32(1000), i32(15), i32(0), flag(true), flag(participant),
                                       i32(static_cast<long>(board.size() * 2))};
    if (!board.empty())
        fields.push_back(ids(board));
    for (const RunningSeat& s : seats) {
        fields.push_back(s.entry);
        fields.push_back(flag(s.secondsLeft >= 0));
        if (s.secondsLeft >= 0)
            fields.push_back(i32(s.secondsLeft));
        if (!s.ownIds.empty()) {
            fields.push_back(i16(static_cast<long>(s.ownIds.size())));
            fields.push_back(ids(s.ownIds));
        } else if (Table::kSam) {
            fields.push_back(i16(s.count));
        }
    }
    return send("108", join(fields));
}

// "120": the first turn and the own hand; Sâm adds whether the báo-sâm round opens.
template <class Table>
std::string deal(int firstTurn, const std::vector<int>& hand, bool bao = false)
{
    return Table::kSam ? send("120", join({i32(firstTurn), flag(bao), ids(hand)})) : send("120", join({i32(firstTurn), ids(hand)}));
}
template <class Table>
std::vector<int> plainHand()
{
    std::vector<int> hand;
    for (int i = 1; i <= Table::Rules::kHandSize; ++i)
        hand.push_back(i);
    return hand;
}
// "124" with one winning row per name; Tiến lên opens with its result flag.
template <class Table>
std::string result(const std::vector<std::pair<std::string, double>>& rows)
{
    std::vector<std::string> fields;
    if (!Table::kSam)
        fields.push_back(flag(false));
    for (const auto& [name, money] : rows) {
        fields.insert(fields.end(), {txt(name), txt(money > 0 ? "Nhất" : "Thua"), dbl(money), i16(0), flag(money > 0)});
        if (money > 0)
            fields.push_back(i16(52));  // the winner's picture
    }
    return send("124", join(fields));
}

constexpr const char* kSid = "sid-shed-1";
constexpr int kMe = 1;  // the server numbers the own user first
constexpr int kOwnAccount = 1001;

// A table scene shown by the scene manager and signed in to a local game server. The own user
// is the server's first (server id 1), account kOwnAccount; the test drives the server by
// sending the command "go" with a rule of its own.
template <class Table>
class TableFixture : public ::testing::Test {
protected:
    using Scene = typename Table::Scene;

    explicit TableFixture(platform::Extent2 frame = {960, 640}) : test(frame) {}

    void SetUp() override
    {
        GVariables::m_sSid = kSid;
        GVariables::m_iSfsId = 0;
        GVariables::m_iPellavoId = kOwnAccount;
        GVariables::m_iCurrentGame = 0;
        GVariables::m_iCurrentZone = 0;
        GVariables::m_sCurrentRoom = "cho12";
        GVariables::m_sCurrentTable = "ban7";
        GVariables::m_vGameServerData->clear();
        GameServerData* game = GameServerData::create();
        game->id = Table::kSam ? "SAM" : "TLMN";
        game->lobbyzone = "lobby";
        ZoneData* zone = ZoneData::create();
        zone->zone = "tapsu";
        game->zones.pushBack(zone);
        GVariables::m_vGameServerData->pushBack(game);
        manager().m_iCurrentScene = kSceneChooseZone;
        SFSConnection::setRequestTap(nullptr);
    }
    void TearDown() override
    {
        manager().m_iCurrentScene = 0;
        SFSConnection::mClient.reset();
        peer.stop();
        GVariables::m_vGameServerData->clear();
        GVariables::m_sSid.clear();
        GVariables::m_iCurrentZone = 0;
        GVariables::tourStatus = -1;
        GVariables::timeTour = 0;
    }

    static SceneManager& manager() { return *Singleton<SceneManager>::getInstance(); }

    // Signs in, then shows the table; `rules` is the scenario's rule list.
    void open(const std::string& rules)
    {
        peer::PeerScenario scenario;
        std::string error;
        ASSERT_TRUE(peer::PeerScenario::parse("{\"rules\":[" + rules + "]}", scenario, error)) << error;
        peer.setScenario(std::move(scenario));
        peer.addSession(kSid, sessionName);
        const uint16_t port = peer.start();
        ASSERT_NE(port, 0);
        Singleton<SFSConnection>::getInstance()->initServer();
        Singleton<SFSConnection>::getInstance()->connectToServer("127.0.0.1", port);
        ASSERT_TRUE(test.pumpUntil([] {
            Singleton<SFSConnection>::getInstance()->updateEvent();
            return GVariables::m_iSfsId > 0;
        }));
        manager().switchScene(Table::kScene);
        test.frame();
        scene = test.findByType<Scene>();
        ASSERT_NE(scene, nullptr);
    }

    // Asks the server to run the rule on `cmd` and waits for the table to see the effect.
    void server(const std::string& cmd, const std::function<bool()>& until)
    {
        Singleton<SFSConnection>::getInstance()->sendRequest(cmd);
        ASSERT_TRUE(test.pumpUntil(until)) << "after \"" << cmd << "\"";
    }
    size_t sent(const std::string& cmd) const { return peer.requests(cmd).size(); }
    bool waitSent(const std::string& cmd, size_t count = 1)
    {
        return test.pumpUntil([&] { return sent(cmd) >= count; });
    }
    bool tapText(const std::string& text)
    {
        platform::ViewElement* e = test.findByText(text);
        return e && test.tap(e);
    }
    // The own seat's card of an id.
    platform::ViewElement* ownCard(int id)
    {
        auto* seat = scene->getSeats()->getPlayer(1);
        for (auto* card : seat->getCards())
            if (card->getId() == id)
                return card->getButton();
        return nullptr;
    }

    // The open message box, if any.
    AlertPopup* box() const { return test.findByType<AlertPopup>(); }
    std::string boxText() const { return box() ? box()->getMessage() : std::string("(no box)"); }

    platform::testing::TestHost test;
    StandInScene lobby{kSceneLobby};  // the lobby has its own tests
    peer::GamePeer peer;
    Scene* scene = nullptr;
    std::string sessionName = "me";  // the name the server gives the own user
};

}  // namespace shedtest
