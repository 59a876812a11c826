/*
 * Turns names into textures and encoded bytes into RGBA pixels. A lookup goes from remembered
 * misses through added images and atlas frames to the disk, and what it finds or builds is kept in
 * a map for next time. Adding an image or an atlas erases the placeholders and frame textures it
 * outdates, so the next lookup builds them afresh. Encoded bytes pass readImageSize before a
 * decoder sees them, so the format and side limits hold for both ways of decoding.
 */
#include "platform/store/TextureStore.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/base/DebugLog.h"
#include "platform/store/ImageShrink.h"

namespace platform {

namespace {

constexpr size_t kMaxFileBytes = 64u << 20;  // far above any real asset; stops a runaway read

// An empty file counts as read and leaves out empty; the decoder then refuses it for having no
// bytes.
bool readFile(const std::string& path, std::vector<uint8_t>& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    // tellg gives -1 on failure, so the sign is tested before the cast, which would turn it into a
    // huge number.
    if (length < 0 || static_cast<uint64_t>(length) > kMaxFileBytes)
        return false;
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<size_t>(length));
    return length == 0 || static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), length));
}

// Big-endian reads, as PNG and JPEG store their numbers: 00 00 01 00 gives 256. The casts come
// before the shifts because a byte of 0x80 or more shifted by 24 does not fit a signed int.
uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint32_t be16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }

// Returns false whatever happens, so a bool function can set the reason and leave in one
// statement. A null error is allowed.
bool fail(std::string* error, const char* why)
{
    if (error)
        *error = why;
    return false;
}

enum class Kind { None, Png, Jpeg };

// Goes by the leading bytes, not the file name. The size is tested first in both cases, so short
// input is not read past its end.
Kind kindOf(const uint8_t* data, size_t size)
{
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size >= 8 && std::memcmp(data, kPng, 8) == 0)
        return Kind::Png;
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return Kind::Jpeg;
    return Kind::None;
}

// Walks the segments after the two-byte start marker, jumping over each by its length, until a
// frame header gives the size. No pixels are decoded. The caller has already matched the JPEG
// signature, so there are at least three bytes.
bool jpegSize(const uint8_t* data, size_t size, uint32_t& w, uint32_t& h, std::string* error)
{
    size_t i = 2;
    while (i < size) {
        if (data[i] != 0xFF)
            return fail(error, "JPEG: a segment does not start with a marker");
        while (i < size && data[i] == 0xFF)
            ++i;  // fill bytes
        if (i >= size)
            break;
        const uint8_t marker = data[i++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue;  // no length
        // The end marker or the start of a scan. Compressed data follows a scan header and cannot
        // be walked by segment lengths.
        if (marker == 0xD9 || marker == 0xDA)
            return fail(error, "JPEG: no frame header before the image data");
        // i is at most size here, so the unsigned subtraction cannot wrap.
        if (size - i < 2)
            break;
        const uint32_t length = be16(data + i);
        // The length counts its own two bytes. Less than 2 is malformed, and adding it to i lands
        // exactly on the next marker.
        if (length < 2 || size - i < length)
            return fail(error, "JPEG: a segment runs past the end");
        // C0 to CF are frame headers except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
        // coding conditions).
        const bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameHeader) {
            // Seven bytes cover the length (2), the precision (1), the height (2) and the width
            // (2), with the height stored first.
            if (length < 7)
                return fail(error, "JPEG: a short frame header");
            h = be16(data + i + 3);
            w = be16(data + i + 5);
            return true;
        }
        i += length;
    }
    return fail(error, "JPEG: cut short before the frame header");
}

// "{{x,y},{w,h}}", "{x,y}": the numbers in order.
std::vector<float> numbersIn(const char* text)
{
    // "{{2,3},{40,50}}" gives 2, 3, 40, 50. Braces, commas and spaces are stepped over, so callers
    // check the count themselves.
    std::vector<float> out;
    if (!text)
        return out;
    const char* p = text;
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
            char* end = nullptr;
            const float v = std::strtof(p, &end);
            // A lone '-' or '.' is no number and strtof does not move; without this step the loop
            // would never end.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// The value element that follows <key>name</key> in a <dict>.
const tinyxml2::XMLElement* valueOf(const tinyxml2::XMLElement* dict, const char* name)
{
    // A null dict gives null, so lookups can be chained without a test after each one.
    if (!dict)
        return nullptr;
    // Looks at direct children alone, so a key of the same name inside a nested dict does not
    // match.
    for (const auto* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        if (k->GetText() && std::strcmp(k->GetText(), name) == 0)
            return k->NextSiblingElement();
    }
    return nullptr;
}

// Atlas formats name the same field differently. The names are tried in the order given, and the
// first one present wins.
const tinyxml2::XMLElement* firstOf(const tinyxml2::XMLElement* dict, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (const auto* v = valueOf(dict, n))
            return v;
    return nullptr;
}

// Finite and from 0 to 4096. Zero passes, so callers that need a real extent test for it as well.
bool sane(float v) { return std::isfinite(v) && v >= 0.0f && v <= TextureStore::kMaxImageSide; }

}  // namespace

