/*
 * Lays a table's players out on fixed screen spots and keeps the list of records behind the seats.
 * A full layout hides the widgets, turns list order into positions seen from the own player, and
 * hands each record that has a position to its seat. During a hand, an arrival or departure
 * touches just the seat concerned. The record's position links list and widgets, so a layout or
 * arrival must have set it before startGame builds the cards.
 */
#include "games/sam_tlmn/SheddingPlayers.h"

#include "core/GVariables.h"
#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"
#include "platform/host/ScreenHost.h"

namespace {

// Spots in twentieths of the screen, by position 1..; and the positions used by player count.
constexpr float kSamSpots[][2] = {{1.3f, 3}, {18.5f, 8.5f}, {18.5f, 14.5f}, {1.3f, 14.5f}, {1.3f, 8.5f}};
constexpr float kTlmnSpots[][2] = {{1.3f, 3}, {18.5f, 13}, {10, 17}, {1.3f, 13}};
// Row n - 1 serves n players and is read from the own player onwards, so each row starts with
// position 1. The gaps spread a small table out: two Sam players take 1 and 4, not neighbouring
// spots.
constexpr int kSamRows[][5] = {{1}, {1, 4}, {1, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4, 5}};
constexpr int kTlmnRows[][4] = {{1}, {1, 3}, {1, 2, 3}, {1, 2, 3, 4}};

}  // namespace

template <class Rules>
SheddingPlayers<Rules>* SheddingPlayers<Rules>::create()
{
    auto* seats = new SheddingPlayers();
    seats->init();
    seats->autorelease();
    return seats;
}

// Spots scale with the visible size. On a 1280 by 720 screen, position 1 is at 1.3 * 1280 / 20 =
// 83.2 and 3 * 720 / 20 = 108. A position outside the seats gives the origin.
template <class Rules>
platform::Point2 SheddingPlayers<Rules>::spot(int position)
{
    const platform::Extent2 v = platform::ScreenHost::instance().getVisibleSize();
    if (position < 1 || position > Rules::kSeats)
        return {};
    const float* xy = Rules::kHasBao ? kSamSpots[position - 1] : kTlmnSpots[position - 1];
    return {xy[0] * v.width / 20, xy[1] * v.height / 20};
}

template <class Rules>
bool SheddingPlayers<Rules>::init()
{
    if (!platform::FramePanel::init())
        return false;
    // Seats are added in position order because getPlayer finds position p at index p - 1.
    for (int position = 1; position <= Rules::kSeats; ++position) {
        Player* seat = Player::create(position);
        seat->setPosition(spot(position));
        addChild(seat);
        m_vPlayers.push_back(seat);
    }
    hideAll();
    return true;
}

template <class Rules>
void SheddingPlayers<Rules>::hideAll()
{
    for (Player* seat : m_vPlayers)
        seat->setVisible(false);
}

template <class Rules>
std::vector<int> SheddingPlayers<Rules>::positionsFor(int count, int ownIndex)
{
    // Starts with zeros, so entries past the seat count keep position 0; a negative count gives an
    // empty list.
    std::vector<int> out(static_cast<size_t>(std::max(count, 0)), 0);
    const int n = std::min(count, Rules::kSeats);
    if (n <= 0)
        return out;
    const int own = ownIndex >= 0 && ownIndex < n ? ownIndex : 0;
    for (int i = 0; i < n; ++i) {
        // Adding n before the second modulo keeps the step from the own player non-negative. Three
        // Sam players with own index 1 give steps 2, 0, 1 and, from row {1, 3, 4}, positions 4, 1,
        // 3.
        const int a = ((i - own) % n + n) % n;
        out[static_cast<size_t>(i)] = Rules::kHasBao ? kSamRows[n - 1][a] : kTlmnRows[n - 1][a];
    }
    return out;
}

template <class Rules>
void SheddingPlayers<Rules>::initPlayers(const platform::CountedList<PlayerData>& players, bool keepCards)
{
    hideAll();
    m_vRecords = players;
    int own = -1;
    for (size_t i = 0; i < players.size(); ++i)
        if (players.at(i)->accountId == GVariables::m_iPellavoId) {
            own = static_cast<int>(i);
            break;
        }
    // Kick and drag belong to the owner, the one at seat index 0 (as the table's start button),
    // and only between hands: a running snapshot keeps its cards and offers neither.
    const bool owner = own >= 0 && players.at(static_cast<size_t>(own))->seatIndex == 0 && !keepCards;
    const std::vector<int> positions = positionsFor(static_cast<int>(players.size()), own);
    for (size_t i = 0; i < players.size(); ++i) {
        PlayerData* record = players.at(i);
        record->position = static_cast<int16_t>(positions[i]);
        Player* seat = getPlayer(positions[i]);
        if (!seat)
            continue;
        seat->setVisible(true);
        seat->initPlayer(record, keepCards);
        seat->setEventKick(owner);
    }
}

template <class Rules>
auto SheddingPlayers<Rules>::seatArrival(PlayerData* record) -> Player*
{
    // Back in the same hand under a new record: the seat that shows the account keeps its cards.
    Player* seat = nullptr;
    // Visibility is tested first because hideAll leaves the old record in a hidden seat, which
    // could otherwise match the account.
    for (Player* s : m_vPlayers)
        if (s->isVisible() && s->getRecord() && s->getRecord()->accountId == record->accountId) {
            seat = s;
            break;
        }
    if (seat) {
        if (PlayerData* old = seat->getRecord(); old != record) {
            // The hand moves over before initPlayer is told to keep the cards, so the new record
            // agrees with what the seat shows.
            record->hand = old->hand;
            record->handCount = old->handCount;
        }
        record->position = static_cast<int16_t>(seat->getSeatPosition());
        seat->initPlayer(record, true);
    } else {
        for (Player* s : m_vPlayers)
            if (!s->isVisible()) {
                seat = s;
                break;
            }
        if (!seat) {
            record->position = 0;  // a full table: no widget until the reseat
            return nullptr;
        }
        record->position = static_cast<int16_t>(seat->getSeatPosition());
        seat->setVisible(true);
        seat->initPlayer(record, false);
    }
    // An arrival is a change during a hand, when the owner may not kick or drag.
    seat->setEventKick(false);
    bool listed = false;
    for (size_t i = 0; i < m_vRecords.size() && !listed; ++i)
        if (m_vRecords.at(i)->accountId == record->accountId) {
            // The new record takes the old one's place in the list, so startGame does not meet the
            // account twice.
            m_vRecords.erase(i);
            m_vRecords.insert(i, record);
            listed = true;
        }
    if (!listed)
        m_vRecords.pushBack(record);
    return seat;
}

template <class Rules>
void SheddingPlayers<Rules>::markGone(int serverUserId)
{
    for (Player* seat : m_vPlayers)
        if (seat->isVisible() && seat->getRecord() && seat->getRecord()->serverUserId == serverUserId)
            seat->setGone();
}

template <class Rules>
void SheddingPlayers<Rules>::startGame()
{
    // Skips records without a widget, and those whose seat has since been given another record.
    for (PlayerData* record : m_vRecords)
        if (Player* seat = getPlayer(record->position); seat && seat->getRecord() == record)
            seat->initCard();
}

template <class Rules>
auto SheddingPlayers<Rules>::getPlayer(int position) const -> Player*
{
    if (position < 1 || position > static_cast<int>(m_vPlayers.size()))
        return nullptr;
    return m_vPlayers[static_cast<size_t>(position - 1)];
}

template class SheddingPlayers<SamRules>;
template class SheddingPlayers<TlmnRules>;
