#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>

#include "platform/render/BitmapFont.h"
#include "platform/store/Texture.h"
#include "platform/store/TextureStore.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Picture.h"
#include "tests/art/SourceScan.h"

using namespace arttest;

namespace {

bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<uint8_t> bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Every image name written in the app's sources is in the manifest, directly or under the folder
// the code puts before it (the card tables' "Card/", the shedding tables' "SAM/" and "TLMN/").
TEST(ArtSet, EveryImageNameInTheSourcesIsInTheManifest)
{
    const auto art = manifest();
    ASSERT_GT(art.size(), 300u) << "assets/MANIFEST.tsv is read";
    // Not images the app shows: pictures it writes, a device path, suffixes it matches names by.
    // (the chess stars' "sao.png" ends "coup_pc_" + n; the run-time test below asks for all four).
    const std::set<std::string> notArt = {".png", "/poker_52.png", "/small_poker_52.png", "/sdcard/x.png", "sao.png"};
    const std::regex written(R"(^\d-[a-z-]+\.png$|%)");  // the demo's pictures, screenshot formats
    size_t seen = 0;
    for (const auto& [file, text] : appSources())
        for (const std::string& s : literals(text)) {
            if (!endsWith(s, ".png") && !endsWith(s, ".jpg"))
                continue;
            if (notArt.count(s) || std::regex_search(s, written))
                continue;
            ++seen;
            const bool covered = art.count(s) || art.count("Card/" + s) || (art.count("SAM/" + s) && art.count("TLMN/" + s));
            EXPECT_TRUE(covered) << file << " asks for \"" << s << "\"; add it to tools/art/images.py";
        }
    EXPECT_GT(seen, 250u) << "the scan found the names";
}

// The manifest and the files agree: each listed image is on disk at its listed size, decodes, and
// nothing in assets/ is an image the manifest forgot.
TEST(ArtSet, TheManifestMatchesTheFiles)
{
    const auto art = manifest();
    for (const auto& [name, entry] : art) {
        SCOPED_TRACE(name);
        const auto bytes = bytesOf(kSource / "assets" / name);
        std::string error;
        const auto size = platform::TextureStore::readImageSize(bytes.data(), bytes.size(), &error);
        ASSERT_TRUE(size) << error;
        EXPECT_EQ(size->width, static_cast<float>(entry.width));
        EXPECT_EQ(size->height, static_cast<float>(entry.height));
        EXPECT_EQ(endsWith(name, ".jpg"), bytes.size() > 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) << "JPEG by name";
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSource / "assets")) {
        const std::string name = std::filesystem::relative(entry.path(), kSource / "assets").string();
        const bool fontPage = std::filesystem::exists(std::filesystem::path(entry.path()).replace_extension(".fnt"));
        if ((endsWith(name, ".png") || endsWith(name, ".jpg")) && !fontPage) {
            EXPECT_TRUE(art.count(name)) << name << " is in assets/ but not in the manifest";
        }
    }
}

