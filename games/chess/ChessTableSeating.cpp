/*
 * Seats players and onlookers and keeps the start button in step with them. onInitDataTable()
 * works out from the player list who owns the table and whether the local user plays, sets m_iSide
 * and m_bIsSpectator, and then either rebuilds a running game from its snapshot or offers the
 * button. onUserLeave() edits that same player list and moves the remaining player to the owner's
 * seat when needed. The button's m_iButtonMode decides which request a press sends.
 */
#include "games/chess/ChessTable.h"

#include <array>

#include "core/GVariables.h"
#include "core/Singleton.h"
#include "core/SoundManager.h"
#include "games/chess/ChessAvatar.h"
#include "games/chess/ChessConst.h"
#include "games/chess/ChessControlLayer.h"
#include "games/chess/ChessTableShared.h"
#include "games/chess/ChessTableTraits.h"
#include "games/chess/ChessText.h"
#include "net/SFSPingPong.h"
#include "platform/view/PushButton.h"

using namespace platform;
using namespace chess_table;

// --- joining and players

template <class Traits>
void ChessTable<Traits>::fillPanel(Avatar* panel, const SFSUserData& player, bool ownerPanel)
{
    const double money = GVariables::m_iCurrentZone == 3 ? player.tourMoney : player.money;
    // A percentage, and 0 for someone who has not played: 3 won of 4 gives 75. The casts keep the
    // division from dropping its fraction.
    const float winRate = player.played > 0 ? static_cast<float>(player.won) / static_cast<float>(player.played) * 100 : 0;
    panel->initDataAvatar(player.accountId, player.name, money, player.exp, winRate, ownerPanel ? 1 : 0, player.userId);
    panel->setSideIcon(ownerPanel ? "light_general.png" : "dark_general.png");
    panel->setVisible(true);
}

template <class Traits>
void ChessTable<Traits>::onInitDataTable(JoinRoomData* data)
{
    SFSPingPong::getInstance()->addPingPongListener();  // renews the one watchdog
    if (!data || !data->info)
        return;
    // Later messages work on this object: onUserLeave() erases from its players, and onPieceMove()
    // reads the move time from its info.
    m_pTableData = data;
    const InforTable& info = *data->info;
    const std::string& table = GVariables::m_sCurrentTable;
    m_pLayer->initData(GVariables::m_iCurrentZone, ChessText::characterAt(table, 1), table, info.bet, info.totalTime,
                       info.moveTime);

    // The local user counts as an onlooker until found among the players.
    m_bIsSpectator = true;
    const SFSUserData* owner = nullptr;
    const SFSUserData* other = nullptr;
    const size_t count = data->players.size();
    if (count == 1) {
        // Alone at the table: the local player owns it.
        owner = data->players.at(0);
        m_bIsSpectator = false;
        m_sOwnName = owner->name;
    } else if (count >= 2) {
        // The order of the list does not matter: with ownerId 9 and players 7 and 9, 7 becomes the
        // other player and 9 the owner. Beyond two players, the rest get no panel.
        for (const SFSUserData* player : data->players) {
            if (player->userId == data->ownerId && !owner)
                owner = player;
            else if (!other)
                other = player;
            if (player->userId == GVariables::m_iSfsId) {
                m_bIsSpectator = false;
                m_sOwnName = player->name;
            }
        }
    }
    m_sOwnerName = owner ? owner->name : "";
    m_sOtherName = other ? other->name : "";
    if (owner)
        fillPanel(m_pOwnerPanel, *owner, true);
    else
        m_pOwnerPanel->setVisible(false);
    if (other)
        fillPanel(m_pOtherPanel, *other, false);
    else
        m_pOtherPanel->setVisible(false);

    // A player alone is the owner without a comparison of ids; with two, the id decides.
    const bool localOwner = !m_bIsSpectator && (count == 1 || GVariables::m_iSfsId == data->ownerId);
    m_iSide = m_bIsSpectator ? kSideOnlooker : (localOwner ? kSideOwner : kSideOther);
    m_pOtherPanel->setKickVisible(m_iSide == kSideOwner && other && GVariables::m_iCurrentZone != 3);

    if (data->hasBoard && data->snapshot) {
        // A running game: whoever joins (an onlooker, or a player coming back) gets the snapshot.
        m_iState = kPlaying;
        m_iMoveCountdown = info.moveTime;
        addEventTimer();
        // The order matters: the board is set up first, layOutTallies() then empties the tallies,
        // and countSnapshotCaptures() fills them from the pieces missing on that board.
        setUpFromSnapshot(*data, m_iSide != kSideOther);
        if (!m_bIsSpectator) {
            layOutTallies();
            countSnapshotCaptures();
            // The edge soldiers go free once the opponent has taken one of the player's chariots.
            bool chariotLost = false;
            // The player's own two chariots are looked up, for light 402 and 482. One that is not
            // found counts as taken, just like one marked eaten.
            for (const int32_t id : {myColor() ? 402 : 401, myColor() ? 482 : 481}) {
                const Piece* chariot = m_board.getPieceById(id);
                chariotLost = chariotLost || !chariot || chariot->eaten;
            }
            bindSoldiers(chariotLost);
        }
        // An onlooker gets the owner's time as the near clock, in line with the board's
        // arrangement and with the viewer chosen below.
        const SFSUserData* mine = m_iSide == kSideOther ? other : owner;
        const SFSUserData* theirs = m_iSide == kSideOther ? owner : other;
        m_iMyTime = mine ? mine->timeLeft : 0;
        m_iOtherTime = theirs ? theirs->timeLeft : 0;
        const int32_t viewer = m_bIsSpectator ? data->ownerId : GVariables::m_iSfsId;
        m_bMyTurn = data->snapshot->turnUserId == viewer;
        if (m_pStartButton)
            m_pStartButton->setVisible(false);
        showClocks();
        return;
    }
    m_iMoveCountdown = info.moveTime;
    if (m_bIsSpectator && m_pStartButton)
        m_pStartButton->setVisible(false);  // a seat given up, or never had
    // While a finished game still has its result phase, the button is left alone; reset() brings
    // it back.
    if (!m_bIsSpectator && m_iState == kWaiting && !m_bFinished)
        initButtonBoard(m_iSide);
}

