/*
 * Keeps a widget's texture and its content size in step: both change together in loadTexture,
 * which create goes through as well.
 */
#include "platform/view/ImageWidget.h"

#include "platform/store/Texture.h"
#include "platform/store/TextureStore.h"

namespace platform {

ImageWidget* ImageWidget::create(const std::string& image)
{
    auto* w = new ImageWidget();
    w->init();
    w->loadTexture(image);
    w->autorelease();
    return w;
}

void ImageWidget::loadTexture(const std::string& image)
{
    m_texture = image.empty() ? nullptr : TextureStore::instance().get(image);
    setContentSize(m_texture ? m_texture->getSize() : Extent2{});
}

const std::string& ImageWidget::getImageName() const
{
    // Static, because the returned reference must outlive the call when no texture is held.
    static const std::string none;
    return m_texture ? m_texture->getName() : none;
}

}  // namespace platform
