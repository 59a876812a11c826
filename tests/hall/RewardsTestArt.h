#pragma once

#include <cstdint>
#include <string>

#include "platform/store/DecodedImage.h"
#include "platform/store/TextureStore.h"

namespace halltest {

// The treasure and missions art at plausible sizes, each picture one flat
// colour of its own, so layouts measure as on a device and a drawn popup is
// more than one grey.
inline void addRewardsArt()
{
    const struct {
        const char* name;
        int width, height;
        uint8_t r, g, b;
    } art[] = {
        {"QuaTang/bg.png", 900, 560, 90, 40, 20},          {"QuaTang/batDau.png", 200, 70, 40, 160, 60},
        {"QuaTang/btn_close.png", 60, 60, 200, 40, 40},    {"QuaTang/icon_huongDan.png", 60, 60, 40, 120, 200},
        {"QuaTang/HuongdanNhiemVu.png", 500, 400, 230, 220, 180},
        {"QuaTang/50k.png", 120, 60, 250, 250, 120},       {"QuaTang/100k.png", 120, 60, 250, 230, 90},
        {"QuaTang/200k.png", 120, 60, 250, 210, 60},       {"QuaTang/500k.png", 120, 60, 250, 190, 30},
        {"QuaTang/1m.png", 120, 60, 250, 160, 0},          {"QuaTang/bg_nhiemVu.png", 900, 560, 30, 50, 90},
        {"QuaTang/list_nv.png", 800, 80, 60, 80, 120},     {"QuaTang/chest.png", 70, 70, 180, 120, 40},
        {"QuaTang/chuaXong.png", 140, 50, 110, 110, 110},  {"QuaTang/btn_nhanThuong.png", 140, 50, 60, 190, 60},
    };
    // margin: the fraction of the width left clear on each side, as a chest's art has around it.
    auto add = [](const std::string& name, int width, int height, uint8_t r, uint8_t g, uint8_t b, float margin = 0) {
        platform::DecodedImage image;
        image.width = width;
        image.height = height;
        image.rgba.resize(static_cast<size_t>(width) * height * 4);
        const int clear = static_cast<int>(margin * static_cast<float>(width));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const size_t i = (static_cast<size_t>(y) * width + x) * 4;
                const bool inside = x >= clear && x < width - clear;
                image.rgba[i] = r;
                image.rgba[i + 1] = g;
                image.rgba[i + 2] = b;
                image.rgba[i + 3] = inside ? 255 : 0;
            }
        platform::TextureStore::instance().addImage(name, std::move(image));
    };
    for (const auto& a : art)
        add(a.name, a.width, a.height, a.r, a.g, a.b);
    // The chest's frames: darker while shut, brighter as the lid opens.
    for (const char* n : {"0001", "0009", "0013", "0014", "0016", "0018", "0020", "0022", "0024", "0026", "0028",
                          "0036", "0037"}) {
        const int step = std::stoi(n);
        add(std::string("QuaTang/chest") + n + ".png", 160, 140, static_cast<uint8_t>(120 + step * 3), 70, 20,
            0.2f);
    }
}

}  // namespace halltest
