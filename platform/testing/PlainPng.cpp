/*
 * Encodes a one-colour square as a PNG in memory: libpng hands its output to appendTo piece by
 * piece, and appendTo adds it to the string that plainPng returns.
 */
#include "platform/testing/PlainPng.h"

#include <png.h>

#include <vector>

namespace platform::testing {

namespace {

void appendTo(png_structp png, png_bytep data, size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

}  // namespace

std::string plainPng(int side, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, where setjmp then gives a non-zero
    // value, so it has to come before the writing calls.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendTo, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(side), static_cast<png_uint_32>(side), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // One row buffer serves for the whole picture, as the rows are alike: side 2 gives 8 bytes,
    // two RGBA pixels.
    std::vector<png_byte> row(static_cast<size_t>(side) * 4);
    for (size_t i = 0; i < row.size(); i += 4) {
        row[i] = r;
        row[i + 1] = g;
        row[i + 2] = b;
        row[i + 3] = a;
    }
    for (int y = 0; y < side; ++y)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace platform::testing
