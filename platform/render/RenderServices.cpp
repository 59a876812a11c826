/*
 * Points two shared hooks, text measuring and placeholder painting, at the renderer's versions or
 * back at null, and keeps one flag in step with them; a repeated install() simply sets both hooks
 * again.
 */
#include "platform/render/RenderServices.h"

#include <memory>

#include "platform/render/FontMetrics.h"
#include "platform/render/PlaceholderArt.h"
#include "platform/store/TextureStore.h"
#include "platform/view/TextMetrics.h"

namespace platform {

namespace {
bool g_installed = false;
}

void RenderServices::install()
{
    TextMetrics::install(std::make_shared<FontMetrics>());
    TextureStore::instance().setPlaceholderPainter(PlaceholderArt::painter());
    g_installed = true;
}

void RenderServices::uninstall()
{
    TextMetrics::install(nullptr);
    TextureStore::instance().setPlaceholderPainter(nullptr);
    g_installed = false;
}

bool RenderServices::installed() { return g_installed; }

}  // namespace platform
