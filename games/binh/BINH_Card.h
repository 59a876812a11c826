#pragma once

#include <cstdint>
#include <string>

// A Mậu binh card. Ids 0..51 run rank first, then picture letter (id / 4 is the rank
// index, id % 4 the letter index); -1 is a card the client has not been shown. Every
// other id also comes from the server now and then and is shown face down.
//
// This class holds the card facts that the evaluator and the decoders need; the table's
// sprite (picture, raise and lower, touch) builds on them.
class BINH_Card {
public:
    // --- ranks: the ace is high; the evaluator also lets it sit below the 2
    static constexpr int RANK_NONE = 0;  // an id the client does not know
    static constexpr int RANK_2 = 2;
    static constexpr int RANK_3 = 3;
    static constexpr int RANK_4 = 4;
    static constexpr int RANK_5 = 5;
    static constexpr int RANK_6 = 6;
    static constexpr int RANK_7 = 7;
    static constexpr int RANK_8 = 8;
    static constexpr int RANK_9 = 9;
    static constexpr int RANK_10 = 10;
    static constexpr int RANK_JACK = 11;
    static constexpr int RANK_QUEEN = 12;
    static constexpr int RANK_KING = 13;
    static constexpr int RANK_ACE = 14;

    // --- suits: only compared for equality and used as the suit sort's group order
    static constexpr int SUIT_NONE = 0;  // an id the client does not know
    static constexpr int SUIT_SPADE = 1;
    static constexpr int SUIT_HEART = 2;
    static constexpr int SUIT_CLUB = 3;
    static constexpr int SUIT_DIAMOND = 4;

    static constexpr int RANKS[13] = {RANK_2, RANK_3, RANK_4, RANK_5, RANK_6, RANK_7, RANK_8,
                                      RANK_9, RANK_10, RANK_JACK, RANK_QUEEN, RANK_KING, RANK_ACE};
    // By letter B, T, R, C; the server's letters do not follow the usual suit names.
    static constexpr int SUITS[4] = {SUIT_CLUB, SUIT_SPADE, SUIT_HEART, SUIT_DIAMOND};

    // --- picture sizes and states of the sprite
    static constexpr int SIZE_MEDIUM = 1;  // the default
    static constexpr int SIZE_SMALL = 2;
    enum tagCardState : int { CARD_STATE_NONE = 0, CARD_STATE_NORMAL = 1, CARD_STATE_RAISED = 2 };

    static constexpr int kCardCount = 52;
    static constexpr int kFaceDownId = -1;
    static constexpr const char* kFaceDownPicture = "poker_52.png";
    static constexpr const char* kSmallFaceDownPicture = "small_poker_52.png";

    // --- card facts; an id outside 0..51 is unknown and never indexes a table
    static bool isKnownId(int id) { return id >= 0 && id < kCardCount; }
    static int rankOf(int id) { return isKnownId(id) ? RANKS[id / 4] : RANK_NONE; }  // RANK_NONE when unknown
    static int suitOf(int id) { return isKnownId(id) ? SUITS[id % 4] : SUIT_NONE; }  // SUIT_NONE when unknown
    static int fromWire(int32_t id) { return isKnownId(id) ? id : kFaceDownId; }  // any other id reads as face down
    static const char* rankText(int rankIndex);         // "2".."10", "J", "Q", "K", "A"; "" out of range
    static const char* pictureLetter(int letterIndex);  // "B", "T", "R", "C"; "" out of range

    // --- pictures
    static const std::string& pictureName(int id, int cardSize);  // table entry "2B.png" / "s2B.png"; "" when unknown
    static std::string pictureFile(int id, int cardSize);          // the file to show; "" for a size without pictures
};

// The ascending order of card ids, shared by every sort of the table.
bool sortIncreaseBinh(int a, int b);
