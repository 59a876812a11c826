/*
 * Signs the player in by account and password, by Facebook or by device id, then opens the game
 * chooser. Building the form can start a sign-in by itself, once per run, from the stored choice.
 * Web replies and the social answer come back through callbacks tied to the screen's token, the
 * device answer through the notice board, and leaving the screen cuts off both. Each success
 * stores its kind for the next launch and ends in goToHall, which switches at once if the
 * configuration is loaded. Otherwise the sign-in is held, and update makes the switch once the
 * configuration has arrived.
 */
#include "hall/LoginScene.h"

#include <cstdio>

#include "core/GVariables.h"
#include "core/Loading.h"
#include "core/ResourceManager.h"
#include "core/SceneManager.h"
#include "core/ScreenOf.h"
#include "core/Settings.h"
#include "core/Singleton.h"
#include "core/SoundManager.h"
#include "hall/IdentityApi.h"
#include "platform/device/JavaBridge.h"
#include "platform/device/SocialLogin.h"
#include "platform/host/ScreenHost.h"
#include "platform/motion/MoveMotion.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/PrefStore.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextInput.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TickBox.h"
#include "platform/web/WebClient.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebResponse.h"
#include "ui/AlertPopup.h"

using namespace platform;

namespace {
// Left free at both ends of a frame, so a text field is 24 narrower than the frame drawn around
// it.
constexpr float kFieldInset = 12;

constexpr const char* kTitleFont = "Arial Rounded MT Bold";
// Marks the lift among the sheet's motions, so that stopping it leaves motions with other tags
// running.
constexpr int kLiftMotionTag = 4101;

// The sheet moves so the field sits at three quarters of the visible height
// while it has the keyboard, and back to the origin when it gives it up.
void liftFor(ViewElement* sheet, TextInput* field, TextInput::Event event)
{
    // Left as it is, this is the target for Detach. On Attach the sheet's y becomes 0.75 of the
    // height minus the field's y: the password field sits at 9.3/20 = 0.465 of the height, so the
    // sheet rises by 0.285 and the field lands at 0.75.
    Point2 to;
    if (event == TextInput::Event::Attach)
        to = {sheet->getPosition().x, 0.75f * ScreenHost::instance().getVisibleSize().height - field->getPosition().y};
    else if (event != TextInput::Event::Detach)
        return;
    sheet->stopMotionByTag(kLiftMotionTag);  // a quick attach-detach must not leave two moves fighting
    Motion* move = MoveMotion::to(0.2, to);
    move->setTag(kLiftMotionTag);
    sheet->runMotion(move);
}

void switchTo(int scene) { Singleton<SceneManager>::getInstance()->switchScene(scene); }

// Put together on each call because the package is a runtime value: with the package
// com.example.app the result is com.example.app.AppActivity.
std::string activityClass() { return GVariables::m_sAppPackage + ".AppActivity"; }

}  // namespace

Screen* LoginScene::createScene() { return screenOf<LoginScene>(); }

LoginScene::LoginScene() { init(); }

bool LoginScene::init()
{
    // The flag outlives the screen, so coming back here after a successful load does not fetch the
    // configuration again.
    if (!GVariables::m_bGetConfig)
        Singleton<ResourceManager>::getInstance()->loadConfig();
    initScreen();
    registerNotifications();
    // update carries out the switches that callbacks leave pending; without this call a device
    // sign-in or a held one would never leave the screen.
    scheduleUpdate();
    return true;
}

