#pragma once

#include <string>

#include "platform/view/FramePanel.h"
#include "ui/ComboboxItemDelegate.h"

namespace platform {
class Picture;
class PushButton;
class TextLabel;
}  // namespace platform

// One row of a drop-down list: its text centred on the row's origin, a
// background shown while chosen, a separator line and an invisible touch area.
class ComboboxItem : public platform::FramePanel {
public:
    ComboboxItem(const std::string& text, const std::string& key, const std::string& itemImage,
                 const std::string& itemLineImage, const platform::Rgb3& normalColour,
                 const platform::Rgb3& chosenColour, const platform::Extent2& size);

    void setComboboxItemDelegate(ComboboxItemDelegate* listener) { m_pListener = listener; }
    void setIsChoosed(bool chosen);

    bool isChoosed() const { return m_bChosen; }
    const std::string& getText() const { return m_sText; }
    const std::string& getKey() const { return m_sKey; }
    platform::PushButton* getTouchButton() const { return m_pButton; }
    platform::TextLabel* getLabel() const { return m_pLabel; }
    platform::Picture* getChosenBackground() const { return m_pChosenBg; }

    const char* typeName() const override { return "ComboboxItem"; }

private:
    void onTouchItem();

    bool m_bChosen = false;
    std::string m_sText;
    std::string m_sKey;
    platform::PushButton* m_pButton = nullptr;     // children, kept by the tree
    platform::Picture* m_pChosenBg = nullptr;
    platform::Picture* m_pLine = nullptr;
    platform::TextLabel* m_pLabel = nullptr;
    platform::Rgb3 m_normalColour;
    platform::Rgb3 m_chosenColour;
    ComboboxItemDelegate* m_pListener = nullptr;   // the list; not owned
};
