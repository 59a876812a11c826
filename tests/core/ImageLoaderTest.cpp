/*
 * Runs the two avatar loaders against a local web peer and checks what they show, what is cached
 * and which requests were sent. A load passes from the loader to AvatarFetch, over the WebClient's
 * worker to the peer, back to the main thread in a frame, through a decode worker and then into
 * the cache and the waiting loaders. Settings, WebClient and AvatarFetch are shared by the whole
 * process, so the fixture redirects and resets them around each test. Replies and holds have to be
 * set on the peer before the load that needs them.
 */
#include "core/ImageLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "core/AvatarFetch.h"
#include "core/OVImageLoader.h"
#include "core/Settings.h"
#include "platform/host/MainThreadQueue.h"
#include "platform/store/DecodeWorker.h"
#include "platform/store/Texture.h"
#include "platform/store/TextureStore.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Sheet.h"
#include "platform/web/WebClient.h"
#include "tools/peer/WebPeer.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

// Makes a texture of a given size from zeroed pixels; the scaling test looks only at width and
// height, so the content doesn't matter.
Texture* textureOf(int width, int height)
{
    auto image = std::make_shared<DecodedImage>();
    image->width = width;
    image->height = height;
    // Four bytes per pixel, with each factor widened to size_t before multiplying so that large
    // sizes don't overflow an int.
    image->rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    return Texture::create("test", image);
}

// A PNG of the given size, made as a server would send it.
std::string pngOf(int width, int height)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 40, 255));
    std::string bytes;
    // The size is part of the file name, so pictures of different sizes don't overwrite each
    // other.
    const std::string path = ::testing::TempDir() + "avatar_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    SDL_RWops* in = SDL_RWFromFile(path.c_str(), "rb");
    const Sint64 size = SDL_RWsize(in);
    bytes.resize(static_cast<size_t>(size));
    SDL_RWread(in, bytes.data(), 1, bytes.size());
    SDL_RWclose(in);
    return bytes;
}

// Both loaders against the web peer's avatar service on a port the system picked.
class AvatarTest : public ::testing::Test {
protected:
    // Port 0 lets the system choose, so the base URL is known only after start. The settings are
    // copied before the avatar address is changed, which gives TearDown the original to put back.
    void SetUp() override
    {
        ASSERT_GT(peer.start(0), 0);
        saved = Settings::instance();
        Settings::instance().m_sAvatarBase = peer.baseUrl() + "/avatar/";
        sheet = Sheet::create();
        test.runScreen(sheet);
    }
    // Held replies are let go first, then the client's requests are dropped and the fetcher is
    // emptied, so the next test begins without cached pictures or loads left over from this one.
    void TearDown() override
    {
        peer.releaseAll();
        WebClient::instance().dropAll();
        AvatarFetch::instance().clear();
        Settings::instance() = saved;
    }
    // Frames until the condition holds; replies come on the client's worker.
    void until(const std::function<bool()>& condition)
    {
        ASSERT_TRUE(test.pumpUntil(condition)) << "not within 5 s";
    }
    // Brings every load so far to its end, in three steps whose order matters. The network goes
    // idle, one frame hands the replies over and starts their decoding, and further frames run
    // until no decode is left. Asking for decoding() before that frame could find 0 simply because
    // nothing had started.
    void settle()
    {
        ASSERT_TRUE(WebClient::instance().waitIdle(5s)) << "no reply within 5 s";
        test.frame();  // the replies: their pictures decode on the worker
        until([] { return AvatarFetch::instance().decoding() == 0; });
    }
    // Recognises the placeholder by its image name. A null picture gives false, just as a real
    // avatar does.
    static bool showsPlaceholder(Picture* picture)
    {
        return picture && picture->getImageName() == "avatar_s.png";
    }

    // Members are destroyed in reverse order, so the peer goes before the host. The sheet is only
    // a plain pointer to what SetUp created and ran on the host.
    platform::testing::TestHost test;
    WebPeer peer{WebPeer::Data{}};
    Settings saved;
    Sheet* sheet = nullptr;
};

}  // namespace

