#pragma once

// Listener of a card's taps; the own seat implements it.
template <class Rules>
class SheddingCardDelegate {
public:
    virtual ~SheddingCardDelegate() = default;

    virtual bool onChooseCard_(int id) { (void)id; return false; }  // true: handled here, the card does not toggle its raise
};
