/*
 * Shows an avatar by text key. A texture already in the store is drawn at once; otherwise the
 * placeholder goes up, a web request starts, and its reply is decoded, stored under the key and
 * drawn. Each picture passes through show(), which replaces the former one and shrinks it to the
 * current limit.
 */
#include "core/OVImageLoader.h"

#include "core/ImageLoader.h"
#include "platform/store/TextureStore.h"
#include "platform/web/WebClient.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebResponse.h"

using namespace platform;

OVImageLoader::OVImageLoader() = default;

OVImageLoader* OVImageLoader::create()
{
    auto* loader = new OVImageLoader();
    loader->autorelease();
    return loader;
}

void OVImageLoader::show(Picture* picture)
{
    removeAllChildren();
    m_pPicture = picture;
    addChild(picture);
    ImageLoader::autoScale(picture, m_maxSize);
}

void OVImageLoader::setMaxSize(const Extent2& size)
{
    m_maxSize = size;
    // Rescales the picture on show, so a limit set after a load still takes effect.
    ImageLoader::autoScale(m_pPicture, m_maxSize);
}

void OVImageLoader::loadImage(const std::string& key, int)
{
    if (Texture* cached = TextureStore::instance().find(key)) {
        Picture* picture = Picture::createWithTexture(cached);
        picture->setAnchorPoint({0.5f, 0.5f});
        show(picture);
        return;
    }
    show(ImageLoader::placeholder());
    m_sAvatarKey = key;
    WebRequest* request = WebRequest::create();
    request->setUrl(ImageLoader::avatarUrl(key));
    request->setTag("avatar");
    request->setOwner(m_token);
    const CancelToken::Watch alive = m_token.watch();
    // The callback holds a plain this, so the watch on m_token is asked before the loader is
    // touched. The key is copied in, as m_sAvatarKey may have changed by then.
    request->setCallback([this, alive, key](WebResponse* response) {
        if (alive.alive())
            onReply(key, response);
    });
    m_pRequest = request;
    WebClient::instance().sendImmediate(request);
}

void OVImageLoader::onReply(const std::string& key, WebResponse* response)
{
    // A failed download leaves what is shown as it is.
    if (!response->isSucceed())
        return;
    const std::string& body = response->getResponseData();
    auto image = TextureStore::decode(reinterpret_cast<const uint8_t*>(body.data()), body.size());
    if (!image) {
        show(ImageLoader::placeholder());
        return;
    }
    // Cached under the key this reply was asked for: with two loads in flight,
    // the later key must not be given the earlier player's picture for the run.
    Texture* texture = TextureStore::instance().addImage(key, std::move(*image));
    Picture* picture = Picture::createWithTexture(texture);
    picture->setAnchorPoint({0.5f, 0.5f});
    show(picture);
}
