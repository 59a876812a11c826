#include "platform/store/ImageShrink.h"

#include <csetjmp>
#include <cstdio>  // before jpeglib.h, which uses FILE
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

using Size = ImageShrink::Size;

constexpr const char* kDamaged = "the image data is damaged";

// A box filter: each target pixel is the mean of the source pixels that fall in
// it. Rows in order need sums for one target row at a time; rows in any order
// (interlaced passes) keep sums for the whole target until the end.
class Fold {
public:
    Fold(Size source, Size target, bool anyOrder)
        : m_target(target),
          m_window(anyOrder ? target.height : 1),
          m_column(static_cast<size_t>(source.width)),
          m_row(static_cast<size_t>(source.height)),
          m_across(static_cast<size_t>(target.width), 0),
          m_down(static_cast<size_t>(target.height), 0),
          m_sums(static_cast<size_t>(m_window) * static_cast<size_t>(target.width) * 4, 0)
    {
        for (int x = 0; x < source.width; ++x) {
            m_column[static_cast<size_t>(x)] = static_cast<int>(int64_t(x) * target.width / source.width);
            ++m_across[static_cast<size_t>(m_column[static_cast<size_t>(x)])];
        }
        for (int y = 0; y < source.height; ++y) {
            m_row[static_cast<size_t>(y)] = static_cast<int>(int64_t(y) * target.height / source.height);
            ++m_down[static_cast<size_t>(m_row[static_cast<size_t>(y)])];
        }
        m_out.width = target.width;
        m_out.height = target.height;
        m_out.rgba.resize(static_cast<size_t>(target.width) * static_cast<size_t>(target.height) * 4);
    }

    // `count` RGBA pixels of source row y, at the columns first, first + step, ...
    void add(int y, const uint8_t* rgba, int count, int first = 0, int step = 1)
    {
        const int row = m_row[static_cast<size_t>(y)];
        while (row >= m_done + m_window)
            flush();  // rows in order: the target rows above this one are whole
        uint64_t* line = slot(row);
        for (int i = 0; i < count; ++i, rgba += 4) {
            uint64_t* s = line + static_cast<size_t>(m_column[static_cast<size_t>(first + i * step)]) * 4;
            const uint32_t a = rgba[3];
            // Colours weighed by their alpha, so a clear pixel's colour does not bleed into the rest.
            s[0] += (rgba[0] * a + 127) / 255;
            s[1] += (rgba[1] * a + 127) / 255;
            s[2] += (rgba[2] * a + 127) / 255;
            s[3] += a;
        }
    }

    DecodedImage finish()
    {
        while (m_done < m_target.height)
            flush();
        return std::move(m_out);
    }

private:
    uint64_t* slot(int row) { return m_sums.data() + static_cast<size_t>(row % m_window) * static_cast<size_t>(m_target.width) * 4; }

    void flush()
    {
        uint64_t* line = slot(m_done);
        uint8_t* out = m_out.rgba.data() + static_cast<size_t>(m_done) * static_cast<size_t>(m_target.width) * 4;
        const uint64_t down = m_down[static_cast<size_t>(m_done)];
        for (int x = 0; x < m_target.width; ++x, line += 4, out += 4) {
            const uint64_t n = std::max<uint64_t>(1, down * m_across[static_cast<size_t>(x)]);
            const uint64_t a = line[3];
            for (int k = 0; k < 3; ++k)
                out[k] = a ? static_cast<uint8_t>(std::min<uint64_t>(255, (line[k] * 255 + a / 2) / a)) : 0;
            out[3] = static_cast<uint8_t>((a + n / 2) / n);
            std::fill(line, line + 4, 0);
        }
        ++m_done;
    }

    Size m_target;
    int m_window;                      // target rows summed at once
    int m_done = 0;                    // target rows written out
    std::vector<int> m_column;         // target column of each source column
    std::vector<int> m_row;            // target row of each source row
    std::vector<uint32_t> m_across;    // source columns in each target column
    std::vector<uint32_t> m_down;      // source rows in each target row
    std::vector<uint64_t> m_sums;      // per target pixel: r, g, b weighed by alpha, then alpha
    DecodedImage m_out;
};

// --- PNG

