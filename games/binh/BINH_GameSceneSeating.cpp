/*
 * Rebuilds the table from one server record, for a normal table state or a rejoin. The steps
 * depend on each other: old seats and values are cleared, takePlayers filters the list and finds
 * the own seat, setPosPlayer turns server seats into screen places, and buildSeats makes a layout
 * for each player. Layouts are added in the order of m_vPlayers, so one index serves both lists.
 * Marks for finished players, the remaining time and the deal come after that, since they need the
 * seats.
 */
#include "games/binh/BINH_GameScene.h"

#include <algorithm>
#include <vector>

#include "core/GVariables.h"
#include "core/Utils.h"
#include "games/binh/BINH_GameSceneCommon.h"
#include "games/binh/BINH_PlayerData.h"
#include "games/binh/BINH_UserData.h"
#include "games/binh/BINH_UserLayout.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "platform/view/Utf8.h"
#include "ui/AlertPopup.h"

using namespace platform;
using namespace binh_scene;

// The table state: who sits where, the seats, the settings line and the buttons that follow
// from them ("100" and the rejoin's "103").

namespace {

// The server's seat turned so that the own seat is at the bottom; a watcher sees the seats as they are.
int rotated(int seat, int mySeat, bool seated, int playerCount)
{
    // C++ % keeps the sign, so the count is added before the second %: with own seat 2 of 4, seat
    // 1 gives -1, then 3. Own seat 0 is at the bottom already.
    if (seated && mySeat != 0 && playerCount > 0)
        return ((seat - mySeat) % playerCount + playerCount) % playerCount;
    return seat;
}

}  // namespace

// With two players and own seat 1, seat 0 turns to 1 and is then moved to 2, while the own seat
// turns to 0 and stays. With any other count the turned seat is the answer.
int BINH_GameScene::seatPosition(int seat, int mySeat, bool seated, int playerCount)
{
    const int position = rotated(seat, mySeat, seated, playerCount);
    if (playerCount != 2)
        return position;
    // The one opponent always faces the player; of two watched players only the one on the
    // right moves, to the top.
    return (seated ? position != 0 : position == 1) ? 2 : position;
}

void BINH_GameScene::takePlayers(BINH_UserData* record)
{
    // setPosPlayer uses these seats as indexes into an array of four, so neither a seat outside
    // 0..3 nor a fifth player may get through.
    m_vPlayers.clear();
    for (BINH_PlayerData* player : record->players) {
        if (player->seat < 0 || player->seat > 3)
            continue;  // no such place at this table
        if (m_vPlayers.size() == 4)
            break;
        m_vPlayers.pushBack(player);
    }
    for (BINH_PlayerData* player : m_vPlayers)
        if (player->sfsId == GVariables::m_iSfsId) {
            // The viewer mark is only cleared here, not set: when the own id is not in the list,
            // both fields keep their values from before the call.
            m_bViewer = false;
            m_iMySeat = player->seat;
        }
}

void BINH_GameScene::setPosPlayer()
{
    // The "134" decoder reads one block per player the server listed, fitting or not.
    GVariables::m_iNumUser = m_pUserData ? static_cast<int32_t>(m_pUserData->players.size()) : 0;
    const int n = static_cast<int>(m_vPlayers.size());
    bool taken[4] = {false, false, false, false};
    auto place = [&](BINH_PlayerData* player, int position) {
        // Take two players, the own seat 2 listed first and the other on seat 0. Both turn to 0;
        // the second falls to 1 and then, the top being free, goes to 2. With at most four players
        // a free place is always found.
        if (taken[position])  // sparse seats: the later player takes the lowest free place
            position = static_cast<int>(std::find(std::begin(taken), std::end(taken), false) - std::begin(taken));
        if (n == 2 && position == 1 && !taken[2])
            position = 2;
        taken[position] = true;
        player->position = position;
    };
    // The places the rotation gives outright go first, so that a player moved to the top
    // never takes the place of one who sits there; it keeps its own place instead.
    std::vector<BINH_PlayerData*> moved;
    for (BINH_PlayerData* player : m_vPlayers) {
        const int position = seatPosition(player->seat, m_iMySeat, !m_bViewer, n);
        if (position != rotated(player->seat, m_iMySeat, !m_bViewer, n))
            moved.push_back(player);
        else
            place(player, position);
    }
    // Watched players on seats 1 and 2 show why: the one on 2 is placed first, so the other, meant
    // for the top, finds it taken and keeps 1.
    for (BINH_PlayerData* player : moved) {
        const int own = rotated(player->seat, m_iMySeat, !m_bViewer, n);
        place(player, !taken[2] || taken[own] ? 2 : own);
    }
}

void BINH_GameScene::buildSeats(bool rejoin)
{
    const size_t n = m_vPlayers.size();
    for (size_t i = 0; i < n; ++i) {
        BINH_PlayerData* player = m_vPlayers[i];
        BINH_UserLayout* seat = BINH_UserLayout::create();
        seat->setAnchorPoint({0, 0});
        seat->setPosition(0, 0);
        // Normally the screen place decides the side. On a rejoin the list index does: with three
        // or more players only the second one listed gets false.
        const bool markOnRight = rejoin ? (n <= 2 || i != 1) : (player->position == 0 || player->position == 3);
        seat->initLayout(*player, markOnRight);
        // The kick button is left for a host only, so m_bHost must be settled before the seats are
        // built.
        if (!m_bHost || rejoin)
            seat->kickButton->setVisible(false);
        seat->setName("seat" + std::to_string(player->position));
        // Earlier players lie above later ones: four seats get 5, 4, 3 and 2.
        addChild(seat, 5 - static_cast<int>(i));
        m_vUserLayouts.push_back(seat);
    }
}

