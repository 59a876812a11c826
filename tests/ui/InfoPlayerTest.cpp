/*
 * Drives the player card popup through a real host sheet and checks its text, tier badge, buttons
 * and avatar, and how long it holds the user record. Before each test the fixture sets the avatar
 * address, own account, current game and game list, which are global, and the teardown restores or
 * clears them so that no case colours the next. A test makes a record, hands it to a new card,
 * opens the card and reads its widgets back. Loops that open several cards close each one and run
 * a frame before opening the next.
 */
#include "ui/InfoPlayer.h"

#include <chrono>

#include "core/GVariables.h"
#include "core/ImageLoader.h"
#include "core/Settings.h"
#include "platform/store/Texture.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/web/WebClient.h"
#include "tests/ui/PopupFixture.h"
#include "tools/peer/WebPeer.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

// Cards at the Sâm table, the own account 900, avatars from the web peer.
class InfoPlayerTest : public uitest::PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        // The peer has to be running before baseUrl() is read below, since port 0 leaves the
        // choice of port to the system.
        ASSERT_GT(peer.start(0), 0);
        // The whole settings object is copied, so the teardown can undo whatever a test changes in
        // it.
        saved = Settings::instance();
        Settings::instance().m_sAvatarBase = peer.baseUrl() + "/avatar/";
        savedSelf = GVariables::selfInfo->accountId;
        GVariables::selfInfo->accountId = 900;
        GVariables::m_idCurrentGame = "SAM";
        GVariables::m_vGameServerData->clear();
    }
    void TearDown() override
    {
        // Requests are dropped here because the peer is a member and is destroyed only after
        // TearDown returns.
        WebClient::instance().dropAll();
        Settings::instance() = saved;
        GVariables::selfInfo->accountId = savedSelf;
        GVariables::m_idCurrentGame.clear();
        GVariables::m_vGameServerData->clear();
    }
    // Appends and never replaces, so the order of calls is the order of the list. The cases where
    // the first entry decides rest on that.
    static void configure(const char* id, bool topUp)
    {
        GameServerData* game = GameServerData::create();
        game->id = id;
        game->showMoneyADD = topUp;
        GVariables::m_vGameServerData->pushBack(game);
    }
    static SFSUserInfoData* player(int32_t accountId, int32_t serverUserId = 5)
    {
        SFSUserInfoData* u = SFSUserInfoData::create();
        u->name = "Lan";
        u->accountId = accountId;
        u->serverUserId = serverUserId;
        return u;
    }

    WebPeer peer{WebPeer::Data{}};
    Settings saved;
    int32_t savedSelf = 0;
};

// Notes whether the card was already closed at the moment of the call. After the tap has returned
// the card is closed in either order, so the order can only be seen from in here. The card pointer
// must be set before a press.
struct NapListener : InfoPlayerDelegate {
    InfoPlayer* card = nullptr;
    int presses = 0;
    bool closedFirst = false;
    void onNapChipPress() override
    {
        ++presses;
        closedFirst = card->isClosed();
    }
};

}  // namespace

// Tiers 1 to 5 have their own text and badge. The values just outside, 0 and 6, and the negative
// one must fall back to the plain text with an empty badge name.
TEST_F(InfoPlayerTest, TierTextAndBadge)
{
    const struct {
        int tier;
        const char* text;
        const char* badge;
    } cases[] = {
        {-1, "Thường", ""},
        {0, "Thường", ""},
        {1, "VIP Bạch Kim", "vipkimcuong.png"},  // the platinum tier shares the diamond badge
        {2, "VIP Kim Cương", "vipkimcuong.png"},
        {3, "VIP Vàng", "vipvang.png"},
        {4, "VIP Bạc", "vipbac.png"},
        {5, "VIP Đồng", "vipdong.png"},
        {6, "Thường", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tier);
        SFSUserInfoData* u = player(1);
        u->vipTier = c.tier;
        auto* card = open(new InfoPlayer(nullptr, u));
        EXPECT_EQ(card->getBadge()->getImageName(), c.badge);
        // Membership is the last line of the text, so what follows the last ": " is the tier:
        // "Thành viên: VIP Vàng" gives "VIP Vàng".
        EXPECT_EQ(card->getInfo().substr(card->getInfo().rfind(": ") + 2), c.text);
        card->onClose();
        // A closed card leaves the sheet by the next frame, and the next card opens under the same
        // tag.
        test.frame();
    }
}

