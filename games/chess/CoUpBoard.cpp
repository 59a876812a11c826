#include "games/chess/CoUpBoard.h"

#include "core/ScreenOf.h"

platform::Screen* CoUpBoard::createScene() { return screenOf<CoUpBoard>(); }
