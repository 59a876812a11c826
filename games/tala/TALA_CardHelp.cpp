#include "games/tala/TALA_CardHelp.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

#include "games/tala/TALA_CardFace.h"

namespace {

using CardList = TALA_CardHelp::CardList;

// The three-card tests without building a list: smartSort runs them hundreds
// of times per hand.
bool isSet(int a, int b, int c)
{
    return TALA_CardHelp::getRank(a) == TALA_CardHelp::getRank(b) &&
           TALA_CardHelp::getRank(b) == TALA_CardHelp::getRank(c);
}

bool isRunSorted(int a, int b, int c)
{
    return TALA_CardHelp::getSuit(a) == TALA_CardHelp::getSuit(b) &&
           TALA_CardHelp::getSuit(b) == TALA_CardHelp::getSuit(c) && a + 4 == b && b + 4 == c;
}

void sort3(int& a, int& b, int& c)
{
    if (b < a) std::swap(a, b);
    if (c < b) std::swap(b, c);
    if (b < a) std::swap(a, b);
}

// Set or run of the three, duplicates not rejected (callers decide that).
bool isMeld(int a, int b, int c)
{
    sort3(a, b, c);
    return isSet(a, b, c) || isRunSorted(a, b, c);
}

void eraseFirst(CardList& cards, int card)
{
    const auto it = std::find(cards.begin(), cards.end(), card);
    if (it != cards.end())
        cards.erase(it);
}

bool contains(const CardList& cards, int card)
{
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

// The list tests on a borrowed list; the public forms take copies as callers expect.
bool fitsMeldEnds(const CardList& meld, short card)
{
    const size_t n = meld.size();
    if (n < 3)
        return false;
    // Positional: only the ends of a sorted meld are tried.
    return TALA_CardHelp::checkPhom(meld[0], meld[1], card) ||
           TALA_CardHelp::checkPhom(meld[n - 1], meld[n - 2], card);
}

CardList findMeldWith(const CardList& cards, short card)
{
    const int n = static_cast<int>(cards.size());
    for (int i = 0; i < n - 1; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const int a = cards[i], b = cards[j];
            if (a == b || a == card || b == card)
                continue;
            if (isMeld(a, b, card)) {
                CardList meld{cards[i], cards[j], card};
                TALA_CardHelp::sortByUpRank(meld);
                return meld;
            }
        }
    }
    return {};
}

bool hasNoCa(const CardList& cards, short card)
{
    return std::none_of(cards.begin(), cards.end(),
                        [card](int16_t x) { return TALA_CardHelp::checkCa(card, x); });
}

void appendMissing(CardList& out, const CardList& cards)
{
    for (const int16_t c : cards)
        if (!contains(out, c))
            out.push_back(c);
}

// ---- smartSort on bit masks: a hand of distinct ids 0..51 (every dealt hand) is a set, and
// so is every list arrange() builds from it, each kept ascending. "In the list" is a bit test
// and the first meld in scan order a few tests of neighbours. Same steps and ties as
// arrange(); lists with repeats or stray ids take that general path.

using Mask = uint64_t;

constexpr Mask bit(int id) { return Mask{1} << id; }

// id < 0 or id > 51 is simply absent.
bool has(Mask m, int id) { return id >= 0 && id < 52 && (m & bit(id)) != 0; }

Mask rankOf(int id) { return Mask{0xF} << (id & ~3); }
Mask above(int id) { return ~Mask{0} << (id + 1); }   // -1 for all

int lowest(Mask m) { return std::countr_zero(m); }
int highest(Mask m) { return 63 - std::countl_zero(m); }

Mask dropLowest(Mask m, int count)
{
    for (; count > 0; --count)
        m &= m - 1;
    return m;
}

// The cạ partners of each id: its rank, or its suit one or two ranks away (no wrap).
constexpr std::array<Mask, 52> kCaPartners = [] {
    std::array<Mask, 52> t{};
    for (int id = 0; id < 52; ++id) {
        t[id] = (Mask{0xF} << (id & ~3)) & ~bit(id);
        for (const int d : {-8, -4, 4, 8})
            if (id + d >= 0 && id + d < 52)
                t[id] |= bit(id + d);
    }
    return t;
}();

Mask caMask(int id) { return kCaPartners[static_cast<size_t>(id)]; }

// The meld findMeldWith finds first for c among set (c not in it), or 0. Its scan pairs c's
// neighbours in ascending order: c-8 c-4, then c-4 c+4, then the two lowest of its rank,
// then c+4 c+8; no other pair of them makes a meld with c.
Mask meldWith(Mask set, int c)
{
    if (has(set, c - 8) && has(set, c - 4))
        return bit(c - 8) | bit(c - 4) | bit(c);
    if (has(set, c - 4) && has(set, c + 4))
        return bit(c - 4) | bit(c) | bit(c + 4);
    if (const Mask mates = set & rankOf(c); (mates & (mates - 1)) != 0)
        return (mates & ~dropLowest(mates, 2)) | bit(c);
    if (has(set, c + 4) && has(set, c + 8))
        return bit(c) | bit(c + 4) | bit(c + 8);
    return 0;
}

// The cards checkAddCayLeOnPhom lets onto a slot: the rest of a set's rank, or the card
// before or after a run. A slot of one eaten card takes none.
Mask extensions(Mask slot)
{
    if ((slot & (slot - 1)) == 0)
        return 0;
    const int lo = lowest(slot), hi = highest(slot);
    if (lo / 4 == hi / 4)
        return rankOf(lo) & ~slot;
    return (lo >= 4 ? bit(lo - 4) : 0) | (hi + 4 < 52 ? bit(hi + 4) : 0);
}

// The set of a list whose ids are distinct and 0..51; false for anything else.
bool setOf(const CardList& cards, Mask& set)
{
    set = 0;
    for (const int16_t c : cards) {
        if (c < 0 || c > 51 || (set & bit(c)) != 0)
            return false;
        set |= bit(c);
    }
    return true;
}

CardList smartSortSet(Mask hand, Mask eaten)
{
    constexpr int kSlots = TALA_CardHelp::kMeldSlots;
    const Mask late = dropLowest(eaten, kSlots);   // a fourth eaten card is sorted with the hand
    Mask rest = (hand & ~eaten) | late;

    Mask slots[kSlots] = {};
    int k = 0;
    for (Mask e = eaten & ~late; e != 0; e &= e - 1, ++k) {
        const int c = lowest(e);
        const Mask meld = meldWith(rest, c);
        slots[k] = meld != 0 ? meld : bit(c);
        rest &= ~slots[k];
    }

    // Melds among the rest, lowest first. arrange() steps on by position, so after a meld is
    // taken out it passes over one card above plus one for each meld card that was below.
    for (Mask next = rest; next != 0 && k < kSlots;) {
        const int c = lowest(next);
        const Mask meld = meldWith(rest & ~bit(c), c);
        if (meld == 0) {
            next &= next - 1;
            continue;
        }
        rest &= ~meld;
        slots[k++] = meld;
        const Mask below = meld & (bit(c) - 1);
        next = dropLowest(rest & above(c), 1 + (below != 0) + ((below & (below - 1)) != 0));
    }

    // One upward pass: a card passed over before a slot grew is not tried again.
    Mask ext[kSlots];
    for (int s = 0; s < kSlots; ++s)
        ext[s] = extensions(slots[s]);
    for (int c = -1;;) {
        const Mask fits = rest & above(c) & (ext[0] | ext[1] | ext[2]);
        if (fits == 0)
            break;
        c = lowest(fits);
        const int s = (ext[0] & bit(c)) != 0 ? 0 : (ext[1] & bit(c)) != 0 ? 1 : 2;
        slots[s] |= bit(c);
        ext[s] = extensions(slots[s]);
        rest &= ~bit(c);
    }

    // Odd cards: no partner left. Taking one out leaves every other card's partners as they were.
    Mask odd = 0;
    for (Mask m = rest; m != 0; m &= m - 1)
        if ((caMask(lowest(m)) & rest) == 0)
            odd |= bit(lowest(m));
    rest &= ~odd;

    // The cạ groups: each card with its first partner above it; then every leftover joins each
    // group it pairs with through the group's two lowest (which a joiner may become).
    Mask groups[26];
    int ng = 0;
    Mask left = rest;
    for (Mask m = rest; m != 0; m = left & above(lowest(m))) {
        const int a = lowest(m);
        if (const Mask partners = caMask(a) & left & above(a); partners != 0) {
            groups[ng] = bit(a) | bit(lowest(partners));
            left &= ~groups[ng++];
        }
    }
    for (Mask m = left; m != 0; m &= m - 1) {
        const int x = lowest(m);
        for (int i = 0; i < ng; ++i)
            if ((caMask(x) & groups[i] & ~dropLowest(groups[i], 2)) != 0)
                groups[i] |= bit(x);
    }

    int16_t out[52];
    int n = 0;
    Mask placed = 0;
    const auto append = [&](Mask cards) {   // a joiner stands in its first group alone
        cards &= ~placed;
        placed |= cards;
        for (; cards != 0; cards &= cards - 1)
            out[n++] = static_cast<int16_t>(lowest(cards));
    };
    for (const Mask slot : slots)
        append(slot);
    for (int i = 0; i < ng; ++i)
        append(groups[i]);
    append(left);
    append(odd);
    return CardList(out, out + n);
}

}  // namespace

