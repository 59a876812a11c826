#pragma once

#include <string>

#include "platform/store/DecodedImage.h"
#include "platform/store/TextureStore.h"

namespace halltest {

// Pictures of the sizes the hall's art has, so a layout built by its formulas
// lays out as on a device: the store's one-size placeholders would make the
// bars fifteen times too large and stack their buttons on one another.
inline void addHallArt()
{
    const struct {
        const char* name;
        int width, height;
    } art[] = {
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
    for (const auto& a : art) {
        platform::DecodedImage image;
        image.width = a.width;
        image.height = a.height;
        image.rgba.assign(static_cast<size_t>(a.width) * a.height * 4, 0x80);
        platform::TextureStore::instance().addImage(a.name, std::move(image));
    }
}

}  // namespace halltest
