#pragma once

namespace demo {

// The project ships no art, and a missing image is a placeholder of one fixed size:
// the hall's bars, laid out by formulas from their art's size, would then cover the
// zone and table buttons the demo taps. These stand-ins carry the art's real sizes
// (the ones the end-to-end tests give it), drawn like any placeholder: a colour from
// the name and the name written on it.
class DemoArt {
public:
    static void install();   // into the texture store; after the host's start, which empties it
};

}  // namespace demo