// --- pairs and melds

bool TALA_CardHelp::checkCa(short a, short b)
{
    if (a == b)
        return false;
    const int gap = std::abs(a - b);   // 48 apart is K and A of one suit: no wrap
    return gap == 4 || gap == 8 || getRank(a) == getRank(b);
}

bool TALA_CardHelp::checkPhomNgang(CardList cards)
{
    if (cards.size() < 3)
        return false;
    sortByUpRank(cards);
    return isSet(cards[0], cards[1], cards[2]);   // only the first three count
}

bool TALA_CardHelp::checkPhomDoc(CardList cards)
{
    if (cards.size() < 3)
        return false;
    sortByUpRank(cards);
    return isRunSorted(cards[0], cards[1], cards[2]);
}

bool TALA_CardHelp::checkPhom(short a, short b, short c)
{
    if (a == b || b == c || a == c)
        return false;
    return isMeld(a, b, c);
}

bool TALA_CardHelp::checkAddCayLeOnPhom(CardList meld, int card)
{
    return fitsMeldEnds(meld, static_cast<short>(card));
}

CardList TALA_CardHelp::getPhomWithCardEat(CardList cards, short card) { return findMeldWith(cards, card); }

// --- list helpers

bool TALA_CardHelp::checkDuplicateCard(CardList cards, int card) { return contains(cards, card); }

