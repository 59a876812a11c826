#include "games/tala/TALA_CardHelp.h"

#include <algorithm>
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

// ---- smartSort on the stack: a dealt hand and its eaten cards fit in these, and the
// general path below takes any longer list. Same steps, same ties, no allocation but the result.

constexpr int kShort = 24;

struct Short {
    int16_t v[kShort];
    int n = 0;

    void push(int16_t c) { v[n++] = c; }
    void eraseAt(int i)
    {
        std::copy(v + i + 1, v + n, v + i);
        --n;
    }
    void eraseFirst(int c)
    {
        for (int i = 0; i < n; ++i)
            if (v[i] == c) {
                eraseAt(i);
                return;
            }
    }
    void sort() { std::sort(v, v + n); }
    int16_t* begin() { return v; }
    int16_t* end() { return v + n; }
    const int16_t* begin() const { return v; }
    const int16_t* end() const { return v + n; }
};

// The first pair of cards in scan order making a meld with card, the meld sorted. Only cards
// that could share a meld with card are paired: its rank, or its suit one or two ranks away.
bool meldWith(const Short& cards, int card, Short& meld)
{
    int16_t near[kShort];
    int m = 0;
    const int rank = TALA_CardHelp::getRank(card), suit = TALA_CardHelp::getSuit(card);
    for (const int16_t a : cards) {
        if (a == card)
            continue;
        const int gap = std::abs(a - card);
        if (TALA_CardHelp::getRank(a) == rank || (TALA_CardHelp::getSuit(a) == suit && (gap == 4 || gap == 8)))
            near[m++] = a;
    }
    for (int i = 0; i < m - 1; ++i)
        for (int j = i + 1; j < m; ++j) {
            int a = near[i], b = near[j], c = card;
            if (a == b)
                continue;
            sort3(a, b, c);
            if (isSet(a, b, c) || isRunSorted(a, b, c)) {
                meld.n = 0;
                meld.push(static_cast<int16_t>(a));
                meld.push(static_cast<int16_t>(b));
                meld.push(static_cast<int16_t>(c));
                return true;
            }
        }
    return false;
}

bool fitsEnds(const Short& meld, int16_t card)
{
    const int n = meld.n;
    return n >= 3 && (TALA_CardHelp::checkPhom(meld.v[0], meld.v[1], card) ||
                      TALA_CardHelp::checkPhom(meld.v[n - 1], meld.v[n - 2], card));
}

bool noCa(const Short& cards, int16_t card)
{
    return std::none_of(cards.begin(), cards.end(), [card](int16_t x) { return TALA_CardHelp::checkCa(card, x); });
}

void appendNew(CardList& out, const Short& cards)
{
    for (const int16_t c : cards)
        if (!contains(out, c))
            out.push_back(c);
}

CardList smartSortShort(const CardList& hand, const CardList& eatenIn)
{
    Short slots[TALA_CardHelp::kMeldSlots], rest, odd, eaten;
    for (const int16_t c : hand)
        rest.push(c);
    for (const int16_t c : eatenIn) {
        rest.eraseFirst(c);
        eaten.push(c);
    }
    eaten.sort();
    for (int i = TALA_CardHelp::kMeldSlots; i < eaten.n; ++i)
        rest.push(eaten.v[i]);
    eaten.n = std::min(eaten.n, TALA_CardHelp::kMeldSlots);
    rest.sort();

    int k = 0;
    for (; k < eaten.n; ++k) {
        const int16_t e = eaten.v[k];
        if (!meldWith(rest, e, slots[k])) {
            slots[k].push(e);
            continue;
        }
        for (const int16_t c : slots[k])
            if (c != e)
                rest.eraseFirst(c);
    }
    for (int u = 0; u < rest.n && k < TALA_CardHelp::kMeldSlots; ++u) {
        if (!meldWith(rest, rest.v[u], slots[k]))
            continue;
        for (const int16_t c : slots[k])
            rest.eraseFirst(c);
        ++k;
    }
    for (int u = 0; u < rest.n;) {
        bool taken = false;
        for (Short& slot : slots)
            if (fitsEnds(slot, rest.v[u])) {
                slot.push(rest.v[u]);
                slot.sort();
                taken = true;
                break;
            }
        if (taken)
            rest.eraseAt(u);
        else
            ++u;
    }
    for (int u = 0; u < rest.n;) {
        if (noCa(rest, rest.v[u])) {
            odd.push(rest.v[u]);
            rest.eraseAt(u);
        } else {
            ++u;
        }
    }

    CardList out;
    out.reserve(hand.size() + eatenIn.size());
    for (const Short& slot : slots)
        out.insert(out.end(), slot.begin(), slot.end());
    if (rest.n > 0) {
        // The cạ groups of what is left, each with the leftovers that pair with its two lowest.
        Short groups[kShort / 2];
        int ng = 0;
        for (int i = 0; i < rest.n - 1;) {
            int partner = -1;
            for (int j = i + 1; j < rest.n; ++j)
                if (TALA_CardHelp::checkCa(rest.v[i], rest.v[j])) {
                    partner = j;
                    break;
                }
            if (partner < 0) {
                ++i;
                continue;
            }
            Short& g = groups[ng++];
            g.push(rest.v[i]);
            g.push(rest.v[partner]);
            rest.eraseAt(partner);
            rest.eraseAt(i);
        }
        for (const int16_t x : rest)
            for (int i = 0; i < ng; ++i) {
                Short& g = groups[i];
                if (TALA_CardHelp::checkCa(g.v[0], x) || TALA_CardHelp::checkCa(g.v[1], x)) {
                    g.push(x);
                    g.sort();
                }
            }
        for (int i = 0; i < ng; ++i)
            appendNew(out, groups[i]);
        appendNew(out, rest);
    }
    appendNew(out, odd);
    return out;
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

CardList TALA_CardHelp::smartSort(CardList hand, CardList eaten)
{
    if (hand.size() + eaten.size() <= static_cast<size_t>(kShort))
        return smartSortShort(hand, eaten);
    const Arrangement a = arrange(std::move(hand), std::move(eaten));
    CardList out;
    for (const CardList& slot : a.slots)
        out.insert(out.end(), slot.begin(), slot.end());
    if (!a.rest.empty())
        appendMissing(out, sortCardCa(a.rest));
    appendMissing(out, a.odd);
    return out;
}
