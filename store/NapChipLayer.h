#pragma once

#include "core/LoadingDelegate.h"
#include "ui/BasePopup.h"

namespace platform {
class PushButton;
class ScrollPane;
class TextLabel;
}  // namespace platform

// The top-up hub: a full-screen page with the title, a back button and the
// list of top-up channels. Opening it asks the game server for the
// prepaid-currency balance. Hosts give it the child tag kTag.
class NapChipLayer : public BasePopup, public LoadingDelegate {
public:
    static constexpr int kTag = 97;

    NapChipLayer();                        // the host's reference: made with new

    void onOpen() override;                // sends "client_getMarka" and builds the page

    platform::PushButton* backButton = nullptr;   // children, kept by the tree
    platform::TextLabel* titleLabel = nullptr;
    platform::ScrollPane* channelList = nullptr;  // the channels fill it

    const char* typeName() const override { return "NapChipLayer"; }
};
