#pragma once

namespace platform {

// What a real renderer puts in place of the headless defaults: text measured
// with the faces it draws, and drawn art for missing images. Layout tests keep
// the deterministic defaults by never installing them.
class RenderServices {
public:
    static void install();     // before the first screen is built, so every label measures alike
    static void uninstall();   // back to the defaults
    static bool installed();
};

}  // namespace platform
