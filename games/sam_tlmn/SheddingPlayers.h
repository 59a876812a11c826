#pragma once

#include <vector>

#include "games/sam_tlmn/SheddingPlayer.h"
#include "games/sam_tlmn/SheddingPlayerData.h"
#include "platform/base/CountedList.h"
#include "platform/view/FramePanel.h"

// The seats of a table at fixed screen spots, rotated so the own player sits at position 1
// (bottom left). Left at the origin, its coordinates are screen coordinates.
template <class Rules>
class SheddingPlayers : public platform::FramePanel {
public:
    using GameRules = Rules;
    using Player = SheddingPlayer<Rules>;
    using PlayerData = SheddingPlayerData<Rules>;

    static SheddingPlayers* create();

    // Positions by list index: the own player (by GVariables::m_iPellavoId) takes position 1 and the
    // rest follow in list order; without the own player, list index 0 does. Records past the seat
    // count get position 0 and no widget.
    static std::vector<int> positionsFor(int count, int ownIndex);

    void hideAll();
    void initPlayers(const platform::CountedList<PlayerData>& players, bool keepCards);
    void startGame();                              // every listed seat builds its cards
    // During a hand only the seat concerned changes; the rest keep their cards, rings and places.
    Player* seatArrival(PlayerData* record);       // a free seat, or the account's own; none when full
    void markGone(int serverUserId);               // the seat keeps its cards, faded
    Player* getPlayer(int position) const;         // none for position 0 or past the seats
    const std::vector<Player*>& getPlayers() const { return m_vPlayers; }
    static platform::Point2 spot(int position);    // screen spot of a position

    const char* typeName() const override { return "SheddingPlayers"; }

protected:
    SheddingPlayers() = default;
    bool init() override;

private:
    std::vector<Player*> m_vPlayers;               // children, kept by the tree; widget k is position k + 1
    platform::CountedList<PlayerData> m_vRecords;  // the list laid out last
};
