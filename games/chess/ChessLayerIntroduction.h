#pragma once

#include "games/chess/CT_BasePopup.h"

namespace platform {
class PushButton;
}

// The game's rules as one scrolling picture; closes when the touch on its button ends.
template <class Traits>
class ChessLayerIntroduction : public CT_BasePopup {
public:
    static ChessLayerIntroduction* create();

    void onOpen() override;
    void onTouchCloseBtn() { onClose(); }

    platform::PushButton* getCloseButton() const { return m_pClose; }
    const char* typeName() const override { return "CT_LayerIntroduction"; }

protected:
    template <class T, class... Args> friend T* platform::autoreleased(Args&&...);  // create()'s body
    ChessLayerIntroduction() = default;

private:
    platform::PushButton* m_pClose = nullptr;  // a child, kept by the tree
};

struct CoTuongTableTraits;
struct CoUpTableTraits;
using CT_LayerIntroduction = ChessLayerIntroduction<CoTuongTableTraits>;
using CU_LayerIntroduction = ChessLayerIntroduction<CoUpTableTraits>;  // its own rules picture
