#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Chat texts come from other players, so what a label is given is bounded
// here: lines as a label breaking at spaces shows them, with any word wider
// than the width broken inside, then only as many lines as the caller shows.
class BoundedText {
public:
    static std::vector<std::string> wrap(const std::string& text, const std::string& font, float size, float width);
    // The newest lines of the entries (oldest first), each line followed by "\n".
    static std::string lastLines(const std::vector<std::string>& entries, const std::string& font, float size,
                                 float width, size_t maxLines);
    // The first lines of a text; a cut one ends in "...".
    static std::string firstLines(const std::string& text, const std::string& font, float size, float width,
                                  size_t maxLines);
};
