#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The desktop app's flags.
struct CommandLine {
    bool headless = false;
    bool verbose = false;         // the debug lines on the terminal too, not only in the log file
    uint64_t frames = 0;          // 0: run until quit
    std::string dataDir;          // empty: $XDG_DATA_HOME/orvanta
    std::string settingsFile;     // empty: config/settings.json or $ORVANTA_SETTINGS
    std::string captureFile;      // empty: none; else the last frame drawn is written there as PNG
    std::string demoFile;         // empty: none; else the demo account file, and the run drives the demo road
    std::string shotFolder = "out";  // where the demo's pictures go
    std::string demoGame = "tlmn";   // the game whose road the demo plays
    int width = 960;
    int height = 640;

    // The flags after the program name; none with a message in error on a bad flag.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
};
