/*
 * Drives the top-up hub through taps and checks what it shows and what it sends. Game-server
 * commands are read from the recorded list, while web requests go to a local peer whose log and
 * replies the tests control. The SMS options are asked for when the hub opens, but the item list
 * only when the credit card row is tapped, so tests pump frames until a reply is in before judging
 * its effect. Tests that open the hub or a form repeatedly close it and run a frame first, because
 * lookups by type must find the new one.
 */
#include "tests/store/StoreFixture.h"

#include "core/Loading.h"
#include "games/sam_tlmn/SAM_GameScene.h"
#include "games/sam_tlmn/TLMN_GameScene.h"
#include "platform/view/TextWidget.h"
#include "store/ChooseTypeNetwork.h"
#include "store/ItemNapChip.h"
#include "store/PopupMarka.h"
#include "store/PopupNapThe.h"
#include "store/VisaPopup.h"

namespace {

class StoreHubTest : public StoreFixture {
protected:
    // Keys in the order the hub holds its rows, so comparing the result checks order as well as
    // content.
    std::vector<std::string> rowTitles() const
    {
        std::vector<std::string> titles;
        for (ItemNapChip* row : hub()->getRows())
            titles.push_back(row->getKey());
        return titles;
    }
};

}  // namespace

TEST_F(StoreHubTest, RowsFollowThePartnerAndTheHubAsksForOptionsAndBalance)
{
    const std::vector<std::string> cards = {"NẠP BẰNG THẺ VIETTEL", "NẠP BẰNG THẺ MOBIFONE", "NẠP BẰNG THẺ VINAPHONE",
                                            "NẠP BẰNG THẺ VTC ONLINE", "NẠP BẰNG THẺ FPT ONLINE"};
    // Partner 0 has the credit card row in front, giving 8 rows; partner 3 lacks it and has 7.
    for (int partner : {0, 3}) {
        SCOPED_TRACE(partner);
        GVariables::indexPartner = partner;
        // Both rounds share one fixture, so the recorded commands and the peer's log are emptied
        // to make the counts below belong to this opening.
        requests.clear();
        web->clearLog();
        NapChipLayer* opened = openHub();
        ASSERT_TRUE(waitForSmsOptions());
        std::vector<std::string> expected = {"NẠP BẰNG MARKA", "NẠP BẰNG TIN NHẮN SMS"};
        if (partner == 0)
            expected.insert(expected.begin(), "THẺ TÍN DỤNG");
        expected.insert(expected.end(), cards.begin(), cards.end());
        EXPECT_EQ(rowTitles(), expected);
        EXPECT_EQ(requests, std::vector<std::string>{"client_getMarka"});
        // Opening the same hub again must repeat the balance request without appending a second
        // set of rows.
        opened->onOpen();
        EXPECT_EQ(requests, (std::vector<std::string>{"client_getMarka", "client_getMarka"})) << "every opening asks again";
        EXPECT_EQ(rowTitles().size(), expected.size()) << "the page is built once";

        // The body is built from the ids set in SetUp: 12 becomes uid and 30 becomes aid.
        const auto sent = web->requestsTo("/cashin/smspartner");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].method, "POST");
        EXPECT_EQ(sent[0].target, "/cashin/smspartner");
        EXPECT_EQ(sent[0].body, "uid=12&aid=30");
        ASSERT_EQ(hub()->getDataSMS().size(), 3u);
        EXPECT_EQ(hub()->getDataSMS()[2]->money, 50000);
        EXPECT_EQ(hub()->getDataSMS()[2]->des, "Nhận 42.000 chip");
        // The amount keeps its fraction, 50000.5, beside a whole money value of 50000.
        EXPECT_DOUBLE_EQ(hub()->getDataSMS()[2]->amount, 50000.5);

        ASSERT_TRUE(test.tap(hub()->getBackButton()));
        test.frame();
        EXPECT_EQ(hub(), nullptr);
    }
}

TEST_F(StoreHubTest, EachRowOpensItsChannelAndTheCardRowsCarryTheIssuer)
{
    openHub();
    ASSERT_TRUE(waitForSmsOptions());
    // The card types don't follow row order: the first row, VIETTEL, carries 2 and the second,
    // MOBIFONE, carries 0. A type taken from the row's position would fail here.
    const struct {
        const char* title;
        int cardType;
    } cards[] = {{"NẠP BẰNG THẺ VIETTEL", 2}, {"NẠP BẰNG THẺ MOBIFONE", 0}, {"NẠP BẰNG THẺ VINAPHONE", 1},
                 {"NẠP BẰNG THẺ VTC ONLINE", 4}, {"NẠP BẰNG THẺ FPT ONLINE", 5}};
    for (const auto& c : cards) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(tapRow(c.title));
        auto* form = test.findByType<PopupNapThe>();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->getTitle(), c.title);
        EXPECT_EQ(form->getCardType(), c.cardType);
        EXPECT_EQ(form->getParent(), hub()->getContent()) << "forms open over the rows, inside the hub";
        // Closed and given a frame before the next tap, otherwise findByType could return the
        // previous form.
        form->onClose();
        test.frame();
    }
    ASSERT_TRUE(tapRow("NẠP BẰNG MARKA"));
    ASSERT_NE(test.findByType<PopupMarka>(), nullptr);
    test.findByType<PopupMarka>()->onClose();
    test.frame();
    ASSERT_TRUE(tapRow("NẠP BẰNG TIN NHẮN SMS"));
    EXPECT_NE(test.findByType<ChooseTypeNetwork>(), nullptr);
}

