#include "games/chess/PieceEatMap.h"

#include <string>

#include "games/chess/ChessConst.h"
#include "platform/host/ScreenHost.h"

namespace {

struct ItemPlace {
    int32_t darkId;
    float x;       // twentieths of the map's width
    float yDark;   // twentieths of its height
    float yLight;
};

// In kind order. The light advisor sits a twentieth above the horse beside it.
constexpr ItemPlace kPlaces[PieceEatMap::kKinds] = {
    {401, 0.2f, 19.0f, 19.0f}, {511, 10.5f, 19.0f, 19.0f}, {611, 0.2f, 12.0f, 12.0f},
    {231, 10.5f, 12.0f, 13.0f}, {321, 0.2f, 5.0f, 5.0f}, {701, 10.5f, 5.0f, 5.0f},
};

void setItemOpacity(ItemPieceEat& item, uint8_t opacity)
{
    if (auto* picture = item.getItemPiece())
        picture->setOpacity(opacity);
    if (auto* text = item.getTxtItemPiece())
        text->setOpacity(opacity);
}

}  // namespace

PieceEatMap* PieceEatMap::create()
{
    auto* map = new PieceEatMap();
    map->init();
    map->setAnchorPoint({0.0f, 0.5f});
    map->setContentSize(kSize);
    map->autorelease();
    return map;
}

void PieceEatMap::create(int position, bool showDark)
{
    const platform::Extent2 visible = platform::ScreenHost::instance().getVisibleSize();
    setAnchorPoint({0.0f, 0.5f});
    setContentSize(kSize);
    setPosition(visible.width * 0.5f / 20.0f, visible.height * (position == 0 ? 15.0f : 5.0f) / 20.0f);

    // Each game lays the map out again; the last game's items would show through.
    for (auto& item : m_vItems)
        if (item) {
            item->removeFromParent();
            item.reset();
        }
    m_bShowDark = showDark;
    for (int k = 0; k < kKinds; ++k) {
        const ItemPlace& place = kPlaces[k];
        auto* item = ItemPieceEat::create(0, showDark ? place.darkId : place.darkId + 1);
        item->setPosition(kSize.width * place.x / 20.0f, kSize.height * (showDark ? place.yDark : place.yLight) / 20.0f);
        addChild(item);
        setItemOpacity(*item, kDimmed);
        m_vItems[static_cast<size_t>(k)] = item;
    }
    m_bFilled = true;
}

int PieceEatMap::kindIndexOf(int32_t pieceId)
{
    if (!ChessConst::isKnownId(pieceId))
        return -1;
    switch (pieceId / 100) {
    case 4: return 0;
    case 5: return 1;
    case 6: return 2;
    case 2: return 3;
    case 3: return 4;
    case 7: return 5;
    default: return -1;  // the generals are never taken
    }
}

void PieceEatMap::updateData(int32_t pieceId, int count)
{
    const int k = kindIndexOf(pieceId);
    if (k < 0 || !m_bFilled)
        return;
    ItemPieceEat& item = *m_vItems[static_cast<size_t>(k)];
    if (auto* text = item.getTxtItemPiece())
        text->setString("x" + std::to_string(count));
    setItemOpacity(item, 255);  // a count back at 0 stays bright: the kind has been in play
}

ItemPieceEat* PieceEatMap::getItem(int kindIndex) const
{
    if (kindIndex < 0 || kindIndex >= kKinds)
        return nullptr;
    return m_vItems[static_cast<size_t>(kindIndex)].get();
}
