#include "hall/ChoseGameScene.h"

#include "core/ScreenOf.h"

platform::Screen* ChoseGameScene::createScene() { return screenOf<ChoseGameScene>(); }
