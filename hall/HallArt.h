#pragma once

// The hall's bars and popups are laid out by formulas from their art's size, and
// the project ships none of that art: the store's one-size placeholders would make
// the bars fifteen times too large and stack their buttons on one another. These
// stand-ins carry the art's device sizes, drawn like any placeholder (a colour from
// the name, the name written on it). A picture that is on disk is left alone.
class HallArt {
public:
    static void installStandIns();   // into the texture store; after the host's start, which empties it
};
