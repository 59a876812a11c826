#include "games/chess/CoTuongBoard.h"

#include "core/ScreenOf.h"

platform::Screen* CoTuongBoard::createScene() { return screenOf<CoTuongBoard>(); }
