/*
 * Turns a card picture's file name into a rank and suit and paints that card from rounded
 * rectangles and stamped text. A name goes through parse(), and the make() that takes a name
 * paints the result in the placeholder's box, while the other make() paints a given card in a box
 * of any size. Each layer covers the one before, so the order is outline, then body, then lattice
 * or text. The suit index ties the letter, the symbol and the ink together.
 */
#include "platform/render/CardFaceArt.h"

#include <algorithm>
#include <array>

#include "platform/render/PlaceholderArt.h"

namespace platform {

namespace {

constexpr std::array<const char*, 13> kRanks = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
// Both suit arrays are indexed by Card::suit, so their order must stay the same. The red suits
// come last, because make() picks red ink with suit >= 2.
constexpr char kSuitLetters[] = {'B', 'T', 'R', 'C'};
constexpr const char* kSuitSymbols[] = {"\u2660", "\u2663", "\u2666", "\u2665"};

bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A filled rectangle with rounded corners.
void roundedRect(PixelImage& image, int x, int y, int w, int h, int radius, Color8 colour)
{
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            // How far the pixel reaches into a corner's zone, 0 along the straight parts. With w
            // 20 and radius 5, columns 0 and 19 give 5 and columns 4 and 15 give 1, so both sides
            // curve alike.
            const int dx = col < radius ? radius - col : col >= w - radius ? col - (w - radius - 1) : 0;
            const int dy = row < radius ? radius - row : row >= h - radius ? row - (h - radius - 1) : 0;
            if (dx * dx + dy * dy <= radius * radius)
                image.setPixel(x + col, y + row, colour);
        }
}

}  // namespace

std::optional<CardFaceArt::Card> CardFaceArt::parse(const std::string& fileName)
{
    if (fileName == "poker_52.png" || fileName == "Card/0.png" || endsWith(fileName, "/poker_52.png"))
        return Card{};
    if (fileName == "small_poker_52.png" || endsWith(fileName, "/small_poker_52.png"))
        return Card{"", -1, true};
    const size_t slash = fileName.find_last_of('/');
    // The test slash >= 4 keeps slash - 4 from wrapping below zero. The folder must be named
    // exactly "Card": "art/Card/2B.png" passes and "MyCard/2B.png" does not.
    const bool inCardFolder = slash != std::string::npos && slash >= 4 && fileName.compare(slash - 4, 5, "Card/") == 0 &&
                              (slash == 4 || fileName[slash - 5] == '/');
    if (!inCardFolder || !endsWith(fileName, ".png"))
        return std::nullopt;
    // The 5 is the slash and ".png" together: "Card/10R.png" has 12 characters with the slash at
    // 4, which leaves the 3 of "10R".
    std::string stem = fileName.substr(slash + 1, fileName.size() - slash - 5);
    Card card;
    if (!stem.empty() && stem[0] == 's') {
        card.small = true;
        stem.erase(0, 1);
    }
    if (stem.size() < 2)
        return std::nullopt;
    // The suit is taken from the end because a rank may be one or two characters long.
    const char letter = stem.back();
    stem.pop_back();
    for (int i = 0; i < 4; ++i)
        if (kSuitLetters[i] == letter)
            card.suit = i;
    bool knownRank = false;
    for (const char* r : kRanks)
        knownRank = knownRank || stem == r;
    if (card.suit < 0 || !knownRank)
        return std::nullopt;
    card.rank = stem;
    return card;
}

std::shared_ptr<PixelImage> CardFaceArt::make(const Card& card, int boxWidth, int boxHeight)
{
    auto image = std::make_shared<PixelImage>(std::max(boxWidth, 1), std::max(boxHeight, 1));
    // The largest card of the right shape that fits. A box of 50 x 100 allows a height of 68 and
    // so a width of 49, set 16 pixels down.
    const int h = std::min(image->height(), static_cast<int>(image->width() / kAspect));
    const int w = std::max(1, static_cast<int>(static_cast<float>(h) * kAspect));
    const int x0 = (image->width() - w) / 2, y0 = (image->height() - h) / 2;
    const int radius = std::max(2, w / 10);
    // The full shape in grey, then the body one pixel further in, leaves a thin outline.
    roundedRect(*image, x0, y0, w, h, radius, {90, 90, 90, 255});
    if (card.back()) {
        roundedRect(*image, x0 + 1, y0 + 1, w - 2, h - 2, radius, {30, 60, 140, 255});
        for (int row = 3; row < h - 3; ++row)  // a lattice, so a back is not read as an empty slot
            for (int col = 3; col < w - 3; ++col)
                if ((row + col) % 6 == 0 || (row - col + 600) % 6 == 0)
                    image->setPixel(x0 + col, y0 + row, {90, 130, 210, 255});
        return image;
    }
    roundedRect(*image, x0 + 1, y0 + 1, w - 2, h - 2, radius, {252, 252, 248, 255});
    const Color8 ink = card.suit >= 2 ? Color8{200, 20, 30, 255} : Color8{20, 20, 20, 255};
    const int cornerPx = std::max(8, h / 5);
    const int left = x0 + std::max(2, w / 16);
    PlaceholderArt::stampText(*image, card.rank, "DejaVu Sans Bold", cornerPx, ink, left, y0 + 1);
    // The symbol goes below the rank and a little smaller: at h 100 the rank is 20 pixels, the
    // symbol 16, and it starts 25 lower.
    PlaceholderArt::stampText(*image, kSuitSymbols[card.suit], "", cornerPx * 4 / 5, ink, left,
                              y0 + 1 + cornerPx * 5 / 4);
    const int bigPx = std::max(10, h * 2 / 5);
    const int bw = PlaceholderArt::textWidth(kSuitSymbols[card.suit], "", bigPx);
    PlaceholderArt::stampText(*image, kSuitSymbols[card.suit], "", bigPx, ink, x0 + (w - bw) / 2 + w / 10,
                              y0 + h / 2 - bigPx / 2 + h / 12);
    return image;
}

std::shared_ptr<PixelImage> CardFaceArt::make(const std::string& fileName)
{
    const auto card = parse(fileName);
    return card ? make(*card, PlaceholderArt::kWidth, PlaceholderArt::kHeight) : nullptr;
}

}  // namespace platform
