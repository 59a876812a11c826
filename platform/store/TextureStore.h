#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/CountedObject.h"
#include "platform/store/DecodedImage.h"
#include "platform/store/Texture.h"

namespace platform {

// Images by name, for the whole run: images added under a key, frames of the
// loaded sprite-frame atlases (platform/store/ATLAS.md), and image files under
// the asset root, looked up in that order. A name that is none of these gives
// a placeholder of one fixed size carrying the name, never a null.
class TextureStore {
public:
    static constexpr int kMaxImageSide = 4096;               // checked in the header, before decoding
    static constexpr Extent2 kPlaceholderSize{64.0f, 64.0f};

    static TextureStore& instance();

    // Paints what a missing image shows; a renderer installs one, headless runs keep bare placeholders.
    using PlaceholderPainter = std::function<std::shared_ptr<const DecodedImage>(const std::string& name, Extent2 size)>;
    // Told each name that falls to a placeholder, once until the next clear(); the art set
    // has an image for every name the code asks for, so tests turn a miss into a failure.
    using MissHook = std::function<void(const std::string& name)>;

    // --- lookup
    Texture* get(const std::string& name);       // never none; the store keeps it
    Texture* find(const std::string& name);      // none when nothing has the name
    bool has(const std::string& name) { return find(name) != nullptr; }

    // --- adding
    Texture* addImage(const std::string& key, DecodedImage image);
    Texture* addImageData(const std::string& key, const uint8_t* data, size_t size, std::string* error = nullptr);
    bool loadAtlas(const std::string& plistFile, std::string* error = nullptr);
    bool hasFrame(const std::string& name) const { return m_frames.count(name) != 0; }
    void remove(const std::string& name);
    void clear();                                 // every image and frame; the asset root and painter stay
    void setPlaceholderPainter(PlaceholderPainter painter);  // none: bare placeholders; drops the ones made so far
    void setMissHook(MissHook hook) { m_missHook = std::move(hook); }  // none: misses only warn; clear() keeps it

    // --- files
    void setAssetRoot(const std::string& root) { m_root = root; }
    const std::string& getAssetRoot() const { return m_root; }
    std::string pathOf(const std::string& name) const;

    // --- decoding (PNG and JPEG; anything else fails cleanly)
    static std::optional<Extent2> readImageSize(const uint8_t* data, size_t size, std::string* error = nullptr);
    static std::optional<DecodedImage> decode(const uint8_t* data, size_t size, std::string* error = nullptr);
    // The same, shrunk (aspect kept) so that neither side exceeds maxSide; 0 keeps the size. Rows are
    // folded in as they are read, so the memory is the result and a few rows; safe on any thread.
    static std::optional<DecodedImage> decodeWithin(const uint8_t* data, size_t size, int maxSide,
                                                    std::string* error = nullptr);

private:
    struct FrameInfo {
        std::string imageName;
        Texture::Frame frame;
    };

    TextureStore();
    Texture* keep(std::map<std::string, Retained<Texture>>& map, Texture* texture);
    Texture* loadFile(const std::string& name);

    std::string m_root;
    std::map<std::string, Retained<Texture>> m_images;       // keys and loaded files
    std::map<std::string, std::shared_ptr<const DecodedImage>> m_imagePixels;
    std::map<std::string, FrameInfo> m_frames;
    std::map<std::string, Retained<Texture>> m_frameTextures;
    std::map<std::string, Retained<Texture>> m_missing;      // placeholders, one per name
    PlaceholderPainter m_painter;
    MissHook m_missHook;
};

}  // namespace platform