TEST_F(StoreHubTest, TheSmsRowWaitsForItsOptionsAndBadOptionsAddNone)
{
    // Of the three elements, the first has its money as a string and the last is an array, not an
    // object. Only the middle one, 20000, may be kept, and the bad neighbours must not make the
    // whole list fail.
    web->setReply("/cashin/smspartner",
                  {200, R"({"list":[{"money":"10000","des":"x","amount":1},{"money":20000,"des":"ok","amount":2},[]]})"});
    openHub(false);  // no frame yet: the options cannot have arrived
    ASSERT_TRUE(tapRow("NẠP BẰNG TIN NHẮN SMS"));
    EXPECT_EQ(test.findByType<ChooseTypeNetwork>(), nullptr) << "no options yet: nothing opens";
    ASSERT_TRUE(waitForSmsOptions());
    ASSERT_EQ(hub()->getDataSMS().size(), 1u) << "only the well-typed option";
    // The same tap that did nothing before now opens the chooser, so the early tap left the row
    // usable.
    ASSERT_TRUE(tapRow("NẠP BẰNG TIN NHẮN SMS"));
    EXPECT_NE(test.findByType<ChooseTypeNetwork>(), nullptr);
}

TEST_F(StoreHubTest, TheCardRowShowsTheOverlayUntilTheItemListAndOpensOnlyAWellFormedOne)
{
    // An item count of 0 stands for no popup at all, whether the list is empty, the reply is an
    // error or its elements are malformed.
    const struct {
        const char* why;
        WebPeer::Reply reply;
        size_t items;
    } cases[] = {
        {"the shipped list", {}, 3},
        {"no items", {200, "[]"}, 0},
        {"an error page", {500, "<html>down</html>"}, 0},
        {"malformed elements", {200, R"([{"item_id":"a","usd":"1","money":1,"bonus":0},{"item_id":"b"}])"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // An empty body means no override, so the peer answers from its own data. That case runs
        // first, before any setReply.
        if (!c.reply.body.empty())
            web->setReply("/cashin/items", c.reply);
        web->clearLog();
        openHub();
        ASSERT_TRUE(tapRow("THẺ TÍN DỤNG"));
        EXPECT_TRUE(hub()->getLoading()->isVisible());
        // The request must reach the peer before settle is called; then settle waits for the reply
        // to be delivered, and the extra frame lets its effects show.
        ASSERT_TRUE(test.pumpUntil([this] { return web->requestsTo("/cashin/items").size() == 1; }));
        ASSERT_TRUE(settle());
        test.frame();
        EXPECT_FALSE(hub()->getLoading()->isVisible()) << "hidden on every reply";
        const auto sent = web->requestsTo("/cashin/items");
        EXPECT_EQ(sent[0].method, "POST");
        EXPECT_EQ(sent[0].target, "/cashin/items?aid=30");
        EXPECT_EQ(sent[0].body, "");
        auto* popup = test.findByType<VisaPopup>();
        if (c.items == 0) {
            EXPECT_EQ(popup, nullptr);
        } else {
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->getItems().size(), c.items);
        }
        // The next round opens a hub of its own, so this one has to be gone by then.
        hub()->onClose();
        test.frame();
    }
}

TEST_F(StoreHubTest, AReplyAfterTheHubClosedTouchesNothing)
{
    NapChipLayer* opened = openHub();
    ASSERT_TRUE(tapRow("THẺ TÍN DỤNG"));
    // Closed with the item list still awaited. The frame removes the hub, so the reply arrives
    // with no hub to show it; opened is not used past this point.
    opened->onCloseNapChipLayer();
    test.frame();
    ASSERT_EQ(hub(), nullptr);
    // Waiting for the request and then for delivery makes the final check meaningful: without it,
    // the popup could be missing merely because the reply was still on its way.
    ASSERT_TRUE(test.pumpUntil([this] { return web->requestsTo("/cashin/items").size() == 1; }));
    ASSERT_TRUE(settle());
    test.frame();
    EXPECT_EQ(test.findByType<VisaPopup>(), nullptr);
}

TEST_F(StoreHubTest, TheSheddingTablesOpenTheHubAtItsTag)
{
    // Gives both scenes the factory their top-up button uses. It is held statically, so it is
    // cleared at the end to keep it from reaching later tests.
    NapChipLayer::installInTables();
    for (int table : {0, 1}) {
        SCOPED_TRACE(table);
        // The casts give both branches of the conditional one type, since the two scene pointers
        // differ.
        platform::ViewElement* scene = table == 0 ? static_cast<platform::ViewElement*>(SAM_GameScene::create())
                                                  : static_cast<platform::ViewElement*>(TLMN_GameScene::create());
        test.runScreen(scene);
        requests.clear();
        if (table == 0)
            static_cast<SAM_GameScene*>(scene)->onNapChipPress();
        else
            static_cast<TLMN_GameScene*>(scene)->onNapChipPress();
        // Looks among the scene's direct children, so the hub must be added to the table itself
        // and under its own tag.
        auto* opened = dynamic_cast<NapChipLayer*>(scene->getChildByTag(NapChipLayer::kTag));
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(opened->isOpened());
        EXPECT_EQ(requests, std::vector<std::string>{"client_getMarka"});
    }
    SAM_GameScene::setTopUpFactory(nullptr);
    TLMN_GameScene::setTopUpFactory(nullptr);
}
