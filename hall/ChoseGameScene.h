#pragma once

#include <cstdint>
#include <string>

#include "core/LoadingDelegate.h"
#include "hall/ButtonBottomDelegate.h"
#include "hall/ChangePassDelegate.h"
#include "ui/AlertDelegate.h"
#include "platform/base/CancelToken.h"
#include "platform/view/Sheet.h"

class BasePopup;
class ButtonBarBottom;
class Loading;

namespace platform {
class FramePanel;
class PushButton;
class Screen;
class TextWidget;
class WebResponse;
}  // namespace platform

// Scene 3, the game chooser: the seven games, the two sibling apps, the news
// strip and the bottom bar's account functions. Entering it always drops the
// game-server link; the zone chooser connects again.
class ChoseGameScene : public platform::Sheet,
                       public ButtonBottomDelegate,
                       public ChangePassDelegate,
                       public LoadingDelegate,
                       public AlertDelegate {
public:
    static platform::Screen* createScene();
    ChoseGameScene();

    // --- the games
    struct Game {
        const char* handler;    // the button's name in the tree
        const char* picture;
        const char* plate;      // the name plate's text
        const char* id;         // m_idCurrentGame; null for a sibling app
        int32_t appId;          // m_IdAppNapChip
        float x, y;             // the logo, in twentieths of the visible size
    };
    static const Game kGames[9];
    static constexpr int kChangePassTag = 98;

    void chooseGame();
    void onOpenPopup(BasePopup* popup);    // takes the caller's reference: made with new
    void loadNews();
    void onHttpRequestNewsCompleted(platform::WebResponse* response);

    // --- ButtonBottomDelegate
    void onNewsPress() override;
    void onSettingPress() override;
    void onLogoutPress() override;
    void onChangePassPress() override;
    void onChangeAvatarPress() override;
    void onLogoutFBPress() override;
    void onGetPassPress() override;
    // --- ChangePassDelegate
    void onSendChangePass(const std::string& oldPass, const std::string& newPass, const std::string& again) override;
    // --- LoadingDelegate
    void onLoadingError() override;

    // --- what tests reach
    ButtonBarBottom* getBottomBar() const { return m_pBottom; }
    Loading* getLoading() const { return m_pLoading; }
    platform::TextWidget* getSupportLine() const { return m_pSupport; }
    platform::PushButton* getGameButton(size_t index) const;   // in kGames order
    platform::PushButton* getNamePlate(size_t index) const;

    void update(float dt) override;
    void onExit() override;
    void onKeyReleased(int keyCode) override;
    void onBackConfirm() override;          // kind 2: the back key's question, answered yes: sign out
    static constexpr const char* kSignOutQuestion = "Bạn có muốn đăng xuất không?";
    const char* typeName() const override { return "ChoseGameScene"; }

private:
    void initScreen();
    void registerNotifications();
    void onChangeAvatar();
    void onGame(const Game& game);
    void showMessage(const std::string& text);
    void logout();          // forgets who signed in, then the sign-in screen
    void OnChangePassResponseComplete(platform::WebResponse* response);
    void onDeviceCodeResponse(platform::WebResponse* response);

    // Children, kept by the tree.
    ButtonBarBottom* m_pBottom = nullptr;
    platform::TextWidget* m_pSupport = nullptr;
    Loading* m_pLoading = nullptr;
    platform::FramePanel* m_pGames = nullptr;
    platform::PushButton* m_pGameButtons[9] = {};
    platform::PushButton* m_pPlates[9] = {};
    platform::CancelToken m_token;      // replies after the screen has gone are dropped
};
