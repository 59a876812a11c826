#pragma once

#include <cstdint>
#include <string>

#include "games/chess/LayerCTItemDelegate.h"
#include "platform/view/FramePanel.h"

namespace platform {
class PushButton;
class TextWidget;
}  // namespace platform

// The buttons and information lines over a chess board. It decides nothing: each
// button reports its item index when its touch ends, and the table decides.
template <class Traits>
class ChessControlLayer : public platform::FramePanel {
public:
    enum Item { kSound = 0, kInvite = 1, kSetting = 2, kUndo = 3, kResign = 5, kBack = 6, kChat = 7, kGuide = 8 };

    static ChessControlLayer* create();

    void setSelectedItemLayer(LayerCTItemDelegate* delegate) { m_pDelegate = delegate; }
    // room: the room's number as the table shows it; tableName: the joined table's full name.
    void initData(int zone, const std::string& room, const std::string& tableName, int32_t bet, int32_t totalTime,
                  int32_t moveTime);
    void updateData(int32_t bet, int32_t totalTime, int32_t moveTime);  // keeps the lines' scale
    static std::string convertIntToMS(int64_t seconds) ;                 // h:mm:ss, the tournament clock

    platform::PushButton* getItemSound() const { return m_pSound; }
    platform::PushButton* getItem(int index) const;
    platform::TextWidget* getTxtTimeTour() const { return m_pTimeTour; }
    platform::TextWidget* getTxtInfo() const { return m_pInfo; }
    platform::TextWidget* getTxtBet() const { return m_pBet; }
    platform::TextWidget* getTxtTime() const { return m_pTime; }
    const char* typeName() const override { return "LayerCoTuongBoard"; }

protected:
    ChessControlLayer() = default;

private:
    void build();
    platform::PushButton* button(const std::string& normal, const std::string& pressed, int index);
    static void fitWidth(platform::TextWidget* text, float width);

    platform::PushButton* m_pBack = nullptr;          // children, kept by the tree
    platform::PushButton* m_pInstruction = nullptr;
    platform::PushButton* m_pSetting = nullptr;
    platform::PushButton* m_pSound = nullptr;
    platform::PushButton* m_pInvite = nullptr;
    platform::PushButton* m_pChat = nullptr;
    platform::PushButton* m_pXinDiLai = nullptr;
    platform::PushButton* m_pXinThua = nullptr;
    platform::TextWidget* m_pTimeTour = nullptr;
    platform::TextWidget* m_pInfo = nullptr;
    platform::TextWidget* m_pBet = nullptr;
    platform::TextWidget* m_pTime = nullptr;
    LayerCTItemDelegate* m_pDelegate = nullptr;       // the table; not owned
};

struct CoTuongTableTraits;
struct CoUpTableTraits;
using LayerCoTuongBoard = ChessControlLayer<CoTuongTableTraits>;
using LayerCoUpBoard = ChessControlLayer<CoUpTableTraits>;  // larger, more widely spaced info lines
