#pragma once

#include <memory>
#include <string>

#include "platform/base/CountedObject.h"
#include "platform/store/DecodedImage.h"
#include "platform/view/Geometry.h"

namespace platform {

// An image as elements use it: a whole decoded image, a named rectangle of an
// atlas image, or a placeholder that stands for a missing one. What a renderer
// reads: the pixels of the whole image, the source rect in them and the name.
class Texture : public CountedObject {
public:
    struct Frame {
        Rect2 sourceRect;        // in image pixels, origin at the image's top-left
        bool rotated = false;    // stored turned a quarter clockwise in the image
        Extent2 size;            // the size elements lay out with
        Point2 offset;           // of a trimmed frame's centre from the untrimmed centre
    };

    static Texture* create(std::string name, std::shared_ptr<const DecodedImage> image);
    static Texture* createFrame(std::string name, std::string imageName, std::shared_ptr<const DecodedImage> image,
                                const Frame& frame);
    static Texture* createPlaceholder(std::string name, Extent2 size,
                                      std::shared_ptr<const DecodedImage> art = nullptr);  // art: pixels to show, of any size

    const std::string& getName() const { return m_name; }            // what it was asked for by
    const std::string& getImageName() const { return m_imageName; }  // whose pixels it shows
    Extent2 getSize() const { return m_frame.size; }
    const Frame& getFrame() const { return m_frame; }
    const DecodedImage* getImage() const { return m_image.get(); }   // none for a placeholder without art
    const std::shared_ptr<const DecodedImage>& getSharedImage() const { return m_image; }  // for renderers that keep it
    bool isPlaceholder() const { return m_placeholder; }
    bool isAtlasFrame() const { return m_atlasFrame; }

private:
    Texture() = default;

    std::string m_name;
    std::string m_imageName;
    std::shared_ptr<const DecodedImage> m_image;
    Frame m_frame;
    bool m_placeholder = false;
    bool m_atlasFrame = false;
};

}  // namespace platform
