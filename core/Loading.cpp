/*
 * Builds a hidden overlay from a stretched button and a spinner above it. Showing it starts two
 * motions on the spinner, the endless turn and the give-up delay, so stopping the spinner's
 * motions ends both.
 */
#include "core/Loading.h"

#include "platform/host/ScreenHost.h"
#include "platform/motion/CallbackStep.h"
#include "platform/motion/DelayMotion.h"
#include "platform/motion/RepeatMotion.h"
#include "platform/motion/RotateMotion.h"
#include "platform/motion/Sequence.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"

namespace {
constexpr double kGiveUpSeconds = 10.0;
}

Loading* Loading::create(LoadingDelegate* listener)
{
    auto* loading = new Loading(listener);
    loading->autorelease();
    return loading;
}

Loading::Loading(LoadingDelegate* delegate) : listener(delegate)
{
    const platform::Extent2 visible = platform::ScreenHost::instance().getVisibleSize();
    overlayButton = platform::PushButton::create("theblack_overlay.jpg");
    const platform::Extent2 image = overlayButton->getContentSize();
    // An image without a size would divide by zero here.
    if (image.width > 0 && image.height > 0)
        overlayButton->setScale(visible.width / image.width, visible.height / image.height);
    overlayButton->setOpacity(90);
    overlayButton->setPosition(0, 0);
    addChild(overlayButton, 0);

    spinner = platform::Picture::create("loadingicon.png");
    spinner->setPosition(0, 0);
    addChild(spinner, 1);
    setVisible(false);
}

void Loading::showLoading()
{
    setVisible(true);
    // 72 degrees each 0.1 s makes a full turn in 0.5 s.
    spinner->runMotion(platform::RepeatMotion::forever(platform::RotateMotion::by(0.1, 72.0f)));
    spinner->runMotion(platform::Sequence::create(
        {platform::DelayMotion::create(kGiveUpSeconds), platform::CallbackStep::create([this] { onLoadingError(); })}));
}

void Loading::hideLoading()
{
    setVisible(false);
    spinner->stopAllMotions();  // the spin and every armed give-up
}

void Loading::onLoadingError()
{
    // Hidden before the listener is told, so a listener that calls showLoading() again keeps its
    // new spin and timer.
    hideLoading();
    if (listener)
        listener->onLoadingError();
}