void LoginScene::initScreen()
{
    // Probed on each visit until one probe has succeeded, and not again in the same run after
    // that.
    if (!GVariables::m_bCheckNetworked)
        CheckNetwork();

    // The form is laid out in twentieths of the visible size: x = 14.7 on a screen 1280 wide is
    // 14.7 * 1280 / 20 = 940.8.
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    const Point2 origin = ScreenHost::instance().getVisibleOrigin();
    const float W = v.width, H = v.height;
    PrefStore& prefs = PrefStore::instance();

    Picture* background = Picture::create("bg_login.jpg");
    const Extent2 bg = background->getImageSize();
    background->setPosition(0.5f * W + origin.x, 0.5f * H + origin.y);
    // Width and height are scaled separately, so the picture fills the screen at the cost of its
    // proportions. A picture without a size keeps its own scale instead of dividing by zero.
    if (bg.width > 0 && bg.height > 0)
        background->setScale(W / bg.width, H / bg.height);
    addChild(background, 0);

    char version[32];
    std::snprintf(version, sizeof version, "Version: %.1f", GVariables::m_version);
    TextLabel* versionLabel = TextLabel::create(version, "", 20);
    versionLabel->setAnchorPoint({0, 0.5f});
    versionLabel->setPosition(W / 20, 18 * H / 20);
    addChild(versionLabel, 1);

    m_pTitle = TextLabel::create("Đăng nhập", kTitleFont, 35);
    m_pTitle->setPosition(14.7f * W / 20, 15.5f * H / 20);
    addChild(m_pTitle, 1);

    const Settings& settings = Settings::instance();
    m_pInfo = TextLabel::create("Tài khoản của bạn có thể chơi trên " + settings.m_sServiceAddress, "", 20);
    m_pInfo->setPosition(m_pTitle->getPosition().x, 14 * H / 20);
    addChild(m_pInfo, 1);

    TextLabel* contact = TextLabel::create(
        "Email: " + settings.m_sSupportEmail + " | Điện thoại: " + settings.m_sSupportPhone, "", 18);
    contact->setPosition(m_pTitle->getPosition().x, H / 20);
    addChild(contact, 1);

    Picture* accountFrame = Picture::create("khung_text.png");
    const Extent2 frame = accountFrame->getImageSize();
    // Stretches the frame image to 7/20 of the width and 1.7/20 of the height, whatever its pixel
    // size: at 1280 x 720 it is drawn 448 x 61.2. An image without a size gets the scale 1.
    const float sx = frame.width > 0 ? 7 * W / 20 / frame.width : 1.0f;
    const float sy = frame.height > 0 ? 1.7f * H / 20 / frame.height : 1.0f;
    accountFrame->setScale(sx, sy);
    accountFrame->setPosition(14.7f * W / 20, 11.8f * H / 20);
    addChild(accountFrame, 1);

    Picture* passwordFrame = Picture::create("khung_text.png");
    passwordFrame->setScale(sx, sy);
    passwordFrame->setPosition(accountFrame->getPosition().x, 9.3f * H / 20);
    addChild(passwordFrame, 1);

    // Six tenths of the drawn frame height, cut to a whole number: 61.2 * 0.6 = 36.72 gives 36.
    const float fontSize = static_cast<float>(static_cast<int>(frame.height * 0.6f * sy));
    // Captures the local frame size and scales by reference, so it must not be kept beyond this
    // function.
    auto makeField = [&](const char* placeholder, Picture* at) {
        TextInput* field = TextInput::create(placeholder, "", fontSize);
        field->setTextColor({0, 0, 0, 255});
        field->setMaxLength(30);
        field->setContentSize({frame.width * sx - 2 * kFieldInset, frame.height * sy});  // the text clear of the frame's edge
        field->setPosition(at->getPosition());
        addChild(field, 2);
        return field;
    };
    m_pAccount = makeField("Tài khoản", accountFrame);
    m_pAccount->setName("account");
    // The stored name is that of the last successful account sign-in; Facebook and device sign-ins
    // leave it alone.
    if (const std::string name = prefs.getString(kName); !name.empty())
        m_pAccount->setString(name);

    m_pPassword = makeField("Mật khẩu", passwordFrame);
    m_pPassword->setName("password");
    m_pPassword->setPasswordEnabled(true);
    m_pPassword->setPasswordStyleText("*");
    // Only the password field lifts the sheet. The account field sits higher, at 11.8/20 of the
    // height, and has no event callback.
    m_pPassword->setEventCallback([this](TextInput* field, TextInput::Event event) { liftFor(this, field, event); });
    // Return in either field signs in, as the button does.
    for (TextInput* field : {m_pAccount, m_pPassword})
        field->setReturnCallback([this] {
            SoundManager::playSound("click");
            doLogin();
        });

    // Takes x and y in twentieths of the visible size, so 12.5 across is 0.625 of the width.
    auto makeButton = [&](const char* image, const char* name, float x, float y) {
        PushButton* button = PushButton::create(image);
        button->setName(name);
        button->setPosition(x * W / 20, y * H / 20);
        addChild(button, 2);
        return button;
    };
    auto titled = [](PushButton* button, const char* title) {
        button->setTitleText(title);
        button->setTitleFontSize(button->getNormalTextureSize().height / 2);
        button->setScale(1.35f);
    };

    // Both act when the touch ends on them: a touch that slides off does nothing.
    m_pSignIn = makeButton("bt_dangnhap_over.png", "signIn", 12.5f, 5.5f);
    titled(m_pSignIn, "Đăng Nhập");
    m_pSignIn->setPressedActionEnabled(true);
    m_pSignIn->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase != TouchPhase::Ended)
            return;
        SoundManager::playSound("click");
        doLogin();
    });

    m_pRegister = makeButton("bt_dangky.png", "register", 17, 5.5f);
    titled(m_pRegister, "Đăng Ký");
    m_pRegister->setTouchCallback([](Widget*, TouchPhase phase) {
        if (phase != TouchPhase::Ended)
            return;
        switchTo(kSceneRegist);
        SoundManager::playSound("click");
    });

    m_pFacebook = makeButton("login_facebook.png", "facebook", 17, 3);
    // Offered to partner 0 only. Hiding the button does not stop the automatic sign-in below,
    // which goes by the stored kind.
    m_pFacebook->setVisible(GVariables::indexPartner == 0);
    m_pFacebook->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            doLoginFacebook();
    });

    m_pDevice = makeButton("loginDevice.png", "device", 12.5f, 3);
    m_pDevice->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            doLoginDevice();
    });

    auto makeBox = [&](const char* name, float x) {
        TickBox* box = TickBox::create("bc_notcheck.png", "bc_check.png", "bc_check.png", "bc_notcheck.png",
                                       "bc_notcheck.png");
        box->setName(name);
        box->setPosition(x * W / 20, 7.7f * H / 20);
        addChild(box, 3);
        return box;
    };
    auto makeBoxLabel = [&](const char* text, float x) {
        TextLabel* label = TextLabel::create(text, kTitleFont, 18);  // the first ends before the second box
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(x * W / 20, 7.7f * H / 20);
        addChild(label, 3);
        return label;
    };

    m_pRememberBox = makeBox("remember", 11.5f);
    m_bRemember = prefs.getBool(kRemember);
    m_pRememberBox->setSelected(m_bRemember);
    // Without the stored tick the password field stays empty, which also keeps the automatic
    // account sign-in below from starting.
    if (m_bRemember) {
        if (const std::string pass = CredentialStore::instance().get(kPass); !pass.empty())
            m_pPassword->setString(pass);
    }
    // Nothing is written until an account sign-in succeeds.
    m_pRememberBox->setSelectionCallback([this](TickBox*, bool selected) { m_bRemember = selected; });
    m_pRememberLabel = makeBoxLabel("Nhớ mật khẩu", 12);

    m_pAutoBox = makeBox("auto", 15.5f);
    m_pAutoBox->setSelected(prefs.getBool(kAutoLogin));
    // Unlike the remember box, this choice is stored at once, so it counts at the next launch even
    // if no sign-in follows.
    m_pAutoBox->setSelectionCallback([](TickBox*, bool selected) {
        PrefStore::instance().setBool(kAutoLogin, selected);
        PrefStore::instance().flush();
    });
    makeBoxLabel("Tự đăng nhập", 16);

    // Must exist before the automatic sign-in below, because the sign-in methods show this
    // overlay. At depth 4 it covers the form, while popups open above it at 10.
    m_pLoading = Loading::create(this);
    m_pLoading->setPosition(0.5f * W, 0.5f * H);
    addChild(m_pLoading, 4);

    setKeypadEnabled(true);

    // Once per run: coming back after a logout shows the form and waits.
    const bool autoLogin = prefs.getBool(kAutoLogin);
    // The kind written by the last successful sign-in: 0 for account, 1 for Facebook, 2 for
    // device.
    const int64_t kind = prefs.getInt(kTypeLogin);
    if (autoLogin && GVariables::m_bStartApp) {
        // Cleared before the sign-in starts, so a refusal followed by another visit to this screen
        // does not try again by itself.
        GVariables::m_bStartApp = false;
        if (kind == 0 && !m_pAccount->getString().empty() && !m_pPassword->getString().empty())
            doLogin();  // only a kept name and password: anything less is a refusal the player never typed
        else if (kind == 1)
            doLoginFacebook();
        else if (kind == 2)
            doLoginDevice();
    } else {
        // Spent here too: if the player ticks the auto box now, a later visit in the same run
        // still waits for a touch.
        GVariables::m_bStartApp = false;
    }

    // The defaults are written after the read above, so the very first run waits for a touch.
    if (!prefs.getBool(kRunBefore)) {
        prefs.setBool(kRunBefore, true);
        m_pAutoBox->setSelected(true);
        m_pRememberBox->setSelected(true);
        // Only the member and the box change here; kRemember is stored together with the password
        // when an account sign-in succeeds.
        m_bRemember = true;
        prefs.setBool(kAutoLogin, true);
        prefs.flush();
    }
}

