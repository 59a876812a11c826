#include "platform/render/FontResolver.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/base/DebugLog.h"

namespace platform {

namespace {

// Where the Debian package puts its files, and the files of fonts-dejavu-core.
// The extra package, if present, shares the folder; it is left out on purpose.
constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kCoreFiles[] = {
    "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf",
    "DejaVuSansMono-Bold.ttf", "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf",
};

// The families the screens name, and the face of our set that stands in for each.
struct Alias {
    const char* name;
    const char* family;
    bool bold;
};
constexpr Alias kAliases[] = {
    {"", "DejaVu Sans", false},                       // the default system font
    {"Arial", "DejaVu Sans", false},
    {"Helvetica", "DejaVu Sans", false},
    {"Helvertica", "DejaVu Sans", false},             // spelled so by the screens that use it
    {"Arial Rounded MT Bold", "DejaVu Sans", true},
    {"UTM American Sans", "DejaVu Sans", true},       // a heavy display face on the buttons
};

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return s;
}

}  // namespace

FontResolver& FontResolver::instance()
{
    static FontResolver resolver;
    return resolver;
}

FontResolver::~FontResolver() { reset(); }

void FontResolver::reset()
{
    m_faces.clear();
    if (m_config) {
        FcConfigDestroy(m_config);
        m_config = nullptr;
    }
}

bool FontResolver::ensureConfig()
{
    if (m_config)
        return true;
    m_config = FcConfigCreate();  // empty: no system folders, no alias rules
    if (!m_config)
        return false;
    int added = 0;
    for (const char* file : kCoreFiles) {
        const std::string path = std::string(kFontDir) + file;
        if (FcConfigAppFontAddFile(m_config, reinterpret_cast<const FcChar8*>(path.c_str())))
            ++added;
    }
    if (added == 0)
        DebugLog::error("fonts: none of fonts-dejavu-core under %s; run scripts/setup", kFontDir);
    return true;
}

FontResolver::Face FontResolver::match(const std::string& family, bool bold)
{
    Face face;
    if (!ensureConfig())
        return face;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(m_config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(m_config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found)
        return face;
    FcChar8* file = nullptr;
    FcChar8* foundFamily = nullptr;
    int weight = FC_WEIGHT_REGULAR;
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
        face.path = reinterpret_cast<const char*>(file);
    if (FcPatternGetString(found, FC_FAMILY, 0, &foundFamily) == FcResultMatch)
        face.family = reinterpret_cast<const char*>(foundFamily);
    if (FcPatternGetInteger(found, FC_WEIGHT, 0, &weight) == FcResultMatch)
        face.bold = weight >= FC_WEIGHT_BOLD;
    FcPatternDestroy(found);
    return face;
}

const FontResolver::Face& FontResolver::resolve(const std::string& familyName)
{
    auto known = m_faces.find(familyName);
    if (known != m_faces.end())
        return known->second;

    Face face;
    std::error_code error;
    const bool isFile = familyName.size() > 4 && lower(familyName.substr(familyName.size() - 4)) == ".ttf";
    if (isFile && std::filesystem::is_regular_file(familyName, error)) {
        face.path = familyName;
        face.family = std::filesystem::path(familyName).stem().string();
    } else {
        const Alias* alias = nullptr;
        for (const Alias& a : kAliases)
            if (lower(a.name) == lower(familyName))
                alias = &a;
        if (alias) {
            face = match(alias->family, alias->bold);
        } else {
            // Our own families by name ("DejaVu Sans Mono"); a trailing " Bold" asks for the weight.
            std::string family = isFile ? std::filesystem::path(familyName).stem().string() : familyName;
            bool bold = false;
            if (family.size() > 5 && lower(family.substr(family.size() - 5)) == " bold") {
                bold = true;
                family.resize(family.size() - 5);
            }
            face = match(family, bold);
            if (lower(face.family) != lower(family))  // fontconfig picks something for any name
                face = match(kFallbackFamily, bold);
        }
    }
    return m_faces.emplace(familyName, face).first->second;
}

}  // namespace platform
