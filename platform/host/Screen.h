#pragma once

#include "platform/view/ViewElement.h"

namespace platform {

// The root of one running screen; it usually holds one Sheet.
class Screen : public ViewElement {
public:
    static Screen* create();

protected:
    Screen();  // sized to the visible area
};

}  // namespace platform
