/*
 * Starts SDL's video, audio, text and image parts at the first hold and stops each at the last
 * release, and copies pixels between SDL surfaces and PixelImage. Each part has its own count, and
 * a caller that was told true owes one matching release. A failed start leaves the count at zero,
 * so the next acquire tries again. The two converters touch none of the counts.
 */
#include "platform/render/SdlSystem.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstring>

#include "platform/base/DebugLog.h"
#include "platform/render/PixelImage.h"

namespace platform {

namespace {

// Main thread only, like all drawing; the counts keep init and quit paired.
int g_video = 0;
int g_audio = 0;
int g_text = 0;
int g_images = 0;

bool acquireSubsystem(int& count, Uint32 flag, const char* what)
{
    if (count > 0) {
        ++count;
        return true;
    }
    if (SDL_InitSubSystem(flag) != 0) {
        DebugLog::debug("sdl: no %s driver: %s", what, SDL_GetError());
        return false;
    }
    count = 1;
    return true;
}

void releaseSubsystem(int& count, Uint32 flag)
{
    // A release at zero does nothing, so the count cannot go negative. From 2 it drops to 1 and
    // the subsystem keeps running; from 1 it reaches 0 and quits.
    if (count > 0 && --count == 0)
        SDL_QuitSubSystem(flag);
}

}  // namespace

bool SdlSystem::acquireVideo() { return acquireSubsystem(g_video, SDL_INIT_VIDEO, "video"); }
void SdlSystem::releaseVideo() { releaseSubsystem(g_video, SDL_INIT_VIDEO); }
bool SdlSystem::acquireAudio() { return acquireSubsystem(g_audio, SDL_INIT_AUDIO, "audio"); }
void SdlSystem::releaseAudio() { releaseSubsystem(g_audio, SDL_INIT_AUDIO); }

bool SdlSystem::acquireText()
{
    if (g_text == 0 && TTF_Init() != 0) {
        DebugLog::error("sdl: text rendering does not start: %s", TTF_GetError());
        return false;
    }
    ++g_text;
    return true;
}

void SdlSystem::releaseText()
{
    if (g_text > 0 && --g_text == 0)
        TTF_Quit();
}

bool SdlSystem::acquireImages()
{
    if (g_images == 0)
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);  // BMP and the rest need no init
    ++g_images;
    return true;
}

void SdlSystem::releaseImages()
{
    if (g_images > 0 && --g_images == 0)
        IMG_Quit();
}

std::shared_ptr<PixelImage> SdlSystem::toImage(SDL_Surface* surface)
{
    if (!surface)
        return nullptr;
    // Brings the source format to four bytes a pixel in R, G, B, A order. The result is a new
    // surface, freed below; the one passed in stays the caller's.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba)
        return nullptr;
    auto image = std::make_shared<PixelImage>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because SDL may pad its rows: the two pitches can differ, and one block
    // copy would then skew the picture.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(image->data() + static_cast<size_t>(row) * image->pitch(),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch,
                    static_cast<size_t>(image->pitch()));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

SDL_Surface* SdlSystem::toSurface(const PixelImage& image)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width(), image.height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return nullptr;
    SDL_LockSurface(surface);
    for (int row = 0; row < image.height(); ++row)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(row) * surface->pitch,
                    image.data() + static_cast<size_t>(row) * image.pitch(), static_cast<size_t>(image.pitch()));
    SDL_UnlockSurface(surface);
    return surface;
}

}  // namespace platform