TextureStore& TextureStore::instance()
{
    static TextureStore store;
    return store;
}

TextureStore::TextureStore() : m_root(std::string(ORVANTA_SOURCE_DIR) + "/assets") {}

// An absolute path is used as it is; "ui/a.png" is taken under the asset root.
std::string TextureStore::pathOf(const std::string& name) const
{
    if (!name.empty() && name[0] == '/')
        return name;
    return m_root + "/" + name;
}

// Files the texture under its own name, replacing what was there. The raw pointer returned is
// backed by the map's reference, so it can outlive the autorelease.
Texture* TextureStore::keep(std::map<std::string, Retained<Texture>>& map, Texture* texture)
{
    map[texture->getName()] = Retained<Texture>(texture);
    return texture;
}

// --- lookup

Texture* TextureStore::find(const std::string& name)
{
    // An empty name would otherwise reach the disk as the asset root folder itself.
    if (name.empty())
        return nullptr;
    if (auto it = m_images.find(name); it != m_images.end())
        return it->second.get();
    if (auto it = m_frameTextures.find(name); it != m_frameTextures.end())
        return it->second.get();
    if (auto it = m_frames.find(name); it != m_frames.end()) {
        const FrameInfo& info = it->second;
        // Called for its side effect: finding the image fills m_imagePixels, which the next line
        // reads. A frame built without pixels is kept too, until addImage brings the image and
        // erases it.
        find(info.imageName);   // the atlas image; a frame still lays out without it
        auto pixels = m_imagePixels.find(info.imageName);
        auto* frame = Texture::createFrame(name, info.imageName,
                                           pixels == m_imagePixels.end() ? nullptr : pixels->second, info.frame);
        return keep(m_frameTextures, frame);
    }
    return loadFile(name);
}

Texture* TextureStore::get(const std::string& name)
{
    // A file that appears on disk later is not noticed until this placeholder is dropped by an
    // add, an atlas, remove, clear or a new painter.
    if (auto it = m_missing.find(name); it != m_missing.end())
        return it->second.get();  // known missing: no second look on the disk
    if (Texture* t = find(name))
        return t;
    DebugLog::debug("TextureStore: no image \"%s\"; a placeholder stands in", name.c_str());
    if (m_missHook)
        m_missHook(name);
    return keep(m_missing, Texture::createPlaceholder(name, kPlaceholderSize,
                                                      m_painter ? m_painter(name, kPlaceholderSize) : nullptr));
}

// A file that cannot be opened or is too long gives null silently; one that is read but does not
// decode also logs a warning.
Texture* TextureStore::loadFile(const std::string& name)
{
    std::vector<uint8_t> bytes;
    if (!readFile(pathOf(name), bytes))
        return nullptr;
    std::string error;
    auto image = decode(bytes.data(), bytes.size(), &error);
    if (!image) {
        DebugLog::warn("TextureStore: cannot read \"%s\": %s", name.c_str(), error.c_str());
        return nullptr;
    }
    return addImage(name, std::move(*image));
}

// --- adding

Texture* TextureStore::addImage(const std::string& key, DecodedImage image)
{
    // One shared copy of the pixels serves the whole image and the frames cut from it. Textures
    // handed out earlier hold their own share, so replacing a key does not disturb them.
    auto pixels = std::make_shared<const DecodedImage>(std::move(image));
    m_imagePixels[key] = pixels;
    m_missing.erase(key);
    // Frames of an atlas whose image arrives now pick it up on their next lookup.
    for (auto it = m_frameTextures.begin(); it != m_frameTextures.end();)
        it = it->second->getImageName() == key ? m_frameTextures.erase(it) : std::next(it);
    return keep(m_images, Texture::create(key, std::move(pixels)));
}

