#pragma once

// The ids that name the screens; the current one also picks the response decoder.
enum SceneId : int {
    kSceneNone = 0,
    kSceneLogin = 1,
    kSceneRegist = 2,
    kSceneChooseGame = 3,
    kSceneChooseZone = 4,
    kSceneNews = 5,
    kSceneLobby = 6,
    kSceneTala = 11,
    kSceneSam = 12,
    kSceneBinh = 13,
    kSceneTlmn = 14,
    kSceneXito = 15,
    kSceneCoTuong = 21,
    kSceneCoUp = 22,
};