void LoginScene::registerNotifications()
{
    NoticeBoard& board = NoticeBoard::instance();
    board.addObserver(this, "EVENT_UPDATE", [this](CountedObject*) { onNotifiUpdate(); });
    board.addObserver(this, "DEVICE_ID_SUCCEED", [this](CountedObject*) { onLoginDeviceIdSucceed(); });
    // No switch follows a failure, so the overlay can come down and the message open right inside
    // the notification.
    board.addObserver(this, "DEVICE_ID_FAILED", [this](CountedObject*) {
        m_pLoading->hideLoading();
        showMessage(IdentityApi::kLoginFailed);
    });
}

void LoginScene::unregisterNotifications()
{
    ScreenHost::instance().input().removeAllListeners();
    NoticeBoard::instance().removeAllObservers(this);
}

// Cuts the ways back into the screen before the base class handles the exit: first input and
// notices, then pending replies through the token.
void LoginScene::onExit()
{
    unregisterNotifications();
    m_token.cancel();  // a reply or social answer that comes later finds no screen
    Sheet::onExit();
}

// Depth 10 puts the box above the form and the overlay. The tag is what lets showNetworkBox and
// onNotifiUpdate see that their box is already open.
void LoginScene::onOpenPopup(BasePopup* popup, int tag)
{
    popup->onOpen();
    addChild(popup, 10, tag);
}