// When decoding fails the store is left as it was, and an earlier image under the key stays.
Texture* TextureStore::addImageData(const std::string& key, const uint8_t* data, size_t size, std::string* error)
{
    auto image = decode(data, size, error);
    return image ? addImage(key, std::move(*image)) : nullptr;
}

// Parses everything into a local map first and changes the store at the end, so a false return
// leaves it untouched. A single bad frame is skipped and the rest still load. The atlas image is
// not read here but at the first lookup of a frame.
bool TextureStore::loadAtlas(const std::string& plistFile, std::string* error)
{
    std::vector<uint8_t> bytes;
    if (!readFile(pathOf(plistFile), bytes))
        return fail(error, "the atlas file cannot be read");
    tinyxml2::XMLDocument doc;
    if (doc.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()) != tinyxml2::XML_SUCCESS)
        return fail(error, "the atlas is not well-formed XML");
    const auto* plist = doc.FirstChildElement("plist");
    const auto* root = plist ? plist->FirstChildElement("dict") : nullptr;
    const auto* frames = valueOf(root, "frames");
    if (!frames || std::strcmp(frames->Name(), "dict") != 0)
        return fail(error, "the atlas has no frames dictionary");

    // The image name is relative to the atlas: "ui/icons.plist" naming "icons.png" gives
    // "ui/icons.png". The + 1 keeps the slash.
    const std::string folder = plistFile.find('/') == std::string::npos
                                   ? std::string()
                                   : plistFile.substr(0, plistFile.rfind('/') + 1);
    std::string imageName;
    const auto* metadata = valueOf(root, "metadata");
    if (const auto* file = firstOf(metadata, {"textureFileName", "realTextureFileName"}); file && file->GetText())
        imageName = folder + file->GetText();
    else
        imageName = plistFile.substr(0, plistFile.rfind('.')) + ".png";

    std::map<std::string, FrameInfo> parsed;
    for (const auto* k = frames->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        const auto* dict = k->NextSiblingElement();
        if (!k->GetText() || !dict || std::strcmp(dict->Name(), "dict") != 0)
            continue;
        // Formats give the rectangle as one string or as four separate keys. A missing key leaves
        // fewer than four numbers and an unreadable value becomes -1, so both fail the test below.
        std::vector<float> rect;
        if (const auto* f = firstOf(dict, {"frame", "textureRect"}))
            rect = numbersIn(f->GetText());
        else
            for (const char* n : {"x", "y", "width", "height"})
                if (const auto* v = valueOf(dict, n))
                    rect.push_back(numbersIn(v->GetText()).empty() ? -1.0f : numbersIn(v->GetText())[0]);
        if (rect.size() != 4 || !sane(rect[0]) || !sane(rect[1]) || !sane(rect[2]) || !sane(rect[3]) ||
            rect[2] <= 0 || rect[3] <= 0) {
            DebugLog::warn("TextureStore: atlas \"%s\": frame \"%s\" has no usable rectangle", plistFile.c_str(),
                           k->GetText());
            continue;
        }
        FrameInfo info;
        info.imageName = imageName;
        const auto* rotated = firstOf(dict, {"rotated", "textureRotated"});
        // A plist boolean is an empty element whose tag, true or false, is the value.
        info.frame.rotated = rotated && std::strcmp(rotated->Name(), "true") == 0;
        // The frame's size is upright; a rotated frame lies on its side in the image.
        info.frame.sourceRect = info.frame.rotated ? Rect2(rect[0], rect[1], rect[3], rect[2])
                                                   : Rect2(rect[0], rect[1], rect[2], rect[3]);
        // With {{10,20},{30,50}} rotated, the source rect is 50 wide and 30 high while the size
        // stays 30 by 50. A valid source size below replaces it, so a trimmed frame lays out at
        // its untrimmed size.
        info.frame.size = {rect[2], rect[3]};
        if (const auto* s = firstOf(dict, {"sourceSize", "spriteSourceSize"})) {
            const auto n = numbersIn(s->GetText());
            if (n.size() == 2 && sane(n[0]) && sane(n[1]) && n[0] > 0 && n[1] > 0)
                info.frame.size = {n[0], n[1]};
        }
        if (const auto* o = firstOf(dict, {"offset", "spriteOffset"})) {
            // Offsets may be negative, so they do not go through sane().
            const auto n = numbersIn(o->GetText());
            if (n.size() == 2)
                info.frame.offset = {n[0], n[1]};
        }
        parsed[k->GetText()] = std::move(info);
    }
    for (auto& [name, info] : parsed) {
        // Frame textures built from an older description go, as do placeholders, so the next
        // lookup uses the new one. An image under the same name still comes first in find.
        m_frameTextures.erase(name);
        m_missing.erase(name);
        m_frames[name] = std::move(info);
    }
    return true;
}

