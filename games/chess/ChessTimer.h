#pragma once

#include <cstdint>
#include <string>

#include "platform/view/ViewElement.h"

namespace platform {
class TextWidget;
}

// A player's clock beside a chess board: the total time left (yellow) and the time
// left for the current move, both mm:ss.
template <class Traits>
class ChessTimer : public platform::ViewElement {
public:
    static ChessTimer* create(int, int, int side);  // the first two are not used; side 1 lower, 0 upper

    void showTotal(int64_t seconds);
    void showMove(int64_t seconds);
    static std::string convertIntToMS(int64_t seconds);  // 05:00, 100:00

    platform::TextWidget* getTxtTotal() const { return m_pTotal; }
    platform::TextWidget* getTxtMove() const { return m_pMove; }
    const char* typeName() const override { return "TimerCT"; }

protected:
    ChessTimer() = default;

private:
    void build(int side);

    platform::TextWidget* m_pTotal = nullptr;  // children, kept by the tree
    platform::TextWidget* m_pMove = nullptr;
    int m_iSide = 0;
};

struct CoTuongTableTraits;
struct CoUpTableTraits;
using TimerCT = ChessTimer<CoTuongTableTraits>;
using CU_TimerCT = ChessTimer<CoUpTableTraits>;  // a little further left