// The snapshot's captures are found by difference: the ids on the board are struck off the full
// set, and what remains goes to the tallies. With 30 of 32 struck off, two pieces are counted.
template <class Traits>
void ChessTable<Traits>::countSnapshotCaptures()
{
    // Each of the 32 ids is matched once by a piece on the board; the rest were taken.
    const auto& ids = ChessConst::boardOrder();
    std::array<bool, ChessConst::kPieces> standing{};
    for (int s = 0; s < Board::kPieces; ++s) {
        const Piece* piece = m_board.pieceAtSlot(s);
        if (!piece || piece->eaten)
            continue;
        // Skipping entries already struck off lets two pieces with one id strike off two entries,
        // not the same one twice.
        for (size_t i = 0; i < ids.size(); ++i)
            if (!standing[i] && ids[i] == piece->id) {
                standing[i] = true;
                break;
            }
    }
    for (size_t i = 0; i < ids.size(); ++i)
        if (!standing[i])
            updatePieceMap(ids[i], false, ChessConst::isLightId(ids[i]));
}

// Whoever left, the other panel is emptied: if the owner went, the remaining player moves to the
// owner's panel, so at most that one stays filled. Nothing changes when the id is not in the
// player list.
template <class Traits>
void ChessTable<Traits>::onUserLeave(UserLeave* data, bool leftRoom)
{
    if (!data || !m_pTableData)
        return;
    if (leftRoom && m_bIsSpectator)
        return;  // an onlooker's table is told again when it matters
    auto& players = m_pTableData->players;
    bool seated = false;
    // The loop stops once seated is set, so the shortened list is not walked on after the erase.
    for (size_t i = 0; i < players.size() && !seated; ++i)
        if (players.at(i)->userId == data->userId) {
            players.erase(i);
            seated = true;
        }
    if (!seated)
        return;  // an onlooker went: the panels show players only
    m_pOtherPanel->setVisible(false);
    m_pOtherPanel->setKickVisible(false);
    m_sOtherName.clear();
    if (leftRoom) {
        m_pOwnerPanel->setReady(false);
        m_pOtherPanel->setReady(false);
    }
    if (!data->ownerLeft)
        return;
    // The remaining player owns the table now.
    if (!m_bIsSpectator) {
        // Only a user who stays takes over the owner's side; the same message can be about the
        // local user leaving.
        if (data->userId != GVariables::m_iSfsId)
            m_iSide = kSideOwner;
        setStartButton("btn_batdau.png", 0);
    }
    // After the erase the first entry is the player who remains. With nobody left, the owner's
    // panel and name are cleared.
    if (players.size() > 0) {
        const SFSUserData* first = players.at(0);
        fillPanel(m_pOwnerPanel, *first, true);
        m_sOwnerName = first->name;
    } else {
        m_pOwnerPanel->setVisible(false);
        m_sOwnerName.clear();
    }
}

