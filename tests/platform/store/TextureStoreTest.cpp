/*
 * Runs the process-wide texture store against small images encoded on the spot and written into a
 * folder per test. Names are looked up as image files, atlas frames or keys for images added from
 * memory, and a name found nowhere yields a placeholder. The tests follow that order of events:
 * what a lookup gives before and after an atlas is loaded, when the miss hook fires, and what a
 * cleared store remembers. The decoder is also fed damaged, oversized and cut-off data, which must
 * give an error and no image.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/store/TextureStore.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Picture.h"

using namespace platform;
using platform::testing::TestHost;

namespace {

// Encodes a small image with SDL_image, as a web server would send it.
std::vector<uint8_t> encode(int w, int h, bool jpeg)
{
    // Each pixel is opaque with red 200, green 30 and blue 40, so a test can recognise the decoded
    // colour.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 30, 40, 255));
    // The memory stream cannot grow, so 64 KiB is the ceiling for an encoded image; the vector is
    // cut to the real length afterwards.
    std::vector<uint8_t> out(1 << 16);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    // The 0 after the stream tells SDL_image to leave it open, since its position is needed next.
    const int rc = jpeg ? IMG_SaveJPG_RW(s, rw, 0, 90) : IMG_SavePNG_RW(s, rw, 0);
    // The write position is the encoded length, so it must be read before the stream is closed. A
    // failed save gives an empty vector, which callers can test for.
    out.resize(rc == 0 ? static_cast<size_t>(SDL_RWtell(rw)) : 0);
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

// Writes big-endian, the byte order of PNG integers: 5000 is 0x1388 and becomes 00 00 13 88.
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// Gives each test a host and its own asset folder. The store is a reference to the shared
// singleton, so SetUp has to point it at the new folder before a test looks anything up.
struct StoreFixture : ::testing::Test {
    TestHost host{{960, 640}, TestHost::Images::Any};
    std::filesystem::path root;
    TextureStore& store = TextureStore::instance();

    void SetUp() override
    {
        // The folder carries the test's name so that tests do not see each other's files.
        root = std::filesystem::temp_directory_path() /
               ("orvanta-store-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The stream in write() does not create folders, so the one the atlas tests write into
        // must exist first.
        std::filesystem::create_directories(root / "BINH_Resource");
        store.setAssetRoot(root.string());
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    void write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(root / name, std::ios::binary) << bytes;
    }
    void write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        write(name, std::string(bytes.begin(), bytes.end()));
    }
};

using Store = StoreFixture;

// Holds one plain frame, one rotated frame and one with a negative width, which must be dropped
// without losing the other two.
const char* kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>binhlung.png</key>
        <dict>
            <key>frame</key><string>{{2,4},{30,20}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{30,20}</string>
        </dict>
        <key>xepBaiXong.png</key>
        <dict>
            <key>frame</key><string>{{40,2},{10,16}}</string>
            <key>rotated</key><true/>
        </dict>
        <key>broken.png</key>
        <dict>
            <key>frame</key><string>{{1,1},{-5,9}}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>textureFileName</key><string>atlas.png</string>
    </dict>
</dict>
</plist>
)";

}  // namespace

TEST_F(Store, MissingFilesAndFramesGetANamedPlaceholderOfOneSize)
{
    for (const char* name : {"Card/0.png", "no-such-frame.png"}) {
        SCOPED_TRACE(name);
        Texture* t = store.get(name);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->isPlaceholder());
        EXPECT_EQ(t->getName(), name);
        EXPECT_EQ(t->getSize(), TextureStore::kPlaceholderSize);
        EXPECT_EQ(store.get(name), t);  // one per name
        // The call to get() has just made a placeholder under this name, yet find() does not count
        // it as found.
        EXPECT_EQ(store.find(name), nullptr);
    }
    ASSERT_TRUE(store.loadAtlas("BINH_Resource/atlas.plist") == false);  // no atlas file either
    // A picture of an unknown image is still created: it takes the placeholder's size and keeps
    // the name it was asked for.
    Picture* p = Picture::create("vipvang.png");
    EXPECT_EQ(p->getContentSize(), TextureStore::kPlaceholderSize);
    EXPECT_EQ(p->getImageName(), "vipvang.png");
}

// The miss hook hears a name only when get() falls to a placeholder: once per name until clear(),
// never for a file, a key, an atlas frame, or a find().
TEST_F(Store, TheMissHookHearsEachNameThatFallsToAPlaceholderOnce)
{
    write("bg_game.png", encode(12, 8, false));
    write("BINH_Resource/atlas.png", encode(64, 32, false));
    write("BINH_Resource/atlas.plist", std::string(kAtlas));
    ASSERT_TRUE(store.loadAtlas("BINH_Resource/atlas.plist"));
    const auto png = encode(5, 7, false);
    store.addImageData("1234567", png.data(), png.size());
    std::vector<std::string> heard;
    // The hook is set after the files, atlas and key are in place, so the first loop can prove
    // that found names stay silent.
    store.setMissHook([&](const std::string& name) { heard.push_back(name); });
    for (const char* found : {"bg_game.png", "binhlung.png", "1234567"})
        EXPECT_FALSE(store.get(found)->isPlaceholder()) << found;
    EXPECT_EQ(store.find("gone.png"), nullptr);
    EXPECT_FALSE(store.has("gone.png"));
    EXPECT_TRUE(heard.empty());
    store.get("gone.png");
    store.get("gone.png");
    // A picture looks its image up in the store too, but the placeholder from the first get()
    // already exists, so nothing new is heard.
    Picture::create("gone.png");
    EXPECT_EQ(heard, std::vector<std::string>{"gone.png"}) << "one miss, however often it is asked for";
    store.clear();
    store.get("gone.png");
    EXPECT_EQ(heard.size(), 2u) << "the hook outlives clear(), and a cleared store looks again";
    // The hook refers to the local vector while the store outlives the test, so it has to be
    // removed before the vector goes.
    store.setMissHook(nullptr);
    store.get("other.png");
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(Store, ServesImageFilesAndAtlasFramesByName)
{
    write("bg_game.png", encode(12, 8, false));
    write("BINH_Resource/atlas.png", encode(64, 32, false));
    write("BINH_Resource/atlas.plist", std::string(kAtlas));
    Texture* file = store.get("bg_game.png");
    EXPECT_FALSE(file->isPlaceholder());
    EXPECT_EQ(file->getSize(), (Extent2{12, 8}));
    ASSERT_NE(file->getImage(), nullptr);
    // PNG is lossless, so the first byte is exactly the red that encode() filled in.
    EXPECT_EQ(file->getImage()->rgba[0], 200);

    // Asked for before the atlas is loaded, the name gets a placeholder; loading must not leave
    // that stale answer in place.
    Texture* before = store.get("binhlung.png");
    EXPECT_TRUE(before->isPlaceholder());
    std::string error;
    ASSERT_TRUE(store.loadAtlas("BINH_Resource/atlas.plist", &error)) << error;
    Texture* frame = store.get("binhlung.png");  // the placeholder gives way to the frame
    EXPECT_FALSE(frame->isPlaceholder());
    EXPECT_TRUE(frame->isAtlasFrame());
    EXPECT_EQ(frame->getImageName(), "BINH_Resource/atlas.png");
    EXPECT_EQ(frame->getFrame().sourceRect, (Rect2{2, 4, 30, 20}));
    EXPECT_EQ(frame->getSize(), (Extent2{30, 20}));
    ASSERT_NE(frame->getImage(), nullptr);
    // A frame shares the image of its whole atlas, which is 64 wide, and picks its 30 by 20 part
    // through the source rectangle.
    EXPECT_EQ(frame->getImage()->width, 64);

    Texture* turned = store.get("xepBaiXong.png");
    EXPECT_TRUE(turned->getFrame().rotated);
    EXPECT_EQ(turned->getSize(), (Extent2{10, 16}));
    // The atlas lists a rotated frame by its upright size, 10 by 16. It lies on its side in the
    // atlas image, so the source rectangle swaps the two to 16 by 10 while getSize() stays
    // upright.
    EXPECT_EQ(turned->getFrame().sourceRect, (Rect2{40, 2, 16, 10}));
    EXPECT_FALSE(store.hasFrame("broken.png"));
}

TEST_F(Store, AddsDecodedImagesUnderAKey)
{
    const auto png = encode(5, 7, false);
    Texture* avatar = store.addImageData("1234567", png.data(), png.size());
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(store.get("1234567"), avatar);
    EXPECT_EQ(avatar->getSize(), (Extent2{5, 7}));
    Picture* p = Picture::createWithTexture(avatar);
    EXPECT_EQ(p->getContentSize(), (Extent2{5, 7}));
}

TEST_F(Store, DecodesPngAndJpegAndRefusesEverythingElseCleanly)
{
    const auto png = encode(20, 10, false);
    const auto jpeg = encode(16, 24, true);
    ASSERT_FALSE(png.empty());
    ASSERT_FALSE(jpeg.empty());
    const std::string html = "<html><body>502 Bad Gateway</body></html>";

    std::vector<uint8_t> huge = png;  // a header that claims 5000 pixels: refused before decoding
    // In a PNG the width sits at offset 16, after the 8-byte signature and the first chunk's
    // 4-byte length and 4-byte type. The height follows at offset 20.
    put32(huge, 16, 5000);
    std::vector<uint8_t> tall = png;
    // One past the limit, where the width below is exactly on it: together they fix the bound as
    // 4096 inclusive.
    put32(tall, 20, 4097);
    std::vector<uint8_t> edge = png;  // 4096 is allowed by the header check; the damaged data then fails
    put32(edge, 16, 4096);

    // An empty error on a case that must fail means that any message will do, as long as there is
    // one.
    const struct { const char* why; std::vector<uint8_t> bytes; bool decodes; int width; const char* error; } cases[] = {
        {"png", png, true, 20, ""},
        {"jpeg", jpeg, true, 16, ""},
        {"an HTML body", std::vector<uint8_t>(html.begin(), html.end()), false, 0, "not a PNG or JPEG image"},
        {"empty", {}, false, 0, "no bytes"},
        {"too wide", huge, false, 0, "the image is larger than 4096 pixels on a side"},
        {"too tall", tall, false, 0, "the image is larger than 4096 pixels on a side"},
        {"header passes, pixels do not match", edge, false, 0, "the image data is damaged"},
        {"png cut after the signature", std::vector<uint8_t>(png.begin(), png.begin() + 10), false, 0,
         "PNG: no header chunk"},
        {"jpeg cut in its first segment", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 8), false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::string error;
        const auto image = TextureStore::decode(c.bytes.data(), c.bytes.size(), &error);
        EXPECT_EQ(image.has_value(), c.decodes);
        if (image)
            EXPECT_EQ(image->width, c.width);
        else if (*c.error)
            EXPECT_EQ(error, c.error);
        else
            EXPECT_FALSE(error.empty());
    }
    // Every cut of a good file fails or decodes; none crashes.
    for (size_t n = 0; n < jpeg.size(); n += 7) {
        // The cuts start at length 0. The result is ignored because a late cut may still decode.
        std::string error;
        (void)TextureStore::decode(jpeg.data(), n, &error);
    }
    // A refused image leaves nothing under its key, so the lookup that follows falls to a
    // placeholder.
    EXPECT_EQ(store.addImageData("bad", huge.data(), huge.size()), nullptr);
    EXPECT_TRUE(store.get("bad")->isPlaceholder());
}
