/*
 * Builds PNG and JPEG pictures in memory with libpng and libjpeg, sends them through
 * `TextureStore::decodeWithin`, and checks the size and colours that come back. A picture is
 * described by a function from coordinates to colour, which the two encoders call pixel by pixel,
 * so the expected result follows from the same function. The cases cover formats, averaging by
 * alpha, target sizes, damaged or cut input, and peak memory. The memory test reads the process's
 * own figures under `/proc` and is skipped where the peak cannot be reset.
 */
#include "platform/store/ImageShrink.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "platform/store/TextureStore.h"
#include "platform/testing/PlainPng.h"

using namespace platform;

namespace {

// Plain ints, so that differences in `expectNear` and sums in the pixel functions do not wrap as
// bytes would.
struct Rgba {
    int r, g, b, a;
};

// Four quadrants of 20 x 12 pixels each: shrunk to 10 x 6, every target pixel
// falls inside one quadrant, so its colour is exact.
constexpr int kWidth = 40, kHeight = 24;
// The see-through colour is white beneath its alpha, so a format without alpha must give opaque
// white in that quadrant.
constexpr Rgba kRed{200, 40, 40, 255}, kGreen{40, 200, 40, 255}, kBlue{40, 40, 200, 255}, kSeeThrough{255, 255, 255, 128};

// There is no upper bound on the coordinates: anything from x = 20 on counts as right and from y =
// 12 on as low. Larger pictures divide their coordinates first, as in `quadrants(x / 20, y / 20)`.
Rgba quadrants(int x, int y)
{
    const bool right = x >= kWidth / 2, low = y >= kHeight / 2;
    return low ? (right ? kSeeThrough : kBlue) : (right ? kGreen : kRed);
}

Rgba greys(int x, int y)
{
    const int v[4] = {30, 90, 150, 240};
    // The row picks the pair and the column the entry in it: (25, 5) gives 0 * 2 + 1, so 90; (25,
    // 15) gives 3, so 240.
    const int g = v[(y >= kHeight / 2) * 2 + (x >= kWidth / 2)];
    return {g, g, g, 255};
}

Rgba blackAndWhite(int x, int y)
{
    // Uses just the two extremes, which a 1-bit picture can hold without loss. Top left and bottom
    // right are 0, the other two quadrants 255.
    const int g = ((x >= kWidth / 2) != (y >= kHeight / 2)) ? 255 : 0;
    return {g, g, g, 255};
}

using Pixels = std::function<Rgba(int x, int y)>;

void toString(png_structp png, png_bytep data, size_t length)
{
    // libpng delivers its output in pieces, so each call must append. The pointer is the string
    // handed to `png_set_write_fn`.
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// A PNG of any colour type and depth, made with libpng as a server's tools would.
std::string pngOf(int w, int h, int type, int depth, bool interlaced, const Pixels& pixel)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, where `setjmp` then returns non-zero. The
    // caller sees an empty string, which the table test asserts against before decoding.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, toString, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), depth, type,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    // Returns the colour's palette index, adding the colour when it is new. Alpha takes part in
    // the match, and `alphas` grows in step with `palette` so that one index serves both.
    // `quadrants`, read row by row, yields red 0, green 1, blue 2 and see-through 3, which just
    // fits 2 bits.
    const auto indexOf = [&](const Rgba& c) {
        for (size_t i = 0; i < palette.size(); ++i)
            if (palette[i].red == c.r && palette[i].green == c.g && palette[i].blue == c.b && alphas[i] == c.a)
                return static_cast<int>(i);
        palette.push_back({static_cast<png_byte>(c.r), static_cast<png_byte>(c.g), static_cast<png_byte>(c.b)});
        alphas.push_back(static_cast<png_byte>(c.a));
        return static_cast<int>(palette.size() - 1);
    };
    const int channels = type == PNG_COLOR_TYPE_RGBA ? 4 : type == PNG_COLOR_TYPE_RGB ? 3 : type == PNG_COLOR_TYPE_GRAY_ALPHA ? 2 : 1;
    // Rounds the row's bits up to whole bytes: 40 pixels of 1 bit need 5 bytes, 40 of 2 bits need
    // 10.
    const size_t rowBytes = (static_cast<size_t>(w) * static_cast<size_t>(channels * depth) + 7) / 8;
    // The zero fill matters below 8 bits, where several pixels are ORed into one byte.
    std::vector<std::vector<png_byte>> rows(static_cast<size_t>(h), std::vector<png_byte>(rowBytes, 0));
    for (int y = 0; y < h; ++y) {
        png_byte* row = rows[static_cast<size_t>(y)].data();
        for (int x = 0; x < w; ++x) {
            const Rgba c = pixel(x, y);
            int values[4] = {c.r, c.g, c.b, c.a};
            // With grey the second channel is alpha, not green. Plain grey has one channel, so the
            // loop below never reaches this value.
            if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA)
                values[1] = c.a;
            if (type == PNG_COLOR_TYPE_PALETTE)
                values[0] = indexOf(c);
            for (int k = 0; k < channels; ++k) {
                if (depth == 16) {
                    row[(x * channels + k) * 2] = static_cast<png_byte>(values[k]);  // v * 257: the same 8-bit value
                    row[(x * channels + k) * 2 + 1] = static_cast<png_byte>(values[k]);
                } else if (depth == 8) {
                    row[x * channels + k] = static_cast<png_byte>(values[k]);
                } else {
                    // Scales 0..255 to the depth's own range, so at 1 bit 255 becomes 1. A palette
                    // index is already a small number and must not be scaled.
                    const int v = type == PNG_COLOR_TYPE_PALETTE ? values[0] : values[0] * ((1 << depth) - 1) / 255;
                    const int bit = x * depth;
                    // PNG packs the leftmost pixel into the highest bits. At 2 bits, pixel 1
                    // starts at bit 2 and is shifted left by 8 - 2 - 2 = 4.
                    row[bit / 8] |= static_cast<png_byte>(v << (8 - depth - bit % 8));
                }
            }
        }
    }
    // The palette is complete only after all pixels have been visited, yet it must be set before
    // `png_write_info` writes the header chunks. That is why the rows are gathered first and
    // written last.
    if (type == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    }
    // `png_write_image` takes the whole picture as row pointers and, for an interlaced one, goes
    // over the rows once per pass by itself.
    std::vector<png_bytep> pointers;
    for (auto& r : rows)
        pointers.push_back(r.data());
    png_write_info(png, info);
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A JPEG in RGB, grey or CMYK, baseline or progressive; rows come from `pixel` one at a time.
std::string jpegOf(int w, int h, J_COLOR_SPACE space, bool progressive, const Pixels& pixel)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager has to be in place before `jpeg_create_compress`, which may already report
    // through it. The standard one ends the process on a fatal error, so there is no failure value
    // to return here.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // Starting from null and zero makes `jpeg_mem_dest` allocate the buffer itself; it then
    // belongs to this function, which frees it after copying.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    // Component count and colour space must be set before `jpeg_set_defaults`, which derives the
    // file's colour space and sampling from them. The sampling and progression changes come after
    // it, or it would overwrite them.
    info.input_components = space == JCS_GRAYSCALE ? 1 : space == JCS_CMYK ? 4 : 3;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    for (int i = 0; i < info.num_components; ++i)  // no colour shared across blocks: the quadrants' edges stay sharp
        info.comp_info[i].h_samp_factor = info.comp_info[i].v_samp_factor = 1;
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(w) * static_cast<size_t>(info.input_components));
    // `jpeg_write_scanlines` advances `next_scanline`, which serves as both the loop's counter and
    // the y coordinate.
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < w; ++x) {
            const Rgba c = pixel(x, static_cast<int>(info.next_scanline));
            JSAMPLE* p = row.data() + x * info.input_components;
            if (space == JCS_GRAYSCALE) {
                p[0] = static_cast<JSAMPLE>(c.r);
            } else if (space == JCS_CMYK) {  // stored inverted, as Adobe's tools write it: no black ink
                p[0] = static_cast<JSAMPLE>(c.r);
                p[1] = static_cast<JSAMPLE>(c.g);
                p[2] = static_cast<JSAMPLE>(c.b);
                // With inverted ink and no black, cyan, magenta and yellow carry red, green and
                // blue directly: the red quadrant is stored as 200, 40, 40, 255 and is expected
                // back near 200, 40, 40.
                p[3] = 255;
            } else {
                p[0] = static_cast<JSAMPLE>(c.r);
                p[1] = static_cast<JSAMPLE>(c.g);
                p[2] = static_cast<JSAMPLE>(c.b);
            }
        }
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    // Finishing flushes the last data and sets `buffer` and `size` to their final values, so the
    // copy must come after it.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

