#pragma once

#include "games/sam_tlmn/SheddingGameScene.h"
#include "games/sam_tlmn/SamRules.h"

using SAM_GameScene = SheddingGameScene<SamRules>;  // the Sâm table; SceneManager shows it as scene SamRules::kSceneId
