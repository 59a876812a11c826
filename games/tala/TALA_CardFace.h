#pragma once

#include <cstdint>
#include <string>

#include "platform/view/Geometry.h"

// State of a TALA_Card: set to normal once its picture is in place.
enum TALA_tagCardState : int32_t {
    kCardStateNone = 0,      // constructed, no picture yet
    kCardStateNormal = 1,    // initWithTexture succeeded
};

// The 52 Tá lả card ids and their pictures, without the display element.
// Id = (rank - 1) * 4 + suit, rank 1 (A) .. 13 (K), suit 0..3 = B, T, R, C;
// -1 is the face-down card and, in the server's lists, the meld separator.
class TALA_CardFace {
public:
    static constexpr int kFaceDown = -1;
    static constexpr int kCardCount = 52;
    static constexpr int kRankCount = 13;
    static constexpr int kSuitCount = 4;
    static constexpr const char* kSuitLetters = "BTRC";      // bích, tép, rô, cơ
    static constexpr const char* kFaceDownPicture = "poker_52.png";  // no folder
    static constexpr const char* kPictureFolder = "Card/";

    // --- ids
    static constexpr bool isCard(int id) { return id >= 0 && id < kCardCount; }
    static constexpr bool isShowable(int id) { return id == kFaceDown || isCard(id); }
    static constexpr int normalize(int id) { return isCard(id) ? id : kFaceDown; }  // wire ids: anything else shows face down
    static constexpr int idOf(int rank, int suit) { return (rank - 1) * kSuitCount + suit; }  // rank 1..13, suit 0..3
    static constexpr int rankOf(int id) { return id / kSuitCount + 1; }   // meaningful for isCard ids only
    static constexpr int suitOf(int id) { return id % kSuitCount; }       // 0..3, same caveat

    // --- pictures
    static const std::string& faceName(int id);     // name table entry, "AB.png" .. "KC.png"; "" outside 0..51
    static std::string pictureFile(int id);         // "Card/" + faceName, or the face-down picture for any other id

    // --- touch geometry of the element
    static platform::Rect2 cardRect(const platform::Extent2& imageSize);  // centred on the anchor
    static bool containsLocal(const platform::Point2& local, const platform::Point2& anchor,
                              const platform::Extent2& imageSize);        // local: the card's own space, origin bottom-left
};

// The ascending comparator of every card sort.
inline bool sortIncrease(short a, short b) { return a < b; }
