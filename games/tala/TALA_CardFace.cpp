/*
 * Maps card ids to picture names and tests points against a card's rectangle, without needing a
 * card element. The names are built once, on the first lookup, and pictureFile() adds the folder
 * to them.
 */
#include "games/tala/TALA_CardFace.h"

#include <array>

namespace {

using NameTable = std::array<std::string, TALA_CardFace::kCardCount>;

NameTable buildNameTable()
{
    static constexpr const char* kRankTexts[TALA_CardFace::kRankCount] = {
        "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    NameTable table;
    // Fills each slot once: rank 1 with suit 0 is id 0, "AB.png", and rank 13 with suit 3 is id
    // 51, "KC.png".
    for (int rank = 1; rank <= TALA_CardFace::kRankCount; ++rank)
        for (int suit = 0; suit < TALA_CardFace::kSuitCount; ++suit)
            table[TALA_CardFace::idOf(rank, suit)] =
                std::string(kRankTexts[rank - 1]) + TALA_CardFace::kSuitLetters[suit] + ".png";
    return table;
}

}  // namespace

const std::string& TALA_CardFace::faceName(int id)
{
    // Both are static because the function returns a reference, which has to outlive the call.
    static const NameTable table = buildNameTable();
    static const std::string none;
    return isCard(id) ? table[id] : none;
}

std::string TALA_CardFace::pictureFile(int id)
{
    // Ids come straight from the server; one outside the table must not index it.
    if (!isCard(id))
        return kFaceDownPicture;
    return kPictureFolder + faceName(id);
}

platform::Rect2 TALA_CardFace::cardRect(const platform::Extent2& imageSize)
{
    return {-imageSize.width / 2, -imageSize.height / 2, imageSize.width, imageSize.height};
}

bool TALA_CardFace::containsLocal(const platform::Point2& local, const platform::Point2& anchor,
                                  const platform::Extent2& imageSize)
{
    // The rect is centred on the anchor, so measure from the anchor point itself.
    const platform::Point2 fromAnchor{local.x - anchor.x * imageSize.width,
                                      local.y - anchor.y * imageSize.height};
    // For a 100 x 140 picture anchored at its middle, local (10, 20) becomes (-40, -50), inside a
    // rectangle that starts at (-50, -70).
    return cardRect(imageSize).contains(fromAnchor);
}