template <class Traits>
void ChessTable<Traits>::onUserReady(UserReady* data, bool ready)
{
    if (!data)
        return;
    (data->ownerSide ? m_pOwnerPanel : m_pOtherPanel)->setReady(ready);
}

// --- start button

template <class Traits>
void ChessTable<Traits>::setStartButton(const std::string& picture, int mode)
{
    // The button is built on first use and kept; later calls change its picture, size, visibility
    // and mode.
    if (!m_pStartButton) {
        const Extent2 v = visible();
        m_pStartButton = PushButton::create(picture);
        m_pStartButton->setAnchorPoint({0.5f, 0.5f});
        m_pStartButton->setPosition(v.width * 8.5f / 20, v.height / 2);
        m_pStartButton->setPressedActionEnabled(true);
        m_pStartButton->setTouchCallback([this](Widget*, TouchPhase phase) {
            if (phase == TouchPhase::Ended)
                onBtnStart();
        });
        addChild(m_pStartButton, 5);
    }
    m_pStartButton->loadTextureNormal(picture);
    // Pictures of different widths all come out at 19% of the visible width: on a screen 1000
    // wide, one of 380 is scaled by 0.5. A width of 0 keeps the old scale, as it would divide by
    // zero.
    const float w = m_pStartButton->getNormalTextureSize().width;
    if (w > 0)
        m_pStartButton->setScale(visible().width / w * 0.19f);
    m_pStartButton->setVisible(m_iState == kWaiting && !m_bIsSpectator);
    // onBtnStart() reads the mode: 0 starts the game, 1 reports ready, 2 takes either back.
    m_iButtonMode = mode;
}

// A side that is neither owner nor other leaves the button as it was.
template <class Traits>
void ChessTable<Traits>::initButtonBoard(int side)
{
    if (m_iState != kWaiting || m_bIsSpectator)
        return;
    if (side == kSideOther)
        setStartButton("btn_sansang.png", 1);
    else if (side == kSideOwner)
        setStartButton("btn_batdau.png", 0);
}

// The picture and mode change as soon as the request is sent, without waiting for an answer, so
// the next press asks for the opposite.
template <class Traits>
void ChessTable<Traits>::onBtnStart()
{
    SoundManager::playSound("click", "");
    if (m_iState != kWaiting || m_bIsSpectator || !m_pTableData)
        return;
    auto* request = Singleton<typename Traits::Request>::getInstance();
    const bool fullAndMine = m_pTableData->players.size() == 2 && m_iSide == kSideOwner;
    switch (m_iButtonMode) {
    case 0:
        // An owner without an opponent sends nothing, and the button stays in start mode.
        if (!fullAndMine)
            return;
        request->sendStart();
        setStartButton("destroy_ready.png", 2);
        break;
    case 1:
        request->sendReady();
        setStartButton("destroy_ready.png", 2);
        break;
    case 2:
        // The argument is true for the owner of a full table, whose start is being withdrawn, and
        // false for a player withdrawing ready.
        request->sendRemoveReady(fullAndMine);
        if (fullAndMine)
            setStartButton("btn_batdau.png", 0);
        else
            setStartButton("btn_sansang.png", 1);
        break;
    default: break;
    }
}

// The members above for both boards; the class itself is instantiated with the set-up.
#define CHESS_TABLE_MEMBERS(T) \
    template void ChessTable<T>::fillPanel(Avatar* panel, const SFSUserData& player, bool ownerPanel); \
    template void ChessTable<T>::onInitDataTable(JoinRoomData* data); \
    template void ChessTable<T>::countSnapshotCaptures(); \
    template void ChessTable<T>::onUserLeave(UserLeave* data, bool leftRoom); \
    template void ChessTable<T>::onUserReady(UserReady* data, bool ready); \
    template void ChessTable<T>::setStartButton(const std::string& picture, int mode); \
    template void ChessTable<T>::initButtonBoard(int side); \
    template void ChessTable<T>::onBtnStart();
// initButtonBoard() needs its line here because reset(), in another file, calls it.
CHESS_TABLE_MEMBERS(CoTuongTableTraits)
CHESS_TABLE_MEMBERS(CoUpTableTraits)
#undef CHESS_TABLE_MEMBERS
