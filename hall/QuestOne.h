#pragma once

#include <cstdint>

#include "platform/base/CancelToken.h"
#include "platform/view/Sheet.h"

namespace platform {
class PushButton;
class TextLabel;
class WebResponse;
}  // namespace platform

class QuestData;

// One row of the missions popup: the mission, its reward and progress, and a
// claim button while the reward waits to be claimed. One eighth of the visible
// height tall; its origin is its lower-left corner.
class QuestOne : public platform::Sheet {
public:
    static QuestOne* create(int width, const QuestData* quest);  // autoreleased; width of the list in pixels

    void onbtNhan();                                   // the claim button's touch-down
    void onComplete(platform::WebResponse* response);  // the claim's reply

    int32_t bid = -1;
    platform::TextLabel* titleLabel = nullptr;         // children, kept by the tree
    platform::TextLabel* rewardLabel = nullptr;
    platform::TextLabel* progressLabel = nullptr;
    platform::TextLabel* statusLabel = nullptr;
    platform::PushButton* claimButton = nullptr;

    void onExit() override;                            // a reply after the popup closed is dropped
    const char* typeName() const override { return "QuestOne"; }

protected:
    QuestOne() = default;

private:
    void build(int width, const QuestData& quest);

    bool m_bClaiming = false;                          // one claim in flight at a time
    platform::CancelToken m_token;
};
