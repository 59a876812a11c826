/*
 * Stacks a background, a separator, a label and a touch button into one list row and switches its
 * look between normal and chosen. A released touch goes through onTouchItem to the listener with
 * the row's key; the row does not mark itself chosen, so its look waits for a call to
 * setIsChoosed. Until a listener is set, a tap is just logged.
 */
#include "ui/ComboboxItem.h"

#include "platform/base/DebugLog.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"

using namespace platform;

ComboboxItem::ComboboxItem(const std::string& text, const std::string& key, const std::string& itemImage,
                           const std::string& itemLineImage, const Rgb3& normalColour, const Rgb3& chosenColour,
                           const Extent2& size)
    : m_sText(text), m_sKey(key), m_normalColour(normalColour), m_chosenColour(chosenColour)
{
    setContentSize(size);
    // The font size is half the row's height: a row 40 high gets 20.
    m_pLabel = TextLabel::create(text, "", static_cast<float>(size.height * 1.5 / 3));  // as the box's own line
    m_pLabel->setTextColor(normalColour);

    m_pChosenBg = Picture::create(itemImage);
    // Unscaled image size, the divisor for both stretches: a 200 wide image in a 300 wide row is
    // scaled by 1.5.
    const Extent2 item = m_pChosenBg->getImageSize();
    m_pChosenBg->setScale(size.width / item.width, size.height / item.height);
    m_pChosenBg->setVisible(false);

    m_pLine = Picture::create(itemLineImage);
    m_pLine->setScaleX(size.width / m_pLine->getImageSize().width);
    m_pLine->setAnchorPoint({0.5f, 1});
    m_pLine->setPosition(0, -item.height / 2);

    // Nearly transparent, so the row looks like its text while the whole row takes the tap.
    m_pButton = PushButton::create(itemImage);
    m_pButton->setScale(size.width / item.width, size.height / item.height);
    m_pButton->setOpacity(1);
    m_pButton->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onTouchItem();
    });

    addChild(m_pChosenBg);
    addChild(m_pLine);
    addChild(m_pLabel);
    addChild(m_pButton);
    // Comes after the children are made, since setIsChoosed uses both the background and the
    // label.
    setIsChoosed(false);
}

void ComboboxItem::setIsChoosed(bool chosen)
{
    m_bChosen = chosen;
    m_pChosenBg->setVisible(chosen);
    m_pLabel->setTextColor(chosen ? m_chosenColour : m_normalColour);
}

void ComboboxItem::onTouchItem()
{
    DebugLog::debug("Touch on Item %s", m_sKey.c_str());
    if (m_pListener)
        m_pListener->onSelectedIdx(m_sKey, false);
}
