// The prepaid-currency balance is the session's: it is read from "client_getMarka_rs" whatever screen
// is showing, so a top-up form opened over a table checks against the balance the server just sent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "core/GVariables.h"
#include "core/SceneManager.h"
#include "net/SFSConnection.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/room/ParamObject.h"
#include "platform/room/PayloadBuffer.h"
#include "platform/testing/TestHost.h"
#include "platform/view/FramePanel.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextInput.h"
#include "platform/view/TextLabel.h"
#include "store/NapChipLayer.h"
#include "store/PopupMarka.h"
#include "tests/games/sam_tlmn/ShedTable.h"
#include "tests/support/WireBytes.h"

using platform::ParamObject;
using platform::PayloadBuffer;
using Bytes = PayloadBuffer::Bytes;

namespace {

using testsupport::float64;

// Puts the bytes where the response handler looks for them: in a buffer under kData of a parameter
// object.
ParamObject::Ptr withData(const Bytes& bytes)
{
    auto params = ParamObject::create();
    params->putBuffer(ParamObject::kData, PayloadBuffer::create(bytes));
    return params;
}

class MarkaRoutingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SFSConnection::setRequestTap([](const std::string&, const ParamObject::Ptr&) {});  // nothing leaves
        platform::NoticeBoard::instance().addObserver(this, "client_getMarka_rs", [this](platform::CountedObject*) { ++posted; });
    }
    // The board, the scene number and the balance are shared by the whole process, so each is put
    // back here. The observer captures this and must not outlast the fixture.
    void TearDown() override
    {
        platform::NoticeBoard::instance().removeAllObservers(this);
        SFSConnection::setRequestTap(nullptr);
        Singleton<SceneManager>::getInstance()->m_iCurrentScene = 0;
        GVariables::m_Marka = 0;
    }
    // Feeds one balance response straight into the session, with no server. The scene is set
    // before the call because the decoder that runs after the balance is read depends on it.
    static void arrive(int scene, ParamObject::Ptr params)
    {
        Singleton<SceneManager>::getInstance()->m_iCurrentScene = scene;
        Singleton<SFSConnection>::getInstance()->OnExtensionResponse("client_getMarka_rs", std::move(params));
    }

    platform::testing::TestHost test;
    int posted = 0;
};

TEST_F(MarkaRoutingTest, TheBalanceIsReadWhateverSceneIsShowing)
{
    // For the rows marked false only the balance is checked; nothing is claimed about how often
    // their decoders post.
    const struct {
        int scene;
        bool lobbyDecoder;  // whose decoder posts the command afterwards
    } cases[] = {{0, true},    {1, true},    {3, true},    {4, true},    {6, true},    {11, false},
                 {12, false},  {13, false},  {14, false},  {15, false},  {21, false},  {22, false}};
    double balance = 1000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // The balance changes on each pass, 2234.5 first and 3469 next, so a scene that skipped
        // the read would still hold the previous value and fail. Halves are exact in a double,
        // which is why plain equality works.
        balance += 1234.5;
        posted = 0;
        arrive(c.scene, withData(float64(balance)));
        EXPECT_EQ(GVariables::m_Marka, balance);
        if (c.lobbyDecoder) {
            EXPECT_EQ(posted, 1) << "the scene's decoder still gets the record whole";
        }
    }
}

TEST_F(MarkaRoutingTest, ABadRecordLeavesTheBalanceAsItWas)
{
    const double kept = 777;
    const Bytes whole = float64(52000);
    // Scene 6 takes the lobby's decoder and scene 12 another one, so both routes are tried with
    // each bad record.
    for (int scene : {6, 12}) {
        SCOPED_TRACE(scene);
        // n runs from 0, an empty buffer, to one byte short of the record; the whole record is
        // left out because it would be accepted.
        for (size_t n = 0; n < whole.size(); ++n) {  // every cut point
            SCOPED_TRACE(n);
            GVariables::m_Marka = kept;
            posted = 0;
            arrive(scene, withData(Bytes(whole.begin(), whole.begin() + static_cast<long>(n))));
            EXPECT_EQ(GVariables::m_Marka, kept);
            if (scene == 6) {
                EXPECT_EQ(posted, 0) << "the lobby posts only a balance it read";
            }
        }
        // The last three records have their full length, so only a check on the number itself can
        // turn them down. A stored NaN would be caught below, since NaN compares unequal to
        // everything, 777 included.
        const struct {
            const char* why;
            ParamObject::Ptr params;
        } cases[] = {
            {"no object", nullptr},
            {"no data", ParamObject::create()},
            {"not a number", withData(float64(std::numeric_limits<double>::quiet_NaN()))},
            {"infinite", withData(float64(std::numeric_limits<double>::infinity()))},
            {"minus infinite", withData(float64(-std::numeric_limits<double>::infinity()))},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.why);
            GVariables::m_Marka = kept;
            posted = 0;
            arrive(scene, c.params);
            EXPECT_EQ(GVariables::m_Marka, kept);
            if (scene == 6) {
                EXPECT_EQ(posted, 0);
            }
        }
    }
}

// The hub opened from a table, against a local game server that answers the balance request.
template <class Table>
class MarkaOverTable : public shedtest::TableFixture<Table> {
protected:
    // The factory is static on the scene class and would carry over into later tests, so it is
    // cleared before the base fixture takes the table down.
    void TearDown() override
    {
        Table::Scene::setTopUpFactory(nullptr);
        GVariables::m_Marka = 0;
        shedtest::TableFixture<Table>::TearDown();
    }
};
using Tables = ::testing::Types<shedtest::SamTable, shedtest::TlmnTable>;
TYPED_TEST_SUITE(MarkaOverTable, Tables, shedtest::TableNames);

// Follows the balance through the whole chain: the press makes the hub through the factory, the
// hub asks the server, the reply sets m_Marka, and the form built afterwards shows that value and
// sends it on.
TYPED_TEST(MarkaOverTable, TheHubOpenedFromTheTableRefreshesTheBalanceTheFormChecks)
{
    using namespace shedtest;
    GVariables::m_Marka = 0;  // what the lobby last saw
    // The reply rule is given when the table opens, so it is in place before the press that
    // triggers the request.
    this->open(on("client_getMarka", {send("client_getMarka_rs", dbl(25000))}));
    TypeParam::Scene::setTopUpFactory([] { return new NapChipLayer(); });
    this->scene->onNapChipPress();
    auto* hub = dynamic_cast<NapChipLayer*>(this->test.findByTag(NapChipLayer::kTag));
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(this->waitSent("client_getMarka"));
    // The request leaving and its reply being decoded are separate steps. The form is built only
    // after the second, when the balance has moved from 0 to 25000.
    ASSERT_TRUE(this->test.pumpUntil([] { return GVariables::m_Marka == 25000; }));

    auto* form = new PopupMarka();
    form->onOpen();
    hub->getContent()->addChild(form, 10);
    this->test.advance(0.5);
    EXPECT_EQ(form->getMessage()->getString(), "Bạn đang có: 25.000 Marka");
    // The test never types an amount: the field already holds the full balance, without the dot
    // the message uses, and that is the 25000 the tap sends.
    EXPECT_EQ(form->getAmountField()->getString(), "25000");
    ASSERT_TRUE(this->test.tap(form->getOkButton()));
    ASSERT_TRUE(this->waitSent("client_addchip"));
    const auto addchips = this->peer.requests("client_addchip");
    ASSERT_EQ(addchips.size(), 1u);
    EXPECT_EQ(addchips[0].data, float64(25000)) << "not refused as more than a stale balance of 0";
}

}  // namespace
