#pragma once

namespace platform {

class Screen;
class DisplayView;

// Draws the running screen's tree. The host calls draw once at the end of every frame.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void draw(Screen* screen, const DisplayView& view) = 0;
};

}  // namespace platform
