#pragma once

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace platform {

// Open SDL_ttf faces by file and pixel size, shared by the metrics and the canvas.
// Main thread only.
class FontLibrary {
public:
    static FontLibrary& instance();

    TTF_Font* open(const std::string& fontName, int pixelSize);  // resolved through FontResolver; none when no face loads
    void clear();                                                // closes every face

    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

private:
    FontLibrary() = default;
    ~FontLibrary();

    std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;   // by file and pixel size
    bool m_textStarted = false;
};

}  // namespace platform
