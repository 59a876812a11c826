/*
 * Opens the invitation list on a host sheet and checks its rows, the request each row's button
 * sends, its layout and how it closes. The fixture hooks the connection so that each request lands
 * in a vector as a command name and raw bytes, which lets tests compare the exact payload. Tests
 * build the waiting players with one helper, open the popup and find the rows by searching the
 * view tree.
 */
#include "ui/ListInviteLayer.h"

#include <vector>

#include "net/SFSConnection.h"
#include "platform/view/PushButton.h"
#include "platform/view/ScrollPane.h"
#include "platform/view/TextWidget.h"
#include "tests/ui/PopupFixture.h"
#include "ui/ItemListInvite.h"

using namespace platform;

namespace {

// One captured request. The bytes are empty when the request carried no data buffer.
struct Sent {
    std::string command;
    PayloadBuffer::Bytes data;
};

class ListInviteLayerTest : public uitest::PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        SFSConnection::setRequestTap([this](const std::string& command, const ParamObject::Ptr& params) {
            auto buf = params->getBuffer(ParamObject::kData);
            sent.push_back({command, buf ? buf->bytes() : PayloadBuffer::Bytes{}});
        });
    }
    // The hook captures this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { SFSConnection::setRequestTap(nullptr); }

    // Each tuple is name, money and server user id. The players keep the order given, and the row
    // checks index by it.
    static ListWaitingData* waiting(std::initializer_list<std::tuple<const char*, double, int32_t>> players)
    {
        ListWaitingData* list = ListWaitingData::create();
        for (const auto& [name, money, id] : players) {
            SFSUserInfoData* p = SFSUserInfoData::create();
            p->name = name;
            p->money = money;
            p->serverUserId = id;
            list->players.pushBack(p);
        }
        return list;
    }
    // Searches the tree afresh on every call, so the result is current but its pointers last only
    // as long as the popup.
    std::vector<ItemListInvite*> rows() const { return test.findAllOfType<ItemListInvite>(); }

    std::vector<Sent> sent;
};

}  // namespace

TEST_F(ListInviteLayerTest, EachRowInvitesItsPlayerOnce)
{
    // Four different bytes in the first id make the byte order visible, which an id such as 7
    // alone would show less plainly.
    open(new ListInviteLayer(waiting({{"Lan", 1500000, 0x01020304}, {"Minh", 20, 7}})));
    ASSERT_EQ(rows().size(), 2u);
    PushButton* invite = rows()[0]->getInviteButton();
    EXPECT_EQ(invite->getTitleText(), "Mời");
    ASSERT_TRUE(test.tap(invite));
    // The tap itself reports success again, so only the count of sent requests shows that the
    // button no longer acts.
    ASSERT_TRUE(test.tap(invite));
    ASSERT_EQ(sent.size(), 1u) << "the second press finds the button deaf";
    EXPECT_EQ(sent[0].command, "client_invite");
    EXPECT_EQ(sent[0].data, (PayloadBuffer::Bytes{1, 2, 3, 4})) << "one big-endian int32, the server user id";
    EXPECT_EQ(invite->getOpacity(), 80);
    EXPECT_FALSE(invite->isTouchEnabled());

    // Only the pressed row's button goes deaf; the other row can still invite.
    ASSERT_TRUE(test.tap(rows()[1]->getInviteButton()));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].data, (PayloadBuffer::Bytes{0, 0, 0, 7}));
    EXPECT_TRUE(popupShown()) << "inviting keeps the list open";
}

TEST_F(ListInviteLayerTest, RowsShowCutNamesAndGroupedChips)
{
    open(new ListInviteLayer(waiting({{"Trần Thăng Long", 1500000, 1}, {"abcdefghij", -2500, 2}})));
    ASSERT_EQ(rows().size(), 2u);
    // The limit is 10 bytes. In "Trần Thăng Long" the "ă" takes bytes 10 and 11, so the cut falls
    // back to 9 bytes, "Trần Th".
    EXPECT_EQ(rows()[0]->getNameText()->getString(), "Trần Th");
    EXPECT_EQ(rows()[0]->getMoneyText()->getString(), "1.500.000");
    EXPECT_EQ(rows()[1]->getNameText()->getString(), "abcdefghij");
    EXPECT_EQ(rows()[1]->getMoneyText()->getString(), "-2.500");
    // The y axis points up, so an earlier row has the larger y.
    EXPECT_GT(rows()[0]->getPosition().y, rows()[1]->getPosition().y) << "stacked top to bottom in list order";
}

// The close button hangs from the frame's corner; the first row's button stands clear below it.
TEST_F(ListInviteLayerTest, TheFirstInviteStandsClearOfTheCloseButton)
{
    auto* popup = open(new ListInviteLayer(waiting({{"Lan", 10, 1}, {"Minh", 20, 2}})));
    // Gives the opening animation time to end, so the boxes are compared where the buttons come to
    // rest.
    test.advance(1.5);
    ASSERT_FALSE(rows().empty());
    EXPECT_FALSE(rows()[0]->getInviteButton()->getWorldBoundingBox().intersects(popup->getCloseButton()->getWorldBoundingBox()));
}

TEST_F(ListInviteLayerTest, ShowsTheListAsItWasWhenMade)
{
    ListWaitingData* list = waiting({{"Lan", 10, 1}});
    // The extra reference keeps the list valid until the test has emptied it. With it released and
    // the pool drained by the frame, the popup can only show what it took in its constructor,
    // because onOpen runs later.
    list->retain();
    auto* popup = new ListInviteLayer(list);
    list->players.clear();
    list->release();  // the host's record is gone before the popup opens
    test.frame();
    open(popup);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0]->getNameText()->getString(), "Lan");
}

TEST_F(ListInviteLayerTest, EmptyListShowsAnEmptyArea)
{
    auto* popup = open(new ListInviteLayer(waiting({})));
    EXPECT_TRUE(rows().empty());
    EXPECT_NE(popup->getCloseButton(), nullptr);
    EXPECT_EQ(popup->getList()->getInnerContainer()->getChildrenCount(), 0u);
    // 640 * 7.5 / 20 is 240: the area keeps its full height with no rows in it.
    EXPECT_FLOAT_EQ(popup->getList()->getContentSize().height, 640 * 7.5f / 20);  // its top below the close button
}

TEST_F(ListInviteLayerTest, CloseActsWhenTheTouchEndsOnIt)
{
    auto* popup = open(new ListInviteLayer(waiting({{"Lan", 10, 1}})));
    const Point2 close = popup->getCloseButton()->getWorldCenter();
    test.press(close);
    EXPECT_FALSE(popup->isClosed()) << "nothing as the finger lands";
    // The corner of the screen is away from the button, so this touch starts on it and ends off
    // it.
    test.release({0, 0});
    EXPECT_FALSE(popup->isClosed()) << "a touch that left the button does nothing";
    test.press(close);
    test.release(close);
    EXPECT_TRUE(popup->isClosed());
    test.frame();
    EXPECT_FALSE(popupShown());
    EXPECT_TRUE(sent.empty());
}
