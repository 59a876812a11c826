#pragma once

#include "platform/view/ViewElement.h"

namespace platform {

// A full-screen layer: the base of every screen's content and of popups.
class Sheet : public ViewElement {
public:
    static Sheet* create();

protected:
    Sheet();  // sized to the visible area
};

}  // namespace platform
