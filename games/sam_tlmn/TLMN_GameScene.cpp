/*
 * Builds the table's screen by handing the scene type to screenOf().
 */
#include "games/sam_tlmn/TLMN_GameScene.h"

#include "core/ScreenOf.h"

platform::Screen* TLMN_GameScene::createScene() { return screenOf<TLMN_GameScene>(); }
