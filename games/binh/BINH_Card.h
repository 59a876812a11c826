#pragma once

#include <cstdint>
#include <string>

#include "platform/base/CountedObject.h"
#include "platform/view/Picture.h"

namespace platform {
struct Touch;
class Texture;
class TouchListener;
}

// A Mậu binh card. Ids 0..51 run rank first, then picture letter (id / 4 is the rank
// index, id % 4 the letter index); -1 is a card the client has not been shown. Every
// other id also comes from the server now and then and is shown face down.
//
// The sprite on the table shows a card, rises 20 points when tapped and tells the
// table through "select BINH_Card"; its statics are the card facts the evaluator
// and the decoders share.
class BINH_Card : public platform::Picture {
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

    // --- the sprite
    static BINH_Card* create(int id);                  // medium size, state normal
    void setId(int id);                                // shows id in the current size
    void setCardSize(int size);                        // the same size reloads nothing
    void setState(int state);                          // raised: home (or here) + 20 up; normal: back home
    platform::Rect2 getRect() const;                   // the picture centred on the anchor
    bool containsTouchLocation(const platform::Touch& touch) const;
    bool initWithTexture(platform::Texture* texture);  // state normal; reports success always
    BINH_Card* clone() const;                          // same picture, state, id, position, anchor; autoreleased

    void onEnter() override;                           // registers the card's one swallowing touch listener
    const char* typeName() const override { return "BINH_Card"; }

    int32_t touchOffsetX = 0;                          // where a touch began, less the position, truncated
    int32_t touchOffsetY = 0;
    int32_t cardSize = SIZE_MEDIUM;
    int state = CARD_STATE_NONE;
    int32_t id = kFaceDownId;
    platform::Point2 home;                             // the resting place in its slot; (0, 0) until set
    float rotation = 0.0f;                             // the resting rotation, kept by the table

    BINH_Card() = default;

private:
    bool hasHome() const;
    bool onTouchBegan(const platform::Touch& touch);

    platform::Retained<platform::TouchListener> m_listener;
};

// The ascending order of card ids, shared by every sort of the table.
bool sortIncreaseBinh(int a, int b);
