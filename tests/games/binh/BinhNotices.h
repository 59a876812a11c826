/*
 * Gives the binh protocol tests a headless host, a recorder for posted notices and a tap on
 * outgoing requests. A test first creates a Notices object, because only posts made after that are
 * seen. Then deliver sets the zone and player count of a fixture and passes its bytes to the
 * shared BINH_SFSResponse. Records end up in Notices::seen and requests in sent. The fixture saves
 * the three globals it touches and restores them afterwards, so tests do not influence each other
 * through them.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GVariables.h"
#include "core/Singleton.h"
#include "games/binh/BINH_SFSResponse.h"
#include "net/SFSConnection.h"
#include "platform/base/CountedObject.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/testing/TestHost.h"
#include "tests/games/binh/BinhWire.h"

namespace binh_test {

// A notice missing from this list goes unobserved, so a test could take it for silence. A new
// notice name has to be added here as well.
inline const std::vector<std::string>& noticeNames()
{
    static const std::vector<std::string> names = {
        "NOTI_BINH_USERDATA", "NOTI_BINH_ONRECONNECT", "NOTI_BINH_NEWCONFIG", "NOTI_BINH_RECONFIG",
        "NOTI_BINH_MINMAX", "NOTI_BINH_SENDCARDLIST", "NOTI_BINH_XEPXONG", "NOTI_BINH_MAUBINH",
        "NOTI_BINH_FULLTIME", "NOTI_BINH_SHOWENDGAME", "NOTI_BINH_USERDATAEND", "NOTI_BINH_NEWSFSID",
        "NOTI_BINH_ERORR", "NOTI_BINH_CHECKRECONNECT", "NOTI_BINH_USERINFO", "NOTI_BINH_LISTWATING",
        "NOTI_BINH_TIMETOUR"};
    return names;
}

// Watches every notification the decoder may post; keeps each record alive.
class Notices {
public:
    // The retained pointer keeps the record readable after the post has returned.
    struct Seen {
        std::string name;
        platform::Retained<platform::CountedObject> record;
    };

    Notices()
    {
        for (const std::string& name : noticeNames())
            platform::NoticeBoard::instance().addObserver(
                this, name, [this, name](platform::CountedObject* record) { seen.push_back({name, record}); });
    }
    // The callbacks point at this object, so they have to go before it does.
    ~Notices() { platform::NoticeBoard::instance().removeAllObservers(this); }
    // A copy would hold records but no observers of its own, and the registered callbacks would
    // still write to the original.
    Notices(const Notices&) = delete;
    Notices& operator=(const Notices&) = delete;

    // Gives null when the number or the name is wrong, with a failure recorded. A record of
    // another type also gives null, but without a failure, so callers still have to check the
    // result.
    template <class T>
    T* only(const std::string& name) const  // the one record posted, under that name
    {
        EXPECT_EQ(seen.size(), 1u);
        // EXPECT_EQ does not stop the function, so the size is tested again before seen[0] is
        // read.
        if (seen.size() != 1 || seen[0].name != name) {
            ADD_FAILURE() << "expected one " << name;
            return nullptr;
        }
        return dynamic_cast<T*>(seen[0].record.get());
    }

    std::vector<Seen> seen;
};

struct SentRequest {
    std::string command;
    platform::ParamObject::Ptr params;
};

// A headless host, the globals the decoder reads, and every request captured.
class BinhProtocolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedSfsId = GVariables::m_iSfsId;
        m_savedZone = GVariables::m_iCurrentZone;
        m_savedNumUser = GVariables::m_iNumUser;
        GVariables::m_iSfsId = kOwnSfsId;
        SFSConnection::setRequestTap(
            [this](const std::string& c, const platform::ParamObject::Ptr& p) { sent.push_back({c, p}); });
    }
    void TearDown() override
    {
        // The tap captures this fixture and must be gone before the fixture is destroyed.
        SFSConnection::setRequestTap(nullptr);
        GVariables::m_iSfsId = m_savedSfsId;
        GVariables::m_iCurrentZone = m_savedZone;
        GVariables::m_iNumUser = m_savedNumUser;
    }

    static BINH_SFSResponse& response() { return *Singleton<BINH_SFSResponse>::getInstance(); }

    // Sends the first `length` bytes of a fixture through the dispatcher, in its context.
    static void deliver(const Fixture& f, size_t length)
    {
        GVariables::m_iCurrentZone = f.zone;
        GVariables::m_iNumUser = f.numUser;
        // The length must not exceed the fixture's size, since the end iterator is computed from
        // it without a check. Shorter lengths produce a truncated message.
        const Bytes cut(f.bytes.begin(), f.bytes.begin() + static_cast<std::ptrdiff_t>(length));
        response().BINH_parse(f.command, platform::PayloadBuffer::create(cut));
    }
    static void deliver(const Fixture& f) { deliver(f, f.bytes.size()); }

    static Fixture named(const std::string& name)
    {
        for (const Fixture& f : fixtures())
            if (f.name == name)
                return f;
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded and
        // an empty fixture goes back.
        ADD_FAILURE() << "no fixture " << name;
        return {};
    }

    platform::testing::TestHost test;
    std::vector<SentRequest> sent;

private:
    int32_t m_savedSfsId = 0;
    int32_t m_savedZone = 0;
    int32_t m_savedNumUser = 0;
};

}  // namespace binh_test