void BINH_GameScene::onUserData(BINH_UserData* record)
{
    // The wish stored by onXinThoiPress is met here, before anything is rebuilt.
    if (m_bLeaveAfterHand) {
        onBackToLobby();
        return;
    }
    closeDeclaration();
    if (!m_vUserLayouts.empty())
        clearUserLayout();
    resetValue();
    if (GVariables::m_iCurrentZone == 3) {
        // The clock may have run out during a hand, when setTimeTour opens no popup. With time
        // left, the server is asked for the current value.
        if (GVariables::timeTour <= 0)
            openPopup(new AlertPopup("Giải đấu đã kết thúc!", 12, this, nullptr));
        else
            request().BINH_Request_GetTimeTour();
    }
    // Must be set before setPosPlayer, which takes the user count from it.
    m_pUserData = record;
    showNewConfig(record->bet, record->turnSeconds, record->countAces);
    m_iArrangeSeconds = record->turnSeconds;
    // 4 hides all three invite buttons; only a host gets them back below.
    showInviteButton(4);

    takePlayers(record);
    const int n = static_cast<int>(m_vPlayers.size());
    if (!m_bViewer && m_iMySeat == 0 && GVariables::m_iCurrentZone != 3) {
        m_bHost = true;
        showInviteButton(n);
    }
    m_pBtnStart->setVisible(n >= 2 && record->starterSfsId == GVariables::m_iSfsId);
    setPosPlayer();
    buildSeats(false);

    if (record->isPlaying) {
        const auto& done = record->finishedSfsIds;
        for (size_t i = 0; i < m_vUserLayouts.size(); ++i)
            m_vUserLayouts[i]->setSortState(std::find(done.begin(), done.end(), m_vPlayers[i]->sfsId) != done.end(),
                                            m_vPlayers[i]->position);
        // The remaining time runs on the seat of the first player listed, wherever that seat is on
        // screen.
        if (!m_vUserLayouts.empty())
            m_vUserLayouts[0]->showProgressTime(static_cast<float>(record->secondsLeft));
    }
}

void BINH_GameScene::onReconnect(BINH_UserData* record)
{
    closeDeclaration();
    m_pUserData = record;
    if (!m_vUserLayouts.empty())
        clearUserLayout();
    resetValue();
    m_bPlaying = true;
    showNewConfig(record->bet, record->turnSeconds, record->countAces);
    // A rejoin gets only the time that is left, where onUserData takes the full turn time.
    m_iArrangeSeconds = record->secondsLeft;
    showInviteButton(4);
    takePlayers(record);
    // Stays empty for a watcher, and onDealCards is then called with no cards.
    std::vector<int16_t> own;
    if (!m_bViewer)
        for (BINH_PlayerData* player : m_vPlayers)
            if (player->sfsId == GVariables::m_iSfsId)
                own = player->cards;
    setPosPlayer();
    buildSeats(true);
    const auto& done = record->finishedSfsIds;
    for (size_t i = 0; i < m_vUserLayouts.size(); ++i)
        if (m_vPlayers[i]->sfsId != GVariables::m_iSfsId)
            m_vUserLayouts[i]->setSortState(std::find(done.begin(), done.end(), m_vPlayers[i]->sfsId) != done.end(),
                                            m_vPlayers[i]->position);
    // Comes last, once the seats, the playing state and the arranging time are in place.
    onDealCards(own);
}

void BINH_GameScene::showNewConfig(int32_t bet, int32_t seconds, bool countAces)
{
    m_iBet = bet;
    m_iTurnSeconds = seconds;
    m_bCountAces = countAces;
    static const char* const zones[4] = {"TS", "ĐG", "VIP", "GĐ"};
    const int zone = GVariables::m_iCurrentZone;
    const std::string& table = GVariables::m_sCurrentTable;
    // A zone outside 0..3 gives an empty name instead of reading past the array.
    std::string title = (zone >= 0 && zone < 4) ? zones[zone] : "";
    title += " - P.1 - Bàn ";
    title += platform::Utf8::dropPrefix(table, 3);  // the name after its three-letter game prefix
    if (countAces)
        title += " - Tính Át";
    m_pLblTitle->setString(title);
    m_pLblInfo->setString("Cược:" + Utils::AddCommas(bet) + " - Tg:" + std::to_string(seconds) + "s");
}

// Shows one button for each free place of four: 1 player gives three buttons, 2 the first and
// third, 3 the third alone, and 4 none.
void BINH_GameScene::showInviteButton(int count)
{
    m_pBtnInvite1->setVisible(count == 1);
    m_pBtnInvite2->setVisible(count == 1);
    m_pBtnInvite3->setVisible(count >= 1 && count <= 3);
    if (count == 2)
        m_pBtnInvite1->setVisible(true);
}

void BINH_GameScene::setVisiblePlayButton(bool visible)
{
    m_pBtnDone->setVisible(visible);
    m_pBtnSort->setVisible(visible);
    m_pBtnSwapRows->setVisible(visible);
    // Declaring is offered only in zones above 0; in zone 0 the button stays hidden even when the
    // other three show.
    m_pBtnDeclare->setVisible(false);
    if (GVariables::m_iCurrentZone > 0)
        m_pBtnDeclare->setVisible(visible);
}
