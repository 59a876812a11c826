// The hand of each game's road: the taps its scenario scripts, from the seated table
// to the result. Every step finds the table again, so a table that went away between
// frames is a failed step and never a freed one read.
#include <cmath>

#include "core/GVariables.h"
#include "core/SceneId.h"
#include "core/SceneManager.h"
#include "core/Singleton.h"
#include "games/binh/BINH_Card.h"
#include "games/binh/BINH_GameScene.h"
#include "games/chess/CT_AlertPopup.h"
#include "games/chess/ChessAvatar.h"
#include "games/chess/ChessControlLayer.h"
#include "games/chess/ChessLayerXinThua.h"
#include "games/chess/ChessTongKet.h"
#include "games/chess/CoTuongBoard.h"
#include "games/chess/CoUpBoard.h"
#include "games/chess/Display.h"
#include "games/chess/SpritePiece.h"
#include "games/sam_tlmn/SAM_GameScene.h"
#include "games/sam_tlmn/TLMN_GameScene.h"
#include "games/tala/TALA_Card.h"
#include "games/tala/TALA_GameScene.h"
#include "games/xito/XITO_ButtonUI.h"
#include "games/xito/XITO_GameScene.h"
#include "games/xito/XITO_McUser.h"
#include "games/xito/XITO_Muavao.h"
#include "net/SFSConnection.h"
#include "platform/room/RoomServerClient.h"
#include "platform/testing/TestHost.h"
#include "platform/view/PushButton.h"
#include "tools/demo/DemoRoad.h"
#include "ui/OVFinishPopup.h"
#include "ui/TALA_SettingMenu.h"

