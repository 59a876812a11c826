#include "core/ImageLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "core/OVImageLoader.h"
#include "core/Settings.h"
#include "platform/store/Texture.h"
#include "platform/store/TextureStore.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Sheet.h"
#include "platform/web/WebClient.h"
#include "tools/peer/WebPeer.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

Texture* textureOf(int width, int height)
{
    auto image = std::make_shared<DecodedImage>();
    image->width = width;
    image->height = height;
    image->rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    return Texture::create("test", image);
}

// Both loaders against the web peer's avatar service on a port the system picked.
class AvatarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_GT(peer.start(0), 0);
        saved = Settings::instance();
        Settings::instance().m_sAvatarBase = peer.baseUrl() + "/avatar/";
        sheet = Sheet::create();
        test.runScreen(sheet);
    }
    void TearDown() override
    {
        WebClient::instance().dropAll();
        Settings::instance() = saved;
    }
    void settle()
    {
        ASSERT_TRUE(WebClient::instance().waitIdle(5s)) << "no reply within 5 s";
        test.frame();
    }
    static bool showsPlaceholder(Picture* picture)
    {
        return picture && picture->getImageName() == "avatar_s.png";
    }

    platform::testing::TestHost test;
    WebPeer peer{WebPeer::Data{}};
    Settings saved;
    Sheet* sheet = nullptr;
};

}  // namespace

TEST(AvatarShrink, IntoTheMaximumEachAxisOnItsOwnNeverEnlarged)
{
    platform::testing::TestHost test;
    const struct {
        const char* why;
        Extent2 image, max;
        float sx, sy;
    } cases[] = {
        {"200 x 200 into 103 x 103", {200, 200}, {103, 103}, 0.485f, 0.465f},
        {"50 x 50 stays", {50, 50}, {103, 103}, 1, 1},
        {"exactly the maximum stays", {103, 103}, {103, 103}, 1, 1},
        {"one axis too large shrinks both on their own", {200, 100}, {103, 103}, 0.485f, 0.98f},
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
    ImageLoader::autoScale(Picture::create(), {103, 103});
}

TEST_F(AvatarTest, ImageLoaderShowsThePlaceholderThenTheDownloadedAvatar)
{
    ImageLoader* loader = ImageLoader::create();
    sheet->addChild(loader);
    EXPECT_TRUE(showsPlaceholder(loader->getPicture()));
    loader->loadImage(4711, {8, 8});
    EXPECT_TRUE(showsPlaceholder(loader->getPicture())) << "until the reply";
    settle();
    ASSERT_EQ(peer.requestsTo("/avatar/4711.ava").size(), 1u);
    Picture* avatar = loader->getPicture();
    ASSERT_NE(avatar, nullptr);
    EXPECT_FALSE(avatar->getTexture()->isPlaceholder());
    EXPECT_EQ(avatar->getContentSize(), Extent2(16, 16));
    EXPECT_NEAR(avatar->getScaleX(), 0.5f - 0.03f, 1e-5) << "shrunk into the new maximum";
    EXPECT_EQ(loader->getChildrenCount(), 1u);

    loader->loadImage(4711);
    settle();
    EXPECT_EQ(peer.requestsTo("/avatar/4711.ava").size(), 2u) << "every load downloads again";
}

TEST_F(AvatarTest, FailedOrUndecodableDownloadsKeepThePlaceholder)
{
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
        EXPECT_EQ(TextureStore::instance().find("k" + std::to_string(id)), nullptr) << "nothing cached";
    }
}

TEST_F(AvatarTest, OVImageLoaderDownloadsAKeyOnceAndCachesIt)
{
    OVImageLoader* first = OVImageLoader::create();
    sheet->addChild(first);
    first->loadImage("4711", 0);
    EXPECT_TRUE(showsPlaceholder(first->getPicture()));
    settle();
    EXPECT_EQ(first->getPicture()->getTexture(), TextureStore::instance().find("4711"));
    EXPECT_EQ(first->getPicture()->getContentSize(), Extent2(16, 16));
    EXPECT_FLOAT_EQ(first->getPicture()->getScaleX(), 1) << "no limit: its own size";

    OVImageLoader* second = OVImageLoader::create();
    sheet->addChild(second);
    second->setMaxSize({8, 8});
    second->loadImage("4711", 0);
    EXPECT_EQ(second->getPicture()->getTexture(), first->getPicture()->getTexture()) << "shown at once";
    EXPECT_NEAR(second->getPicture()->getScaleY(), 0.5f - 0.05f, 1e-5);
    settle();
    EXPECT_EQ(peer.requestsTo("/avatar/4711.ava").size(), 1u);

    first->setMaxSize({4, 4});
    EXPECT_NEAR(first->getPicture()->getScaleX(), 0.25f - 0.03f, 1e-5) << "a new limit shrinks what is shown";
}

TEST_F(AvatarTest, OverlappingLoadsCacheEachKeyUnderItsOwnPicture)
{
    OVImageLoader* seat = OVImageLoader::create();
    sheet->addChild(seat);
    seat->loadImage("501", 0);
    seat->loadImage("502", 0);  // the seat changed player before the first reply
    settle();
    Texture* a = TextureStore::instance().find("501");
    Texture* b = TextureStore::instance().find("502");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const DecodedImage want501 = *TextureStore::decode(reinterpret_cast<const uint8_t*>(WebPeer::avatarPng("501").data()),
                                                       WebPeer::avatarPng("501").size());
    EXPECT_EQ(a->getImage()->rgba, want501.rgba);
    EXPECT_NE(a->getImage()->rgba, b->getImage()->rgba);
}

TEST_F(AvatarTest, ALoaderGoneBeforeItsReplyIsLeftAlone)
{
    {
        ImageLoader* loader = ImageLoader::create();
        OVImageLoader* ov = OVImageLoader::create();
        loader->loadImage(9);
        ov->loadImage("9", 0);
        test.frame();  // both freed with the pool, their requests still in flight
    }
    settle();
    EXPECT_EQ(WebClient::instance().unhandled(), 0u);
    EXPECT_EQ(TextureStore::instance().find("9"), nullptr) << "a dropped reply caches nothing";
}