bool TALA_CardHelp::checkCayLe(CardList cards, int card) { return hasNoCa(cards, static_cast<short>(card)); }

CardList TALA_CardHelp::eraseCardFormVector(short card, CardList cards)
{
    eraseFirst(cards, card);
    return cards;
}

CardList TALA_CardHelp::eraseVectorFromVector(CardList erased, CardList cards)
{
    for (const int16_t c : erased)
        eraseFirst(cards, c);
    return cards;
}

void TALA_CardHelp::sortByUpRank(CardList& cards) { std::sort(cards.begin(), cards.end(), sortIncrease); }

void TALA_CardHelp::showList(const CardList&, const std::string&) {}

// --- hand order

CardList TALA_CardHelp::sortCardCa(CardList cards)
{
    sortByUpRank(cards);
    std::vector<CardList> groups;
    // Signed on purpose: an empty list must not wrap size - 1.
    for (int i = 0; !cards.empty() && i < static_cast<int>(cards.size()) - 1;) {
        const int16_t a = cards[i];
        int partner = -1;
        for (int j = i + 1; j < static_cast<int>(cards.size()); ++j) {
            if (checkCa(a, cards[j])) {
                partner = j;
                break;
            }
        }
        if (partner < 0) {
            ++i;
            continue;
        }
        groups.push_back({a, cards[partner]});
        cards.erase(cards.begin() + partner);   // the later one first keeps i valid
        cards.erase(cards.begin() + i);
    }
    // A leftover joins every group it pairs with through the group's two lowest cards.
    for (const int16_t x : cards) {
        for (CardList& g : groups) {
            if (checkCa(g[0], x) || checkCa(g[1], x)) {
                g.push_back(x);
                sortByUpRank(g);
            }
        }
    }
    CardList out;
    for (const CardList& g : groups)
        out.insert(out.end(), g.begin(), g.end());
    out.insert(out.end(), cards.begin(), cards.end());   // joiners stand here again; smartSort drops them
    return out;
}

