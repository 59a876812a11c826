/*
 * Runs the game chooser: it drops the game-server link, builds the screen and then waits for
 * presses. Choosing a game records it in GVariables and switches to the zone chooser, while a
 * sibling app is opened through the Java bridge. Account presses open popups, sign out, or send
 * web requests whose replies come back to a method here that hides the loading cover and shows the
 * outcome. Those requests and the news request carry m_token, which onExit cancels, because their
 * callbacks hold a bare pointer to this screen.
 */
#include "hall/ChoseGameScene.h"

#include <algorithm>

#include "core/GVariables.h"
#include "core/ImageLoader.h"
#include "core/Loading.h"
#include "core/SceneManager.h"
#include "core/ScreenOf.h"
#include "core/Settings.h"
#include "core/Singleton.h"
#include "core/SoundManager.h"
#include "hall/ButtonBarBottom.h"
#include "hall/ChangePassPopup.h"
#include "hall/IdentityApi.h"
#include "hall/NewsFeed.h"
#include "hall/NewsPopup.h"
#include "hall/OVSettingLayer.h"
#include "net/SFSConnection.h"
#include "platform/device/JavaBridge.h"
#include "platform/device/SocialLogin.h"
#include "platform/host/ScreenHost.h"
#include "platform/input/Touch.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextWidget.h"
#include "platform/web/WebClient.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebResponse.h"
#include "ui/AlertPopup.h"

using namespace platform;

namespace {

// JNI notation for a method that takes one String and returns void; both Java link methods must
// have this shape.
constexpr const char* kLinkSignature = "(Ljava/lang/String;)V";

SFSConnection& session() { return *SFSConnection::getInstance(); }
SceneManager& scenes() { return *Singleton<SceneManager>::getInstance(); }

}  // namespace

// The order matters: the button getters index by it and initScreen picks out the last entry by its
// position. A null id marks a sibling app, which onGame then tells apart by the handler text, so
// renaming a handler here means changing the comparison there. Positions are twentieths: on a 960
// by 640 screen the first logo is at 144, 470.4.
const ChoseGameScene::Game ChoseGameScene::kGames[9] = {
    {"onBtnTLMN", "logo_tlmn.png", "Tiến lên miền nam", "TLMN", 4, 3, 14.7f},
    {"onBtnTaLa", "logo_tala.png", "Tá lả", "TALA", 12, 6.5f, 14.7f},
    {"onBtnBinh", "logo_binh.png", "Binh", "BINH", 14, 10, 14.7f},
    {"onBtnSam", "logo_sam.png", "Sâm", "SAM", 30, 13.5f, 14.7f},
    {"onBtnXiTo", "logo_xito.png", "Xì tố", "XITO", 26, 17, 14.7f},
    {"onBtnCoTuong", "logo_cotuong.png", "Cờ tướng", "COTUONG", 22, 3, 7.5f},
    {"onBtnCoUp", "logo_coup.png", "Cờ úp", "COUP", 29, 6.5f, 7.5f},
    {"onBtnChan", "logo_chan.png", "Chắn", nullptr, 0, 10, 7.5f},
    {"onBtnPoker", "icon_poker.jpg", "Poker", nullptr, 0, 13.5f, 7.5f},
};

platform::Screen* ChoseGameScene::createScene() { return screenOf<ChoseGameScene>(); }

ChoseGameScene::ChoseGameScene()
{
    // A client must exist for the zone chooser; a live link from the hall is dropped.
    session().initServer();
    session().disconnectToServer();
    initScreen();
    // Must follow initScreen: the avatar notice uses the bottom bar, which is created there.
    registerNotifications();
    scheduleUpdate();
}

// Gives null past the last entry, so a caller may probe any index.
PushButton* ChoseGameScene::getGameButton(size_t index) const { return index < 9 ? m_pGameButtons[index] : nullptr; }

PushButton* ChoseGameScene::getNamePlate(size_t index) const { return index < 9 ? m_pPlates[index] : nullptr; }