void LoginScene::showMessage(const std::string& text) { onOpenPopup(new AlertPopup(text)); }

void LoginScene::showNetworkBox()
{
    if (getChildByTag(kNetworkBoxTag))
        return;  // the probe and a held sign-in ask the same thing of the player
    onOpenPopup(new AlertPopup(kNetworkText, 17, this, nullptr), kNetworkBoxTag);
}

// --- account sign-in

void LoginScene::doLogin()
{
    // The fields are passed on as they stand, even when empty; only the automatic start checks
    // them first. The overlay stays up until the reply handler hides it or it gives up by itself.
    m_pLoading->showLoading();
    IdentityApi::send(IdentityApi::loginForm(m_pAccount->getString(), m_pPassword->getString()), m_token,
                      [this](WebResponse* response) { OnGetLoginResponseComplete(response); });
}

void LoginScene::OnGetLoginResponseComplete(WebResponse* response)
{
    m_pLoading->hideLoading();
    const IdentityApi::SignIn reply = IdentityApi::readLogin(response);
    switch (reply.outcome) {
    // Ends quietly: the overlay is already down and the form can be used again, but no box opens.
    case IdentityApi::Outcome::Nothing: return;
    case IdentityApi::Outcome::Failed:
    case IdentityApi::Outcome::Refused: showMessage(reply.message); return;
    case IdentityApi::Outcome::Succeeded: break;
    }
    const std::string account = m_pAccount->getString();
    // The session values are set before goToHall, so the next screen finds them in place whether
    // the switch comes now or later from update.
    GVariables::m_sSid = reply.sid;
    GVariables::m_iPellavoId = reply.uid;
    GVariables::m_sUserName = account;
    PrefStore& prefs = PrefStore::instance();
    prefs.setString(kName, account);
    // Written even when the box is not ticked: the put then replaces a password kept earlier, and
    // the next visit has nothing to fill in.
    CredentialStore::instance().put(kPass, m_bRemember ? m_pPassword->getString() : std::string());
    prefs.setBool(kRemember, m_bRemember);
    GVariables::m_iTypeLogin = 0;
    // Kept for the next launch, where initScreen uses it to choose which sign-in to start by
    // itself.
    prefs.setInt(kTypeLogin, 0);
    prefs.flush();
    goToHall();
}

