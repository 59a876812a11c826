#pragma once

#include "platform/host/Application.h"

// The application object; it has no state of its own.
class AppDelegate : public platform::Application {
public:
    bool applicationDidFinishLaunching() override;   // fixes frame rate and design size, runs scene 1
    void applicationDidEnterBackground() override;   // stops the frame loop, nothing else
    void applicationWillEnterForeground() override;  // restarts it
    platform::ContextAttributes contextAttributes() const override;
};
