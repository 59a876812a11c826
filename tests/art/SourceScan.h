#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace arttest {

inline const std::filesystem::path kSource = ORVANTA_SOURCE_DIR;

// The app's own sources: what the player's run can ask for (the tests and the peers are not in it).
inline std::map<std::string, std::string> appSources()
{
    std::map<std::string, std::string> out;
    for (const char* folder : {"app", "core", "net", "ui", "hall", "store", "games", "platform", "tools/demo"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kSource / folder)) {
            const std::string ext = entry.path().extension().string();
            if (entry.path().string().find("/platform/testing/") != std::string::npos || (ext != ".cpp" && ext != ".h"))
                continue;
            std::ifstream in(entry.path());
            out[std::filesystem::relative(entry.path(), kSource).string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    return out;
}

// Every "..." literal of a text, escapes kept as written.
inline std::vector<std::string> literals(const std::string& text)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\'' && i + 2 < text.size()) {  // '"' is a character, not a literal's start
            i += text[i + 1] == '\\' ? 3 : 2;
            continue;
        }
        if (text[i] != '"')
            continue;
        size_t j = i + 1;
        while (j < text.size() && text[j] != '"' && text[j] != '\n')
            j += text[j] == '\\' ? 2 : 1;
        if (j < text.size() && text[j] == '"')
            out.push_back(text.substr(i + 1, j - i - 1));
        i = j;
    }
    return out;
}

// assets/MANIFEST.tsv: name -> width x height in points.
struct ManifestEntry {
    int width = 0, height = 0;
    std::string kind;
};
inline std::map<std::string, ManifestEntry> manifest()
{
    std::map<std::string, ManifestEntry> out;
    std::ifstream in(kSource / "assets" / "MANIFEST.tsv");
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        size_t at = 0;
        for (size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1)
            f.push_back(line.substr(at, tab - at));
        f.push_back(line.substr(at));
        if (f.size() == 4)
            out[f[0]] = {std::stoi(f[1]), std::stoi(f[2]), f[3]};
    }
    return out;
}

}  // namespace arttest