// A picture over its limit gets the smaller of the two side ratios, less 0.03, on both axes. For
// 100 x 100 in 103 x 60 that is 60 / 100 - 0.03 = 0.57; for 200 x 100 in 103 x 103 it is 103 / 200
// - 0.03 = 0.485. A picture that fits, even exactly, keeps scale 1 without the 0.03, and a 0 x 0
// maximum means no limit.
TEST(AvatarShrink, OneRatioForBothAxesNeverEnlarged)
{
    platform::testing::TestHost test;
    const struct {
        const char* why;
        Extent2 image, max;
        float sx, sy;
    } cases[] = {
        {"200 x 200 into 103 x 103", {200, 200}, {103, 103}, 0.485f, 0.485f},
        {"50 x 50 stays", {50, 50}, {103, 103}, 1, 1},
        {"exactly the maximum stays", {103, 103}, {103, 103}, 1, 1},
        {"a tall picture is not widened", {50, 200}, {103, 103}, 0.485f, 0.485f},
        {"a wide picture is not heightened", {200, 100}, {103, 103}, 0.485f, 0.485f},
        {"a square face in a low box stays square", {100, 100}, {103, 60}, 0.57f, 0.57f},
        {"a square face in a narrow box stays square", {100, 100}, {50, 90}, 0.47f, 0.47f},
        {"one side just over", {104, 20}, {103, 103}, 103.0f / 104 - 0.03f, 103.0f / 104 - 0.03f},
        {"no limit", {500, 500}, {0, 0}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Picture* p = Picture::createWithTexture(textureOf(static_cast<int>(c.image.width), static_cast<int>(c.image.height)));
        ImageLoader::autoScale(p, c.max);
        EXPECT_NEAR(p->getScaleX(), c.sx, 1e-5);
        EXPECT_NEAR(p->getScaleY(), c.sy, 1e-5);
    }
    ImageLoader::autoScale(nullptr, {103, 103});  // nothing shown: nothing to do
    // A picture created without a texture has to be accepted too; the check is simply that the
    // call returns.
    ImageLoader::autoScale(Picture::create(), {103, 103});
}

TEST_F(AvatarTest, ImageLoaderShowsThePlaceholderThenTheDownloadedAvatar)
{
    ImageLoader* loader = ImageLoader::create();
    sheet->addChild(loader);
    EXPECT_TRUE(showsPlaceholder(loader->getPicture()));
    // The second argument is the maximum size. The peer's avatar is 16 x 16, so the scale expected
    // below is 8 / 16 - 0.03 = 0.47.
    loader->loadImage(4711, {8, 8});
    EXPECT_TRUE(showsPlaceholder(loader->getPicture())) << "until the reply";
    settle();
    ASSERT_EQ(peer.requestsTo("/avatar/4711.ava").size(), 1u);
    Picture* avatar = loader->getPicture();
    ASSERT_NE(avatar, nullptr);
    EXPECT_FALSE(avatar->getTexture()->isPlaceholder());
    EXPECT_EQ(avatar->getContentSize(), Extent2(16, 16));
    EXPECT_NEAR(avatar->getScaleX(), 0.5f - 0.03f, 1e-5) << "shrunk into the new maximum";
    // A single child means the avatar took the placeholder's place instead of being laid over it.
    EXPECT_EQ(loader->getChildrenCount(), 1u);

    // Loading the same id again adds a second request, unlike OVImageLoader, which serves a known
    // key from the cache.
    loader->loadImage(4711);
    settle();
    EXPECT_EQ(peer.requestsTo("/avatar/4711.ava").size(), 2u) << "every load downloads again";
}

TEST_F(AvatarTest, FailedOrUndecodableDownloadsKeepThePlaceholder)
{
    // Three of the four cases answer with status 200, so the status alone can't decide; the body
    // has to decode as well. The cut PNG keeps 30 bytes, which covers the signature and the image
    // header but no pixel data.
    const struct {
        const char* why;
        WebPeer::Reply reply;
    } cases[] = {
        {"an HTML error page with 200", {200, "<html><body>502 Bad Gateway</body></html>", "text/html"}},
        {"a server error", {500, "", "text/plain"}},
        {"an empty body", {200, "", "image/png"}},
        {"a cut PNG", {200, WebPeer::avatarPng("x").substr(0, 30), "image/png"}},
    };
    int id = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ++id;
        peer.setReply("/avatar/" + std::to_string(id) + ".ava", c.reply);
        // The k prefix gives the second loader a key of its own, so the two loaders don't share
        // one request or one result.
        peer.setReply("/avatar/k" + std::to_string(id) + ".ava", c.reply);
        ImageLoader* loader = ImageLoader::create();
        OVImageLoader* ov = OVImageLoader::create();
        sheet->addChild(loader);
        sheet->addChild(ov);
        loader->loadImage(id);
        ov->loadImage("k" + std::to_string(id), 0);
        settle();
        EXPECT_TRUE(showsPlaceholder(loader->getPicture()));
        EXPECT_TRUE(showsPlaceholder(ov->getPicture()));
        EXPECT_EQ(ov->getChildrenCount(), 1u);
        EXPECT_EQ(AvatarFetch::instance().cached("k" + std::to_string(id)), nullptr) << "nothing cached";
    }
}

