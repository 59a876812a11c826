/*
 * Fills the texture store with drawn substitutes for hall pictures that are not on disk. Each
 * table entry is looked up under the asset root; if it is absent, a bordered rectangle of the
 * listed size is painted, labelled where there is room, and stored under the picture's file name.
 * Layout code that asks for the picture by that name then measures the listed size.
 */
#include "hall/HallArt.h"

#include <filesystem>

#include "platform/render/PixelImage.h"
#include "platform/render/PlaceholderArt.h"
#include "platform/store/TextureStore.h"

namespace {

struct ArtSize {
    // Serves as file name, colour source, label and store key at once, so it must match the name
    // the layout code asks for.
    const char* name;
    int width, height;
};

// The sizes the hall's art has on a device.
constexpr ArtSize kHallArt[] = {
    {"menu_ngang_up.png", 960, 90},   {"back.png", 70, 70},          {"ranks.png", 70, 70},
    {"btn_nhiemVu.png", 80, 70},      {"khoBau.png", 80, 70},        {"button_choingay.png", 140, 60},
    {"khung_ngang_den.png", 400, 50}, {"hoa_van.png", 40, 40},       {"btn_refesh.png", 20, 20},
    {"menu_ngang_down.png", 960, 100}, {"avatar_s.png", 80, 80},     {"icon_cai_dat.png", 60, 60},
    {"icon_thong_bao.png", 60, 60},   {"icon_chip.png", 60, 60},     {"icon_lich_su.png", 60, 60},
    {"icon_avata.png", 40, 40},       {"khung_thong_tin.png", 450, 300}, {"Bottom_chip.png", 120, 30},
    {"bg_chon_game.jpg", 960, 640},   {"khung_den_tin_tuc.png", 600, 40}, {"khung_ten.png", 130, 30},
    {"bt_dangky.png", 160, 60},       {"bt_dangnhap_over.png", 160, 60}, {"khung_text.png", 400, 50},
    {"bg_doimatkhau.png", 600, 500},  {"turn_on.png", 90, 40},       {"turn_off.png", 90, 40},
    {"bg_amthanh.png", 600, 320},     {"bg_thongbao.png", 900, 560}, {"icon_bai.png", 40, 40},
    {"mui_ten_news.png", 40, 40},     {"gach_ngang_nap_chip.png", 300, 2},
};

}  // namespace

void HallArt::installStandIns()
{
    platform::TextureStore& store = platform::TextureStore::instance();
    const std::string& root = store.getAssetRoot();
    constexpr int kTextPx = 12;
    for (const ArtSize& art : kHallArt) {
        std::error_code ignored;
        // With no asset root there is nothing to look in, so the whole table is drawn.
        if (!root.empty() && std::filesystem::exists(std::filesystem::path(root) / art.name, ignored))
            continue;
        const platform::Color8 fill = platform::PlaceholderArt::colourFor(art.name);
        // The image starts in a darker shade, 3/5 of the fill, so a channel of 200 becomes 120.
        // The next fill leaves one pixel of it as the border.
        platform::PixelImage image(art.width, art.height, {static_cast<uint8_t>(fill.r * 3 / 5),
                                                           static_cast<uint8_t>(fill.g * 3 / 5),
                                                           static_cast<uint8_t>(fill.b * 3 / 5), 255});
        // Needs an inside to paint: the 300 by 2 rule has none and keeps the dark shade.
        if (art.width > 2 && art.height > 2)
            image.fill(1, 1, art.width - 2, art.height - 2, fill);
        // The name only where it fits: a thin rule stays a plain bar.
        const int w = platform::PlaceholderArt::textWidth(art.name, "", kTextPx);
        // Asks for two pixels of margin on every side, so a label needs a picture at least 16
        // high.
        if (w > 0 && w + 4 <= art.width && kTextPx + 4 <= art.height)
            platform::PlaceholderArt::stampText(image, art.name, "", kTextPx, {30, 30, 30, 255}, (art.width - w) / 2,
                                                (art.height - kTextPx) / 2);
        store.addImage(art.name, image.toDecoded());
    }
}
