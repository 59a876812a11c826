#pragma once

#include <cstdint>

#include "games/tala/TALA_CardFace.h"
#include "platform/view/Picture.h"

namespace platform {
struct Touch;
class Texture;
}

// One Tá lả card on the table: its picture, its id and what the table scene
// keeps on it while the card moves about.
class TALA_Card : public platform::Picture {
public:
    static TALA_Card* create(int id);

    bool init(int id);                                  // the picture of id; ids outside -1..51 show face down
    bool initWithTexture(platform::Texture* texture);   // state becomes normal when a picture is set
    TALA_Card* clone() const;                           // same picture, state, id, position and anchor; autoreleased
    platform::Rect2 getRect() const;                    // the picture centred on the anchor
    bool containsTouchLocation(const platform::Touch& touch) const;

    const char* typeName() const override { return "TALA_Card"; }

    TALA_tagCardState state = kCardStateNone;
    int32_t id = TALA_CardFace::kFaceDown;
    int32_t savedZOrder = 0;   // kept by the table while the card is dragged
    bool selectable = false;
    platform::Point2 home;     // where the card rests; a picked card goes back there

    TALA_Card() = default;

protected:
    using platform::Picture::init;  // the element's own set-up, beside the card's
};
