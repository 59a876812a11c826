#pragma once

namespace platform {

// Bits the drawing surface asks for.
struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

// The base of the application object: the host calls these at start and when
// the app goes to and comes back from the background.
class Application {
public:
    virtual ~Application() = default;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual ContextAttributes contextAttributes() const { return {}; }
};

}  // namespace platform
