#pragma once

#include <cstdint>
#include <string>

#include "games/sam_tlmn/SheddingCardDelegate.h"
#include "platform/base/CancelToken.h"
#include "platform/input/Touch.h"
#include "platform/view/ViewElement.h"

namespace platform {
class Picture;
class PushButton;
class Widget;
}  // namespace platform

// A card of a hand or the board: its picture, under an invisible button of the same image
// that takes the taps. Both children sit at the card's origin and share its anchor.
template <class Rules>
class SheddingCard : public platform::ViewElement {
public:
    using GameRules = Rules;
    using Delegate = SheddingCardDelegate<Rules>;

    // `fileName` comes from the card manager, which never builds one from an unchecked id.
    static SheddingCard* createCard(int32_t id, const std::string& fileName);

    // --- what it shows
    int32_t getId() const { return m_iId; }
    bool isChoosed() const { return m_bChosen; }
    void setChoosed(bool chosen);                 // raised by a fortieth of the screen height while chosen
    void setBlack();                              // darkens the picture: older sets on the board
    void setAnchorP(const platform::Point2& anchor);  // on the picture and the button
    // One uniform scale from the width alone: callers fix only a card's width, and a card never
    // stretches. The card's own content size stays as it is.
    void setContentSize(const platform::Extent2& size) override;
    // The share of the card's width, from its left edge, that takes taps: the next card of a
    // fanned hand covers the rest, and a tap on a card's centre finds the card it names.
    void setTouchShare(float share);

    // --- taps: only a card given a listener takes them; the listener outlives its cards
    void setEventCard(Delegate* listener);

    platform::Picture* getPicture() const { return m_pPicture; }
    platform::PushButton* getButton() const { return m_pButton; }
    const char* typeName() const override { return "Card"; }
    std::string describe() const override;

protected:
    SheddingCard() = default;

private:
    void onTouch(platform::Widget* sender, platform::TouchPhase phase);

    int32_t m_iId = -1;
    bool m_bChosen = false;
    platform::Picture* m_pPicture = nullptr;     // a child, kept by the tree
    platform::PushButton* m_pButton = nullptr;   // a child, kept by the tree
    Delegate* m_pListener = nullptr;             // not owned
    platform::CancelToken m_token;               // the button's call-back may outlive the card
};
