#pragma once

#include <cstdint>
#include <string>

#include "games/sam_tlmn/SheddingCard.h"
#include "games/sam_tlmn/SheddingCardDelegate.h"
#include "games/sam_tlmn/SheddingDanhData.h"
#include "games/sam_tlmn/SheddingPlayerData.h"
#include "games/sam_tlmn/SheddingPlayerDelegate.h"
#include "games/sam_tlmn/SheddingTextPlayer.h"
#include "games/sam_tlmn/SheddingTextPlayerDelegate.h"
#include "platform/base/CancelToken.h"
#include "platform/base/CountedList.h"
#include "platform/input/Touch.h"
#include "platform/view/ViewElement.h"

class ImageLoader;
namespace platform {
class FramePanel;
class Picture;
class PushButton;
class RadialTimer;
class TextLabel;
class Widget;
}  // namespace platform

// One seat of a shedding table: frame, avatar, name, balance, badges, turn ring, the player's
// cards, result texts and chat bubbles, and the owner's kick button and seat drag. It shows what
// the table gives it and reports taps and drags back; it sends nothing.
template <class Rules>
class SheddingPlayer : public platform::ViewElement,
                       public SheddingCardDelegate<Rules>,
                       public SheddingTextPlayerDelegate<Rules> {
public:
    using GameRules = Rules;
    using PlayerData = SheddingPlayerData<Rules>;
    using Card = SheddingCard<Rules>;
    using Delegate = SheddingPlayerDelegate<Rules>;
    using TextPlayer = SheddingTextPlayer<Rules>;
    static constexpr int kBubbleTag = 102;
    static constexpr uint8_t kGoneOpacity = 110;  // a seat whose player left during the hand

    static SheddingPlayer* create(int position);  // position 1.. of the seat set

    void setDelegate(Delegate* listener) { m_pListener = listener; }  // not owned

    // --- the player; the seat keeps its record until the next initPlayer
    void initPlayer(PlayerData* record, bool keepCards);
    PlayerData* getRecord() const { return m_pRecord.get(); }
    int getSeatPosition() const { return m_iPosition; }
    bool isLeftStyle() const;                      // cards run rightwards, bubbles open right

    // --- cards
    void initCard();                               // from the record's hand, sorted ascending
    void reCards();
    void danhbai(const SheddingDanhData<Rules>& play);
    void reset();                                  // no cards, no ring
    void setGone();                                // the player left mid-hand; cleared by initPlayer
    bool isGone() const { return m_bGone; }
    const platform::CountedList<Card>& getCards() const { return m_vCards; }

    // --- turn, texts, bubbles
    void setInTurn(float turnSeconds, float secondsLeft);
    void setNotInTurn();
    // A result, pass or money text; the flags reach only a game whose results carry them.
    void showText(int code, const std::string& text, bool firstFlag = false, bool secondFlag = false);
    void clearTexts();
    void onPublicMsg(const std::string& text);

    // --- the owner's controls
    void setEventKick(bool enable);
    bool checkDrag(const platform::Point2& point) const;

    // --- parts, for the table and tests
    platform::RadialTimer* getRing() const { return m_pRing; }
    platform::PushButton* getKickButton() const { return m_pKick; }
    platform::PushButton* getInfoButton() const { return m_pInfo; }
    platform::PushButton* getDragArea() const { return m_pDrag; }
    platform::Picture* getOwnerMark() const { return m_pOwner; }
    platform::Picture* getVipBadge() const { return m_pVip; }
    platform::Picture* getBaoMarker() const { return m_pBao; }
    platform::TextLabel* getNameLabel() const { return m_pName; }
    platform::TextLabel* getMoneyLabel() const { return m_pMoney; }
    platform::FramePanel* getHandPanel() const { return m_pHand; }
    TextPlayer* getSeatText() const { return m_pText; }
    static std::string vipImage(int tier);         // "" for no badge

    bool onChooseCard_(int id) override;
    const char* typeName() const override { return "SheddingPlayer"; }

protected:
    SheddingPlayer() = default;
    bool initSeat(int position);

private:
    void onDrag(platform::Widget* sender, platform::TouchPhase phase);
    void removeCards();

    float m_fScale = 1;                            // frames are a tenth of the screen wide
    platform::Extent2 m_frameSize;                 // the frame image, unscaled
    int m_iPosition = 0;
    platform::CountedList<Card> m_vCards;          // in hand order
    platform::Retained<PlayerData> m_pRecord;      // kept: a departure during the result must not free it
    Delegate* m_pListener = nullptr;
    platform::Point2 m_dragStart;
    bool m_bDragging = false;
    bool m_bGone = false;

    // Children, kept by the tree.
    platform::Picture* m_pFrame = nullptr;
    ImageLoader* m_pAvatar = nullptr;
    platform::PushButton* m_pDrag = nullptr;
    platform::TextLabel* m_pMoney = nullptr;
    platform::TextLabel* m_pName = nullptr;
    platform::FramePanel* m_pHand = nullptr;
    platform::RadialTimer* m_pRing = nullptr;
    platform::Picture* m_pOwner = nullptr;
    platform::PushButton* m_pInfo = nullptr;
    platform::PushButton* m_pKick = nullptr;
    platform::Picture* m_pVip = nullptr;
    platform::Picture* m_pBao = nullptr;
    TextPlayer* m_pText = nullptr;
    platform::CancelToken m_token;                 // button and motion call-backs may outlive the seat
};
