#pragma once

#include <array>
#include <string>

#include "platform/view/Sheet.h"

namespace platform {
class Picture;
class PushButton;
class SliderBar;
class TextLabel;
}  // namespace platform

// Every control of the Xì tố table outside the seats: the top bar, the table
// menu, the start button, the information and pot boxes, and the bet panel.
// The panel's amounts are the only money the client works out itself; the
// scene attaches the top bar and menu handlers.
class XITO_ButtonUI : public platform::Sheet {
public:
    static XITO_ButtonUI* create();  // autoreleased

    // --- driven by the scene
    void ShowSetting(bool show);            // the menu frame, its rows and captions together
    bool isSettingShown() const;
    void HideX();                           // the five quick marks
    void InitBet(double pot, double roundTotal);
    void ShowBet(bool show, double toCall);  // prepares the panel for the own turn, or hides it
    void InitInfoTable();                   // zone, room, table, bet and seconds per turn

    // --- what the panel's widgets call; public so the amounts can be driven directly
    static constexpr int kQuickAll = 4;
    static constexpr int kQuickTimes[4] = {1, 5, 10, 50};
    void onQuick(int index);                // 0..3 x1 .. x50, kQuickAll everything
    void onSlider(int percent);
    void onRaise();                         // "111"
    void onCall();                          // "110"
    void onFold();                          // "109"
    void onStart();                         // "102"
    double defaultRaise() const;            // what the raise title shows before a choice
    bool isBetShown() const;

    double m_dCall = -1;   // what the own player adds to call, at most the cap
    double m_dCap = -1;    // the most the own player can put in this turn
    double m_dRaise = -1;  // the chosen raise; 0 when nothing was chosen

    // --- widgets (children, kept by the tree)
    platform::PushButton* m_pBtnStart = nullptr;
    platform::PushButton* m_pBtnBack = nullptr;
    platform::PushButton* m_pBtnSetting = nullptr;
    platform::PushButton* m_pBtnChat = nullptr;
    platform::Picture* m_pMenuFrame = nullptr;
    platform::PushButton* m_pItemCapture = nullptr;
    platform::PushButton* m_pItemSetting = nullptr;
    platform::PushButton* m_pItemResult = nullptr;
    platform::PushButton* m_pItemLeave = nullptr;
    std::array<platform::TextLabel*, 4> m_aItemLabels{};  // the last is the leave caption
    platform::TextLabel* m_pLabelLeave = nullptr;
    platform::TextLabel* m_pLabelRoom = nullptr;
    platform::TextLabel* m_pLabelBet = nullptr;
    platform::Picture* m_pInfoBox = nullptr;
    platform::Picture* m_pPotBox = nullptr;
    platform::TextLabel* m_pLabelPot = nullptr;
    platform::TextLabel* m_pLabelRound = nullptr;
    platform::PushButton* m_pBtnCall = nullptr;
    platform::PushButton* m_pBtnRaise = nullptr;
    platform::PushButton* m_pBtnFold = nullptr;
    std::array<platform::PushButton*, 5> m_aQuick{};
    std::array<platform::TextLabel*, 5> m_aQuickLabels{};
    std::array<platform::Picture*, 5> m_aQuickMarks{};
    platform::SliderBar* m_pSlider = nullptr;
    platform::TextLabel* m_pLabelMin = nullptr;
    platform::TextLabel* m_pLabelMax = nullptr;

    const char* typeName() const override { return "XITO_ButtonUI"; }

private:
    template <class T, class... Args> friend T* platform::autoreleased(Args&&...);  // create()'s body
    XITO_ButtonUI();
    void build();
    void setRaiseTitle(double amount);
    int sliderPercentOf(double amount) const;
    double bet() const;
};