// A `maxSide` of 0 asks for the picture at its own size, as the cases below rely on.
std::optional<DecodedImage> decodeWithin(const std::string& bytes, int maxSide, std::string* error = nullptr)
{
    return TextureStore::decodeWithin(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), maxSide, error);
}

// Pixels lie row by row, four bytes each: in a picture 10 wide, (1, 1) starts at byte 44. Nothing
// checks the bounds, so callers establish the size first.
Rgba at(const DecodedImage& image, int x, int y)
{
    const uint8_t* p = image.rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void expectNear(const Rgba& got, const Rgba& want, int tolerance)
{
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
    EXPECT_NEAR(got.a, want.a, tolerance);
}

}  // namespace

// Runs each format through the same four-quadrant check. The JPEG sources are enlarged so that the
// quadrant edges fall on multiples of 8, such as 400 and 240 in the 800 x 480 picture; each 8 x 8
// block then holds one colour.
TEST(ImageShrink, EveryKindOfPngAndJpegShrinksToItsQuadrantsColours)
{
    const Rgba whiteOpaque{255, 255, 255, 255};
    const struct {
        const char* why;
        std::string bytes;
        int maxSide;
        int width, height;
        Rgba corners[4];  // top left, top right, bottom left, bottom right
        // PNG is lossless and each target pixel lies in one quadrant, so those cases demand exact
        // values; JPEG is lossy and gets 12 levels. An 800 x 480 JPEG within 90 becomes 90 x 54, a
        // ratio of about 8.9, while within 100 the ratio is exactly 8, a scale libjpeg can decode
        // at directly.
        int tolerance;
    } cases[] = {
        {"RGBA", pngOf(kWidth, kHeight, PNG_COLOR_TYPE_RGBA, 8, false, quadrants), 10, 10, 6,
         {kRed, kGreen, kBlue, kSeeThrough}, 0},
        {"RGBA at its own size", pngOf(kWidth, kHeight, PNG_COLOR_TYPE_RGBA, 8, false, quadrants), 0, 40, 24,
         {kRed, kGreen, kBlue, kSeeThrough}, 0},
        {"RGB, no alpha: opaque", pngOf(kWidth, kHeight, PNG_COLOR_TYPE_RGB, 8, false, quadrants), 10, 10, 6,
         {kRed, kGreen, kBlue, whiteOpaque}, 0},
        {"16-bit RGBA", pngOf(kWidth, kHeight, PNG_COLOR_TYPE_RGBA, 16, false, quadrants), 10, 10, 6,
         {kRed, kGreen, kBlue, kSeeThrough}, 0},
        {"palette of 2 bits with transparency", pngOf(kWidth, kHeight, PNG_COLOR_TYPE_PALETTE, 2, false, quadrants), 10,
         10, 6, {kRed, kGreen, kBlue, kSeeThrough}, 0},
        {"interlaced RGBA, shrunk", pngOf(kWidth, kHeight, PNG_COLOR_TYPE_RGBA, 8, true, quadrants), 10, 10, 6,
         {kRed, kGreen, kBlue, kSeeThrough}, 0},
        {"interlaced palette at its own size", pngOf(kWidth, kHeight, PNG_COLOR_TYPE_PALETTE, 8, true, quadrants), 40, 40,
         24, {kRed, kGreen, kBlue, kSeeThrough}, 0},
        {"grey", pngOf(kWidth, kHeight, PNG_COLOR_TYPE_GRAY, 8, false, greys), 10, 10, 6,
         {{30, 30, 30, 255}, {90, 90, 90, 255}, {150, 150, 150, 255}, {240, 240, 240, 255}}, 0},
        {"grey and alpha, interlaced", pngOf(kWidth, kHeight, PNG_COLOR_TYPE_GRAY_ALPHA, 8, true, greys), 10, 10, 6,
         {{30, 30, 30, 255}, {90, 90, 90, 255}, {150, 150, 150, 255}, {240, 240, 240, 255}}, 0},
        {"1-bit grey", pngOf(kWidth, kHeight, PNG_COLOR_TYPE_GRAY, 1, false, blackAndWhite), 20, 20, 12,
         {{0, 0, 0, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}}, 0},
        {"JPEG", jpegOf(kWidth * 20, kHeight * 20, JCS_RGB, false, [](int x, int y) { return quadrants(x / 20, y / 20); }),
         90, 90, 54, {kRed, kGreen, kBlue, whiteOpaque}, 12},
        {"JPEG at exactly an eighth", jpegOf(kWidth * 20, kHeight * 20, JCS_RGB, false,
                                             [](int x, int y) { return quadrants(x / 20, y / 20); }),
         100, 100, 60, {kRed, kGreen, kBlue, whiteOpaque}, 12},
        {"progressive JPEG", jpegOf(kWidth * 4, kHeight * 4, JCS_RGB, true, [](int x, int y) { return quadrants(x / 4, y / 4); }),
         10, 10, 6, {kRed, kGreen, kBlue, whiteOpaque}, 12},
        {"grey JPEG", jpegOf(kWidth * 8, kHeight * 8, JCS_GRAYSCALE, false, [](int x, int y) { return greys(x / 8, y / 8); }),
         20, 20, 12,
         {{30, 30, 30, 255}, {90, 90, 90, 255}, {150, 150, 150, 255}, {240, 240, 240, 255}}, 12},
        {"CMYK JPEG", jpegOf(kWidth * 8, kHeight * 8, JCS_CMYK, false, [](int x, int y) { return quadrants(x / 8, y / 8); }),
         20, 20, 12, {kRed, kGreen, kBlue, whiteOpaque}, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // An empty string means the encoder failed, which should not show up as a decoder failure.
        ASSERT_FALSE(c.bytes.empty());
        std::string error;
        const auto image = decodeWithin(c.bytes, c.maxSide, &error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        // Stops the test on a wrong size, because `at` below would read outside the buffer.
        ASSERT_EQ(image->rgba.size(), static_cast<size_t>(c.width * c.height * 4));
        // Corners and the pixels just inside each quadrant's edge, where a filter that reached across would show.
        const int w = c.width, h = c.height;
        // In a 10 x 6 result the inner pixels are (4, 2), (5, 2), (4, 3) and (5, 3), the four that
        // meet at the centre.
        expectNear(at(*image, 0, 0), c.corners[0], c.tolerance);
        expectNear(at(*image, w / 2 - 1, h / 2 - 1), c.corners[0], c.tolerance);
        expectNear(at(*image, w - 1, 0), c.corners[1], c.tolerance);
        expectNear(at(*image, w / 2, h / 2 - 1), c.corners[1], c.tolerance);
        expectNear(at(*image, 0, h - 1), c.corners[2], c.tolerance);
        expectNear(at(*image, w / 2 - 1, h / 2), c.corners[2], c.tolerance);
        expectNear(at(*image, w - 1, h - 1), c.corners[3], c.tolerance);
        expectNear(at(*image, w / 2, h / 2), c.corners[3], c.tolerance);
    }
}

TEST(ImageShrink, EachTargetPixelIsTheMeanOfItsSourcePixelsWeighedByAlpha)
{
    // Shrinks the whole picture to a single pixel, so the result is the average of all of it. The
    // 5 x 3 source also ends as 1 x 1, since a side never drops below one.
    const auto one = [](int w, int h, const Pixels& pixel, bool interlaced) {
        return *decodeWithin(pngOf(w, h, PNG_COLOR_TYPE_RGBA, 8, interlaced, pixel), 1);
    };
    for (const bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "in rows");
        // A checkerboard of black and white becomes its mean grey.
        const DecodedImage grey = one(8, 8, [](int x, int y) {
            const int v = (x + y) % 2 ? 255 : 0;
            return Rgba{v, v, v, 255};
        }, interlaced);
        // The exact mean is 127.5, so the tolerance of 1 allows rounding either way.
        expectNear(at(grey, 0, 0), {128, 128, 128, 255}, 1);
        // Half the pixels clear green, half opaque red: red at half alpha, no green bled in.
        const DecodedImage half = one(8, 8, [](int x, int) { return x < 4 ? Rgba{0, 255, 0, 0} : Rgba{200, 40, 40, 255}; },
                                      interlaced);
        // Weighed by alpha, the colour is 200, 40, 40 and the alpha 255 / 2, about 128. A plain
        // mean would give red 100 and green about 147 instead.
        expectNear(at(half, 0, 0), {200, 40, 40, 128}, 1);
        // Nothing but clear pixels.
        const DecodedImage clear = one(5, 3, [](int, int) { return Rgba{9, 9, 9, 0}; }, interlaced);
        // With a total alpha of zero there is no weight to divide by, and the colour means
        // nothing, so only the alpha is checked.
        EXPECT_EQ(at(clear, 0, 0).a, 0);
    }
    // The same picture, interlaced or not, shrinks to the same pixels, at a ratio that is not whole.
    const auto ramp = [](int x, int y) { return Rgba{x * 7 % 256, y * 11 % 256, (x * y) % 256, 128 + (x + y) % 128}; };
    const auto rows = decodeWithin(pngOf(37, 29, PNG_COLOR_TYPE_RGBA, 8, false, ramp), 11);
    const auto passes = decodeWithin(pngOf(37, 29, PNG_COLOR_TYPE_RGBA, 8, true, ramp), 11);
    ASSERT_TRUE(rows && passes);
    EXPECT_EQ(rows->width, 11);
    // The ratio is 37 / 11, about 3.36, and 29 * 11 / 37 = 8.6 comes out as 8: the shorter side is
    // rounded down.
    EXPECT_EQ(rows->height, 8);
    // Compares the bytes exactly: the order in which pixels arrive must not affect even the
    // rounding.
    EXPECT_EQ(rows->rgba, passes->rgba);
}

TEST(ImageShrink, SizesKeepTheAspectAndNeverEnlarge)
{
    // A limit of 0 means none, and a picture that already fits stays as it is. For 3 x 1000 within
    // 10 the width would be 0.03, which is raised to 1.
    const struct {
        ImageShrink::Size source;
        int maxSide;
        ImageShrink::Size kept;
    } cases[] = {
        {{4096, 4096}, 206, {206, 206}}, {{1000, 2000}, 160, {80, 160}}, {{50, 40}, 206, {50, 40}},
        {{3, 1000}, 10, {1, 10}},        {{500, 300}, 0, {500, 300}},    {{103, 103}, 103, {103, 103}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.source.width) + " x " + std::to_string(c.source.height) + " within " +
                     std::to_string(c.maxSide));
        EXPECT_EQ(ImageShrink::within(c.source, c.maxSide), c.kept);
    }
    // The decoders agree: a tall, thin picture keeps a column of at least one pixel.
    const auto thin = decodeWithin(pngOf(3, 1000, PNG_COLOR_TYPE_RGB, 8, false, quadrants), 10);
    ASSERT_TRUE(thin);
    EXPECT_EQ(thin->width, 1);
    EXPECT_EQ(thin->height, 10);
}

