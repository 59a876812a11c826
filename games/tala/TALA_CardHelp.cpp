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

// ---- smartSort on bit masks: a hand of distinct ids 0..51 (every dealt hand) is a set, so
// "in the list" is a bit test and the first meld in scan order is a few tests of neighbours.
// Same steps and ties as arrange(); hostile lists take that general path.

using Mask = uint64_t;

constexpr int kFast = 24;   // a dealt hand and its eaten cards, with room to spare

constexpr Mask bit(int id) { return Mask{1} << id; }

// id < 0 or id > 51 is simply absent.
bool has(Mask m, int id) { return id >= 0 && id < 52 && (m & bit(id)) != 0; }

Mask rankOf(int id) { return Mask{0xF} << (id & ~3); }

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

int lowest(Mask m) { return std::countr_zero(m); }

// A small sorted run of cards on the stack.
struct Row {
    int16_t v[kFast];
    int n = 0;

    void push(int c) { v[n++] = static_cast<int16_t>(c); }
    void insert(int c)   // keeps it ascending
    {
        int i = n++;
        for (; i > 0 && v[i - 1] > c; --i)
            v[i] = v[i - 1];
        v[i] = static_cast<int16_t>(c);
    }
    void eraseAt(int i)
    {
        std::copy(v + i + 1, v + n, v + i);
        --n;
    }
    void erase(int c)
    {
        for (int i = 0; i < n; ++i)
            if (v[i] == c) {
                eraseAt(i);
                return;
            }
    }
};

// The meld the pair scan of findMeldWith finds first for card among set (card not in it).
// The scan pairs card's neighbours in ascending order: c-8 c-4, then c-4 c+4, then the two
// lowest of its rank, then c+4 c+8; no other pair of them makes a meld with card.
bool meldIn(Mask set, int c, Row& meld)
{
    int a, b;
    if (has(set, c - 8) && has(set, c - 4)) {
        a = c - 8;
        b = c - 4;
    } else if (has(set, c - 4) && has(set, c + 4)) {
        a = c - 4;
        b = c + 4;
    } else if (const Mask mates = set & rankOf(c); (mates & (mates - 1)) != 0) {
        a = lowest(mates);
        b = lowest(mates & (mates - 1));
    } else if (has(set, c + 4) && has(set, c + 8)) {
        a = c + 4;
        b = c + 8;
    } else {
        return false;
    }
    meld.n = 0;
    meld.insert(a);
    meld.insert(b);
    meld.insert(c);
    return true;
}

bool fitsEnds(const Row& meld, int card)
{
    const int n = meld.n;
    return n >= 3 && (isMeld(meld.v[0], meld.v[1], card) || isMeld(meld.v[n - 1], meld.v[n - 2], card));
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
    Mask slotted = eaten;   // the three lowest eaten cards; a fourth is sorted with the hand
    for (int i = 0; i < TALA_CardHelp::kMeldSlots && slotted != 0; ++i)
        slotted &= slotted - 1;
    slotted = eaten & ~slotted;
    Mask rest = (hand & ~eaten) | (eaten & ~slotted);

    Row slots[TALA_CardHelp::kMeldSlots];
    int k = 0;
    for (Mask e = slotted; e != 0; e &= e - 1) {
        const int c = lowest(e);
        Row& slot = slots[k++];
        if (meldIn(rest, c, slot)) {
            for (int i = 0; i < 3; ++i)
                rest &= ~bit(slot.v[i]);
        } else {
            slot.push(c);
        }
    }

    Row row;   // rest in order: the scans below depend on positions
    for (Mask m = rest; m != 0; m &= m - 1)
        row.push(lowest(m));

    // The card that slides into u after a meld is taken out is skipped, as arrange() does.
    for (int u = 0; u < row.n && k < TALA_CardHelp::kMeldSlots; ++u) {
        const int c = row.v[u];
        if (!meldIn(rest & ~bit(c), c, slots[k]))
            continue;
        for (int i = 0; i < 3; ++i) {
            rest &= ~bit(slots[k].v[i]);
            row.erase(slots[k].v[i]);
        }
        ++k;
    }

    if (slots[0].n >= 3 || slots[1].n >= 3 || slots[2].n >= 3)
        for (int u = 0; u < row.n;) {
            bool taken = false;
            for (Row& slot : slots)
                if (fitsEnds(slot, row.v[u])) {
                    slot.insert(row.v[u]);
                    taken = true;
                    break;
                }
            if (taken) {
                rest &= ~bit(row.v[u]);
                row.eraseAt(u);
            } else {
                ++u;
            }
        }

    // A card with no partner left keeps none when another such card goes: one test on the set.
    Row odd;
    for (int u = 0; u < row.n;) {
        if ((caMask(row.v[u]) & rest) == 0) {
            odd.push(row.v[u]);
            row.eraseAt(u);
        } else {
            ++u;
        }
    }
    for (int i = 0; i < odd.n; ++i)
        rest &= ~bit(odd.v[i]);

    int16_t out[kFast];
    int n = 0;
    Mask placed = 0;
    const auto append = [&](const Row& cards) {
        for (int i = 0; i < cards.n; ++i)
            if ((placed & bit(cards.v[i])) == 0) {
                placed |= bit(cards.v[i]);
                out[n++] = cards.v[i];
            }
    };
    for (const Row& slot : slots)
        append(slot);
    if (row.n > 0) {
        // The cạ groups: each card with its first partner after it, then every leftover joins
        // each group it pairs with through the group's two lowest.
        Row groups[kFast / 2];
        int ng = 0;
        Mask left = rest;
        for (int i = 0; i < row.n - 1;) {
            const int a = row.v[i];
            const Mask above = caMask(a) & left & ~((bit(a) << 1) - 1);
            if (above == 0) {
                ++i;
                continue;
            }
            const int b = lowest(above);
            Row& g = groups[ng++];
            g.push(a);
            g.push(b);
            left &= ~(bit(a) | bit(b));
            row.erase(b);
            row.eraseAt(i);
        }
        for (int u = 0; u < row.n; ++u) {
            const int x = row.v[u];
            for (int i = 0; i < ng; ++i) {
                Row& g = groups[i];
                if (TALA_CardHelp::checkCa(g.v[0], static_cast<short>(x)) ||
                    TALA_CardHelp::checkCa(g.v[1], static_cast<short>(x)))
                    g.insert(x);
            }
        }
        for (int i = 0; i < ng; ++i)
            append(groups[i]);
        append(row);
    }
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
    if (hand.size() + eaten.size() <= static_cast<size_t>(kFast) && setOf(hand, handSet) && setOf(eaten, eatenSet))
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
