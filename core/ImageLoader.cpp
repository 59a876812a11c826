#include "core/ImageLoader.h"

#include <algorithm>
#include <memory>

#include "core/Settings.h"
#include "platform/store/Texture.h"
#include "platform/store/TextureStore.h"
#include "platform/web/WebClient.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebResponse.h"

using namespace platform;

ImageLoader::ImageLoader() = default;

ImageLoader* ImageLoader::create()
{
    auto* loader = new ImageLoader();
    loader->autorelease();
    loader->show(placeholder());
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
    const float sx = maxSize.width / size.width;
    const float sy = maxSize.height / size.height;
    if (std::min(sx, sy) < 1)
        picture->setScale(sx - 0.03f, sy - 0.05f);  // a little inside the frame the avatar sits in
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

void ImageLoader::loadImage(long accountId, const Extent2& size)
{
    m_maxSize = size;
    loadImage(accountId);
}

void ImageLoader::loadImage(long accountId)
{
    m_iAccountId = static_cast<int32_t>(accountId);
    show(placeholder());
    WebRequest* request = WebRequest::create();
    request->setUrl(avatarUrl(std::to_string(accountId)));
    request->setTag("avatar");
    request->setOwner(m_token);
    const CancelToken::Watch alive = m_token.watch();
    request->setCallback([this, alive](WebResponse* response) {
        if (alive.alive())
            onReply(response);
    });
    m_pRequest = request;
    WebClient::instance().sendImmediate(request);
}

void ImageLoader::onReply(WebResponse* response)
{
    if (!response->isSucceed())
        return;
    const std::string& body = response->getResponseData();
    auto image = TextureStore::decode(reinterpret_cast<const uint8_t*>(body.data()), body.size());
    if (!image)
        return;  // an error page with a 200, say: the placeholder stays
    Texture* texture = Texture::create(response->getHttpRequest()->url(),
                                       std::make_shared<const DecodedImage>(std::move(*image)));
    Picture* picture = Picture::createWithTexture(texture);
    picture->setAnchorPoint({0.5f, 0.5f});
    show(picture);
}