// --- social sign-in

void LoginScene::doLoginFacebook()
{
    SocialLogin& social = SocialLogin::instance();
    // An existing social session is reused: its token goes straight to the server and no
    // permission request is made.
    if (social.isLoggedIn()) {
        m_pLoading->showLoading();
        sendFacebookLogin(social.getAccessToken());
        return;
    }
    // This callback is not bound to the token the way web requests are, so it carries a watch and
    // tests it first. Once the screen has gone, the test returns before any member is touched.
    social.login(kPermissions, [this, alive = m_token.watch()](int code, const std::string&) {
        if (!alive.alive() || code != 0)
            return;  // refused or cancelled: the screen stays as it was
        m_pLoading->showLoading();
        sendFacebookLogin(SocialLogin::instance().getAccessToken());
    });
}

// Both social paths meet here, with the overlay already shown by the caller.
void LoginScene::sendFacebookLogin(const std::string& token)
{
    IdentityApi::send(IdentityApi::facebookLoginForm(token), m_token,
                      [this](WebResponse* response) { OnGetLoginFacebookResponseComplete(response); });
}

void LoginScene::OnGetLoginFacebookResponseComplete(WebResponse* response)
{
    // Hidden on every reply: left up, its give-up would stack a second box on the first.
    m_pLoading->hideLoading();
    const IdentityApi::SignIn reply = IdentityApi::readFacebookLogin(response);
    switch (reply.outcome) {
    case IdentityApi::Outcome::Nothing: return;
    case IdentityApi::Outcome::Failed:
    case IdentityApi::Outcome::Refused: showMessage(reply.message); return;
    case IdentityApi::Outcome::Succeeded: break;
    }
    // The name comes from the reply, not from the form. The stored account name and password are
    // not touched, so the form still offers them after a Facebook sign-in.
    GVariables::m_sSid = reply.sid;
    GVariables::m_iPellavoId = reply.uid;
    GVariables::m_sUserName = reply.displayName;
    GVariables::m_iTypeLogin = 1;
    PrefStore::instance().setInt(kTypeLogin, 1);
    PrefStore::instance().flush();
    goToHall();
}

// --- device sign-in