void ChoseGameScene::initScreen()
{
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    const Point2 origin = ScreenHost::instance().getVisibleOrigin();
    const float W = v.width, H = v.height;

    // Needs nothing from the layout, as the reply just fills the shared news list.
    loadNews();

    Picture* bg = Picture::create("bg_chon_game.jpg");
    const Extent2 bgSize = bg->getImageSize();
    bg->setScale(W / bgSize.width, H / bgSize.height);
    bg->setAnchorPoint({0.5f, 0.5f});
    bg->setPosition(0.5f * W, 0.5f * H);
    addChild(bg, 0);

    Picture* strip = Picture::create("khung_den_tin_tuc.png");
    strip->setAnchorPoint({0.5f, 0.5f});
    strip->setPosition(0.5f * W + origin.x, H * 19 / 20);
    strip->setScale(0.7f * W / strip->getImageSize().width, 1.5f);
    addChild(strip, 1);

    m_pSupport = TextWidget::create("Hỗ trợ hành chính: " + Settings::instance().m_sSupportPhone,
                                    "Arial Rounded MT Bold", 20);
    m_pSupport->setAnchorPoint({0.5f, 0.5f});
    m_pSupport->setPosition(strip->getPosition());
    addChild(m_pSupport, 2);

    m_pBottom = ButtonBarBottom::create(0);
    // Top-up and history presses are not overridden in this class, so they end in the delegate's
    // empty defaults.
    m_pBottom->setDelegate(this);
    addChild(m_pBottom, 1);

    m_pGames = FramePanel::create();
    m_pGames->setPosition(0, 0);
    // Partner 0 alone gets the two sibling apps.
    const bool siblings = GVariables::indexPartner == 0;
    for (size_t i = 0; i < 9; ++i) {
        const Game& game = kGames[i];
        PushButton* logo = PushButton::create(game.picture, game.picture);
        logo->setName(game.handler);
        logo->setScale(game.id == nullptr && i == 8 ? 0.9f : 1.1f);
        logo->setAnchorPoint({0.5f, 0.5f});
        logo->setPressedActionEnabled(true);
        logo->setPosition(W * game.x / 20, H * game.y / 20);
        // Capturing the entry by reference is sound because kGames is static and outlives the
        // buttons.
        logo->setTouchCallback([this, &game](Widget*, TouchPhase phase) {
            if (phase == TouchPhase::Ended)
                onGame(game);
        });

        PushButton* plate = PushButton::create("khung_ten.png");
        // The plate is a button just for its title and picture; the logo above it takes the press.
        plate->setTouchEnabled(false);
        plate->setScale(1.0f, 1.3f);
        plate->setAnchorPoint({0.5f, 0.5f});
        // The bar scales with the width, so at 16:9 it is taller: the lower row's
        // names rise just clear of it.
        const float plateHalf = plate->getContentSize().height * 1.3f / 2;
        const float barTop = m_pBottom->getContentSize().height;
        // The higher of two positions wins. On a 640-high screen the lower row's formula gives
        // 4/20, or 128. With a plate half of 19.5, a bar 100 high needs 123.5, so 128 stands; a
        // bar 120 high needs 143.5, and the names move up to that.
        plate->setPosition(W * game.x / 20, std::max(H * (game.y - 3.5f) / 20, barTop + plateHalf + 4));
        plate->setTitleText(game.plate);
        plate->setTitleColor(Rgb3::black());
        plate->setTitleFontSize(15);  // the longest name fits the plate

        // Hidden rather than left out, so both arrays stay full and their indexes keep matching
        // kGames.
        if (!game.id && !siblings) {
            logo->setVisible(false);
            plate->setVisible(false);
        }
        m_pGames->addChild(logo);
        m_pGames->addChild(plate);
        m_pGameButtons[i] = logo;
        m_pPlates[i] = plate;
    }
    addChild(m_pGames);

    // At z 0 over the games only: the strip, the support line and the bar stay usable under a request.
    m_pLoading = Loading::create(this);
    m_pLoading->setPosition(0.5f * W, 0.5f * H);
    addChild(m_pLoading, 0);

    session().disconnectToServer();
    setKeypadEnabled(true);
}

