#pragma once

#include <string>
#include <utility>
#include <vector>

#include "games/xito/XITO_PlayerData.h"
#include "platform/base/CountedObject.h"
#include "platform/view/Geometry.h"
#include "platform/view/Sheet.h"

class ImageLoader;
namespace platform {
class Picture;
class PushButton;
class RadialTimer;
class TextLabel;
}  // namespace platform

// One seat of the Xì tố table at a visual position 0..4: the player, the
// turn ring, the cards and their deal, the own face-up choice, the chips of
// the round, fold, hand label, win badge and chat bubble.
class XITO_McUser : public platform::Sheet {
public:
    static XITO_McUser* create(int seatIndex);  // autoreleased, placed at its position
    static platform::Point2 seatPosition(int seatIndex);  // 0 bottom, 1-2 right upwards, 3-4 left downwards
    static std::string CreateNameCard(int value);          // "Card/0.png" for -1 and for anything off the deck
    static constexpr int kBubbleTag = 102;

    // --- the player
    void SetData(XITO_PlayerData* player);
    void SetMoney(double chips);   // the player's chips, as the server counts them
    XITO_PlayerData* getData() const { return m_pData.get(); }
    int32_t userId() const { return m_pData ? m_pData->userId : -1; }
    platform::Extent2 frameSize() const { return m_frameSize; }  // as drawn

    // --- turn, labels, badges
    void InTurn(float seconds);
    void EndTurn();
    void ShowCombo(int code);   // 1..9; anything else changes nothing
    void ShowWin();

    // --- cards
    void AddCard(int value);
    void Start();                   // two backs 0.5 s apart, then the face-up choice for the own seat
    void ShowSetTay();
    void SetTay(int card, int mode);  // 0 own choice confirmed, 1 another's face-up card, 2 hole card shown

    // --- chips
    void BetChip(double amount);
    void BetOver();                 // the round's chips go to the pot
    void FinishBet();
    void Fold();
    void RemoveBet();

    void Reset();                   // for a new hand
    void onPublicMsg(const std::string& text);

    // --- state the scene and tests read
    std::vector<int32_t> m_vCards;  // values in the order received, -1 face down
    double m_dBet = 0;              // chips in front of the player this round
    int32_t m_iCardCount = 0;
    int32_t m_iSeat = 0;
    platform::PushButton* m_pBtnKick = nullptr;     // children, kept by the tree
    platform::PushButton* m_pBtnInfo = nullptr;
    platform::Picture* m_pOwnerMark = nullptr;
    platform::Picture* m_pFoldMark = nullptr;
    platform::Picture* m_pWin = nullptr;
    platform::Picture* m_pComboBg = nullptr;
    platform::TextLabel* m_pLabelCombo = nullptr;
    platform::TextLabel* m_pLabelName = nullptr;
    platform::TextLabel* m_pLabelMoney = nullptr;
    platform::TextLabel* m_pLabelChoose = nullptr;
    platform::RadialTimer* m_pTimer = nullptr;
    platform::PushButton* m_pChoice1 = nullptr;
    platform::PushButton* m_pChoice2 = nullptr;
    platform::ViewElement* m_pChips = nullptr;
    std::vector<platform::Picture*> m_vCardSprites;  // in the order dealt
    ImageLoader* m_pAvatar = nullptr;

    const char* typeName() const override { return "XITO_McUser"; }

private:
    template <class T, class... Args> friend T* platform::autoreleased(Args&&...);  // create()'s body
    explicit XITO_McUser(int seatIndex);
    void build();
    bool rightSide() const { return m_iSeat == 1 || m_iSeat == 2; }
    platform::Picture* cardPicture(int value) const;  // scaled to H/7
    static float dealStep(const platform::Picture* card);
    void replaceSprite(size_t index, int value, int zOrder, bool grey);
    bool applyTay(int card, int mode);                // false: the deal has not made the pictures yet
    void applyPendingTay();
    void showMoney();

    platform::Retained<XITO_PlayerData> m_pData;
    platform::Extent2 m_frameSize;   // the frame as drawn
    platform::ViewElement* m_pBase = nullptr;
    platform::ViewElement* m_pCardsSheet = nullptr;
    platform::ViewElement* m_pMarks = nullptr;
    platform::ViewElement* m_pChoiceSheet = nullptr;
    std::vector<std::pair<int, int>> m_vPendingTay;  // (card, mode) that came before the deal's pictures
};
