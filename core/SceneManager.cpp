/*
 * Maps a scene id to a newly built screen and hands it to the screen host. run() starts the first
 * screen and switchScene() replaces the running one; both record the id in m_iCurrentScene before
 * building, so code that runs during construction already reads the new id. With the test seams
 * compiled in, a table of replacement factories is asked before the built-in switch.
 */
#include "core/SceneManager.h"

#include <map>

#include "games/binh/BINH_GameScene.h"
#include "games/chess/CoTuongBoard.h"
#include "games/chess/CoUpBoard.h"
#include "games/sam_tlmn/SAM_GameScene.h"
#include "games/sam_tlmn/TLMN_GameScene.h"
#include "games/tala/TALA_GameScene.h"
#include "games/xito/XITO_GameScene.h"
#include "hall/ChoseGameScene.h"
#include "hall/LobbyScene.h"
#include "hall/LoginScene.h"
#include "hall/NewsBroad.h"
#include "hall/OVChooseZoneScene.h"
#include "hall/RegistScene.h"
#include "platform/base/DebugLog.h"
#include "platform/host/Screen.h"
#include "platform/host/ScreenHost.h"

using platform::DebugLog;
using platform::ScreenHost;

#ifdef ORVANTA_TEST_SEAMS
namespace {
// A static inside the function is built on first use, so a factory may be registered even during
// static initialisation.
std::map<int, SceneManager::Factory>& overrides()
{
    static std::map<int, SceneManager::Factory> table;
    return table;
}
}  // namespace

void SceneManager::overrideFactory(int id, Factory factory)
{
    if (factory)
        overrides()[id] = std::move(factory);
    else
        overrides().erase(id);
}
#endif

platform::Screen* SceneManager::createScreen(int id)
{
#ifdef ORVANTA_TEST_SEAMS
    // Looked up with find(), since indexing would insert an empty factory that fails when called.
    if (auto it = overrides().find(id); it != overrides().end())
        return it->second();
#endif
    switch (id) {
    case kSceneLogin: return LoginScene::createScene();
    case kSceneRegist: return RegistScene::createScene();
    case kSceneChooseGame: return ChoseGameScene::createScene();
    case kSceneChooseZone: return OVChooseZoneScene::createScene();
    case kSceneNews: return NewsBroad::createScene();
    case kSceneLobby: return LobbyScene::createScene();
    case kSceneTala: return TALA_GameScene::createScene();
    case kSceneSam: return SAM_GameScene::createScene();
    case kSceneBinh: return BINH_GameScene::createScene();
    case kSceneTlmn: return TLMN_GameScene::createScene();
    case kSceneXito: return XITO_GameScene::createScene();
    case kSceneCoTuong: return CoTuongBoard::createScene();
    case kSceneCoUp: return CoUpBoard::createScene();
    // Reached by kSceneNone and by gaps in the numbering such as 7 or 16; callers must expect
    // null.
    default: return nullptr;
    }
}

void SceneManager::run(int id)
{
    DebugLog::debug("Run %d", id);
    // Recorded even when the range check below shows nothing: run(11) sets the current scene to 11
    // and starts no screen.
    m_iCurrentScene = id;
    // The hall screens have the consecutive ids 1 to 6, so two comparisons cover them; a table
    // needs switchScene().
    if (id < kSceneLogin || id > kSceneLobby)
        return;
    if (id == kSceneLogin)
        DebugLog::debug("Run LOGIN");
    ScreenHost::instance().runWithScreen(createScreen(id));
}

void SceneManager::switchScene(int id, platform::CountedObject*)
{
    DebugLog::debug("SceneManager::switchScene from %d", m_iCurrentScene);
    m_iCurrentScene = id;
    // Emptied before the new screen is built: its exit hooks drop its observers
    // and listeners before the next screen registers its own.
    ScreenHost& host = ScreenHost::instance();
    // There may be no running screen yet, in which case there is nothing to empty.
    if (platform::Screen* running = host.getRunningScreen())
        running->removeAllChildren(true);
    // The host is never handed null: for an id without a screen the replacement is skipped, though
    // the id is already recorded.
    if (platform::Screen* next = createScreen(id))
        host.replaceScreen(next);
    DebugLog::debug("SceneManager::switchScene to %d", id);
}
