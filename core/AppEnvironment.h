#pragma once

#include <string>

// What the app sets up before its first screen: the settings, the stores in the
// data folder, the web client's limits and the desktop stand-ins of the Java
// side and the social sign-in.
class AppEnvironment {
public:
    // Empty flags take $ORVANTA_SETTINGS or the shipped file, and $XDG_DATA_HOME/orvanta.
    // False with one line in error naming the file and the problem.
    static bool start(const std::string& settingsFlag, const std::string& dataDirFlag, std::string& error);
    static const std::string& dataFolder();
};
