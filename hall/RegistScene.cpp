/*
 * Builds the registration form, sends it and leads a new account back to the sign-in scene. The
 * constructor runs initScreen, which creates the fields, buttons and loading sign that the other
 * methods rely on. The register button and the Return key both run doRegister, and the answer
 * arrives in OnGetRegisterResponseComplete, which shows a refusal or stores the session and the
 * sign-in data. m_token goes with each request and is cancelled when the scene exits.
 */
#include "hall/RegistScene.h"

#include "core/GVariables.h"
#include "core/Loading.h"
#include "core/SceneManager.h"
#include "core/ScreenOf.h"
#include "core/Singleton.h"
#include "core/SoundManager.h"
#include "hall/IdentityApi.h"
#include "hall/LoginScene.h"
#include "platform/host/ScreenHost.h"
#include "platform/motion/MoveMotion.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/PrefStore.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextInput.h"
#include "platform/view/TextLabel.h"
#include "platform/web/WebResponse.h"
#include "ui/AlertPopup.h"

using namespace platform;

namespace {
// Kept free at the left and at the right, so a text field is 24 narrower than its drawn frame.
constexpr float kFieldInset = 12;

// Lets liftFor find the move it started before and stop it, so that two moves do not pull at the
// sheet together when the focus goes from one field to another.
constexpr int kLiftMotionTag = 4103;

// As on the sign-in form: the field rides at three quarters of the height while it types.
void liftFor(ViewElement* sheet, TextInput* field, TextInput::Event event)
{
    // Stays at its default for Detach, which brings the sheet back down. Events other than Attach
    // and Detach return before a running move is touched.
    Point2 to;
    // The whole sheet moves, so the field's own height is taken off the target. On a height of 600
    // the email field stands at 210: the sheet goes to 240 and the field appears at 450.
    if (event == TextInput::Event::Attach)
        to = {sheet->getPosition().x, 0.75f * ScreenHost::instance().getVisibleSize().height - field->getPosition().y};
    else if (event != TextInput::Event::Detach)
        return;
    sheet->stopMotionByTag(kLiftMotionTag);
    Motion* move = MoveMotion::to(0.2, to);
    move->setTag(kLiftMotionTag);
    sheet->runMotion(move);
}

void switchTo(int scene) { Singleton<SceneManager>::getInstance()->switchScene(scene); }

}  // namespace

Screen* RegistScene::createScene() { return screenOf<RegistScene>(); }

RegistScene::RegistScene() { init(); }

bool RegistScene::init()
{
    initScreen();
    return true;
}

void RegistScene::initScreen()
{
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    const Point2 origin = ScreenHost::instance().getVisibleOrigin();
    const float W = v.width, H = v.height;

    Picture* background = Picture::create("bg_login.jpg");
    const Extent2 bg = background->getImageSize();
    background->setPosition(0.5f * W + origin.x, 0.5f * H + origin.y);
    // The axes are scaled apart so that the picture fills the visible area, whatever its
    // proportions.
    if (bg.width > 0 && bg.height > 0)
        background->setScale(W / bg.width, H / bg.height);
    addChild(background, 0);

    m_pTitle = TextLabel::create("Đăng Ký", "Arial Rounded MT Bold", 35);
    m_pTitle->setPosition(14.7f * W / 20, 15.5f * H / 20);
    addChild(m_pTitle, 1);

    // The first frame sets the scale and x the other three take.
    Picture* first = Picture::create("khung_text.png");
    const Extent2 frame = first->getImageSize();
    const float sx = frame.width > 0 ? 7 * W / 20 / frame.width : 1.0f;
    const float sy = frame.height > 0 ? 1.7f * H / 20 / frame.height : 1.0f;
    const float x = 14.7f * W / 20;
    // Follows the drawn height of the frame, cut to a whole number: on a height of 600 the frame
    // is 51 high and the text size 30.
    const float fontSize = static_cast<float>(static_cast<int>(frame.height * 0.6f * sy));
    auto makeField = [&](Picture* framePicture, float y, const char* placeholder, size_t maxLength, const char* name) {
        framePicture->setScale(sx, sy);
        framePicture->setPosition(x, y * H / 20);
        addChild(framePicture, 1);
        TextInput* field = TextInput::create(placeholder, "", fontSize);
        field->setName(name);
        field->setTextColor({0, 0, 0, 255});
        field->setMaxLength(maxLength);
        field->setContentSize({frame.width * sx - 2 * kFieldInset, frame.height * sy});  // the text clear of the frame's edge
        field->setPosition(framePicture->getPosition());
        // One level above its frame, which would otherwise compete with the text for the same
        // place.
        addChild(field, 2);
        return field;
    };
    // The rows are 2 twentieths of the height apart and a frame takes 1.7, which leaves 9 pixels
    // between frames on a height of 600.
    m_pAccount = makeField(first, 13, "Tài khoản", 30, "account");
    m_pPassword = makeField(Picture::create("khung_text.png"), 11, "Mật khẩu", 30, "password");
    m_pRepeat = makeField(Picture::create("khung_text.png"), 9, "Nhập lại mật khẩu", 30, "repeat");
    m_pEmail = makeField(Picture::create("khung_text.png"), 7, "Email", 50, "email");
    for (TextInput* masked : {m_pPassword, m_pRepeat}) {
        masked->setPasswordEnabled(true);
        masked->setPasswordStyleText("*");
    }
    // Only the two lower fields would sit under the keyboard.
    for (TextInput* lifted : {m_pRepeat, m_pEmail})
        lifted->setEventCallback([this](TextInput* field, TextInput::Event event) { liftFor(this, field, event); });

    auto makeButton = [&](const char* image, const char* name, const char* title, float bx) {
        PushButton* button = PushButton::create(image);
        button->setName(name);
        button->setTitleText(title);
        // Taken from the picture's unscaled height, because the scale set on the next line
        // enlarges the title along with the button.
        button->setTitleFontSize(button->getNormalTextureSize().height / 2);
        button->setScale(1.35f);
        button->setPosition(bx * W / 20, 3.5f * H / 20);
        addChild(button, 2);
        return button;
    };
    // Both act when the touch ends on them; Return in any field registers.
    m_pRegister = makeButton("bt_dangnhap_over.png", "register", "Đăng ký", 12.5f);
    m_pRegister->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            doRegister();
    });
    for (TextInput* field : {m_pAccount, m_pPassword, m_pRepeat, m_pEmail})
        field->setReturnCallback([this] { doRegister(); });
    m_pCancel = makeButton("bt_dangky.png", "cancel", "Hủy", 17);
    m_pCancel->setTouchCallback([](Widget*, TouchPhase phase) {
        if (phase != TouchPhase::Ended)
            return;
        SoundManager::playSound("click");
        switchTo(kSceneLogin);
    });

    m_pLoading = Loading::create(this);
    m_pLoading->setPosition(0.5f * W, 0.5f * H);
    // Above the fields and buttons at 2, but below the popups, which onOpenPopup adds at 10.
    addChild(m_pLoading, 3);

    setKeypadEnabled(true);
}

