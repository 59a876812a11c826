#include "games/binh/BINH_SendCardList.h"

#include "games/binh/BINH_Card.h"

BINH_SendCardList* BINH_SendCardList::create() { return platform::autoreleased<BINH_SendCardList>(); }

BINH_SendCardList* BINH_SendCardList::createFaceDown()
{
    BINH_SendCardList* record = create();
    record->cards.assign(kHandSize, static_cast<int16_t>(BINH_Card::kFaceDownId));
    return record;
}

// The bytes after the text decide the number of ids: 26 bytes give 13.
BINH_SendCardList* BINH_SendCardList::decode(platform::PayloadBuffer& buffer)
{
    std::string text = buffer.readText();
    std::vector<int16_t> cards;
    // Testing failed() as well ends the loop after a bad read, whatever remaining() then says.
    while (!buffer.failed() && buffer.remaining() > 0)
        cards.push_back(static_cast<int16_t>(BINH_Card::fromWire(buffer.readShort())));
    if (buffer.failed())
        return nullptr;  // an odd last byte is half an id
    BINH_SendCardList* record = create();
    record->text = std::move(text);
    record->cards = std::move(cards);
    return record;
}
