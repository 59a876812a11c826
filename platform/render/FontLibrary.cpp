#include "platform/render/FontLibrary.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "platform/base/DebugLog.h"
#include "platform/render/FontResolver.h"
#include "platform/render/SdlSystem.h"

namespace platform {

FontLibrary& FontLibrary::instance()
{
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary() { clear(); }

void FontLibrary::clear()
{
    for (auto& [key, font] : m_fonts)
        if (font)
            TTF_CloseFont(font);
    m_fonts.clear();
    if (m_textStarted) {
        SdlSystem::releaseText();
        m_textStarted = false;
    }
}

TTF_Font* FontLibrary::open(const std::string& fontName, int pixelSize)
{
    pixelSize = std::clamp(pixelSize, 1, 1024);  // a hostile layout size must not ask for a giant face
    const FontResolver::Face& face = FontResolver::instance().resolve(fontName);
    if (face.path.empty())
        return nullptr;
    const auto key = std::make_pair(face.path, pixelSize);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end())
        return it->second;
    if (!m_textStarted) {
        if (!SdlSystem::acquireText())
            return nullptr;
        m_textStarted = true;
    }
    TTF_Font* font = TTF_OpenFont(face.path.c_str(), pixelSize);  // points at 72 dpi are pixels
    if (!font)
        DebugLog::error("fonts: cannot open %s: %s", face.path.c_str(), TTF_GetError());
    m_fonts.emplace(key, font);  // a failure is remembered too, so it is logged once
    return font;
}

}  // namespace platform
