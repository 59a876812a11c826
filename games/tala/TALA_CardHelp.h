#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The client's Tá lả meld rules and the display order of the own hand. The
// server referees every move; these only drive buttons and layout.
// Lists come by value (smartSort only reads its two) and go back as new lists (sortByUpRank alone sorts in place).
// Ties go to list order everywhere: ascending ids, first pair in scan order, slot 0 first.
// Ids are taken as plain numbers: a -1 or a stray id never indexes anything,
// but callers keep separators out (-1 would count as an ace).
class TALA_CardHelp {
public:
    using CardList = std::vector<int16_t>;
    static constexpr int kMeldSlots = 3;   // a hand never holds more than three eaten cards

    // --- rank and suit
    static int getRank(int id) { return id / 4 + 1; }   // 1 (A) .. 13 (K); the ace is only low
    static int getSuit(int id) { return id % 4 + 1; }   // 1..4

    // --- pairs and melds
    static bool checkCa(short a, short b);                        // same rank, or one suit one or two ranks apart
    static bool checkPhomNgang(CardList cards);                   // first three after sorting share a rank
    static bool checkPhomDoc(CardList cards);                     // first three after sorting run in one suit
    static bool checkPhom(short a, short b, short c);             // a set or run of three distinct cards
    static bool checkAddCayLeOnPhom(CardList meld, int card);     // gửi: fits the two first or two last; meld sorted
    static CardList getPhomWithCardEat(CardList cards, short card);  // sorted meld of card and two listed cards, or empty

    // --- list helpers
    static bool checkDuplicateCard(CardList cards, int card);     // card occurs in the list
    static bool checkCayLe(CardList cards, int card);             // no cạ partner in the list
    static CardList eraseCardFormVector(short card, CardList cards);       // without the first occurrence
    static CardList eraseVectorFromVector(CardList erased, CardList cards);  // one occurrence per erased card
    static void sortByUpRank(CardList& cards);                    // ascending, in place
    static void showList(const CardList& cards, const std::string& title);  // debugging hook; does nothing

    // --- hand order
    static CardList sortCardCa(CardList cards);                   // cạ groups, then every leftover (joiners twice)
    static CardList smartSort(const CardList& hand, const CardList& eaten);  // melds, then cạ groups, then odd cards

    // The steps of smartSort before they are joined into one list.
    struct Arrangement {
        std::array<CardList, kMeldSlots> slots;   // slot i starts from the i-th eaten card (ascending)
        CardList rest;                            // neither meld nor odd card
        CardList odd;                             // no cạ partner left
    };
    static Arrangement arrange(CardList hand, CardList eaten);
};
