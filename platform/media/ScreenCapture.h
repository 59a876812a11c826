#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

class Canvas;

// Writes the next drawn frame to a PNG file and reports (success, path) on the
// main thread after that frame. Screens ask for "/sdcard/" + a file name, the
// phone's shared storage; here that prefix means the pictures folder, a
// setting that defaults to $XDG_PICTURES_DIR, else ~/Pictures. The path given
// to the call-back is the file actually written.
class ScreenCapture {
public:
    using Callback = std::function<void(bool success, const std::string& path)>;
    static ScreenCapture& instance();

    void captureScreen(Callback callback, const std::string& path);   // no renderer attached: fails at the next frame

    // --- the pictures folder
    void setPicturesFolder(const std::string& folder) { m_picturesFolder = folder; }
    const std::string& picturesFolder() const { return m_picturesFolder; }
    static std::string defaultPicturesFolder();
    std::string resolvePath(const std::string& path) const;   // "/sdcard/x.png" to the pictures folder; others as given

    // --- the renderer's side
    bool hasPending() const { return !m_pending.empty(); }
    void frameDrawn(Canvas& canvas);   // after the tree is drawn, before the frame is shown

    void reset();                      // tests: drops requests, back to the default folder

    ScreenCapture(const ScreenCapture&) = delete;
    ScreenCapture& operator=(const ScreenCapture&) = delete;

private:
    ScreenCapture();
    struct Request {
        Callback callback;
        std::string path;
    };
    static void report(Callback callback, bool success, const std::string& path);

    std::string m_picturesFolder;
    std::vector<Request> m_pending;
};

}  // namespace platform