TALA_CardHelp::Arrangement TALA_CardHelp::arrange(CardList hand, CardList eaten)
{
    Arrangement a;
    CardList& rest = a.rest;
    rest = eraseVectorFromVector(eaten, std::move(hand));
    sortByUpRank(eaten);
    // A fourth eaten card ends the hand with Ù, so it never gets a slot; if one
    // is passed anyway it is sorted with the hand cards.
    if (eaten.size() > static_cast<size_t>(kMeldSlots)) {
        rest.insert(rest.end(), eaten.begin() + kMeldSlots, eaten.end());
        eaten.resize(kMeldSlots);
    }
    sortByUpRank(rest);

    // Each eaten card opens its own slot, with the first two hand cards that make a meld with it.
    int k = 0;
    for (; k < static_cast<int>(eaten.size()); ++k) {
        const int16_t e = eaten[k];
        CardList meld = findMeldWith(rest, e);
        if (meld.empty()) {
            a.slots[k].push_back(e);
            continue;
        }
        for (const int16_t c : meld)
            if (c != e)
                eraseFirst(rest, c);
        a.slots[k] = std::move(meld);
    }

    // Melds among the rest. u moves on after a removal too, so the card that
    // slides into u waits for a later pass that never comes: the layout depends on it.
    for (size_t u = 0; u < rest.size(); ++u) {
        if (k >= kMeldSlots)
            break;
        CardList meld = findMeldWith(rest, rest[u]);
        if (meld.empty())
            continue;
        for (const int16_t c : meld)
            eraseFirst(rest, c);
        a.slots[k++] = std::move(meld);
    }

    // Cards that extend a slot, in one pass: a card tried before a slot grew is not tried again.
    for (size_t u = 0; u < rest.size();) {
        bool taken = false;
        for (CardList& slot : a.slots) {
            if (fitsMeldEnds(slot, rest[u])) {
                slot.push_back(rest[u]);
                sortByUpRank(slot);
                taken = true;
                break;
            }
        }
        if (taken)
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(u));
        else
            ++u;
    }

    // Odd cards: no cạ partner among what is left.
    for (size_t u = 0; u < rest.size();) {
        if (hasNoCa(rest, rest[u])) {
            a.odd.push_back(rest[u]);
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(u));
        } else {
            ++u;
        }
    }
    return a;
}

CardList TALA_CardHelp::smartSort(const CardList& hand, const CardList& eaten)
{
    Mask handSet, eatenSet;
    if (setOf(hand, handSet) && setOf(eaten, eatenSet))
        return smartSortSet(handSet, eatenSet);
    const Arrangement a = arrange(hand, eaten);
    CardList out;
    for (const CardList& slot : a.slots)
        out.insert(out.end(), slot.begin(), slot.end());
    if (!a.rest.empty())
        appendMissing(out, sortCardCa(a.rest));
    appendMissing(out, a.odd);
    return out;
}
