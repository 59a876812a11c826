#pragma once

#include "platform/view/ViewElement.h"

// The check announcement over a chess board; both tables use it. The table places it.
class CT_ShowEff : public platform::ViewElement {
public:
    static constexpr int kCheck = 1;

    static CT_ShowEff* create();

    // Kind 1 grows "co/chieutuong.png" for growTime, holds it for holdTime and drops it;
    // any other kind only clears. The unused arguments are the tables' habit.
    void ShowOff(int kind, float, float, float growTime, float holdTime, int, int, int);

    const char* typeName() const override { return "CT_ShowEff"; }

protected:
    template <class T, class... Args> friend T* platform::autoreleased(Args&&...);  // create()'s body
    CT_ShowEff() = default;
};
