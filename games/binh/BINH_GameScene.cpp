#include "games/binh/BINH_GameScene.h"

#include "core/ScreenOf.h"

platform::Screen* BINH_GameScene::createScene() { return screenOf<BINH_GameScene>(); }
