#include "games/binh/CardHand.h"

#include <algorithm>
#include <new>

namespace {

// A thread's spare hand blocks, kept for the thread's life: no destructor, so nothing can
// hand a block back to a list already gone. The sanitizers see every block come and go.
struct SpareBlocks {
    static constexpr int kKept = 64;
    void* blocks[kKept];
    int count;
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepBlocks = false;
#else
constexpr bool kKeepBlocks = true;
#endif

thread_local SpareBlocks t_spare;

}  // namespace

bool operator==(const CardHandIds& a, const CardHandIds& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

bool operator==(const CardHandIds& a, const std::vector<int>& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

void* CardHand::operator new(size_t size)
{
    if (kKeepBlocks && size == sizeof(CardHand) && t_spare.count > 0)
        return t_spare.blocks[--t_spare.count];
    return ::operator new(size);
}

void CardHand::operator delete(void* block, size_t size)
{
    if (kKeepBlocks && size == sizeof(CardHand) && t_spare.count < SpareBlocks::kKept) {
        t_spare.blocks[t_spare.count++] = block;
        return;
    }
    ::operator delete(block);
}

CardHand::CardHand(int type, const int* cards, int count) : m_iType(type), m_iCount(std::max(count, 0))
{
    if (m_iCount <= kInline)
        std::copy(cards, cards + m_iCount, m_aInline);
    else
        m_vMore.assign(cards, cards + m_iCount);
}

CardHand* CardHand::create(int type, const std::vector<int>& cards)
{
    auto* hand = new CardHand(type, cards.data(), static_cast<int>(cards.size()));
    hand->autorelease();
    return hand;
}

platform::Retained<CardHand> CardHand::make(int type, const std::vector<int>& cards)
{
    return make(type, cards.data(), static_cast<int>(cards.size()));
}

platform::Retained<CardHand> CardHand::make(int type, const int* cards, int count)
{
    platform::Retained<CardHand> hand(new CardHand(type, cards, count));
    hand->release();  // the holder took its own reference; drop the one of the birth
    return hand;
}
