/*
 * Requests wait in one list until a frame has been drawn, then all of them are served from a
 * single read of the canvas. The target path is settled when the request is made, so a later
 * change of folder does not redirect it. Results, good or bad, are posted to the main queue rather
 * than called in place.
 */
#include "platform/media/ScreenCapture.h"

#include <cstdlib>
#include <filesystem>

#include "platform/base/DebugLog.h"
#include "platform/host/ScreenHost.h"
#include "platform/render/Canvas.h"

namespace platform {

namespace {
constexpr const char* kPhoneStorage = "/sdcard/";
}

ScreenCapture& ScreenCapture::instance()
{
    static ScreenCapture capture;
    return capture;
}

ScreenCapture::ScreenCapture() : m_picturesFolder(defaultPicturesFolder()) {}

std::string ScreenCapture::defaultPicturesFolder()
{
    // A variable that is set but empty counts as unset; with neither usable, the folder is
    // relative to the working directory.
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures)
        return pictures;
    if (const char* home = std::getenv("HOME"); home && *home)
        return (std::filesystem::path(home) / "Pictures").string();
    return "Pictures";
}

std::string ScreenCapture::resolvePath(const std::string& path) const
{
    const std::string prefix = kPhoneStorage;
    if (path.compare(0, prefix.size(), prefix) != 0)
        return path;
    // With the folder "/pics", "/sdcard/a/x.png" becomes "/pics/a/x.png".
    return (std::filesystem::path(m_picturesFolder) / path.substr(prefix.size())).string();
}

void ScreenCapture::report(Callback callback, bool success, const std::string& path)
{
    if (!callback)
        return;
    // The posted function owns the callback and a copy of the path, because the request is gone
    // once frameDrawn returns.
    ScreenHost::instance().mainQueue().post([callback = std::move(callback), success, path] { callback(success, path); });
}

void ScreenCapture::captureScreen(Callback callback, const std::string& path)
{
    const std::string target = resolvePath(path);
    if (!ScreenHost::instance().renderer()) {
        report(std::move(callback), false, target);  // nothing will draw a frame to write
        return;
    }
    m_pending.push_back({std::move(callback), target});
}

void ScreenCapture::frameDrawn(Canvas& canvas)
{
    if (m_pending.empty())
        return;
    std::vector<Request> requests;
    requests.swap(m_pending);  // a call-back may ask again; that waits for the next frame
    const PixelImage frame = canvas.readFrame();
    for (Request& request : requests) {
        const std::filesystem::path file(request.path);
        // Only targets under the pictures folder get their parents created. An error here is not
        // reported by itself; the result of savePng decides what the callback hears.
        if (request.path.compare(0, m_picturesFolder.size(), m_picturesFolder) == 0 && file.has_parent_path()) {
            std::error_code error;  // the pictures folder may not exist yet on a fresh account
            std::filesystem::create_directories(file.parent_path(), error);
        }
        const bool ok = frame.savePng(request.path);
        if (!ok)
            DebugLog::warn("capture: cannot write %s", request.path.c_str());
        report(std::move(request.callback), ok, request.path);
    }
}

void ScreenCapture::reset()
{
    m_pending.clear();
    m_picturesFolder = defaultPicturesFolder();
}

}  // namespace platform
