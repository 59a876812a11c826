/*
 * Turns one player's end-of-hand block into a record: a fixed head, then a tail whose length
 * depends on kind. The single failure check comes after the last read, so a short block gives
 * nullptr.
 */
#include "games/binh/BINH_DataEnd.h"

#include "games/binh/BINH_Card.h"
#include "games/binh/BINH_SendCardList.h"

BINH_DataEnd* BINH_DataEnd::create() { return platform::autoreleased<BINH_DataEnd>(); }

BINH_DataEnd* BINH_DataEnd::decode(platform::PayloadBuffer& buffer)
{
    const int32_t sfsId = buffer.readInt();
    const int32_t valueA = buffer.readInt();
    std::vector<int32_t> cards;
    for (int i = 0; i < BINH_SendCardList::kHandSize; ++i)
        cards.push_back(BINH_Card::fromWire(buffer.readInt()));
    const int16_t kind = buffer.readShort();
    // These zeros stand when the kind has no such tail. Reading too many or too few Ints here
    // would shift whatever follows in the buffer.
    int32_t specialCode = 0;
    int32_t values[3] = {0, 0, 0};
    if (kind == KIND_SPECIAL)
        specialCode = buffer.readInt();
    else if (kind == KIND_COMPARED)
        for (int32_t& value : values)
            value = buffer.readInt();
    if (buffer.failed())
        return nullptr;
    BINH_DataEnd* block = create();
    block->sfsId = sfsId;
    block->valueA = valueA;
    block->cards = std::move(cards);
    block->kind = kind;
    block->specialCode = specialCode;
    block->valueB = values[0];
    block->valueC = values[1];
    block->valueD = values[2];
    return block;
}
