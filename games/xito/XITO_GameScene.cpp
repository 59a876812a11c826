#include "games/xito/XITO_GameScene.h"

#include "core/ScreenOf.h"

namespace {

// Made before main, so it bypasses the release pool: the holder keeps the only reference.
platform::Retained<XITO_ChangeSettingData> startConfig()
{
    platform::Retained<XITO_ChangeSettingData> config(new XITO_ChangeSettingData());
    config->release();
    return config;
}

}  // namespace

bool XITO_GameScene::isSpec = true;
bool XITO_GameScene::playing = false;
platform::Retained<XITO_ChangeSettingData> XITO_GameScene::config = startConfig();

platform::Screen* XITO_GameScene::createScene() { return screenOf<XITO_GameScene>(); }