void ChoseGameScene::registerNotifications()
{
    // Posted from the main-thread queue: the Java side's call never touches the screen itself.
    NoticeBoard::instance().addObserver(this, "changeAvatar", [this](CountedObject*) { onChangeAvatar(); });
}

// Hands on the connection's pending events from the screen's own update, which the constructor
// schedules.
void ChoseGameScene::update(float) { session().updateEvent(); }

// Both the notice and the web callbacks point at this screen, so they are cut off before the base
// class finishes the exit.
void ChoseGameScene::onExit()
{
    NoticeBoard::instance().removeAllObservers(this);
    m_token.cancel();
    Sheet::onExit();
}

void ChoseGameScene::onChangeAvatar() { m_pBottom->getAvatar()->loadImage(GVariables::m_iPellavoId); }

// Records the choice before the scene changes, because the zone code looks its game up by
// m_idCurrentGame. The first button, for example, stores "TLMN" and 4.
void ChoseGameScene::onGame(const Game& game)
{
    if (!game.id) {
        const bool chan = std::string(game.handler) == "onBtnChan";
        // A missing Java method is skipped: the chooser simply stays.
        JavaBridge::instance().callStaticVoidMethod(GVariables::m_sAppPackage + ".AppActivity",
                                                    chan ? "linkAppChan" : "linkAppPoker", kLinkSignature,
                                                    {chan ? GVariables::m_appPackageChan : GVariables::m_appPackagePocker});
        // Leaves before the assignments, so opening a sibling app doesn't disturb the game chosen
        // earlier.
        return;
    }
    GVariables::m_idCurrentGame = game.id;
    GVariables::m_IdAppNapChip = game.appId;
    chooseGame();
}

void ChoseGameScene::chooseGame()
{
    SoundManager::playSound("click", "");
    scenes().switchScene(kSceneChooseZone);
}

// The popup builds its content before it joins the tree. Depth 10 puts it over everything
// initScreen adds, which goes no higher than 2.
void ChoseGameScene::onOpenPopup(BasePopup* popup)
{
    popup->onOpen();
    addChild(popup, 10);
}

void ChoseGameScene::showMessage(const std::string& text) { onOpenPopup(new AlertPopup(text)); }

// --- the news feed

void ChoseGameScene::loadNews()
{
    // The list is shared and outlives this screen, so once it has entries later visits send no
    // request.
    if (!GVariables::m_vNewsData->empty())
        return;
    WebRequest* request = WebRequest::create();
    request->setUrl(Settings::instance().m_sNewsBase + NewsFeed::kPath);
    request->setHeaders({"Content-Type: text/plain; charset=utf-8"});
    request->setTag(NewsFeed::kTag);
    // Ties the request to this screen: after onExit cancels the token, a late reply no longer
    // reaches the callback.
    request->setOwner(m_token);
    request->setCallback([this](WebResponse* response) { onHttpRequestNewsCompleted(response); });
    WebClient::instance().sendImmediate(request);
}

void ChoseGameScene::onHttpRequestNewsCompleted(WebResponse* response)
{
    if (!NewsFeed::isUsable(response))
        return;  // tried again at the next visit
    NewsFeed::parse(response->getResponseData(), *GVariables::m_vNewsData);
}

// --- the bottom bar

void ChoseGameScene::onNewsPress()
{
    SoundManager::playSound("click", "");
    onOpenPopup(new NewsPopup());
}

void ChoseGameScene::onSettingPress()
{
    SoundManager::playSound("click", "");
    onOpenPopup(new OVSettingLayer());
}

// Shared by the plain, Facebook and back-key sign-outs. The identity is wiped before the switch,
// so the sign-in screen starts without it.
void ChoseGameScene::logout()
{
    // The session must not outlive the sign-out, even in memory.
    GVariables::m_sSid.clear();
    GVariables::m_iPellavoId = 0;
    GVariables::m_sUserName.clear();
    GVariables::m_iTypeLogin = 0;
    scenes().switchScene(kSceneLogin);
}

void ChoseGameScene::onLogoutPress()
{
    SoundManager::playSound("click", "");
    logout();
}

