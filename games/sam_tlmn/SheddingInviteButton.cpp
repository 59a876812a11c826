/*
 * Builds one invite button for each spot the rules list and passes a finished press on to the
 * listener. Sizes and places are worked out once from the screen size. Showing and hiding goes
 * through the overridden setVisible, so the tournament rule also holds for setGameRunning.
 */
#include "games/sam_tlmn/SheddingInviteButton.h"

#include "core/GVariables.h"
#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/PushButton.h"

namespace {

constexpr const char* kInviteImage = "moi_choi.png";

}  // namespace

template <class Rules>
SheddingInviteButton<Rules>* SheddingInviteButton<Rules>::create()
{
    auto* widget = new SheddingInviteButton();
    widget->init();
    widget->autorelease();
    return widget;
}

template <class Rules>
bool SheddingInviteButton<Rules>::init()
{
    if (!platform::FramePanel::init())
        return false;
    const platform::Extent2 visible = platform::ScreenHost::instance().getVisibleSize();
    const platform::CancelToken::Watch watch = m_token.watch();
    for (const auto& spot : Rules::kInviteSpots) {
        platform::PushButton* button = platform::PushButton::create(kInviteImage);
        const float imageWidth = button->getNormalTextureSize().width;
        // A picture without a width keeps its own scale, which avoids dividing by zero. On a 1280
        // wide screen a 256 wide picture gets 128 / 256 = 0.5.
        if (imageWidth > 0)
            button->setScale(visible.width * 2 / 20 / imageWidth);  // a tenth of the screen wide
        // Spots count in twentieths of the screen: 5 across on a 1280 wide screen is x 320.
        button->setPosition(spot[0] * visible.width / 20, spot[1] * visible.height / 20);
        button->setTouchCallback([this, watch](platform::Widget* sender, platform::TouchPhase phase) {
            if (watch.alive())
                onInvitePress(sender, phase);
        });
        addChild(button);
    }
    setVisible(true);  // hides it at once in the tournament zone
    return true;
}

template <class Rules>
void SheddingInviteButton<Rules>::setVisible(bool visible)
{
    // Calls the base version by name, as the plain name would call this override again.
    platform::FramePanel::setVisible(visible && GVariables::m_iCurrentZone != kTournamentZone);
}

template <class Rules>
void SheddingInviteButton<Rules>::onInvitePress(platform::Widget*, platform::TouchPhase phase)
{
    if (phase == platform::TouchPhase::Ended && m_pListener)
        m_pListener->onSendGetListWaiting();
}

template class SheddingInviteButton<SamRules>;
template class SheddingInviteButton<TlmnRules>;
