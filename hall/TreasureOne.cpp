/*
 * Carries a single chest of the game through a play. Two elements stand for it: chestPicture for
 * the animated phases and chestButton for the phase in which it can be tapped. begin() shows the
 * chest, closes it, fades it out and back, and ends in ready(), which swaps the picture for the
 * button. A tap sends the opening request; onChoose() reads the reply and Choose() plays the lid
 * animation, after which onOpen() brings up the prize made from value. The listener is told of
 * each outcome and opens the other chests through Choose(false).
 */
#include "hall/TreasureOne.h"

#include <vector>

#include "core/Utils.h"
#include "hall/TreasureApi.h"
#include "hall/TreasureOneDelegate.h"
#include "platform/host/ScreenHost.h"
#include "platform/motion/CallbackStep.h"
#include "platform/motion/DelayMotion.h"
#include "platform/motion/FadeMotion.h"
#include "platform/motion/FrameAnimation.h"
#include "platform/motion/MoveMotion.h"
#include "platform/motion/Parallel.h"
#include "platform/motion/ScaleMotion.h"
#include "platform/motion/Sequence.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "platform/web/WebResponse.h"

using namespace platform;

namespace {
constexpr const char* kClosed = "QuaTang/chest0001.png";
constexpr const char* kOpen = "QuaTang/chest0037.png";
constexpr const char* kFont = "Arial Rounded MT Bold";

// The scale that makes a prize picture a fifth of the chest's height; a text label is made that size.
float prizeScale(ViewElement* prize, float chestHeight)
{
    // For a chest 200 high and a picture 80 high the scale is 0.5, which draws the prize 40 high.
    // A label is no Picture, so it keeps 1.
    auto* picture = dynamic_cast<Picture*>(prize);
    const float h = picture ? picture->getImageSize().height : 0;
    return h > 0 ? chestHeight / 5 / h : 1.0f;
}
}  // namespace

TreasureOne* TreasureOne::create(long bid)
{
    auto* chest = new TreasureOne();
    chest->build(bid);
    chest->autorelease();
    return chest;
}

// The match is on exact text: an amount written with separators or leading zeros finds no picture
// and gives null.
const char* TreasureOne::prizeImageOf(const std::string& value)
{
    // Opened chests hold "%d" of the amount, so the text stands for the number too.
    for (const Prize& prize : kPrizes)
        if (value == prize.amount)
            return prize.picture;
    return nullptr;
}

void TreasureOne::build(long chestId)
{
    bid = chestId;
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    // The button comes first because addChestPicture() copies its scale. It is hidden until
    // ready(), so a new chest shows as a picture and takes no tap.
    chestButton = PushButton::create(kClosed);
    const Extent2 image = chestButton->getNormalTextureSize();
    if (image.width > 0)
        chestButton->setScale(v.width * 0.16f / image.width);
    chestButton->setVisible(false);
    chestButton->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onTap();
    });
    addChild(chestButton, 3);
    addChestPicture(kClosed);
}

// Measured on the button, which lasts as long as the chest, while the picture comes and goes.
float TreasureOne::chestHeight() const
{
    return chestButton->getNormalTextureSize().height * chestButton->getScaleY();
}

// Overwrites chestPicture without removing an old one, so callers must have taken that off the
// tree first.
void TreasureOne::addChestPicture(const std::string& image)
{
    chestPicture = Picture::create(image);
    chestPicture->setScale(chestButton->getScaleX(), chestButton->getScaleY());
    addChild(chestPicture, 2);
}

ViewElement* TreasureOne::makePrize()
{
    if (const char* picture = prizeImageOf(value))
        return Picture::create(picture);
    // An amount the table lacks has no picture: the player still sees what it is.
    const int32_t amount = Utils::is_number(value) ? Utils::toInt(value, 0) : 0;
    // Text that is not a number, zero and negative amounts give no prize at all; callers must
    // expect null.
    if (amount <= 0)
        return nullptr;
    TextLabel* label = TextLabel::create(Utils::AddCommas(amount), kFont, chestHeight() / 5);
    label->setTextColor(Rgba4(255, 255, 0, 255));
    return label;
}

