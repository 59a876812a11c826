#pragma once

#include "games/chess/ChessTable.h"
#include "games/chess/ChessTableTraits.h"

namespace platform {
class Screen;
}

// The Cờ tướng table, scene 21.
class CoTuongBoard : public ChessTable<CoTuongTableTraits> {
public:
    static CoTuongBoard* create();            // none when it cannot be built
    static platform::Screen* createScene();   // a screen holding one table

    const char* typeName() const override { return "CoTuongBoard"; }

protected:
    CoTuongBoard() = default;
};
