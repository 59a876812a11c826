/*
 * Keeps a card's visible picture and its transparent button in step, and turns taps into choices.
 * A tap goes from the button to onTouch(), which asks the listener and flips the chosen state if
 * the listener returns false. createCard() makes both children before handing the card out, and
 * most setters rely on that without checking.
 */
#include "games/sam_tlmn/SheddingCard.h"

#include <algorithm>

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"
#include "platform/host/ScreenHost.h"
#include "platform/motion/TintMotion.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"

namespace {

constexpr double kDarkenSeconds = 0.1;
constexpr platform::Rgb3 kDarkened{150, 150, 150};

}  // namespace

template <class Rules>
SheddingCard<Rules>* SheddingCard<Rules>::createCard(int32_t id, const std::string& fileName)
{
    auto* card = new SheddingCard();
    card->init();
    card->m_iId = id;
    card->m_pPicture = platform::Picture::create(fileName);
    card->addChild(card->m_pPicture);
    card->m_pButton = platform::PushButton::create(fileName);
    card->m_pButton->setOpacity(0);       // the picture is what is seen; opacity 0 still takes touches
    card->m_pButton->setTouchEnabled(false);  // until a listener is set: board cards swallow nothing
    card->addChild(card->m_pButton);
    card->autorelease();
    return card;
}

// The button moves with the picture so the tap area follows the raised card. The position is set
// outright, not added, so repeated calls do not climb; at a height of 720 the raise is 18.
template <class Rules>
void SheddingCard<Rules>::setChoosed(bool chosen)
{
    m_bChosen = chosen;
    const float raise = chosen ? platform::ScreenHost::instance().getVisibleSize().height * 0.5f / 20.0f : 0.0f;
    m_pPicture->setPosition(0, raise);
    m_pButton->setPosition(0, raise);
}

template <class Rules>
void SheddingCard<Rules>::setBlack()
{
    m_pPicture->runMotion(platform::TintMotion::to(kDarkenSeconds, kDarkened));
}

template <class Rules>
void SheddingCard<Rules>::setAnchorP(const platform::Point2& anchor)
{
    m_pPicture->setAnchorPoint(anchor);
    m_pButton->setAnchorPoint(anchor);
}

template <class Rules>
void SheddingCard<Rules>::setContentSize(const platform::Extent2& size)
{
    // createCard() runs init() before the picture exists, hence the null test. An image 120 wide
    // asked to be 60 wide gets scale 0.5.
    const float width = m_pPicture ? m_pPicture->getContentSize().width : 0.0f;
    if (width <= 0.0f)
        return;  // an image of no width has no scale that fits
    setScale(size.width / width);
}

template <class Rules>
void SheddingCard<Rules>::setTouchShare(float share)
{
    // Clamped so the button never grows past its full width or mirrors: 1.5 becomes 1, and -0.2
    // becomes 0.
    m_pButton->setScaleX(std::clamp(share, 0.0f, 1.0f));
}

template <class Rules>
void SheddingCard<Rules>::setEventCard(Delegate* listener)
{
    m_pListener = listener;
    m_pButton->setTouchEnabled(listener != nullptr);
    // Null detaches: touches go off and the old call-back is dropped with its captures.
    if (!listener) {
        m_pButton->setTouchCallback(nullptr);
        return;
    }
    const platform::CancelToken::Watch watch = m_token.watch();
    m_pButton->setTouchCallback([this, watch](platform::Widget* sender, platform::TouchPhase phase) {
        if (watch.alive())
            onTouch(sender, phase);
    });
}

template <class Rules>
void SheddingCard<Rules>::onTouch(platform::Widget*, platform::TouchPhase phase)
{
    if (phase != platform::TouchPhase::Ended || !m_pListener)
        return;
    platform::Retained<SheddingCard> keep(this);  // the listener may lay the hand out again
    // True leaves the chosen state as the listener left it; false flips it here, which is why the
    // card must still be alive after the call.
    if (!m_pListener->onChooseCard_(m_iId))
        setChoosed(!m_bChosen);
}

template <class Rules>
std::string SheddingCard<Rules>::describe() const
{
    return std::to_string(m_iId) + (m_bChosen ? " chosen" : "");
}

template class SheddingCard<SamRules>;
template class SheddingCard<TlmnRules>;