// Damage must give an empty result and one fixed message, both at full size and when shrinking.
TEST(ImageShrink, DamagedOrCutDataFailsCleanly)
{
    const std::string png = pngOf(kWidth, kHeight, PNG_COLOR_TYPE_RGBA, 8, false, quadrants);
    const std::string interlaced = pngOf(kWidth, kHeight, PNG_COLOR_TYPE_RGBA, 8, true, quadrants);
    const auto big = [](int x, int y) { return quadrants(x / 4, y / 4); };
    const std::string jpeg = jpegOf(kWidth * 4, kHeight * 4, JCS_RGB, false, big);
    const std::string progressive = jpegOf(kWidth * 4, kHeight * 4, JCS_RGB, true, big);
    std::string flipped = png;  // one byte of the pixel data: its chunk's check fails
    // The chunk's data starts 4 bytes after its name begins, so this is the seventh data byte. XOR
    // with a non-zero value is certain to change it.
    flipped[flipped.find("IDAT") + 10] ^= 0x55;
    std::string badPalette = pngOf(kWidth, kHeight, PNG_COLOR_TYPE_PALETTE, 8, false, quadrants);
    // The byte before the name is the lowest of the chunk's big-endian length. Four colours take
    // 12 bytes; claiming 2 makes the reader look for the checksum in the wrong place.
    badPalette[badPalette.find("PLTE") - 1] = 2;  // a palette chunk shorter than it claims: its check fails
    std::string badTables = jpeg;
    // The two marker bytes are followed by a big-endian length, and offset 3 is its low byte.
    badTables[badTables.find("\xFF\xC4") + 3] = static_cast<char>(0xFF);  // a Huffman table running past its segment

    const struct {
        const char* why;
        std::string bytes;
    } damaged[] = {
        {"a flipped byte in the pixels", flipped},
        {"a palette of the wrong length", badPalette},
        {"a JPEG table of the wrong length", badTables},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.why);
        for (const int maxSide : {0, 10}) {
            std::string error;
            EXPECT_FALSE(decodeWithin(c.bytes, maxSide, &error));
            EXPECT_EQ(error, "the image data is damaged");
        }
    }
    // Every cut past the header check and before the end marker fails, shrunk or not: none decodes as
    // half a picture, none crashes. (Cut in the end marker, the pixels are whole: either answer will do.)
    const struct {
        const std::string* bytes;
        // Bytes in the closing piece: a PNG's IEND chunk has 4 of length, 4 of name and 4 of
        // checksum; a JPEG's end marker is 2 bytes.
        size_t endMarker;
    } wholes[] = {{&png, 12}, {&interlaced, 12}, {&jpeg, 2}, {&progressive, 2}};
    for (const auto& whole : wholes) {
        // The sum on the left avoids subtracting from an unsigned size. Stepping by 3 samples the
        // cuts instead of trying every length.
        for (size_t n = 0; n + whole.endMarker < whole.bytes->size(); n += 3) {
            SCOPED_TRACE(n);
            const std::string cut = whole.bytes->substr(0, n);
            // Cuts too short to yield a size are passed over; this loop is about data whose header
            // reads well but whose pixels stop early.
            if (!TextureStore::readImageSize(reinterpret_cast<const uint8_t*>(cut.data()), cut.size()))
                continue;  // refused in front, as before
            for (const int maxSide : {0, 10}) {
                std::string error;
                EXPECT_FALSE(decodeWithin(cut, maxSide, &error));
                EXPECT_EQ(error, "the image data is damaged");
            }
        }
    }
    // Calls the two decoders directly, without `TextureStore` in front: once with no data at all,
    // once with just the first three bytes of a JPEG.
    EXPECT_FALSE(ImageShrink::png(nullptr, 0, 10));
    EXPECT_FALSE(ImageShrink::jpeg(reinterpret_cast<const uint8_t*>("\xFF\xD8\xFF"), 3, 10));
}

