#pragma once

#include <string>

#include "ui/BasePopup.h"

// The treasure popup opened from the zone chooser with the service's list body.
// For now it shows only its frame and a close button.
class TreasureLayer : public BasePopup {
public:
    explicit TreasureLayer(const std::string& body);   // the host's reference: made with new

    void onOpen() override;
    const std::string& getBody() const { return m_sBody; }

    const char* typeName() const override { return "TreasureLayer"; }

private:
    std::string m_sBody;
};
