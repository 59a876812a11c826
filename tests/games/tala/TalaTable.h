/*
 * Runs a real table scene on a headless host and lets a test act as the server. Messages built
 * with Msg go through feed() to the response decoder, and whatever the scene requests in return is
 * collected in sent by a tap on the connection. Scene, decoder and connection share process-wide
 * state, so one TableFixture should live at a time.
 */
#pragma once

#include <string>
#include <vector>

#include "core/GVariables.h"
#include "core/SceneManager.h"
#include "core/Singleton.h"
#include "games/tala/TALA_GameScene.h"
#include "games/tala/TALA_SFSResponse.h"
#include "net/SFSConnection.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/room/ParamObject.h"
#include "platform/store/DecodedImage.h"
#include "platform/store/TextureStore.h"
#include "platform/testing/TestHost.h"
#include "platform/view/PushButton.h"
#include "tests/games/tala/TalaWire.h"

namespace tala_test {

// One request the table sent: command and the bytes under "d" (none: empty).
struct SentRequest {
    std::string command;
    // Copied out as plain bytes, so a "d" that is present but empty looks the same as a missing
    // one.
    Bytes data;
};

// A player entry of "100" outside the tournament zone.
inline Msg& player(Msg& m, int32_t account, int32_t sfsId, const std::string& name, int16_t seat, int16_t vip = 1)
{
    // Returns m itself so that callers can append fields belonging to this entry, as runningState
    // does with its card lists.
    return m.i(account).i(sfsId).t(name).d(5e5).s(seat).i(0).b(false).s(vip).s(0).t("").t("");
}

// "100" of a waiting table: starter, bet, seconds, jackpot multiplier (0: none), then players.
struct Seat {
    int32_t account;
    int32_t sfsId;
    std::string name;
    int16_t seat;
};
inline Msg waitingState(int32_t starter, int32_t bet, int32_t seconds, int16_t jackpot, const std::vector<Seat>& seats)
{
    Msg m("100");
    // The last flag announces the two shorts below: jackpot 20 writes true, 0, 20, while 0 writes
    // only false.
    m.b(false).b(false).b(false).i(starter).i(bet).i(seconds).b(false).b(false).b(jackpot > 0);
    if (jackpot > 0)
        m.s(0).s(jackpot);
    for (const Seat& s : seats) player(m, s.account, s.sfsId, s.name, s.seat);
    return m;
}

// A table scene on a headless host, its requests tapped, messages fed straight to the decoder.
class TableFixture {
public:
    explicit TableFixture(int32_t ownId = 7, int zone = 0, platform::Extent2 frame = {960, 640}) : test(frame)
    {
        // The globals are set before the scene is created, so creation already sees this player,
        // zone and table.
        GVariables::m_iSfsId = ownId;
        GVariables::m_iCurrentZone = zone;
        GVariables::m_sCurrentTable = "tlb12";
        GVariables::m_sPassJoinRoom.clear();
        GVariables::timeTour = 0;
        GVariables::tourStatus = -1;
        Singleton<SceneManager>::getInstance()->m_iCurrentScene = 11;
        // Installed ahead of create() so that requests made while the scene starts are recorded
        // too. The lambda holds this, so the fixture must stay at one address.
        SFSConnection::setRequestTap([this](const std::string& c, const platform::ParamObject::Ptr& p) {
            SentRequest r{c, {}};
            if (p)
                if (auto d = p->getBuffer(platform::ParamObject::kData))
                    r.data = d->bytes();
            sent.push_back(r);
        });
        scene = TALA_GameScene::create();
        test.runScreen(scene);
        test.frame();
    }
    ~TableFixture()
    {
        // Members die in reverse order, sent before test. Without this reset, a request made while
        // the host shuts down would write to a destroyed vector.
        SFSConnection::setRequestTap(nullptr);
        Singleton<SceneManager>::getInstance()->m_iCurrentScene = 0;
        GVariables::m_iCurrentZone = 0;
    }
    void feed(const Msg& m) { Singleton<TALA_SFSResponse>::getInstance()->TALA_parse(m.command, platform::PayloadBuffer::create(m.bytes())); }
    void feedBare(const std::string& command) { Singleton<TALA_SFSResponse>::getInstance()->TALA_parse(command, nullptr); }
    std::vector<SentRequest> sentOf(const std::string& command) const
    {
        std::vector<SentRequest> out;
        for (const auto& r : sent)
            if (r.command == command) out.push_back(r);
        return out;
    }
    // The title must belong to a button of the scene, because the result of button() is used
    // unchecked.
    bool visible(const std::string& title) const { return scene->button(title)->isVisible(); }
    // The buttons shown, in the order of the column.
    std::vector<std::string> shownButtons() const
    {
        std::vector<std::string> out;
        for (const char* t : {"Sắp xếp", "Bốc", "Đánh", "Ăn", "Gửi", "Ù", "Hạ bài"})
            if (visible(t)) out.push_back(t);
        return out;
    }

    platform::testing::TestHost test;
    TALA_GameScene* scene = nullptr;   // kept by the running screen
    std::vector<SentRequest> sent;
};

// Returns a copy, so the bytes outlive a temporary Msg.
inline Bytes bytesOf(const Msg& m) { return m.bytes(); }

}  // namespace tala_test
