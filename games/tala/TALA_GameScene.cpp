#include "games/tala/TALA_GameScene.h"

#include "core/ScreenOf.h"

platform::Screen* TALA_GameScene::createScene() { return screenOf<TALA_GameScene>(); }
