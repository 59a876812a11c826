#include "hall/NewsBroad.h"

#include "core/ScreenOf.h"

platform::Screen* NewsBroad::createScene() { return screenOf<NewsBroad>(); }
