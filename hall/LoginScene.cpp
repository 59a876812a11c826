#include "hall/LoginScene.h"

#include "core/ScreenOf.h"

platform::Screen* LoginScene::createScene() { return screenOf<LoginScene>(); }
