#include "hall/OVChooseZoneScene.h"

#include "core/ScreenOf.h"

platform::Screen* OVChooseZoneScene::createScene() { return screenOf<OVChooseZoneScene>(); }
