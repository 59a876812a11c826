#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/render/PixelImage.h"

namespace platform {

// Simple drawn cards: the texture store's last resort for a card picture the
// art set lacks (assets/Card has them all), so a hand still reads: "Card/" + rank + suit letter + ".png" (suits B, T, R, C:
// spades, clubs, diamonds, hearts), an "s" before the rank for the small size,
// and the backs "Card/0.png", "poker_52.png" and "small_poker_52.png". A
// missing image is one fixed size, so the card stands upright in the middle
// of that box with clear sides; the small and the full card look alike.
class CardFaceArt {
public:
    struct Card {
        std::string rank;     // "2" .. "10", "J", "Q", "K", "A"; empty for a back
        int suit = -1;        // 0 B, 1 T, 2 R, 3 C; -1 for a back
        bool small = false;
        bool back() const { return rank.empty(); }
    };
    static constexpr float kAspect = 88.0f / 120.0f;   // width over height of a playing card

    static std::optional<Card> parse(const std::string& fileName);   // none for any other name
    static std::shared_ptr<PixelImage> make(const Card& card, int boxWidth, int boxHeight);
    static std::shared_ptr<PixelImage> make(const std::string& fileName);  // the placeholder's box; none when not a card name
};

}  // namespace platform
