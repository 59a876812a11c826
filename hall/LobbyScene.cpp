#include "hall/LobbyScene.h"

#include "core/ScreenOf.h"

platform::Screen* LobbyScene::createScene() { return screenOf<LobbyScene>(); }