TEST_F(AvatarTest, OVImageLoaderDownloadsAKeyOnceAndCachesIt)
{
    OVImageLoader* first = OVImageLoader::create();
    sheet->addChild(first);
    first->loadImage("4711", 0);
    EXPECT_TRUE(showsPlaceholder(first->getPicture()));
    settle();
    // Compares pointers: the loader shows the very texture object that the cache holds, not a copy
    // of it.
    EXPECT_EQ(first->getPicture()->getTexture(), AvatarFetch::instance().cached("4711"));
    EXPECT_EQ(first->getPicture()->getContentSize(), Extent2(16, 16));
    EXPECT_FLOAT_EQ(first->getPicture()->getScaleX(), 1) << "no limit: its own size";

    OVImageLoader* second = OVImageLoader::create();
    sheet->addChild(second);
    second->setMaxSize({8, 8});
    second->loadImage("4711", 0);
    // No frame has run since loadImage, so the picture can only have come straight from the cache.
    EXPECT_EQ(second->getPicture()->getTexture(), first->getPicture()->getTexture()) << "shown at once";
    EXPECT_NEAR(second->getPicture()->getScaleY(), 0.5f - 0.03f, 1e-5);
    // Any second request would have time to reach the peer here, which makes the count of 1 below
    // meaningful.
    settle();
    EXPECT_EQ(peer.requestsTo("/avatar/4711.ava").size(), 1u);

    // The limit also applies to a picture already on show: 4 / 16 - 0.03 = 0.22.
    first->setMaxSize({4, 4});
    EXPECT_NEAR(first->getPicture()->getScaleX(), 0.25f - 0.03f, 1e-5) << "a new limit shrinks what is shown";
}

TEST_F(AvatarTest, OverlappingLoadsCacheEachKeyUnderItsOwnPicture)
{
    OVImageLoader* seat = OVImageLoader::create();
    OVImageLoader* other = OVImageLoader::create();
    sheet->addChild(seat);
    sheet->addChild(other);
    seat->loadImage("501", 0);
    other->loadImage("502", 0);  // two loads in flight at once
    settle();
    Texture* a = AvatarFetch::instance().cached("501");
    Texture* b = AvatarFetch::instance().cached("502");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The expected pixels come from the peer's own generator, decoded in the same way. The
    // temporary string with the PNG bytes lives until the end of this statement, long enough for
    // decode to read it.
    const DecodedImage want501 = *TextureStore::decode(reinterpret_cast<const uint8_t*>(WebPeer::avatarPng("501").data()),
                                                       WebPeer::avatarPng("501").size());
    EXPECT_EQ(a->getImage()->rgba, want501.rgba);
    // The two avatars must differ, or swapped cache entries would go unnoticed by the check above.
    EXPECT_NE(a->getImage()->rgba, b->getImage()->rgba);
}

