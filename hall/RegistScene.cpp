#include "hall/RegistScene.h"

#include "core/ScreenOf.h"

platform::Screen* RegistScene::createScene() { return screenOf<RegistScene>(); }
