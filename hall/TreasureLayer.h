#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "hall/TreasureOneDelegate.h"
#include "platform/view/Geometry.h"
#include "ui/BasePopup.h"

namespace platform {
class Picture;
class PushButton;
class TextLabel;
}  // namespace platform

class TreasureOne;

// The treasure popup: the chest game of the zone chooser, built from the body
// of the treasure list. A play shows the five chests open, closes and shuffles
// them; the player taps one, the service decides the prize, and the other
// chests open on decoy amounts.
class TreasureLayer : public BasePopup, public TreasureOneDelegate {
public:
    explicit TreasureLayer(const std::string& body);   // the host's reference: made with new

    void onOpen() override;
    void onClose() override;                           // an opening in flight still gets the chips refreshed
    const std::string& getBody() const { return m_sBody; }

    // --- what the chests call
    void ShowAll(long bid) override;
    void SetNum(long n) override;
    void DisSet() override;
    void OpenFailed() override;

    void startPlay();                                  // the start button's touch end
    void showBox(const std::string& message);          // a message box above the chests

    static constexpr size_t kChests = 5;
    int32_t dialNum = 0;                               // openings left
    std::vector<long> bids;                            // as the list gave them
    std::vector<std::string> values;
    std::vector<TreasureOne*> chests;                  // in slot order; children, kept by the tree

    platform::Picture* background = nullptr;           // children, kept by the tree
    platform::PushButton* helpButton = nullptr;
    platform::Picture* guidePicture = nullptr;
    platform::PushButton* startButton = nullptr;
    platform::TextLabel* counterLabel = nullptr;
    platform::PushButton* closeButton = nullptr;

    const char* typeName() const override { return "TreasureLayer"; }

private:
    void showStartButton();

    std::string m_sBody;
    std::array<platform::Point2, kChests> m_slots{};  // in the content panel's space
    bool m_bRefreshOwed = false;                       // a tap was sent and no refresh has followed
};
