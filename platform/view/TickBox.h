#pragma once

#include <functional>
#include <string>

#include "platform/store/Texture.h"
#include "platform/view/Widget.h"

namespace platform {

// A box with a tick. A tap reports the touch (Ended) first, while the box still
// shows its old state, then toggles and reports the new state. setSelected
// reports nothing.
class TickBox : public Widget {
public:
    using SelectionCallback = std::function<void(TickBox* sender, bool selected)>;

    static TickBox* create(const std::string& background, const std::string& backgroundSelected,
                           const std::string& cross, const std::string& backgroundDisabled = "",
                           const std::string& crossDisabled = "");

    void setSelected(bool selected) { m_selected = selected; }
    bool isSelected() const { return m_selected; }
    void setSelectionCallback(SelectionCallback callback) { m_selection = std::move(callback); }

    Texture* getBackgroundTexture() const;   // the one the state shows
    Texture* getCrossTexture() const;        // none when unticked

    const char* typeName() const override { return "TickBox"; }
    std::string describe() const override { return m_selected ? "ticked" : "unticked"; }

protected:
    TickBox();
    void onClicked() override;

private:
    Retained<Texture> m_background, m_backgroundSelected, m_cross, m_backgroundDisabled, m_crossDisabled;
    SelectionCallback m_selection;
    bool m_selected = false;
};

}  // namespace platform