void ChoseGameScene::onChangePassPress()
{
    SoundManager::playSound("click", "");
    // Type 0 is the account sign-in, the one kind with a password to change here; the other kinds
    // get an explanation and no form.
    if (GVariables::m_iTypeLogin != 0) {
        showMessage("Không đổi được pass khi Chơi ngay hoặc đăng nhập bằng tài khoản Facebook!");
        return;
    }
    auto* popup = new ChangePassPopup(this);
    // The reply finds the form by this tag, so the scene keeps no pointer to a popup the player
    // may have cancelled meanwhile.
    popup->setTag(kChangePassTag);
    onOpenPopup(popup);
}

void ChoseGameScene::onChangeAvatarPress()
{
    SoundManager::playSound("click", "");
    showMessage("Chức năng đang phát triển");
}

void ChoseGameScene::onLogoutFBPress()
{
    SoundManager::playSound("click", "");
    if (GVariables::m_iTypeLogin != 1) {
        showMessage("Bạn chưa đăng nhập qua Facebook!");
        return;
    }
    // The social session ends first; logout then clears the game's own identity and leaves the
    // screen.
    SocialLogin::instance().logout();
    logout();
}

void ChoseGameScene::onGetPassPress()
{
    SoundManager::playSound("click", "");
    // While this flag is off the function is announced as still in development and no request is
    // sent.
    if (!GVariables::m_bShowMoney) {
        showMessage("Chức năng đang phát triển");
        return;
    }
    // Matched by the hide at the top of onDeviceCodeResponse, whatever the reply holds.
    m_pLoading->showLoading();
    IdentityApi::send(IdentityApi::deviceCodeForm(GVariables::m_sDeviceID), m_token,
                      [this](WebResponse* response) { onDeviceCodeResponse(response); });
}

void ChoseGameScene::onDeviceCodeResponse(WebResponse* response)
{
    m_pLoading->hideLoading();
    const IdentityApi::DeviceCode reply = IdentityApi::readDeviceCode(response);
    // Success goes straight on to the recovery SMS with the code from the reply. Failed and
    // refused requests both show the reply's own message, and Nothing ends silently.
    switch (reply.outcome) {
    case IdentityApi::Outcome::Succeeded: IdentityApi::sendRecoverySms(reply.smsCode); break;
    case IdentityApi::Outcome::Failed:
    case IdentityApi::Outcome::Refused: showMessage(reply.message); break;
    case IdentityApi::Outcome::Nothing: break;
    }
}

// --- the password change

void ChoseGameScene::onSendChangePass(const std::string& oldPass, const std::string& newPass, const std::string& again)
{
    // The texts go out as typed, without a local check; m_sSid goes with them to name the session.
    m_pLoading->showLoading();
    IdentityApi::send(IdentityApi::passwordChangeForm(oldPass, newPass, again, GVariables::m_sSid), m_token,
                      [this](WebResponse* response) { OnChangePassResponseComplete(response); });
}

void ChoseGameScene::OnChangePassResponseComplete(WebResponse* response)
{
    m_pLoading->hideLoading();
    const IdentityApi::PasswordChange reply = IdentityApi::readPasswordChange(response);
    // Closing and showing are separate answers. A reply may leave the form up for another try and
    // still show its message; when it does both, the form goes first and the message opens on the
    // bare screen.
    if (reply.closePopup)
        removeChildByTag(kChangePassTag);
    if (reply.show)
        showMessage(reply.message);
}

// Called through the LoadingDelegate that was handed to Loading::create.
void ChoseGameScene::onLoadingError() { showMessage("Có lỗi xảy ra, bạn vui lòng thử lại!"); }

void ChoseGameScene::onKeyReleased(int keyCode)
{
    // Passing this screen as the delegate brings a yes to onBackConfirm, which follows the same
    // path as the sign-out press.
    if (keyCode == kKeyBack)
        onOpenPopup(new AlertPopup(kSignOutQuestion, 2, this, nullptr));  // a desktop's Escape asks first
}

void ChoseGameScene::onBackConfirm() { onLogoutPress(); }