// Frame textures cut from a removed image keep their share of its pixels. A name that is also a
// file loads again at its next lookup.
void TextureStore::remove(const std::string& name)
{
    m_images.erase(name);
    m_imagePixels.erase(name);
    m_frames.erase(name);
    m_frameTextures.erase(name);
    m_missing.erase(name);
}

void TextureStore::setPlaceholderPainter(PlaceholderPainter painter)
{
    m_painter = std::move(painter);
    m_missing.clear();  // elements keep the ones they hold; later lookups get the new look
}

void TextureStore::clear()
{
    m_images.clear();
    m_imagePixels.clear();
    m_frames.clear();
    m_frameTextures.clear();
    m_missing.clear();
}

// --- decoding

std::optional<Extent2> TextureStore::readImageSize(const uint8_t* data, size_t size, std::string* error)
{
    if (!data || size == 0) {
        fail(error, "no bytes");
        return std::nullopt;
    }
    uint32_t w = 0, h = 0;
    switch (kindOf(data, size)) {
    case Kind::Png:
        // The signature takes 8 bytes and the chunk length 4, so "IHDR" sits at 12, the width at
        // 16 and the height at 20, ending at byte 24.
        if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) {
            fail(error, "PNG: no header chunk");
            return std::nullopt;
        }
        w = be32(data + 16);
        h = be32(data + 20);
        break;
    case Kind::Jpeg:
        if (!jpegSize(data, size, w, h, error))
            return std::nullopt;
        break;
    case Kind::None:
        fail(error, "not a PNG or JPEG image");
        return std::nullopt;
    }
    if (w == 0 || h == 0) {
        fail(error, "the image is empty");
        return std::nullopt;
    }
    // 4096 passes and 4097 does not, which bounds the RGBA pixels at 4096 x 4096 x 4 bytes, 64
    // MiB.
    if (w > kMaxImageSide || h > kMaxImageSide) {
        fail(error, "the image is larger than 4096 pixels on a side");
        return std::nullopt;
    }
    return Extent2{static_cast<float>(w), static_cast<float>(h)};
}

std::optional<DecodedImage> TextureStore::decode(const uint8_t* data, size_t size, std::string* error)
{
    const auto header = readImageSize(data, size, error);
    if (!header)
        return std::nullopt;
    // SDL takes the length as an int.
    if (size > static_cast<size_t>(INT32_MAX)) {
        fail(error, "too many bytes");
        return std::nullopt;
    }
    // SDL reads straight from data without a copy, so the bytes must stay put until loading is
    // done.
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) {
        fail(error, "cannot read the bytes");
        return std::nullopt;
    }
    const char* type = kindOf(data, size) == Kind::Png ? "PNG" : "JPG";
    // The 1 makes SDL_image close rw, on failure too, so it is not closed here.
    SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, type);
    if (!loaded) {
        fail(error, "the image data is damaged");
        return std::nullopt;
    }
    // RGBA32 means the bytes lie in R, G, B, A order on any machine. The loaded surface is freed
    // before the result is tested, so neither path leaks it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        fail(error, "cannot convert the pixels");
        return std::nullopt;
    }
    DecodedImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    // A surface's pitch may be wider than its pixels, so rows are copied one by one into a buffer
    // without padding.
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    image.rgba.resize(row * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.rgba.data() + row * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y),
                    row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

std::optional<DecodedImage> TextureStore::decodeWithin(const uint8_t* data, size_t size, int maxSide, std::string* error)
{
    // Only a gate: the size itself is not used, but empty, oversized or unknown input stops here
    // before ImageShrink gets it.
    const auto header = readImageSize(data, size, error);
    if (!header)
        return std::nullopt;
    // Shrunk while it decodes: what a server chose to send never exists whole in memory.
    return kindOf(data, size) == Kind::Png ? ImageShrink::png(data, size, maxSide, error)
                                           : ImageShrink::jpeg(data, size, maxSide, error);
}

}  // namespace platform
