#pragma once

#include <string>

#include "games/sam_tlmn/SheddingActionButtonDelegate.h"
#include "platform/base/CancelToken.h"
#include "platform/input/Touch.h"
#include "platform/view/FramePanel.h"

namespace platform {
class PushButton;
}  // namespace platform

// The play controls of a shedding table. The table decides what shows (setStatus) and what a
// press does; the widget sends nothing and keeps no state beyond which buttons are visible.
// Left at the origin with anchor (0, 0), its button positions are screen positions.
template <class Rules>
class SheddingActionButton : public platform::FramePanel {
public:
    using GameRules = Rules;
    using Delegate = SheddingActionButtonDelegate<Rules>;

    static SheddingActionButton* create();

    void setActionDelegate(Delegate* listener) { m_pListener = listener; }  // not owned
    // 0 none; 1 "Bỏ chọn"; 2 the báo-sâm answers and "Bỏ chọn" (none without that round);
    // 3 "Đánh bài", "Bỏ lượt", "Bỏ chọn"; any other value none.
    void setStatus(int status);

    const char* typeName() const override { return "ActionButton"; }

protected:
    SheddingActionButton() = default;
    bool init() override;

private:
    using Handler = void (SheddingActionButton::*)(platform::Widget*, platform::TouchPhase);
    platform::PushButton* makeButton(const std::string& image, const std::string& title, float width, float height,
                                     Handler handler);

    // Presses count on touch-ended only; a button never disables itself, so two presses report twice.
    void onBaoPress(platform::Widget* sender, platform::TouchPhase phase);
    void onHuyBaoPress(platform::Widget* sender, platform::TouchPhase phase);
    void onBoPress(platform::Widget* sender, platform::TouchPhase phase);
    void onDanhPress(platform::Widget* sender, platform::TouchPhase phase);
    void onHaPress(platform::Widget* sender, platform::TouchPhase phase);

    // Children, kept by the tree; the báo-sâm pair stays none in a game without that round.
    platform::PushButton* m_pBao = nullptr;
    platform::PushButton* m_pHuyBao = nullptr;
    platform::PushButton* m_pBo = nullptr;
    platform::PushButton* m_pDanh = nullptr;
    platform::PushButton* m_pHa = nullptr;
    Delegate* m_pListener = nullptr;
    platform::CancelToken m_token;  // a button's call-back may outlive the widget
};