TEST_F(AvatarTest, ALoaderGoneBeforeItsReplyIsLeftAlone)
{
    {
        // Neither loader is added to the sheet, so nothing keeps them alive past the next frame.
        ImageLoader* loader = ImageLoader::create();
        OVImageLoader* ov = OVImageLoader::create();
        loader->loadImage(9);
        ov->loadImage("9", 0);
        test.frame();  // both freed with the pool, their requests still in flight
    }
    settle();
    EXPECT_EQ(WebClient::instance().unhandled(), 0u);
    EXPECT_EQ(AvatarFetch::instance().cached("9"), nullptr) << "a reply nobody waits for is not even decoded";
}

namespace {
// Gives the pixels the peer's avatar for this key should decode to. The PNG is held in a local
// because decode gets only a pointer and a length.
std::vector<uint8_t> pixelsOf(const std::string& key)
{
    const std::string png = WebPeer::avatarPng(key);
    return TextureStore::decode(reinterpret_cast<const uint8_t*>(png.data()), png.size())->rgba;
}
}  // namespace

TEST_F(AvatarTest, OnlyTheLastLoadDrawsWhateverOrderTheRepliesComeIn)
{
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "the tables' loader, by key" : "by account id");
        // Both passes use the same keys. Without clearing, the second could find 502 already
        // cached, and the old log entry for 501 would satisfy the wait below before the new
        // request was sent.
        AvatarFetch::instance().clear();
        peer.clearLog();
        peer.holdPath("/avatar/501.ava");
        ImageLoader* seat = byKey ? OVImageLoader::create() : ImageLoader::create();
        sheet->addChild(seat);
        const auto load = [&](long id) {
            // The cast holds because byKey also decided which type was created above.
            if (byKey)
                static_cast<OVImageLoader*>(seat)->loadImage(std::to_string(id), 0);
            else
                seat->loadImage(id);
        };
        load(501);
        // Once the peer has logged 501, its request is in flight and its held reply is sure to
        // come after 502's.
        until([&] { return peer.requestsTo("/avatar/501.ava").size() == 1; });
        load(502);  // the seat changed hands before 501's reply
        until([&] { return !showsPlaceholder(seat->getPicture()); });
        Texture* shown = seat->getPicture()->getTexture();
        EXPECT_EQ(shown->getImage()->rgba, pixelsOf("502"));
        peer.releasePath("/avatar/501.ava");  // 501's reply arrives last
        settle();
        EXPECT_EQ(seat->getPicture()->getTexture(), shown) << "a late reply for the earlier player does not draw";
        EXPECT_EQ(seat->getChildrenCount(), 1u);
        EXPECT_EQ(seat->getAvatarKey(), "502");
        ASSERT_NE(AvatarFetch::instance().cached("502"), nullptr);
        EXPECT_EQ(AvatarFetch::instance().cached("502")->getImage()->rgba, pixelsOf("502")) << "cached under its own key";
        EXPECT_EQ(AvatarFetch::instance().cached("501"), nullptr) << "nobody waited for it any more";
        seat->removeFromParent();
    }
}

