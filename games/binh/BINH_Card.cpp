/*
 * Turns card ids into picture file names and runs the card sprite that players tap. The names come
 * from two tables, one per size, built on first use. Changes of id or size go through setId, which
 * picks a file and loads its texture, and a newly loaded picture puts the state back to normal. A
 * touch inside the picture flips the card between normal and raised, and only the raise is posted
 * to the notice board.
 */
#include "games/binh/BINH_Card.h"

#include <cmath>

#include "platform/host/ScreenHost.h"
#include "platform/input/InputRouter.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchListener.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/store/TextureStore.h"

#include <array>

namespace {

constexpr const char* kRankTexts[13] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
constexpr const char* kLetters[4] = {"B", "T", "R", "C"};

using NameTable = std::array<std::string, BINH_Card::kCardCount>;

NameTable buildNames(const std::string& prefix)
{
    // Id 37 gives rank index 9 and letter index 1, so its entry is "JT.png", or "sJT.png" with the
    // small prefix.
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

// pictureName returns a reference, so its empty answer must be an object that outlives the call.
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

// Ids run rank first, so this orders by rank, then letter: 3 (2C) comes before 4 (3B).
bool sortIncreaseBinh(int a, int b) { return a < b; }

// --- the sprite

BINH_Card* BINH_Card::create(int cardId)
{
    BINH_Card* card = platform::autoreleased<BINH_Card>();
    card->setId(cardId);
    return card;
}

void BINH_Card::setId(int cardId)
{
    id = cardId;
    const std::string file = pictureFile(cardId, cardSize);
    if (!file.empty())
        initWithTexture(platform::TextureStore::instance().get(file));
}

void BINH_Card::setCardSize(int size)
{
    if (size == cardSize)
        return;
    // Stored before setId, which reads it to choose the file.
    cardSize = size;
    setId(id);
}

// A home counts as set only when both coordinates round up to something other than 0.
bool BINH_Card::hasHome() const { return std::ceil(home.x) != 0 && std::ceil(home.y) != 0; }

void BINH_Card::setState(int newState)
{
    state = newState;
    if (newState == CARD_STATE_RAISED) {
        // Measuring from home keeps repeated raises at one height: home (100, 50) gives (100, 70)
        // each time.
        const platform::Point2 from = hasHome() ? home : getPosition();
        setPosition(from.x, from.y + 20);
    } else if (newState == CARD_STATE_NORMAL && hasHome()) {
        setPosition(home);
    }
}

platform::Rect2 BINH_Card::getRect() const
{
    const platform::Extent2 size = getImageSize();
    return {-size.width / 2, -size.height / 2, size.width, size.height};
}

bool BINH_Card::containsTouchLocation(const platform::Touch& touch) const
{
    const platform::Point2 local = convertToNodeSpace(touch.location);
    const platform::Extent2 size = getContentSize();
    // Moves the origin to the anchor, as getRect expects: in a 100 by 140 picture anchored at its
    // middle, local (50, 70) becomes (0, 0).
    const platform::Point2 fromAnchor{local.x - getAnchorPoint().x * size.width, local.y - getAnchorPoint().y * size.height};
    return getRect().contains(fromAnchor);
}

bool BINH_Card::initWithTexture(platform::Texture* texture)
{
    setTexture(texture);
    state = CARD_STATE_NORMAL;
    return true;
}

BINH_Card* BINH_Card::clone() const
{
    BINH_Card* copy = platform::autoreleased<BINH_Card>();
    copy->cardSize = cardSize;
    copy->initWithTexture(getTexture());
    // Must follow initWithTexture, which resets the state to normal.
    copy->state = state;
    copy->id = id;
    copy->setPosition(getPosition());
    copy->setAnchorPoint(getAnchorPoint());
    return copy;
}

void BINH_Card::onEnter()
{
    platform::Picture::onEnter();
    if (m_listener)
        return;  // one listener for the card's life, whatever its trips in and out of the tree
    m_listener = platform::TouchListener::create(true);
    m_listener->setOnBegan([this](const platform::Touch& touch) { return onTouchBegan(touch); });
    platform::ScreenHost::instance().input().addListener(m_listener.get(), this);
}

bool BINH_Card::onTouchBegan(const platform::Touch& touch)
{
    if (!containsTouchLocation(touch))
        return false;
    // Read before setState moves the card, so the offsets refer to where it lay when touched.
    const platform::Point2 at = getPosition();
    touchOffsetX = static_cast<int32_t>(touch.location.x - at.x);
    touchOffsetY = static_cast<int32_t>(touch.location.y - at.y);
    if (state == CARD_STATE_RAISED) {
        setState(CARD_STATE_NORMAL);
    } else {
        setState(CARD_STATE_RAISED);
        // Posted after the raise, so whoever receives the card finds it already in its raised
        // state.
        platform::NoticeBoard::instance().post("select BINH_Card", this);
    }
    return true;
}
