#include "games/binh/BINH_Card.h"

#include <array>

namespace {

constexpr const char* kRankTexts[13] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
constexpr const char* kLetters[4] = {"B", "T", "R", "C"};

using NameTable = std::array<std::string, BINH_Card::kCardCount>;

NameTable buildNames(const std::string& prefix)
{
    NameTable names;
    for (int id = 0; id < BINH_Card::kCardCount; ++id)
        names[id] = prefix + kRankTexts[id / 4] + kLetters[id % 4] + ".png";
    return names;
}

const NameTable& fullNames()
{
    static const NameTable names = buildNames("");
    return names;
}

const NameTable& smallNames()
{
    static const NameTable names = buildNames("s");
    return names;
}

const std::string kNoName;

}  // namespace

const char* BINH_Card::rankText(int rankIndex)
{
    return rankIndex >= 0 && rankIndex < 13 ? kRankTexts[rankIndex] : "";
}

const char* BINH_Card::pictureLetter(int letterIndex)
{
    return letterIndex >= 0 && letterIndex < 4 ? kLetters[letterIndex] : "";
}

const std::string& BINH_Card::pictureName(int id, int cardSize)
{
    if (!isKnownId(id))
        return kNoName;
    if (cardSize == SIZE_MEDIUM)
        return fullNames()[id];
    if (cardSize == SIZE_SMALL)
        return smallNames()[id];
    return kNoName;
}

std::string BINH_Card::pictureFile(int id, int cardSize)
{
    if (cardSize != SIZE_MEDIUM && cardSize != SIZE_SMALL)
        return {};  // the sprite keeps the picture it shows
    if (!isKnownId(id))  // -1 and anything the server should not have sent
        return cardSize == SIZE_SMALL ? kSmallFaceDownPicture : kFaceDownPicture;
    return "Card/" + pictureName(id, cardSize);
}

bool sortIncreaseBinh(int a, int b) { return a < b; }