void LoginScene::doLoginDevice()
{
    // The click is played here rather than in the button's callback, so it also sounds when the
    // sign-in starts by itself.
    SoundManager::playSound("click");
    m_pLoading->showLoading();
    // Skipped when the Java side lacks it; the overlay then gives up by itself.
    JavaBridge::instance().callStaticVoidMethod(activityClass(), "loginByDeviceID", "()V");
}

void LoginScene::onLoginDeviceIdSucceed()
{
    // Runs inside the notice: it records the kind and raises a flag, and update calls goToHall on
    // a later frame.
    GVariables::m_iTypeLogin = 2;
    PrefStore::instance().setInt(kTypeLogin, 2);
    PrefStore::instance().flush();
    m_pLoading->hideLoading();
    m_bDeviceLoginDone = true;  // never switch inside the notification
}

void LoginScene::update(float)
{
    if (m_bDeviceLoginDone) {
        // Lowered before goToHall so that the switch is asked for once. If the configuration is
        // missing, goToHall raises m_bAwaitConfig and later frames go on to the test below.
        m_bDeviceLoginDone = false;
        goToHall();
        return;
    }
    // Finishes a held sign-in: as soon as the configuration is in, the chooser opens without the
    // player signing in again.
    if (m_bAwaitConfig && GVariables::m_bGetConfig) {
        m_bAwaitConfig = false;
        switchTo(kSceneChooseGame);
    }
}

// Every successful sign-in ends here. When the configuration is missing the sign-in is held, not
// lost: the flag stays up, the box offers a retry, and update switches once the load is done.
void LoginScene::goToHall()
{
    // The game chooser cannot connect without the configuration's servers.
    if (GVariables::m_bGetConfig) {
        switchTo(kSceneChooseGame);
        return;
    }
    m_bAwaitConfig = true;
    showNetworkBox();
}

// --- probe, configuration, update prompt

void LoginScene::CheckNetwork()
{
    WebRequest* probe = WebRequest::create();
    probe->setUrl(Settings::instance().m_sProbeUrl);
    // Bound to the screen's token like the sign-in requests, since the callback may open a box on
    // this screen.
    probe->setOwner(m_token);
    probe->setCallback([this](WebResponse* response) {
        if (response && response->isSucceed())
            GVariables::m_bCheckNetworked = true;
        else
            showNetworkBox();
    });
    WebClient::instance().sendImmediate(probe);
}

// Repeats the probe and, if it is still missing, the configuration load. The two run
// independently, and it is the configuration that releases a held sign-in.
void LoginScene::onCheckNetworkConfirm()
{
    CheckNetwork();
    if (!GVariables::m_bGetConfig)
        Singleton<ResourceManager>::getInstance()->loadConfig();
}

void LoginScene::onNotifiUpdate()
{
    if (getChildByTag(kUpdateBoxTag))
        return;  // each configuration reload reads the version again
    onOpenPopup(new AlertPopup(kUpdateText, 16, this, nullptr), kUpdateBoxTag);
}

void LoginScene::onUpdateConfirm()
{
    // The descriptor has to match the Java method exactly: one String argument, here the package
    // name, and no result.
    JavaBridge::instance().callStaticVoidMethod(activityClass(), "linkAppOrvanta", "(Ljava/lang/String;)V",
                                                {GVariables::m_sAppPackage});
}

// Reached when the overlay gives up waiting. The token is not cancelled here, so a reply that
// comes later still goes through its handler.
void LoginScene::onLoadingError() { showMessage(kGiveUpText); }

void LoginScene::onKeyReleased(int keyCode)
{
    if (keyCode != kKeyBack)
        return;
    // Undoes a keyboard lift first: the box is a child of the sheet and would otherwise open
    // shifted along with it.
    setPosition(0, 0);
    onOpenPopup(new AlertPopup(kQuitQuestion, 2, this, nullptr));  // a desktop's Escape asks first
}

void LoginScene::onBackConfirm()
{
    // The only way the program ends itself: the loop stops and the process exits with 0.
    ScreenHost::instance().end();
}