void TreasureOne::begin()
{
    if (!chestPicture)  // a chest the last play left without a decoy stands as its bare button
        addChestPicture(kClosed);
    // The first play opens the chest on the value from the list. Later plays skip this, because
    // the open picture and prize left by Choose() are still standing and serve until closeLid().
    if (showPrizeOnStart) {
        showPrizeOnStart = false;
        chestPicture->setImage(kOpen);
        if (prizePicture)
            prizePicture->removeFromParent();
        prizePicture = makePrize();
        if (prizePicture) {
            prizePicture->setScale(prizeScale(prizePicture, chestHeight()));
            prizePicture->setPosition(0, chestHeight() / 3);
            addChild(prizePicture, 4);
        }
    }
    selectable = false;
    chestButton->setVisible(false);
    // A sequence still running from an earlier begin() would otherwise reach ready() in the middle
    // of this one. The opacity is reset because that sequence may have stopped while faded.
    chestPicture->stopAllMotions();
    chestPicture->setOpacity(255);
    // The lid closes at 0.75 s, the picture is gone by 1.15 s, returns from 1.35 s and gives way
    // to the button at 1.75 s.
    chestPicture->runMotion(Sequence::create({
        DelayMotion::create(0.75),
        CallbackStep::create([this] { closeLid(); }),
        FadeMotion::to(0.4, 0),
        DelayMotion::create(0.2),
        FadeMotion::to(0.4, 255),
        CallbackStep::create([this] { ready(); }),
    }));
}

void TreasureOne::closeLid()
{
    if (chestPicture)
        chestPicture->setImage(kClosed);
    if (prizePicture) {
        // Removal may free the prize, since the tree keeps it, so the pointer is cleared at once.
        prizePicture->removeFromParent();
        prizePicture = nullptr;
    }
}

void TreasureOne::ready()
{
    if (chestPicture) {
        // This runs as the last step of the picture's own sequence, so nothing may be added after
        // it there: the picture that carries the motion goes here.
        chestPicture->removeFromParent();
        chestPicture = nullptr;
    }
    chestButton->setVisible(true);
    selectable = true;
}

void TreasureOne::onTap()
{
    if (!selectable)
        return;
    if (listener)
        listener->DisSet();
    selectable = false;  // locked even without a popup around it
    const CancelToken::Watch watch = m_token.watch();
    // OpenChest leaves bid out of its URL, so the service is not told which chest was tapped. The
    // watch is copied into the callback and asked before this is touched.
    TreasureApi::send(TreasureApi::Call::OpenChest, 0, m_token, [this, watch](WebResponse* response) {
        if (watch.alive())
            onChoose(response);
    });
}

void TreasureOne::onChoose(WebResponse* response)
{
    const TreasureApi::Opened opened = TreasureApi::readOpened(response);
    if (!opened.opened) {
        if (listener)
            listener->OpenFailed();
        return;
    }
    // Kept as text because makePrize() and ShowAll() compare it with the prize table. It must be
    // set before Choose(), whose animation ends by showing it.
    value = std::to_string(opened.amount);
    if (listener)
        listener->SetNum(opened.numDial);
    Choose(true);
}

// The tapped chest passes true and later sets off the others through ShowAll(); those get false,
// which keeps them from calling ShowAll() again and from posting further refreshes.
void TreasureOne::Choose(bool showAll)
{
    if (chestPicture) {
        chestPicture->removeFromParent();
        chestPicture = nullptr;
    }
    if (prizePicture) {
        prizePicture->removeFromParent();
        prizePicture = nullptr;
    }
    addChestPicture(kClosed);
    chestButton->setVisible(false);
    selectable = false;

    std::vector<std::string> frames;
    for (const char* n : {"0001", "0009", "0013", "0014", "0016", "0018", "0020", "0022", "0024", "0026", "0028",
                          "0036", "0037"})
        frames.push_back(std::string("QuaTang/chest") + n + ".png");
    std::vector<Motion*> steps{FrameAnimation::create(std::move(frames), 0.07),
                               CallbackStep::create([this] { onOpen(); })};
    if (showAll)
        steps.push_back(CallbackStep::create([this] {
            // ShowAll() clears the popup's owed refresh, and the post right after it delivers that
            // refresh. If the popup closes before this step, its flag is still set and onClose()
            // posts instead.
            if (listener)
                listener->ShowAll(bid);
            NoticeBoard::instance().post("EVENT_REQUEST_MY_INFO");
        }));
    chestPicture->runMotion(Sequence::create(steps));
}

void TreasureOne::onOpen()
{
    if (prizePicture)
        prizePicture->removeFromParent();
    prizePicture = makePrize();
    if (!prizePicture)
        return;
    const float h = chestHeight();
    // Starts invisible and at no size, then grows, rises to a third of the chest's height and
    // fades in together over half a second.
    prizePicture->setScale(0);
    prizePicture->setOpacity(0);
    addChild(prizePicture, 4);
    prizePicture->runMotion(Parallel::create({
        ScaleMotion::to(0.5, prizeScale(prizePicture, h)),
        MoveMotion::to(0.5, Point2(0, h / 3)),
        FadeMotion::to(0.5, 255),
    }));
}

void TreasureOne::onExit()
{
    Sheet::onExit();
    // Cancelling drops a reply still on its way, so onChoose() does not run for a chest that has
    // left the screen.
    m_token.cancel();
}
