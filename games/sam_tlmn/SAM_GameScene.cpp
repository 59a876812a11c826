/*
 * Builds the Sâm table's screen through the shared screenOf helper.
 */
#include "games/sam_tlmn/SAM_GameScene.h"

#include "core/ScreenOf.h"

platform::Screen* SAM_GameScene::createScene() { return screenOf<SAM_GameScene>(); }