// The store gives the art set's own image for names built at run time, with no placeholder.
TEST(ArtSet, NamesBuiltAtRunTimeHaveTheirImages)
{
    platform::testing::TestHost host;  // a miss fails the test
    std::vector<std::string> names;
    for (const char* rank : {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"})
        for (const char* suit : {"B", "T", "R", "C"}) {
            names.push_back(std::string("Card/") + rank + suit + ".png");
            names.push_back(std::string("Card/s") + rank + suit + ".png");
        }
    for (int stars = 0; stars <= 3; ++stars)
        names.push_back("coup_pc_" + std::to_string(stars) + "sao.png");
    for (const char* frame : {"0001", "0009", "0013", "0014", "0016", "0018", "0020", "0022", "0024", "0026", "0028",
                              "0036", "0037"})
        names.push_back(std::string("QuaTang/chest") + frame + ".png");
    for (const char* folder : {"SAM/", "TLMN/"})
        for (const char* n : {"player_frame.png", "time_line.png", "ic_home.png", "icon_infor.png", "kick.png",
                              "frame_chat.png", "bet.png", "bo_luot.png", "txt_cong.png", "txt_success_3.png",
                              "txt_fail_3.png"})
            names.push_back(std::string(folder) + n);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        platform::Texture* t = platform::TextureStore::instance().get(name);
        EXPECT_FALSE(t->isPlaceholder());
    }
}

// Every atlas the tables load frames exactly its images: each frame the property list names
// shows the pixels of that image's own file, at its size.
TEST(ArtSet, AtlasFramesShowTheirImagesOwnPixels)
{
    platform::testing::TestHost host;
    auto& store = platform::TextureStore::instance();
    size_t atlases = 0;
    for (const char* plist : {"BINH_Resource/Textture_Binh_New-hd.plist", "TALA_Resource/TALA_Texture-hd.plist"}) {
        SCOPED_TRACE(plist);
        std::string error;
        ASSERT_TRUE(store.loadAtlas(plist, &error)) << error;
        ++atlases;
        const auto bytes = bytesOf(kSource / "assets" / plist);
        const std::string text(bytes.begin(), bytes.end());
        const std::regex key(R"(<key>([^<]+\.png)</key>)");
        size_t frames = 0;
        for (auto m = std::sregex_iterator(text.begin(), text.end(), key); m != std::sregex_iterator(); ++m, ++frames) {
            const std::string name = (*m)[1];
            SCOPED_TRACE(name);
            const platform::Texture* frame = store.get(name);
            ASSERT_TRUE(frame->isAtlasFrame());
            const auto file = bytesOf(kSource / "assets" / name);
            const auto own = platform::TextureStore::decode(file.data(), file.size(), &error);
            ASSERT_TRUE(own) << error;
            const platform::Rect2 r = frame->getFrame().sourceRect;
            ASSERT_EQ(r.size.width, own->width);
            ASSERT_EQ(r.size.height, own->height);
            const platform::DecodedImage& sheet = *frame->getImage();
            int worst = 0;
            for (int y = 0; y < own->height; ++y)
                for (int x = 0; x < own->width; ++x)
                    for (int c = 0; c < 4; ++c) {
                        const size_t at = (static_cast<size_t>(y + static_cast<int>(r.origin.y)) * sheet.width +
                                           static_cast<size_t>(x + static_cast<int>(r.origin.x))) * 4 + c;
                        const size_t mine = (static_cast<size_t>(y) * own->width + x) * 4 + c;
                        worst = std::max(worst, std::abs(int(sheet.rgba[at]) - int(own->rgba[mine])));
                    }
            EXPECT_LE(worst, 2) << "the sheet's rectangle holds another picture";
        }
        EXPECT_GT(frames, 10u);
    }
    EXPECT_EQ(atlases, 2u);
}

// A card drawn at the Tá lả discards' 35 % keeps an index at least 9 points tall: the rank's ink
// in the card's top-left corner spans that many rows.
TEST(ArtSet, CardIndicesStayReadableAtTheSmallestSize)
{
    for (const char* name : {"Card/10C.png", "Card/QB.png", "Card/sAR.png", "Card/s7T.png"}) {
        SCOPED_TRACE(name);
        const auto bytes = bytesOf(kSource / "assets" / name);
        const auto image = platform::TextureStore::decode(bytes.data(), bytes.size());
        ASSERT_TRUE(image);
        const bool small = std::string(name).find("/s") != std::string::npos;
        int top = -1, bottom = -1;
        for (int y = 2; y < image->height / 2; ++y)
            for (int x = 2; x < image->width * 2 / 5; ++x) {
                const uint8_t* p = &image->rgba[(static_cast<size_t>(y) * image->width + x) * 4];
                if (p[3] > 200 && (p[0] < 120 || p[1] < 120)) {  // ink, not the white face
                    top = top < 0 ? y : top;
                    bottom = y;
                }
            }
        const float inked = static_cast<float>(bottom - top + 1);
        // The tables draw the full card at 35 % at the least, the small one at 50 %.
        EXPECT_GE(inked * (small ? 0.5f : 0.35f), 9.0f) << "rank and suit rows " << top << ".." << bottom;
    }
}

// Every bitmap font the code names is on disk, reads, has its page, and has every Vietnamese letter.
TEST(ArtSet, BitmapFontsCarryEveryVietnameseLetter)
{
    std::set<std::string> fonts = {"Win.fnt"};
    for (const auto& [file, text] : appSources())
        for (const std::string& s : literals(text))
            if (endsWith(s, ".fnt") && s != ".fnt")
                fonts.insert(s);
    EXPECT_GE(fonts.size(), 4u);
    const std::string vietnamese = "ĂÂĐÊÔƠƯăâđêôơư ÀÁẢÃẠẰẮẲẴẶẦẤẨẪẬÈÉẺẼẸỀẾỂỄỆÌÍỈĨỊÒÓỎÕỌỒỐỔỖỘỜỚỞỠỢÙÚỦŨỤỪỨỬỮỰỲÝỶỸỴ"
                                   "àáảãạằắẳẵặầấẩẫậèéẻẽẹềếểễệìíỉĩịòóỏõọồốổỗộờớởỡợùúủũụừứửữựỳýỷỹỵ0123456789+-.,−";
    for (const std::string& font : fonts) {
        SCOPED_TRACE(font);
        const auto f = platform::BitmapFont::load((kSource / "assets" / font).string());
        ASSERT_TRUE(f) << "the font reads";
        ASSERT_FALSE(f->pageFiles().empty());
        EXPECT_TRUE(f->page(0)) << "its page image loads";
        for (uint32_t cp : platform::BitmapFont::codepoints(vietnamese))
            EXPECT_TRUE(f->glyph(cp)) << "U+" << std::hex << cp;
        EXPECT_GT(f->measure("Thắng 1.000").width, 0.0f);
    }
}
