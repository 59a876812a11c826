#pragma once

#include <string>

#include "games/sam_tlmn/SheddingButtonTopDelegate.h"
#include "games/sam_tlmn/SheddingConfigData.h"
#include "platform/base/CancelToken.h"
#include "platform/input/Touch.h"
#include "platform/view/FramePanel.h"

namespace platform {
class Picture;
class PushButton;
class TextLabel;
}  // namespace platform

// The strip along a table's top edge: back, the table's info box, a menu of four table actions
// and chat. It reports every press; its one state is the leave-after-hand entry's label.
template <class Rules>
class SheddingButtonBarTop : public platform::FramePanel {
public:
    using GameRules = Rules;
    using Delegate = SheddingButtonTopDelegate<Rules>;

    static SheddingButtonBarTop* create(Delegate* listener);  // listener not owned

    void initInfoTable(const SheddingConfigData<Rules>& config);
    static std::string firstLine();                            // zone, room and table from GVariables
    static std::string secondLine(const SheddingConfigData<Rules>& config);

    // --- parts, for the table and tests
    platform::TextLabel* getFirstLine() const { return m_pLine1; }
    platform::TextLabel* getSecondLine() const { return m_pLine2; }
    platform::TextLabel* getXinThoiLabel() const { return m_pXinThoi; }
    platform::Picture* getInfoBox() const { return m_pBox; }
    platform::PushButton* getBackButton() const { return m_pBack; }
    platform::PushButton* getSettingButton() const { return m_pSetting; }
    platform::PushButton* getChatButton() const { return m_pChat; }
    platform::ViewElement* getMenu() const { return m_pMenu; }
    platform::PushButton* getMenuEntry(int index) const { return m_pEntries[index]; }  // top to bottom
    bool isLeaving() const { return m_bLeaving; }

    const char* typeName() const override { return "ButtonBarTop"; }

protected:
    SheddingButtonBarTop() = default;
    bool initBar(Delegate* listener);

private:
    platform::PushButton* makeButton(const std::string& image, float x, float scale, void (SheddingButtonBarTop::*fn)());
    // Touch-ended handlers; a menu entry always closes the menu.
    void backPressed() { if (m_pListener) m_pListener->onBackPress(); }
    void chatPressed() { if (m_pListener) m_pListener->onChatPress(); }
    void toggleMenu();
    void capturePressed();
    void settingPressed();
    void tongKetPressed();
    void onXinThoi();

    platform::Picture* m_pBox = nullptr;           // children, kept by the tree
    platform::PushButton* m_pBack = nullptr;
    platform::PushButton* m_pSetting = nullptr;
    platform::TextLabel* m_pXinThoi = nullptr;
    platform::PushButton* m_pChat = nullptr;
    platform::TextLabel* m_pLine1 = nullptr;
    platform::TextLabel* m_pLine2 = nullptr;
    bool m_bLeaving = false;
    Delegate* m_pListener = nullptr;
    platform::ViewElement* m_pMenu = nullptr;
    platform::PushButton* m_pEntries[4] = {};
    platform::CancelToken m_token;                 // button call-backs may outlive the bar
};
