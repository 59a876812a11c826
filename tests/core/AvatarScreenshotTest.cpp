// Avatars drawn headless: square faces stay square in boxes that are not.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <chrono>
#include <filesystem>

#include "core/AvatarFetch.h"
#include "core/ImageLoader.h"
#include "core/OVImageLoader.h"
#include "core/Settings.h"
#include "platform/media/ScreenCapture.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
#include "platform/testing/ScreenShot.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Sheet.h"
#include "platform/web/WebClient.h"
#include "tools/peer/WebPeer.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

// Fills a square with one opaque colour, saves it to path as a PNG and returns the file's bytes,
// so the peer serves exactly what lies on disk. The source picture stays in the shot folder next
// to the screenshot.
std::string squarePng(int side, Uint8 r, Uint8 g, Uint8 b, const std::string& path)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, 255));
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    SDL_RWops* in = SDL_RWFromFile(path.c_str(), "rb");
    // The string gets the file's full size first, because SDL_RWread fills storage that already
    // exists and doesn't grow it.
    std::string bytes(static_cast<size_t>(SDL_RWsize(in)), '\0');
    SDL_RWread(in, bytes.data(), 1, bytes.size());
    SDL_RWclose(in);
    return bytes;
}

// The bounding box of the pixels of one colour in a saved picture.
SDL_Rect extentOf(const std::string& path, Uint8 r, Uint8 g, Uint8 b)
{
    // An unreadable file gives an empty rectangle, the same answer as a colour that isn't found.
    // The test therefore asserts that red is present before it takes a zero width for blue as
    // proof.
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return {};
    // RGBA32 means the bytes lie in memory as R, G, B, A on every platform, which the p[0] to p[2]
    // comparisons below depend on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // The box starts inside out, so the first matching pixel sets all four edges; x1 still at -1
    // afterwards means that nothing matched.
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, in bytes, since a surface may pad its rows beyond w * 4.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8* p = row + x * 4;
            // Each channel may differ by up to 7, so 230 matches 223 to 237; blended edge pixels
            // further off are not counted.
            if (std::abs(p[0] - r) < 8 && std::abs(p[1] - g) < 8 && std::abs(p[2] - b) < 8) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
    }
    SDL_FreeSurface(rgba);
    // Both edges are inclusive, hence the + 1: columns 10 to 63 make a width of 54.
    return x1 < 0 ? SDL_Rect{} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

TEST(AvatarScreenshot, SquareFacesStaySquareAndTheSeatShowsItsLastPlayer)
{
    platform::testing::TestHost test;
    RenderServices::install();
    auto renderer = TreeRenderer::offscreen(*test.host().view());
    ASSERT_TRUE(renderer);
    test.host().setRenderer(renderer);
    const std::filesystem::path dir = platform::testing::shotFolder("avatars");
    WebPeer peer{WebPeer::Data{}};
    ASSERT_GT(peer.start(0), 0);
    // Settings is one object for the whole process, so a full copy is kept and put back at the
    // end.
    const Settings saved = Settings::instance();
    Settings::instance().m_sAvatarBase = peer.baseUrl() + "/avatar/";
    peer.setReply("/avatar/red.ava", {200, squarePng(200, 230, 30, 30, (dir / "red-src.png").string()), "image/png"});
    peer.setReply("/avatar/green.ava", {200, squarePng(200, 30, 200, 30, (dir / "green-src.png").string()), "image/png"});
    peer.setReply("/avatar/blue.ava", {200, squarePng(200, 30, 30, 230, (dir / "blue-src.png").string()), "image/png"});

    Sheet* sheet = Sheet::create();
    test.runScreen(sheet);
    OVImageLoader* low = OVImageLoader::create();     // a seat box lower than it is wide
    low->setMaxSize({103, 60});
    low->setPosition(200, 320);
    OVImageLoader* narrow = OVImageLoader::create();  // and one narrower than it is high
    narrow->setMaxSize({50, 90});
    narrow->setPosition(480, 320);
    OVImageLoader* seat = OVImageLoader::create();    // loads blue, then the seat changes hands to green
    seat->setMaxSize({103, 103});
    seat->setPosition(760, 320);
    for (OVImageLoader* l : {low, narrow, seat})
        sheet->addChild(l);
    // The hold comes before the load, so blue's reply can't slip in early.
    peer.holdPath("/avatar/blue.ava");
    low->loadImage("red", 0);
    narrow->loadImage("red", 0);
    seat->loadImage("blue", 0);
    // Blue's request has to reach the peer before the seat changes hands; otherwise the test
    // wouldn't cover a reply that is really under way.
    ASSERT_TRUE(test.pumpUntil([&] { return peer.requestsTo("/avatar/blue.ava").size() == 1; }));
    seat->loadImage("green", 0);
    ASSERT_TRUE(test.pumpUntil([&] { return seat->getPicture()->getImageName() != "avatar_s.png" &&
                                            low->getPicture()->getImageName() != "avatar_s.png"; }));
    peer.releasePath("/avatar/blue.ava");  // the earlier player's reply comes last
    // waitIdle lets blue's late reply arrive, and the frame after it gives that reply its chance
    // to draw before the picture is taken.
    ASSERT_TRUE(WebClient::instance().waitIdle(5s));
    test.frame();

    const std::string shot = (dir / "avatars.png").string();
    EXPECT_GE(platform::testing::captureScreen(test, shot), 3u) << "black, red and green";
    // This box spans both red faces and the gap between them, so only its height says something
    // about a face. The low box gives 60 / 200 - 0.03 = 0.27, and 0.27 * 200 = 54; the narrow one
    // gives 50 / 200 - 0.03 = 0.22, so 44.
    const SDL_Rect red = extentOf(shot, 230, 30, 30);
    ASSERT_GT(red.w, 0);
    // Two red faces of 200 x 200: the low box's near 54 x 54, the narrow one's near 44 x 44.
    EXPECT_NEAR(red.h, 54, 3) << "the taller face sets the red rows; squashed it would be 60 wide and 50 high";
    EXPECT_EQ(extentOf(shot, 30, 30, 230).w, 0) << "the late reply for the earlier player is not drawn";
    // Only one seat shows green, so width and height both count here: 103 / 200 - 0.03 = 0.485,
    // and 0.485 * 200 = 97.
    const SDL_Rect green = extentOf(shot, 30, 200, 30);
    EXPECT_NEAR(green.w, green.h, 2) << "square";
    EXPECT_NEAR(green.w, 97, 3);

    peer.releaseAll();
    WebClient::instance().dropAll();
    AvatarFetch::instance().clear();
    Settings::instance() = saved;
    ScreenCapture::instance().reset();
    RenderServices::uninstall();
    if (!platform::testing::keepShots())
        std::filesystem::remove_all(dir);
}