namespace {

// Returns a field of the process status in kB, or -1 if it is absent. The colon in the match keeps
// a longer field name from passing, and `stol` skips the padding and stops at the unit.
long statusKb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

// The peak resident size starts again from the present one.
bool resetPeak()
{
    std::ofstream refs("/proc/self/clear_refs");
    // On Linux, writing 5 to this file resets the peak resident size, `VmHWM`. The flush makes the
    // write happen now, so that a refusal shows in `good()`.
    refs << "5";
    refs.flush();
    return refs.good() && statusKb("VmHWM") >= 0;
}

}  // namespace

TEST(ImageShrink, AHugePictureNeverExistsWholeInMemory)
{
    // Both encoded inputs are made before any measuring, so the memory used to build them is not
    // part of the growth.
    const std::string png = platform::testing::plainPng(4096, 200, 40, 40);
    const std::string jpeg = jpegOf(4096, 4096, JCS_RGB, false, [](int, int) { return kRed; });
    ASSERT_FALSE(png.empty());
    constexpr long kWholeKb = 4096L * 4096L * 4 / 1024;  // 64 MiB decoded at full size
    for (const std::string* bytes : {&png, &jpeg}) {
        SCOPED_TRACE(bytes == &png ? "PNG" : "JPEG");
        // Done for each picture, or the second reading could still show the first one's peak.
        if (!resetPeak())
            GTEST_SKIP() << "this system does not let a process reset its peak memory";
        const long before = statusKb("VmRSS");
        const auto image = decodeWithin(*bytes, 206);
        // Peak during the decode minus the size just before it. It must be read before anything
        // else allocates much.
        const long grown = statusKb("VmHWM") - before;
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 206);
        expectNear(at(*image, 100, 100), kRed, 3);
        // The limit is 65536 / 4 = 16384 KB, so even half of the decoded picture held at once
        // would fail.
        EXPECT_LT(grown, kWholeKb / 4) << "the peak grew by " << grown << " KB";
    }
}
