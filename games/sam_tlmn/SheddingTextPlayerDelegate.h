#pragma once

// Listener a seat registers with its seat text; kept for the seat, never called by the text.
template <class Rules>
class SheddingTextPlayerDelegate {
public:
    virtual ~SheddingTextPlayerDelegate() = default;

    virtual void onEndShowMoney() {}
};