namespace demo {

namespace {

using platform::testing::TestHost;

int scene() { return Singleton<SceneManager>::getInstance()->m_iCurrentScene; }

}  // namespace

template <class Table>
Table* DemoRoad::onTable()
{
    Table* table = scene() == m_game->table ? m_host.findByType<Table>() : nullptr;
    if (!table)
        fail(std::string("the ") + m_game->label + " table is not on the screen");
    return table;
}

bool DemoRoad::playTheHand()
{
    begin("play the hand");
    const std::string key = m_game->key;
    bool played = false;
    if (key == "tlmn")
        played = playShedding<TLMN_GameScene>(false);
    else if (key == "sam")
        played = playShedding<SAM_GameScene>(true);
    else if (key == "binh")
        played = playBinh();
    else if (key == "tala")
        played = playTala();
    else if (key == "xito")
        played = playXito();
    else if (key == "cotuong")
        played = playChess<CoTuongBoard>(false);
    else
        played = playChess<CoUpBoard>(true);
    if (played)
        say("the hand is over");
    return played;
}

// Tiến lên and Sâm: the start, a leave asked for during the hand, a single, a pass into
// the other player's new round and a hinted pair that ends it; the result's end goes back.
template <class Table>
bool DemoRoad::playShedding(bool sam)
{
    auto table = [this] { return onTable<Table>(); };
    if (!waitFor("the other player at the table", [this] {
            Table* t = m_host.findByType<Table>();
            return t && t->getPlayerList().size() >= 2;
        }) ||
        !shot(5, "table", std::string(m_game->label) + " table"))
        return false;
    Table* t = table();
    if (!t || !tap(t->getStartButton(), "the start button (the first seat owns the table)") ||
        !waitFor("the deal", [this] {
            Table* now = m_host.findByType<Table>();
            return now && now->isPlaying();
        }) ||
        !advance(1.2))  // the deal's flight
        return false;
    if (sam && (!tapText("Bỏ báo") || !waitFor("the first play after the báo-sâm round", [this] {
                    Table* now = m_host.findByType<Table>();
                    return now && now->getActionStatus() == 3;
                })))
        return false;
    if (!shot(6, "hand", "dealt hand") || !(t = table()))
        return false;
    auto* bar = t->getTopBar();
    if (!tap(bar->getSettingButton(), "the table's menu") || !tap(bar->getMenuEntry(3), "the menu's leave entry"))
        return false;

    // The other player's answers show in its card count.
    auto otherCards = [this]() -> size_t {
        Table* now = m_host.findByType<Table>();
        if (!now)
            return 0;
        for (auto* record : now->getPlayerList())
            if (record->serverUserId != GVariables::m_iSfsId)
                if (auto* seat = now->getUiPlayerBySFSId(record->serverUserId))
                    return seat->getCards().size();
        return 0;
    };
    auto ownCard = [this](int id) -> const platform::ViewElement* {
        Table* now = m_host.findByType<Table>();
        if (auto* seat = now ? now->getSeats()->getPlayer(1) : nullptr)
            for (auto* card : seat->getCards())
                if (card->getId() == id)
                    return card->getButton();
        return nullptr;
    };
    auto otherPlays = [&](const std::string& what) {
        const size_t before = otherCards();
        return waitFor(what, [&, before] { return otherCards() < before; });
    };
    if (!tap(ownCard(1), "the own card 1") || !tapText("Đánh bài") || !otherPlays("the other player's answer") ||
        !tapText("Bỏ lượt") || !otherPlays("the other player's new round") || !tap(ownCard(9), "the own card 9") ||
        !tapText("Đánh bài") || !waitFor("the hand's result", [this] {
            Table* now = m_host.findByType<Table>();
            return now && now->isShowingResult();
        }))
        return false;
    // The last play lands and the result texts settle before the picture.
    return advance(1.0) && shot(7, "result", "hand's result") && advance(3.5);  // the result stays 4.5 s
}

// Mậu binh: the deal, a leave asked for, two swaps and "Đổi chi", "Xếp xong", the rows
// opened on the clock and the summary; the server's next state goes back.
bool DemoRoad::playBinh()
{
    auto table = [this] { return onTable<BINH_GameScene>(); };
    if (!waitFor("the other player at the table", [this] {
            auto* t = m_host.findByType<BINH_GameScene>();
            return t && t->seats().size() == 2;
        }) ||
        !shot(5, "table", "Mậu binh table"))
        return false;
    BINH_GameScene* t = table();
    if (!t || !tap(t->button("start"), "the start button") || !waitFor("the deal", [this] {
            auto* now = m_host.findByType<BINH_GameScene>();
            return now && now->isPlaying();
        }) ||
        !advance(2.5))  // the cards' flight and the own rows' zoom
        return false;
    auto* menu = m_host.findByType<TALA_SettingMenu>();
    if (!menu || !tap(menu->getSettingButton(), "the table's menu") || !tap(menu->getEntry(3), "the menu's leave entry") ||
        !shot(6, "hand", "dealt hand"))
        return false;
    auto slot = [&](int i) -> bool {
        BINH_GameScene* now = table();
        if (!now)
            return false;
        const auto hand = now->ownHand();
        if (static_cast<size_t>(i) >= hand.size())
            return fail("the own hand has no card " + std::to_string(i));
        m_host.tapAt(hand[static_cast<size_t>(i)]->getWorldCenter());
        return true;
    };
    if (!slot(1) || !slot(6) || !advance(0.2) || !slot(2) || !slot(7) || !advance(0.2) || !(t = table()) ||
        !tap(t->button("swap"), "\"Đổi chi\"") || !advance(0.2) || !(t = table()) ||
        !tap(t->button("done"), "\"Xếp xong\"") || !waitFor("both hands laid out", [this] {
            auto* now = m_host.findByType<BINH_GameScene>();
            return now && now->finishData().size() == 2 && now->ownHand().empty();
        }))
        return false;
    if (!advance(19.5) || !waitFor("the summary", [this] { return m_host.findByType<OVFinishPopup>() != nullptr; }) ||
        !advance(0.5) || !shot(7, "result", "hand's summary"))  // once it has faded in
        return false;
    return serverPushes("s100");
}

// Tá lả: the deal, a leave asked for, the picked card discarded, the other's discard
// eaten, the proposed melds laid, the summary; the server's next state goes back.
bool DemoRoad::playTala()
{
    auto table = [this] { return onTable<TALA_GameScene>(); };
    if (!waitFor("the other player at the table", [this] {
            auto* t = m_host.findByType<TALA_GameScene>();
            return t && t->players().size() == 2;
        }) ||
        !shot(5, "table", "Tá lả table"))
        return false;
    TALA_GameScene* t = table();
    if (!t || !tap(t->getStartButton(), "the start button") || !waitFor("the deal", [this] {
            auto* now = m_host.findByType<TALA_GameScene>();
            return now && now->getHandIds().size() == 10;
        }) ||
        !advance(1.5) || !(t = table()))
        return false;
    TALA_SettingMenu* menu = t->getMenu();
    if (!tap(menu->getSettingButton(), "the table's menu") || !tap(menu->getEntry(3), "the menu's leave entry") ||
        !shot(6, "hand", "dealt hand"))
        return false;
    auto handCard = [this](int16_t id) -> const platform::ViewElement* {
        if (auto* now = m_host.findByType<TALA_GameScene>())
            for (TALA_Card* card : now->getHandCards())
                if (card->id == id)
                    return card;
        return nullptr;
    };
    auto button = [this](const char* title) -> const platform::ViewElement* {
        auto* now = m_host.findByType<TALA_GameScene>();
        return now ? now->button(title) : nullptr;
    };
    if (!tap(handCard(50), "the own card 50") || !tap(button("Đánh"), "\"Đánh\"") ||
        !waitFor("the other player's discard", [this] {
            auto* now = m_host.findByType<TALA_GameScene>();
            return now && now->getButtonState() == 3;
        }) ||
        !tap(button("Ăn"), "\"Ăn\"") || !waitFor("the melds proposed", [this] {
            auto* now = m_host.findByType<TALA_GameScene>();
            return now && now->isLayDownMode();
        }) ||
        !tap(button("Hạ bài"), "\"Hạ bài\"") || !waitFor("the hand's end", [this] {
            auto* now = m_host.findByType<TALA_GameScene>();
            return now && now->finishData().size() == 2;
        }))
        return false;
    if (!advance(5.3) || !waitFor("the summary", [this] { return m_host.findByType<OVFinishPopup>() != nullptr; }) ||
        !advance(0.5) || !shot(7, "result", "hand's summary"))  // once it has faded in
        return false;
    return serverPushes("s100");
}

// Xì tố: a buy-in for the free seat with all the own chips, the start, a leave asked
// for, the face-up choice and a check; the other folds. The server's restart goes back.
bool DemoRoad::playXito()
{
    auto table = [this] { return onTable<XITO_GameScene>(); };
    if (!waitFor("the other player at the table", [this] {
            auto* t = m_host.findByType<XITO_GameScene>();
            return t && t->m_aSeats[0]->isVisible();
        }) ||
        !shot(5, "table", "Xì tố table"))
        return false;
    XITO_GameScene* t = table();
    if (!t || !tap(t->m_aSitButtons[2], "the free seat") || !(t = table()) ||
        !tap(t->m_pMuavao->m_pBtnOk, "the buy-in's OK") ||
        !waitFor("the seat", [] { return !XITO_GameScene::isSpec; }) || !(t = table()) ||
        !tap(t->m_pButtonUI->m_pBtnStart, "the start button") ||
        !waitFor("the deal", [] { return XITO_GameScene::playing; }) || !advance(1.1) || !(t = table()) ||
        !tap(t->m_pButtonUI->m_pBtnSetting, "the table's menu") || !(t = table()) ||
        !tap(t->m_pButtonUI->m_pItemLeave, "the menu's leave entry") || !shot(6, "hand", "dealt hand") ||
        !(t = table()) || !tap(t->m_aSeats[0]->m_pChoice1, "the card to show") ||
        !waitFor("the own turn to bet", [this] {
            auto* now = m_host.findByType<XITO_GameScene>();
            return now && now->m_pButtonUI->isBetShown();
        }) ||
        !(t = table()) || !tap(t->m_pButtonUI->m_pBtnCall, "\"Xem\"") ||
        !waitFor("the hand's end", [] { return !XITO_GameScene::playing; }) || !advance(1.0) ||
        !shot(7, "result", "hand's result"))
        return false;
    return serverPushes("s103");
}

// Cờ tướng: the cannon to the centre file, the answer, the cannon over the own soldier;
// the other resigns. Cờ úp: the face-down cannon takes a horse, the answer, the own resign.
// Both: the result, its countdown, and the leave item with its question.
template <class Table>
bool DemoRoad::playChess(bool coUp)
{
    auto table = [this] { return onTable<Table>(); };
    if (!waitTaking("the other player ready", [this] {
            Table* t = m_host.findByType<Table>();
            return t && t->otherPanel()->isVisible() && t->otherPanel()->getReadyMark()->isVisible() &&
                   t->startButton() && t->startButton()->isVisible();
        }) ||
        !shot(5, "table", std::string(m_game->label) + " table"))
        return false;
    Table* t = table();
    if (!t || !tap(t->startButton(), "the start button") || !waitTaking("the start", [this] {
            Table* now = m_host.findByType<Table>();
            return now && now->state() == 11 && now->myTurn();
        }) ||
        !shot(6, "hand", "board"))
        return false;

    // The piece, then its hint on the target cell.
    auto move = [&](int32_t id, int x, int y) -> bool {
        Table* now = table();
        if (!now)
            return false;
        auto* piece = now->board().getPieceById(id);
        if (!piece || !piece->sprite)
            return fail("the piece " + std::to_string(id) + " is not on the board");
        m_host.tapAt(piece->sprite->getWorldCenter());
        if (!(now = table()))
            return false;
        const Display* target = now->board().getDisplay(x, y);
        if (!target)
            return fail("the board has no cell " + std::to_string(x) + "," + std::to_string(y));
        m_host.tapAt({std::trunc(target->x), std::trunc(target->y)});
        return true;
    };
    auto answered = [this] {
        Table* now = m_host.findByType<Table>();
        return now && now->myTurn() && !now->moveSent();
    };
    auto result = [this] {
        Table* now = m_host.findByType<Table>();
        return now && now->resultScreen() != nullptr;
    };
    if (!coUp) {
        if (!move(512, 4, 2) || !waitTaking("the other player's answer", answered) || !move(512, 4, 6) ||
            !waitTaking("the result", result))
            return false;
    } else {
        if (!move(512, 1, 9) || !waitTaking("the other player's answer", answered) || !(t = table()) ||
            !tap(t->controlLayer()->getItem(5), "the resign item"))
            return false;
        auto* dialog = m_host.findByType<CU_LayerXinThua>();
        if (!dialog || !tap(dialog->getOkButton(), "the resign question's OK") || !waitTaking("the result", result))
            return false;
    }
    // The result shows once the board is cleared, a few seconds after the game's end.
    constexpr double shown = Table::kResultCountdownStart - Table::kResultShownAt + 0.5;
    const std::function<bool()> visible = [this] {
        Table* now = m_host.findByType<Table>();
        return now && now->resultScreen() && now->resultScreen()->isVisible();
    };
    if (!advance(shown) || !waitTaking("the result shown", visible) || !shot(7, "result", "game's result") ||
        !advance(Table::kResultCountdownStart + 0.5 - shown) || !(t = table()) ||
        !tap(t->controlLayer()->getItem(6), "the leave item"))
        return false;
    auto* box = m_host.findByType<CT_AlertPopup>();
    return box && tap(box->getOkButton(), "the leave question's OK");
}

// The chess tables take in the session once a virtual second: time moves only while
// replies wait to be taken, so no clock of the table runs out meanwhile.
bool DemoRoad::waitTaking(const std::string& what, const std::function<bool()>& done)
{
    return waitFor(what, [this, &done] {
        if (done())
            return true;
        if (auto client = SFSConnection::mClient; client && client->pendingEvents() > 0)
            tick(TestHost::kFrame);
        return done();
    });
}

// What the server's own clock would send: the road's peer answers the request with it.
bool DemoRoad::serverPushes(const std::string& command)
{
    Singleton<SFSConnection>::getInstance()->sendRequest(command);
    return true;
}

}  // namespace demo