// Follows 20 keys, 600 to 619, through the limit of 8 requests at a time. With every reply held, 8
// are sent and 12 wait, and the three extra seats for 600 add to neither number. After 610 to 619
// go and 609 is swapped for 700, only 608 and 700 are still to be sent.
TEST_F(AvatarTest, RequestsAreSharedPerKeyBoundedInAllAndDroppedWhenNobodyWaits)
{
    const auto path = [](int id) { return "/avatar/" + std::to_string(id) + ".ava"; };
    std::vector<OVImageLoader*> seats;
    for (int i = 0; i < 20; ++i) {
        peer.holdPath(path(600 + i));
        seats.push_back(OVImageLoader::create());
        sheet->addChild(seats.back());
        seats.back()->loadImage(std::to_string(600 + i), 0);
    }
    std::vector<OVImageLoader*> samePlayer;  // three more seats of the first player wait for its one request
    for (int i = 0; i < 3; ++i) {
        samePlayer.push_back(OVImageLoader::create());
        sheet->addChild(samePlayer.back());
        samePlayer.back()->loadImage("600", 0);
    }
    // Counts requests for ids from from up to but not including to, so sentTo(600, 608) covers the
    // first eight.
    const auto sentTo = [&](int from, int to) {
        size_t n = 0;
        for (int id = from; id < to; ++id)
            n += peer.requestsTo(path(id)).size();
        return n;
    };
    // The held replies keep all the places taken, so the count stays at the limit while the checks
    // below read it.
    until([&] { return sentTo(600, 620) == AvatarFetch::kInFlight; });
    EXPECT_EQ(sentTo(600, 608), 8u) << "in the order asked";
    EXPECT_EQ(AvatarFetch::instance().inFlight(), 8u);
    EXPECT_EQ(AvatarFetch::instance().queued(), 12u);

    for (int i = 10; i < 20; ++i)
        seats[static_cast<size_t>(i)]->removeFromParent();  // their screen went: never asked for
    seats[9]->loadImage("700", 0);                          // this seat changed hands: 609 is not wanted
    // The removed seats are freed in this frame, before any reply can free a place and let a
    // waiting key be sent.
    test.frame();
    peer.releaseAll();
    until([&] {
        for (int i = 0; i < 10; ++i)
            if (showsPlaceholder(seats[static_cast<size_t>(i)]->getPicture()))
                return false;
        return true;
    });
    settle();
    // 600 is among these: four seats wanted it, yet it was asked for once.
    for (int id = 600; id < 609; ++id)
        EXPECT_EQ(peer.requestsTo(path(id)).size(), 1u) << id;
    EXPECT_EQ(sentTo(609, 620), 0u) << "no request for a seat that changed hands or went";
    // The seats that shared a request also share one texture object, which the pointer comparison
    // shows.
    for (OVImageLoader* seat : samePlayer)
        EXPECT_EQ(seat->getPicture()->getTexture(), seats[0]->getPicture()->getTexture());
    EXPECT_EQ(seats[9]->getPicture()->getTexture()->getImage()->rgba, pixelsOf("700"));
    EXPECT_EQ(AvatarFetch::instance().inFlight(), 0u);
    EXPECT_EQ(AvatarFetch::instance().queued(), 0u);
}

// Fills the cache with k0 to k63, then touches k0, which leaves k1 as the oldest. Adding k64
// pushes out k1, and the count stays at 64.
TEST_F(AvatarTest, TheCacheKeepsThe64PicturesUsedLast)
{
    OVImageLoader* seat = OVImageLoader::create();
    sheet->addChild(seat);
    const auto show = [&](const std::string& key) {
        seat->loadImage(key, 0);
        until([&] { return !showsPlaceholder(seat->getPicture()); });
    };
    for (size_t i = 0; i < AvatarFetch::kCachedPictures; ++i)
        show("k" + std::to_string(i));
    show("k0");  // from the cache: now the most recent
    // Still one request for k0, so showing it again was a cache hit and not a new download.
    EXPECT_EQ(peer.requestsTo("/avatar/k0.ava").size(), 1u);
    show("k64");
    EXPECT_EQ(AvatarFetch::instance().cachedCount(), AvatarFetch::kCachedPictures);
    EXPECT_EQ(AvatarFetch::instance().cached("k1"), nullptr) << "the least recently used went";
    EXPECT_NE(AvatarFetch::instance().cached("k0"), nullptr);
    EXPECT_NE(AvatarFetch::instance().cached("k64"), nullptr);
}

