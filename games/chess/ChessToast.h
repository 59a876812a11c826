#pragma once

#include <string>

namespace platform {
class ViewElement;
}

// A short notice that rises from the parent's bottom edge, stays, sinks and fades;
// it needs no owner and takes itself (box and text) off the parent when it ends.
template <class Traits>
class ChessToast {
public:
    static void makeText(platform::ViewElement* parent, const std::string& text, float seconds);
};

struct CoTuongTableTraits;
struct CoUpTableTraits;
using CO_Toast = ChessToast<CoTuongTableTraits>;
using CU_Toast = ChessToast<CoUpTableTraits>;  // a larger text, else the same
