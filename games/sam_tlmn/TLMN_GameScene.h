#pragma once

#include "games/sam_tlmn/SheddingGameScene.h"
#include "games/sam_tlmn/TlmnRules.h"

using TLMN_GameScene = SheddingGameScene<TlmnRules>;  // the Tiến lên table; SceneManager shows it as scene TlmnRules::kSceneId
