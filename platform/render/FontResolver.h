#pragma once

#include <map>
#include <string>

struct _FcConfig;

namespace platform {

// Turns the family names the layout asks for into font files. Only the faces
// scripts/setup installs (fonts-dejavu-core) are visible to the lookup, in a
// fontconfig configuration of our own, so every machine picks the same file
// whatever else it has installed. DejaVu Sans, which has the Vietnamese
// letters, stands in for every family we do not ship.
class FontResolver {
public:
    struct Face {
        std::string path;      // empty only when no font of the set is installed
        std::string family;    // what fontconfig matched, e.g. "DejaVu Sans"
        bool bold = false;
    };

    static FontResolver& instance();
    static constexpr const char* kFallbackFamily = "DejaVu Sans";

    const Face& resolve(const std::string& familyName);  // "" is the system font; a .ttf path is used as is when it exists
    void reset();                                        // tests, and the end of the process: frees fontconfig's state

    FontResolver(const FontResolver&) = delete;
    FontResolver& operator=(const FontResolver&) = delete;

private:
    FontResolver() = default;
    ~FontResolver();
    bool ensureConfig();
    Face match(const std::string& family, bool bold);

    _FcConfig* m_config = nullptr;
    std::map<std::string, Face> m_faces;   // by the name asked for
};

}  // namespace platform
