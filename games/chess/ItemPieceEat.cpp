#include "games/chess/ItemPieceEat.h"

namespace {

constexpr const char* kCountFont = "Arial Rounded MT Bold";
constexpr float kCountSize = 20.0f;
constexpr float kPictureScale = 0.8f;
constexpr float kCountGap = 3.0f;
constexpr float kArtWidth = 40.0f;  // the piece art the item is laid out for; other art is drawn as wide

}  // namespace

ItemPieceEat* ItemPieceEat::create(int unused, int32_t pieceId)
{
    auto* item = new ItemPieceEat(unused, pieceId);
    item->init(unused, pieceId);
    item->autorelease();
    return item;
}

ItemPieceEat::ItemPieceEat(int, int32_t pieceId) : m_iPieceId(pieceId) {}

std::string ItemPieceEat::pictureOf(int32_t pieceId)
{
    // Only the maps' twelve ids reach this; every other id falls to the light soldier,
    // so the ids of the other dark soldiers would show the wrong colour.
    switch (pieceId) {
    case 231: case 251: return "dark_advisor.png";
    case 232: case 252: return "light_advisor.png";
    case 321: case 361: return "dark_elephant.png";
    case 322: case 362: return "light_elephant.png";
    case 401: case 481: return "dark_chariot.png";
    case 402: case 482: return "light_chariot.png";
    case 511: case 571: return "dark_cannon.png";
    case 512: case 572: return "light_cannon.png";
    case 611: case 671: return "dark_horse.png";
    case 612: case 672: return "light_horse.png";
    case 701: return "dark_solider.png";  // the art's spelling
    default: return "light_solider.png";
    }
}

bool ItemPieceEat::init(int, int32_t pieceId)
{
    if (!FramePanel::init())
        return false;
    m_iPieceId = pieceId;
    setContentSize(kSize);
    setAnchorPoint({0.0f, 0.5f});

    m_pItemPiece = platform::Picture::create(pictureOf(pieceId));
    m_pItemPiece->setAnchorPoint({0.5f, 0.5f});
    const float pictureWidth = m_pItemPiece->getContentSize().width;
    m_pItemPiece->setScale(pictureWidth > 0 ? kPictureScale * kArtWidth / pictureWidth : kPictureScale);
    m_pItemPiece->setPosition(kSize.width * 0.1f / 20.0f, kSize.height * 5.0f / 20.0f);
    addChild(m_pItemPiece.get());

    m_pTxtItemPiece = platform::TextWidget::create("x0", kCountFont, kCountSize);
    // Starts just past the drawn picture: centred on the art's unscaled half-width plus 5,
    // the count's first letter ran onto the picture.
    m_pTxtItemPiece->setAnchorPoint({0.0f, 0.5f});
    m_pTxtItemPiece->setPosition(m_pItemPiece->getPosition().x + kPictureScale * kArtWidth / 2.0f + kCountGap,
                                 kSize.height * 5.0f / 20.0f);
    addChild(m_pTxtItemPiece.get());
    return true;
}
