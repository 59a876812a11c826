#pragma once

#include <cstdint>
#include <string>

#include "games/chess/CT_BasePopup.h"
#include "games/chess/CT_XinThuaItemDelegate.h"

namespace platform {
class PushButton;
class TextLabel;
}  // namespace platform

// The yes-or-no dialog of the chess tables. Mode 1 asks before resigning (agree sends
// "FINISH"); mode 2 asks whether the opponent may take the last move back (each answer
// is reported to the table first, then sent as "C_UNDO"); any other mode only closes.
template <class Traits>
class ChessLayerXinThua : public CT_BasePopup {
public:
    static constexpr int kResign = 1;
    static constexpr int kUndoConsent = 2;

    static ChessLayerXinThua* create(const std::string& message, int32_t mode);

    void setSelectedItemLayer(CT_XinThuaItemDelegate* delegate) { m_pDelegate = delegate; }
    void onOpen() override;
    void onTouchOkBtn();
    void onTouchCloseBtn();

    int32_t getMode() const { return m_iMode; }
    platform::PushButton* getOkButton() const { return m_pOk; }
    platform::PushButton* getCancelButton() const { return m_pCancel; }
    const char* typeName() const override { return "CT_LayerXinThua"; }

protected:
    template <class T, class... Args> friend T* platform::autoreleased(Args&&...);  // create()'s body
    ChessLayerXinThua(const std::string& message, int32_t mode) : m_sMessage(message), m_iMode(mode) {}

private:
    void answer(bool agree);

    CT_XinThuaItemDelegate* m_pDelegate = nullptr;  // the table, in mode 2; not owned
    std::string m_sMessage;
    int32_t m_iMode = 0;
    platform::PushButton* m_pOk = nullptr;          // children, kept by the tree
    platform::PushButton* m_pCancel = nullptr;
};

struct CoTuongTableTraits;
struct CoUpTableTraits;
using CT_LayerXinThua = ChessLayerXinThua<CoTuongTableTraits>;
using CU_LayerXinThua = ChessLayerXinThua<CoUpTableTraits>;  // a taller panel, the buttons lower
