#pragma once

#include "games/chess/ChessTable.h"
#include "games/chess/ChessTableTraits.h"

namespace platform {
class Screen;
}

// The Cờ úp table, scene 22.
class CoUpBoard : public ChessTable<CoUpTableTraits> {
public:
    static CoUpBoard* create();            // none when it cannot be built
    static platform::Screen* createScene();   // a screen holding one table

    const char* typeName() const override { return "CoUpBoard"; }

protected:
    CoUpBoard() = default;
};
