#pragma once

#include <string>
#include <vector>

#include "platform/view/Geometry.h"

namespace platform {
class MotionRunner;
class ViewElement;
}  // namespace platform

namespace platform::testing {

// What a player would call a broken layout, found by walking a tree as the
// renderer draws it: two visible texts over each other, a text sticking out of
// its button or popup, an element other than a background cut by the edge of the
// visible area, a placeholder where an image should be. Elements in flight (a
// motion that ends by itself runs on them or above them) are left out, and so is
// whatever a clipping pane cuts away or a later opaque image covers.
class LayoutCheck {
public:
    struct Fault {
        std::string kind;   // "overlap", "outside its button", "outside its popup", "off the screen", "placeholder"
        std::string what;   // the elements, as a person would find them in a tree dump
    };

    // The faults of the tree under root, drawn into the visible rect; motions may be none.
    static std::vector<Fault> check(const ViewElement* root, const Rect2& visible, const MotionRunner* motions);

    static std::string line(const Fault& fault) { return fault.kind + ": " + fault.what; }
};

}  // namespace platform::testing
