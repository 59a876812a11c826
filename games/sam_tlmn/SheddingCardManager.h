#pragma once

#include <cstdint>
#include <string>
#include <vector>

template <class Rules>
class SheddingCard;

// Card ids, their image files and the tap hint of the shedding tables. Stateless.
//
// A card id is 1..52 face up, -1 face down. Ranks ascend by (id - 1) / 4 through
// "3 4 5 6 7 8 9 10 J Q K A 2" ("2" is the highest), suits by (id - 1) % 4 through
// "B T R C" (spades, clubs, diamonds, hearts), so a hand sorted by id is sorted by rank.
//
// The card rules are the same in both games; Rules only keeps each game's classes apart.
template <class Rules>
class SheddingCardManager {
public:
    using GameRules = Rules;
    using Ids = std::vector<int32_t>;

    SheddingCardManager() = delete;

    // --- ids
    static int so(int32_t id);                   // rank index, 0 ("3") to 12 ("2"); truncates, so -1 gives 0
    static bool isFaceUp(int32_t id);            // 1..52; the hint treats any other id as no card
    static std::string getFileName(int32_t id);  // "Card/3B.png"; face-down and unknown ids give "Card/0.png"
    static SheddingCard<Rules>* getCard(int32_t id);  // a new autoreleased card showing the id

    // --- plays holding the tapped card: `hand` is the own hand, ascending by id. Each returns
    //     a new list that starts with `id`, or an empty one (never `id` alone).
    static Ids getSameNumber(int32_t id, int count, const Ids& hand);  // `count` cards of id's rank
    static Ids getSanh(int32_t id, int length, const Ids& hand);       // a straight, upward first
    static Ids getDoiThong(int32_t id, int pairs, const Ids& hand);    // consecutive pairs, upward first
    static Ids hint(int boardType, int32_t id, const Ids& hand, int boardCount);  // shape only: ranks are not compared with the board
};
