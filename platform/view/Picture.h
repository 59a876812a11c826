#pragma once

#include <string>

#include "platform/store/Texture.h"
#include "platform/view/ViewElement.h"

namespace platform {

// An image: a file, a key or an atlas frame from the TextureStore. Its content
// size is the image's size; a missing image shows a placeholder of the store's
// fixed size. Tint with setColor.
class Picture : public ViewElement {
public:
    static Picture* create();                                  // empty, no image, size 0
    static Picture* create(const std::string& image);
    static Picture* createWithTexture(Texture* texture);

    void setImage(const std::string& image);                   // changes the image, keeps the rest
    void setTexture(Texture* texture);
    Texture* getTexture() const { return m_texture.get(); }
    const std::string& getImageName() const;                   // "" when empty
    Extent2 getImageSize() const;
    void setFlippedX(bool flipped) { m_flipX = flipped; }
    void setFlippedY(bool flipped) { m_flipY = flipped; }
    bool isFlippedX() const { return m_flipX; }
    bool isFlippedY() const { return m_flipY; }

    const char* typeName() const override { return "Picture"; }
    std::string describe() const override { return getImageName(); }

protected:
    Picture();

private:
    Retained<Texture> m_texture;
    bool m_flipX = false, m_flipY = false;
};

}  // namespace platform