void RegistScene::unregisterNotifications()
{
    ScreenHost::instance().input().removeAllListeners();
    NoticeBoard::instance().removeAllObservers(this);
}

void RegistScene::onExit()
{
    unregisterNotifications();
    // The reply's callback works on this scene and its children, so a request still under way is
    // cancelled on leaving.
    m_token.cancel();
    Sheet::onExit();
}

void RegistScene::onOpenPopup(BasePopup* popup)
{
    // The popup builds its content first and joins the tree complete.
    popup->onOpen();
    addChild(popup, 10);
}

void RegistScene::doRegister()
{
    SoundManager::playSound("click");
    IdentityApi::send(IdentityApi::registrationForm(m_pAccount->getString(), m_pPassword->getString(),
                                                    m_pRepeat->getString(), m_pEmail->getString(),
                                                    GVariables::indexPartner),
                      m_token, [this](WebResponse* response) { OnGetRegisterResponseComplete(response); });
    m_pLoading->showLoading();
}

void RegistScene::OnGetRegisterResponseComplete(WebResponse* response)
{
    // Comes before the outcome is looked at, so a refusal also ends the wait that doRegister
    // began.
    m_pLoading->hideLoading();
    const IdentityApi::SignIn reply = IdentityApi::readRegistration(response);
    if (reply.outcome != IdentityApi::Outcome::Succeeded) {
        // The scene and the typed texts stay as they are, so the user can correct them and
        // register again.
        onOpenPopup(new AlertPopup(reply.message));
        return;
    }
    // Set only after a success; a refused attempt leaves the earlier session values alone.
    GVariables::m_sSid = reply.sid;
    GVariables::m_iPellavoId = reply.uid;
    // The sign-in form fills the password from here only when remembering is on.
    PrefStore::instance().setString(LoginScene::kName, m_pAccount->getString());
    // Name and password are stored under LoginScene's own keys, since that is the form the user
    // comes to next.
    CredentialStore::instance().put(LoginScene::kPass, m_pPassword->getString());
    PrefStore::instance().flush();
    // There is no scene change here, as it would take the message away with the scene;
    // onSignUpConfirm makes it.
    onOpenPopup(new AlertPopup(reply.message, 14, this, nullptr));
}

void RegistScene::onSignUpConfirm() { switchTo(kSceneLogin); }

void RegistScene::onLoadingError() { onOpenPopup(new AlertPopup(kGiveUpText)); }

void RegistScene::onKeyReleased(int keyCode)
{
    if (keyCode != kKeyBack)
        return;
    // The sheet may still be lifted for a field when the key comes, so it is put back before the
    // switch.
    setPosition(0, 0);
    switchTo(kSceneLogin);
}
