#include "tests/games/tala/TalaReferenceHelp.h"

#include <algorithm>
#include <cstdlib>

#include "games/tala/TALA_CardFace.h"

namespace {

using CardList = TalaReferenceHelp::CardList;

// The three-card tests without building a list: smartSort runs them hundreds
// of times per hand.
bool isSet(int a, int b, int c)
{
    return TalaReferenceHelp::getRank(a) == TalaReferenceHelp::getRank(b) &&
           TalaReferenceHelp::getRank(b) == TalaReferenceHelp::getRank(c);
}

bool isRunSorted(int a, int b, int c)
{
    return TalaReferenceHelp::getSuit(a) == TalaReferenceHelp::getSuit(b) &&
           TalaReferenceHelp::getSuit(b) == TalaReferenceHelp::getSuit(c) && a + 4 == b && b + 4 == c;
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
    return TalaReferenceHelp::checkPhom(meld[0], meld[1], card) ||
           TalaReferenceHelp::checkPhom(meld[n - 1], meld[n - 2], card);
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
                TalaReferenceHelp::sortByUpRank(meld);
                return meld;
            }
        }
    }
    return {};
}

bool hasNoCa(const CardList& cards, short card)
{
    return std::none_of(cards.begin(), cards.end(),
                        [card](int16_t x) { return TalaReferenceHelp::checkCa(card, x); });
}

void appendMissing(CardList& out, const CardList& cards)
{
    for (const int16_t c : cards)
        if (!contains(out, c))
            out.push_back(c);
}

}  // namespace

// --- pairs and melds

bool TalaReferenceHelp::checkCa(short a, short b)
{
    if (a == b)
        return false;
    const int gap = std::abs(a - b);   // 48 apart is K and A of one suit: no wrap
    return gap == 4 || gap == 8 || getRank(a) == getRank(b);
}

bool TalaReferenceHelp::checkPhomNgang(CardList cards)
{
    if (cards.size() < 3)
        return false;
    sortByUpRank(cards);
    return isSet(cards[0], cards[1], cards[2]);   // only the first three count
}

bool TalaReferenceHelp::checkPhomDoc(CardList cards)
{
    if (cards.size() < 3)
        return false;
    sortByUpRank(cards);
    return isRunSorted(cards[0], cards[1], cards[2]);
}

bool TalaReferenceHelp::checkPhom(short a, short b, short c)
{
    if (a == b || b == c || a == c)
        return false;
    return isMeld(a, b, c);
}

bool TalaReferenceHelp::checkAddCayLeOnPhom(CardList meld, int card)
{
    return fitsMeldEnds(meld, static_cast<short>(card));
}

CardList TalaReferenceHelp::getPhomWithCardEat(CardList cards, short card) { return findMeldWith(cards, card); }

// --- list helpers

bool TalaReferenceHelp::checkDuplicateCard(CardList cards, int card) { return contains(cards, card); }

bool TalaReferenceHelp::checkCayLe(CardList cards, int card) { return hasNoCa(cards, static_cast<short>(card)); }

CardList TalaReferenceHelp::eraseCardFormVector(short card, CardList cards)
{
    eraseFirst(cards, card);
    return cards;
}

CardList TalaReferenceHelp::eraseVectorFromVector(CardList erased, CardList cards)
{
    for (const int16_t c : erased)
        eraseFirst(cards, c);
    return cards;
}

void TalaReferenceHelp::sortByUpRank(CardList& cards) { std::sort(cards.begin(), cards.end(), sortIncrease); }

void TalaReferenceHelp::showList(const CardList&, const std::string&) {}

// --- hand order

CardList TalaReferenceHelp::sortCardCa(CardList cards)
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

TalaReferenceHelp::Arrangement TalaReferenceHelp::arrange(CardList hand, CardList eaten)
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

CardList TalaReferenceHelp::smartSort(CardList hand, CardList eaten)
{
    const Arrangement a = arrange(std::move(hand), std::move(eaten));
    CardList out;
    for (const CardList& slot : a.slots)
        out.insert(out.end(), slot.begin(), slot.end());
    if (!a.rest.empty())
        appendMissing(out, sortCardCa(a.rest));
    appendMissing(out, a.odd);
    return out;
}
