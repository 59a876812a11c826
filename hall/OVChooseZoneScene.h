#pragma once

#include <array>
#include <string>

#include "core/LoadingDelegate.h"
#include "hall/ButtonBottomDelegate.h"
#include "hall/ButtonTopDelegate.h"
#include "platform/base/CancelToken.h"
#include "platform/view/Sheet.h"
#include "ui/AlertDelegate.h"

namespace platform {
class CountedObject;
class Picture;
class PushButton;
class Screen;
class TextLabel;
class WebResponse;
}  // namespace platform

class BasePopup;
class Loading;
class TourData;

// Scene 4: the four zones of the chosen game, the tournament clock, and the
// hall bars in their zone-chooser layout. On a fresh entry it connects to the
// game's server; the session then signs in to the game's lobby zone.
class OVChooseZoneScene : public platform::Sheet, public LoadingDelegate, public AlertDelegate,
                          public ButtonTopDelegate, public ButtonBottomDelegate {
public:
    static platform::Screen* createScene();
    OVChooseZoneScene();                                // builds the screen; screenOf holds it

    // --- zones
    void chooseZone(int zone);                          // marks the switch, drops the link, opens the lobby
    bool getMinMoneyJoinRoom(int zone);                 // own money reaches the zone's entry money
    void onZonePress(int zone);                         // a zone button's touch end
    void onConnectSFS();                                // connect to zone 0's server of the current game

    // --- the hall bars' operations (the bars call these)
    void onRankPress() override;
    void onBtnNhiemVuPress() override { loadQuest(true); }
    void onBtnKhoBauPress() override { loadTreasure(true); }
    void onHistoryPress() override;
    void onSettingPress() override;
    void onNapChipPress() override;

    // --- the hall bars
    platform::ViewElement* getTopBar() const { return m_pTopBar; }
    platform::ViewElement* getBottomBar() const { return m_pBottomBar; }

    // --- missions and treasure
    void loadQuest(bool showOverlay);
    void loadTreasure(bool showOverlay);
    void onGetQuestComplete(platform::WebResponse* response, bool mayGreet = true);  // false: a press's reply
    void onGetTreasureComplete(platform::WebResponse* response);

    void onOpenPopup(BasePopup* popup);                 // made with new: the screen takes that reference

    // --- parts, for tests
    std::array<platform::PushButton*, 4> zoneButtons{};   // children, kept by the tree
    platform::Picture* comingSoonPicture = nullptr;
    platform::TextLabel* tourLabel = nullptr;           // only while a tournament clock runs
    Loading* loading = nullptr;
    double zoneMoney = 0;
    std::string questCache;
    std::string treasureCache;

    // --- hooks
    void onLoadingError() override;
    void onLoginErrorConfirm() override;
    void onQuestNewPlayerConfirm() override;
    void onKeyReleased(int keyCode) override;
    void onExit() override;
    void update(float dt) override;

    const char* typeName() const override { return "OVChooseZoneScene"; }

private:
    void initScreen();
    void registerNotifications();
    void unregisterNotifications();
    void refreshBottomBar();                            // the bottom bar's initInfo
    void onGetTour(platform::CountedObject* object);
    void onTour();
    void setTimeTour();
    void stopTourClock();
    void onGetInfoPlayer(platform::CountedObject* object);
    void onError(platform::CountedObject* object);
    void showBox(const std::string& message);
    void requestTimeTour();
    void requestGetInfoUser();

    platform::ViewElement* m_pTopBar = nullptr;         // children, kept by the tree
    platform::ViewElement* m_pBottomBar = nullptr;
    platform::CancelToken m_token;                      // web replies after the screen has gone are dropped
};
