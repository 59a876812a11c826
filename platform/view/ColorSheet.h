#pragma once

#include "platform/view/ViewElement.h"

namespace platform {

// A filled rectangle, plain or a two-colour gradient. The colour's alpha is the
// element's opacity. Like a Sheet, it is placed by its lower-left corner whatever its anchor.
class ColorSheet : public ViewElement {
public:
    static ColorSheet* create(const Rgba4& color);                        // the visible size
    static ColorSheet* create(const Rgba4& color, float width, float height);
    static ColorSheet* createGradient(const Rgba4& start, const Rgba4& end, float width, float height,
                                      const Point2& direction = {0, -1});  // start at the top by default

    bool isGradient() const { return m_gradient; }
    Rgba4 getFillColor() const { return {getColor(), getOpacity()}; }
    const Rgba4& getStartColor() const { return m_start; }
    const Rgba4& getEndColor() const { return m_end; }
    const Point2& getDirection() const { return m_direction; }

    const char* typeName() const override { return "ColorSheet"; }

protected:
    ColorSheet();

private:
    bool m_gradient = false;
    Rgba4 m_start, m_end;
    Point2 m_direction{0, -1};
};

}  // namespace platform
