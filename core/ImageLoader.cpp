#include "core/ImageLoader.h"

#include <algorithm>
#include <cmath>

#include "core/AvatarFetch.h"
#include "core/Settings.h"
#include "platform/store/Texture.h"
#include "platform/web/WebRequest.h"

using namespace platform;

namespace {
// A little inside the frame the avatar sits in; one margin for both axes, or a
// shrunk face comes out squashed (by a tenth at a quarter of its size).
constexpr float kMargin = 0.03f;
}  // namespace

ImageLoader::ImageLoader(const Kind& kind) : m_kind(kind), m_maxSize(kind.maxSize) {}

ImageLoader* ImageLoader::create()
{
    auto* loader = new ImageLoader(Kind{false, true, {kShownSide, kShownSide}});
    loader->autorelease();
    loader->show(placeholder());
    return loader;
}

OVImageLoader::OVImageLoader() : ImageLoader(Kind{true, false, {0, 0}}) {}

OVImageLoader* OVImageLoader::create()
{
    auto* loader = new OVImageLoader();
    loader->autorelease();
    return loader;
}

Picture* ImageLoader::placeholder()
{
    Picture* picture = Picture::create("avatar_s.png");
    picture->setAnchorPoint({0.5f, 0.5f});
    return picture;
}

std::string ImageLoader::avatarUrl(const std::string& key)
{
    return Settings::instance().m_sAvatarBase + WebRequest::percentEncode(key) + ".ava";
}

void ImageLoader::autoScale(Picture* picture, const Extent2& maxSize)
{
    if (!picture || (maxSize.width == 0 && maxSize.height == 0))
        return;
    const Extent2 size = picture->getContentSize();
    if (size.width <= 0 || size.height <= 0)
        return;
    // One ratio, so a square face stays square in a box that is not.
    const float s = std::min(maxSize.width / size.width, maxSize.height / size.height);
    if (s < 1)
        picture->setScale(s - kMargin);
    else
        picture->setScale(1);
}

Extent2 ImageLoader::getShownSize() const
{
    if (!m_pPicture)
        return {};
    const Extent2 size = m_pPicture->getContentSize();
    return {size.width * m_pPicture->getScaleX(), size.height * m_pPicture->getScaleY()};
}

void ImageLoader::show(Picture* picture)
{
    removeAllChildren();
    m_pPicture = picture;
    addChild(picture);
    autoScale(picture, m_maxSize);
}

void ImageLoader::setMaxSize(const Extent2& size)
{
    m_maxSize = size;
    autoScale(m_pPicture, m_maxSize);
}

int ImageLoader::decodeSide() const
{
    const float side = std::max(m_maxSize.width, m_maxSize.height);
    return static_cast<int>(std::ceil(2 * (side > 0 ? side : kShownSide)));
}

void ImageLoader::loadImage(long accountId, const Extent2& size)
{
    m_maxSize = size;
    loadImage(accountId);
}

void ImageLoader::loadImage(long accountId)
{
    m_iAccountId = static_cast<int32_t>(accountId);
    loadKey(std::to_string(accountId));
}

void ImageLoader::loadKey(const std::string& key)
{
    m_request.cancel();  // an earlier load's reply no longer draws here
    m_sAvatarKey = key;
    if (m_kind.fromCache) {
        if (Texture* cached = AvatarFetch::instance().cached(key)) {
            Picture* picture = Picture::createWithTexture(cached);
            picture->setAnchorPoint({0.5f, 0.5f});
            show(picture);
            return;
        }
    }
    show(placeholder());
    AvatarFetch::instance().fetch(key, decodeSide(), m_request, [this](Texture* texture) {
        if (!texture)
            return;  // an error page with a 200, say: the placeholder stays
        Picture* picture = Picture::createWithTexture(texture);
        picture->setAnchorPoint({0.5f, 0.5f});
        show(picture);
    });
}