struct PngSource {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t at = 0;
};

void pngRead(png_structp png, png_bytep out, size_t length)
{
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->size - source->at)
        png_error(png, "cut short");
    std::memcpy(out, source->data + source->at, length);
    source->at += length;
}

void pngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngWarn(png_structp, png_const_charp) {}  // a warning still decodes; nothing on stderr

// Everything a decode holds lives here, outside the frame libpng may longjmp into.
struct PngDecode {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngSource source;
    std::vector<uint8_t> row;
    std::optional<Fold> fold;
    DecodedImage out;
    ~PngDecode() { png_destroy_read_struct(&png, &info, nullptr); }
};

// Each libpng call sits between this setjmp and the return; the frame holds no
// object with a destructor, so the longjmp of an error skips nothing.
bool readPng(PngDecode& d, int maxSide)
{
    if (setjmp(png_jmpbuf(d.png)))
        return false;
    png_set_read_fn(d.png, &d.source, pngRead);
    png_read_info(d.png, d.info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(d.png, d.info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    png_set_expand(d.png);  // palette, grey under 8 bits and a transparent colour, all to 8-bit channels
    png_set_strip_16(d.png);
    png_set_gray_to_rgb(d.png);
    png_set_add_alpha(d.png, 0xFF, PNG_FILLER_AFTER);
    const Size source{static_cast<int>(w), static_cast<int>(h)};
    const Size target = ImageShrink::within(source, maxSide);
    const bool same = target == source;
    const bool interlaced = interlace != PNG_INTERLACE_NONE;
    // At its own size libpng lays the passes into the picture itself; shrunk, each pass folds in as it comes.
    const int passes = same ? png_set_interlace_handling(d.png) : 1;
    png_read_update_info(d.png, d.info);
    const size_t stride = static_cast<size_t>(w) * 4;
    if (png_get_rowbytes(d.png, d.info) != stride)
        return false;

    if (same) {
        d.out.width = source.width;
        d.out.height = source.height;
        d.out.rgba.resize(stride * h);
        for (int pass = 0; pass < passes; ++pass)
            for (png_uint_32 y = 0; y < h; ++y)
                png_read_row(d.png, d.out.rgba.data() + stride * y, nullptr);
        return true;
    }
    d.row.resize(stride);
    d.fold.emplace(source, target, interlaced);
    if (!interlaced) {
        for (png_uint_32 y = 0; y < h; ++y) {
            png_read_row(d.png, d.row.data(), nullptr);
            d.fold->add(static_cast<int>(y), d.row.data(), source.width);
        }
        return true;
    }
    for (int pass = 0; pass < 7; ++pass) {
        const png_uint_32 columns = PNG_PASS_COLS(w, pass);
        const png_uint_32 rows = PNG_PASS_ROWS(h, pass);
        if (columns == 0 || rows == 0)
            continue;  // libpng skips an empty pass as well
        for (png_uint_32 j = 0; j < rows; ++j) {
            png_read_row(d.png, d.row.data(), nullptr);
            d.fold->add(static_cast<int>(PNG_ROW_FROM_PASS_ROW(j, pass)), d.row.data(), static_cast<int>(columns),
                        static_cast<int>(PNG_PASS_START_COL(pass)), static_cast<int>(PNG_PASS_COL_OFFSET(pass)));
        }
    }
    return true;
}

// --- JPEG

struct JpegErrors {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

[[noreturn]] void jpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }

void jpegMessage(j_common_ptr info, int level)
{
    // libjpeg reads a cut file to its end as grey; it is damaged, as a cut PNG is.
    // Other warnings (stray bytes between segments, say) still decode.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        jpegFail(info);
}

void jpegQuiet(j_common_ptr) {}

struct JpegDecode {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    bool made = false;
    std::vector<uint8_t> row;
    std::optional<Fold> fold;
    DecodedImage out;
    ~JpegDecode()
    {
        if (made)
            jpeg_destroy_decompress(&info);
    }
};

// Adobe's CMYK is stored inverted: full ink is 0.
void cmykToRgba(uint8_t* p, int count, bool inverted)
{
    for (int i = 0; i < count; ++i, p += 4) {
        const uint32_t c = inverted ? p[0] : 255u - p[0];
        const uint32_t m = inverted ? p[1] : 255u - p[1];
        const uint32_t y = inverted ? p[2] : 255u - p[2];
        const uint32_t k = inverted ? p[3] : 255u - p[3];
        p[0] = static_cast<uint8_t>((c * k + 127) / 255);
        p[1] = static_cast<uint8_t>((m * k + 127) / 255);
        p[2] = static_cast<uint8_t>((y * k + 127) / 255);
        p[3] = 255;
    }
}

// As readPng: every libjpeg call between the setjmp and the return, nothing here to destroy.
bool readJpeg(JpegDecode& d, const uint8_t* data, size_t size, int maxSide)
{
    d.info.err = jpeg_std_error(&d.errors.mgr);
    d.errors.mgr.error_exit = jpegFail;
    d.errors.mgr.emit_message = jpegMessage;
    d.errors.mgr.output_message = jpegQuiet;
    if (setjmp(d.errors.jump))
        return false;
    jpeg_create_decompress(&d.info);
    d.made = true;
    jpeg_mem_src(&d.info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK)
        return false;
    const Size source{static_cast<int>(d.info.image_width), static_cast<int>(d.info.image_height)};
    const Size target = ImageShrink::within(source, maxSide);
    const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
    d.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    // The library's own scaling does most of the shrinking, at the smallest scale still covering the target.
    for (const unsigned denom : {8u, 4u, 2u, 1u}) {
        d.info.scale_num = 1;
        d.info.scale_denom = denom;
        jpeg_calc_output_dimensions(&d.info);
        if (static_cast<int>(d.info.output_width) >= target.width && static_cast<int>(d.info.output_height) >= target.height)
            break;
    }
    jpeg_start_decompress(&d.info);
    if (d.info.output_components != 4)
        return false;
    const Size scaled{static_cast<int>(d.info.output_width), static_cast<int>(d.info.output_height)};
    const size_t stride = static_cast<size_t>(scaled.width) * 4;
    const bool same = scaled == target;
    if (same) {
        d.out.width = scaled.width;
        d.out.height = scaled.height;
        d.out.rgba.resize(stride * static_cast<size_t>(scaled.height));
    } else {
        d.row.resize(stride);
        d.fold.emplace(scaled, target, false);
    }
    while (d.info.output_scanline < d.info.output_height) {
        const int y = static_cast<int>(d.info.output_scanline);
        JSAMPROW line = same ? d.out.rgba.data() + stride * static_cast<size_t>(y) : d.row.data();
        if (jpeg_read_scanlines(&d.info, &line, 1) != 1)
            return false;
        if (cmyk)
            cmykToRgba(line, scaled.width, d.info.saw_Adobe_marker);
        if (!same)
            d.fold->add(y, line, scaled.width);
    }
    return true;  // what follows the last row (the end marker, trailing bytes) changes no pixel
}

std::optional<DecodedImage> failed(std::string* error)
{
    if (error)
        *error = kDamaged;
    return std::nullopt;
}

}  // namespace

Size ImageShrink::within(Size source, int maxSide)
{
    const int longest = std::max(source.width, source.height);
    if (maxSide <= 0 || longest <= maxSide)
        return source;
    const double k = static_cast<double>(maxSide) / longest;
    return {std::max(1, static_cast<int>(source.width * k)), std::max(1, static_cast<int>(source.height * k))};
}

std::optional<DecodedImage> ImageShrink::png(const uint8_t* data, size_t size, int maxSide, std::string* error)
{
    if (!data)
        return failed(error);
    PngDecode d;
    d.source = {data, size, 0};
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngWarn);
    d.info = d.png ? png_create_info_struct(d.png) : nullptr;
    if (!d.info || !readPng(d, maxSide))
        return failed(error);
    return d.fold ? d.fold->finish() : std::move(d.out);
}

std::optional<DecodedImage> ImageShrink::jpeg(const uint8_t* data, size_t size, int maxSide, std::string* error)
{
    if (!data)
        return failed(error);
    JpegDecode d;
    if (!readJpeg(d, data, size, maxSide))
        return failed(error);
    return d.fold ? d.fold->finish() : std::move(d.out);
}

}  // namespace platform