// The expected sizes follow from limiting the longer side to twice the longer side of the box. For
// 80 x 40 the limit is 160, so 1000 x 2000 shrinks by 0.08 to 80 x 160. For 103 x 103 it is 206,
// which leaves 50 x 40 untouched, and without a maximum 206 applies as well.
TEST_F(AvatarTest, AHugeAvatarIsKeptAtTwiceTheSizeItIsShownAt)
{
    const struct {
        const char* why;
        Extent2 max;
        int width, height;
        Extent2 kept;
    } cases[] = {
        {"4096 square into a 103 seat", {103, 103}, 4096, 4096, {206, 206}},
        {"a tall one into a low box", {80, 40}, 1000, 2000, {80, 160}},
        {"a small one as it came", {103, 103}, 50, 40, {50, 40}},
        {"no limit: the usual avatar side", {0, 0}, 1000, 1000, {206, 206}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string key = "big" + std::to_string(++n);
        peer.setReply("/avatar/" + key + ".ava", {200, pngOf(c.width, c.height), "image/png"});
        OVImageLoader* seat = OVImageLoader::create();
        sheet->addChild(seat);
        seat->setMaxSize(c.max);
        seat->loadImage(key, 0);
        settle();
        ASSERT_FALSE(showsPlaceholder(seat->getPicture()));
        EXPECT_EQ(seat->getPicture()->getContentSize(), c.kept);
        const auto& image = *AvatarFetch::instance().cached(key)->getImage();
        // Checks the pixel buffer itself, since the memory is what counts: 206 * 206 * 4 is
        // 169,744 bytes, against 67,108,864 for the full 4096 square.
        EXPECT_EQ(image.rgba.size(), static_cast<size_t>(c.kept.width * c.kept.height * 4));
    }
}

namespace {

// Keeps the fetcher's decode worker busy until released, so a test sees what frames do meanwhile.
class HeldDecoder {
public:
    // Posts a job that blocks the worker until the gate opens, so decodes posted later queue up
    // behind it. A shared_future is used because it can be copied along with the lambda. The wait
    // ends after 5 s in any case, and the empty task returned means there is nothing to run on the
    // main thread.
    HeldDecoder()
    {
        std::shared_future<void> open = m_gate.get_future().share();
        EXPECT_TRUE(AvatarFetch::decoder().post([open] {
            open.wait_for(5s);
            return MainThreadQueue::Task();
        }));
    }
    // Opens the gate even when a failed ASSERT leaves the test early, so the worker isn't kept
    // waiting for later tests.
    ~HeldDecoder() { release(); }
    void release()
    {
        // A promise throws if its value is set twice. The flag lets a test release by hand and the
        // destructor call release again.
        if (!m_released)
            m_gate.set_value();
        m_released = true;
    }

private:
    std::promise<void> m_gate;
    bool m_released = false;
};

}  // namespace

TEST_F(AvatarTest, RepliesDecodeOnTheWorkerAndNoFrameWaitsForThem)
{
    // The worker has to be blocked before the load starts, or the reply might be decoded before
    // the frames below are watched.
    HeldDecoder held;
    OVImageLoader* seat = OVImageLoader::create();
    sheet->addChild(seat);
    seat->loadImage("4711", 0);
    ASSERT_TRUE(WebClient::instance().waitIdle(5s));
    // The first of these frames can hand the reply to the worker; the rest show that frames keep
    // running while the decode waits.
    for (int i = 0; i < 10; ++i)
        test.frame();  // the reply is in; no frame decodes it
    EXPECT_TRUE(showsPlaceholder(seat->getPicture()));
    EXPECT_EQ(AvatarFetch::instance().decoding(), 1u);
    EXPECT_EQ(AvatarFetch::instance().inFlight(), 1u) << "its place is held until the picture is back";

    OVImageLoader* sameKey = OVImageLoader::create();  // asks while it decodes: shares that picture
    sheet->addChild(sameKey);
    sameKey->loadImage("4711", 0);
    held.release();
    // Both seats are waited for, as the second joined the key's decode and not a request of its
    // own.
    until([&] { return !showsPlaceholder(seat->getPicture()) && !showsPlaceholder(sameKey->getPicture()); });
    EXPECT_EQ(sameKey->getPicture()->getTexture(), seat->getPicture()->getTexture());
    EXPECT_EQ(seat->getPicture()->getTexture(), AvatarFetch::instance().cached("4711"));
    EXPECT_EQ(peer.requestsTo("/avatar/4711.ava").size(), 1u);
    EXPECT_EQ(AvatarFetch::instance().inFlight(), 0u);
    EXPECT_EQ(AvatarFetch::instance().decoding(), 0u);
}

TEST_F(AvatarTest, APictureDecodedForNobodyIsDroppedAndItsPlaceGivenBack)
{
    const struct {
        const char* why;
        // Runs while the key's decode is stuck behind the held job, and has to release the decoder
        // itself. The result tells the loop whether the seat pointer may still be used.
        std::function<bool(OVImageLoader* seat, HeldDecoder& held)> meanwhile;  // false: the seat is gone
    } cases[] = {
        {"the seat changed hands while it decoded",
         [](OVImageLoader* seat, HeldDecoder& held) {
             seat->loadImage("other", 0);
             held.release();
             return true;
         }},
        {"the seat's screen went", [this](OVImageLoader* seat, HeldDecoder& held) {
             seat->removeFromParent();
             test.frame();  // freed with the pool
             held.release();
             return false;
         }},
        {"the fetcher was cleared", [](OVImageLoader*, HeldDecoder& held) {
             // Clearing comes before the release, so the decoded picture returns to a fetcher that
             // has already forgotten the key.
             AvatarFetch::instance().clear();
             held.release();
             return true;
         }},
        {"the host dropped the decoded picture's task", [this](OVImageLoader*, HeldDecoder& held) {
             held.release();
             // The decode has to finish first, so that its task is already in the main queue when
             // clear() throws it away; clearing earlier would drop nothing.
             EXPECT_TRUE(AvatarFetch::decoder().waitIdle(5s));
             test.host().mainQueue().clear();
             return true;
         }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A new key for each case keeps the cache and the request counts of the cases apart.
        const std::string key = "gone" + std::to_string(++n);
        auto held = std::make_unique<HeldDecoder>();
        OVImageLoader* seat = OVImageLoader::create();
        sheet->addChild(seat);
        seat->loadImage(key, 0);
        ASSERT_TRUE(WebClient::instance().waitIdle(5s));
        test.frame();
        // Confirms that the key has got as far as decoding, the stage that every case means to
        // interrupt.
        ASSERT_EQ(AvatarFetch::instance().decoding(), 1u);
        const bool seatStays = c.meanwhile(seat, *held);
        ASSERT_TRUE(AvatarFetch::decoder().waitIdle(5s));
        // The first case also loads another key, so the wait is for the whole fetcher to become
        // idle and not just for this decode.
        until([] { return AvatarFetch::instance().inFlight() == 0 && AvatarFetch::instance().queued() == 0; });
        test.frame();
        EXPECT_EQ(AvatarFetch::instance().decoding(), 0u);
        EXPECT_EQ(AvatarFetch::instance().cached(key), nullptr) << "not kept";
        // seatStays is tested first, so a freed seat is never touched. The key comparison leaves
        // out the seat that moved on and rightly shows another avatar.
        if (seatStays && seat->getAvatarKey() == key) {
            EXPECT_TRUE(showsPlaceholder(seat->getPicture()));
        }
        // Nothing stuck: the key can be asked for again, and it comes.
        OVImageLoader* again = OVImageLoader::create();
        sheet->addChild(again);
        again->loadImage(key, 0);
        until([&] { return !showsPlaceholder(again->getPicture()); });
        // One request from the first load and one from this one: the dropped picture was not
        // served from the cache, and its key was not left marked as under way.
        EXPECT_EQ(peer.requestsTo("/avatar/" + key + ".ava").size(), 2u);
    }
}
