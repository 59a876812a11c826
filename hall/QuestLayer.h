#pragma once

#include <string>

#include "ui/BasePopup.h"

// The missions popup opened from the zone chooser with the service's list body.
// For now it shows only its frame and a close button.
class QuestLayer : public BasePopup {
public:
    explicit QuestLayer(const std::string& body);   // the host's reference: made with new

    void onOpen() override;
    const std::string& getBody() const { return m_sBody; }

    const char* typeName() const override { return "QuestLayer"; }

private:
    std::string m_sBody;
};
