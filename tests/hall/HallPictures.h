#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/media/ScreenCapture.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
#include "platform/testing/ScreenShot.h"
#include "platform/testing/TestHost.h"

// A hall picture test's host, drawing offscreen, and its shot folder; the end takes the
// renderer, the capture and (unless kept) the folder away again.
struct HallPictures {
    HallPictures(platform::Extent2 frame, const std::string& folder)
        : host(frame), dir(platform::testing::shotFolder(folder))
    {
        platform::RenderServices::install();
        renderer = platform::TreeRenderer::offscreen(*host.host().view());
        if (renderer)
            host.host().setRenderer(renderer);
    }
    ~HallPictures()
    {
        host.host().end();
        host.frame();
        platform::ScreenCapture::instance().reset();
        platform::RenderServices::uninstall();
        if (!platform::testing::keepShots())
            std::filesystem::remove_all(dir);
    }
    HallPictures(const HallPictures&) = delete;
    HallPictures& operator=(const HallPictures&) = delete;

    platform::testing::TestHost host;
    std::filesystem::path dir;
    std::shared_ptr<platform::TreeRenderer> renderer;
};
