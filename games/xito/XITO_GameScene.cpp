#include "games/xito/XITO_GameScene.h"

#include "core/ScreenOf.h"

platform::Screen* XITO_GameScene::createScene() { return screenOf<XITO_GameScene>(); }
