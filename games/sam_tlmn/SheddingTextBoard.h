#pragma once

#include <string>

#include "platform/base/CancelToken.h"
#include "platform/view/ViewElement.h"

// The table's banner for a special play or an instant-win hand, by the server's type code.
// It holds one banner at a time: a new one replaces the old with its pending removal.
template <class Rules>
class SheddingTextBoard : public platform::ViewElement {
public:
    using GameRules = Rules;
    static SheddingTextBoard* create();

    // Grows to twice its size over `growTime`, then goes after `growTime + holdTime` more.
    // Keypad digits place it against the origin, the opposite way to a seat text: vertical 2
    // hangs it below, horizontal 4 lays it to the left. False, and the current banner stays,
    // for a code without a banner. The last argument is unused.
    bool show(int code, float growTime, float holdTime, int vertical, int horizontal, int extra);
    void clearAll();

    static std::string pictureOf(int code);  // "" for a code without a banner

    const char* typeName() const override { return "TextBoard"; }

protected:
    SheddingTextBoard() = default;

private:
    platform::CancelToken m_token;  // the banner's end call-back may outlive the board
};