TEST_F(InfoPlayerTest, CardTextCutsTheNameAtFifteenBytes)
{
    SFSUserInfoData* u = player(1);
    u->name = "Đỗ Thị Lệ Quyên";  // "ệ" takes bytes 14 to 16
    u->level = 12;
    u->money = -1234567;
    u->vipTier = 3;
    auto* card = open(new InfoPlayer(nullptr, u));
    // Fifteen bytes would end inside "ệ", so the name falls back to its first 13 bytes, "Đỗ Thị
    // L". The amount is grouped in threes from the right, with the minus sign kept in front.
    EXPECT_EQ(card->getInfo(), "Đỗ Thị L\nCấp: 12\nTiền: -1.234.567\nThành viên: VIP Vàng");
    EXPECT_NE(test.findByText(card->getInfo()), nullptr);
}

// The button needs two things at once: the record's account is the own one, 900, and the first
// list entry whose id is the current game, "SAM", allows top-up. A game with no entry counts as
// not allowed.
TEST_F(InfoPlayerTest, TopUpOnlyOnTheOwnCardWhereTheGameAllowsIt)
{
    const struct {
        const char* why;
        int32_t accountId;
        std::vector<std::pair<const char*, bool>> config;
        bool shown;
    } cases[] = {
        {"own, allowed", 900, {{"TLMN", false}, {"SAM", true}}, true},
        {"own, not allowed", 900, {{"SAM", false}}, false},
        {"another's card, allowed", 901, {{"SAM", true}}, false},
        {"own, the game not configured", 900, {{"TLMN", true}}, false},
        {"own, the first entry decides", 900, {{"SAM", false}, {"SAM", true}}, false},
        {"own, the first entry decides (2)", 900, {{"SAM", true}, {"SAM", false}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        GVariables::m_vGameServerData->clear();
        for (const auto& [id, topUp] : c.config)
            configure(id, topUp);
        // Each case passes the own server user id, even for account 901, which proves that the
        // account id decides and not the server one.
        auto* card = open(new InfoPlayer(nullptr, player(c.accountId, GVariables::m_iSfsId)));
        EXPECT_EQ(card->getNapButton() != nullptr, c.shown);
        // The close button is there in every case, so the total is 2 with top-up and 1 without.
        EXPECT_EQ(test.findAllOfType<PushButton>().size(), c.shown ? 2u : 1u);
        card->onClose();
        test.frame();
    }
}

TEST_F(InfoPlayerTest, TopUpClosesTheCardBeforeTellingTheHost)
{
    configure("SAM", true);
    NapListener listener;
    auto* card = open(new InfoPlayer(&listener, player(900)));
    // The card needs the listener in its constructor, so the listener can learn of the card only
    // afterwards, but still before the tap.
    listener.card = card;
    ASSERT_TRUE(test.tap(card->getNapButton()));
    EXPECT_EQ(listener.presses, 1);
    EXPECT_TRUE(listener.closedFirst);
    test.frame();
    EXPECT_FALSE(popupShown());
}

TEST_F(InfoPlayerTest, CloseButtonClosesWithoutTopUp)
{
    // Top-up is allowed here so that the card has both buttons and a mix-up between them would
    // show in the count of presses.
    configure("SAM", true);
    NapListener listener;
    auto* card = open(new InfoPlayer(&listener, player(900)));
    ASSERT_TRUE(test.tap(card->getCloseButton()));
    test.frame();
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(listener.presses, 0);
}

TEST_F(InfoPlayerTest, KeepsTheRecordTheHostDroppedAndShowsTheAvatar)
{
    bool freed = false;
    struct TrackedUser : SFSUserInfoData {
        bool* freed;
        ~TrackedUser() override { *freed = true; }
    };
    auto* u = new TrackedUser();
    u->freed = &freed;
    u->name = "Minh";
    u->accountId = 31;
    u->autorelease();  // as a decoder hands it over; the host keeps no reference
    auto* card = open(new InfoPlayer(nullptr, u));
    ASSERT_TRUE(WebClient::instance().waitIdle(5s));
    // The wait covers the request only; the picture is put on the card while frames run. The same
    // frame drains the pool, so from here on only the card's own reference keeps the record alive.
    test.frame();
    EXPECT_FALSE(freed);
    EXPECT_EQ(card->getUser()->name, "Minh");
    // The address is the avatar base, the account id and ".ava", asked for once.
    EXPECT_EQ(peer.requestsTo("/avatar/31.ava").size(), 1u);
    EXPECT_FALSE(card->getAvatar()->getPicture()->getTexture()->isPlaceholder());
    card->onClose();
    test.frame();
    EXPECT_TRUE(freed);
}
