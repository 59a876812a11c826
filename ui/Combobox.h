#pragma once

#include <string>

#include "platform/base/CountedList.h"
#include "platform/view/FramePanel.h"
#include "ui/ComboboxDelegate.h"
#include "ui/ComboboxItem.h"
#include "ui/ComboboxItemDelegate.h"

namespace platform {
class Picture;
class PushButton;
class TextLabel;
}  // namespace platform

// The drop-down list: a box showing the chosen entry, an arrow that opens and
// closes the rows hanging below it. Its origin is the centre of the box.
// Hosts add entries, preselect one silently, and hear every pick.
class Combobox : public platform::FramePanel, public ComboboxItemDelegate {
public:
    Combobox(const std::string& boxImage, const std::string& listImage, const std::string& arrowImage,
             const std::string& itemImage, const std::string& itemLineImage, const platform::Rgb3& normalColour,
             const platform::Rgb3& chosenColour, const platform::Extent2& size);

    void addItem(const std::string& text, const std::string& key);   // rows keep the order of the calls
    void setSelectedEvent(ComboboxDelegate* listener) { m_pListener = listener; }
    // Marks every row of the key and closes the list; an unknown key unmarks all
    // and, unless silent, is still reported.
    void onSelectedIdx(const std::string& key, bool silent) override;
    void clearAll();                                                  // the list keeps its old height

    // --- state
    const std::string& getSelectedKey() const { return m_sSelectedKey; }
    const std::string& getBoxText() const;
    bool isListShown() const;
    size_t getItemCount() const { return m_vItems.size(); }
    ComboboxItem* getItem(size_t index) const { return m_vItems.at(index); }
    platform::PushButton* getArrowButton() const { return m_pArrow; }
    platform::PushButton* getBoxButton() const { return m_pBoxButton; }  // the box itself, invisible over it
    platform::Picture* getListBackground() const { return m_pListBg; }
    platform::FramePanel* getRowContainer() const { return m_pRows; }

    const char* typeName() const override { return "Combobox"; }

private:
    void onShowAll();

    std::string m_sItemImage;
    std::string m_sItemLineImage;
    platform::Rgb3 m_normalColour;
    platform::Rgb3 m_chosenColour;
    platform::CountedList<ComboboxItem> m_vItems;
    platform::PushButton* m_pArrow = nullptr;      // children, kept by the tree
    platform::PushButton* m_pBoxButton = nullptr;
    platform::TextLabel* m_pLabel = nullptr;
    platform::Picture* m_pBox = nullptr;
    platform::Picture* m_pListBg = nullptr;
    platform::FramePanel* m_pRows = nullptr;
    std::string m_sSelectedKey;
    ComboboxDelegate* m_pListener = nullptr;       // not owned
    platform::Extent2 m_size;
};
