#pragma once

#include <cstdint>
#include <string>

#include "platform/base/CancelToken.h"
#include "platform/base/CountedObject.h"
#include "platform/view/Picture.h"

namespace platform {
class WebRequest;
class WebResponse;
}  // namespace platform

// The avatar of a portal account id, downloaded again on every load. Shows the
// placeholder "avatar_s.png" until a decodable image arrives; a failed or
// undecodable download keeps it, silently.
class ImageLoader : public platform::Picture {
public:
    static ImageLoader* create();                          // the placeholder, shrunk into 103 x 103

    void loadImage(long accountId);
    void loadImage(long accountId, const platform::Extent2& size);   // the new maximum size first

    // The shared shrinking rule: into maxSize, each axis on its own, never enlarged; 0 x 0 is no limit.
    static void autoScale(platform::Picture* picture, const platform::Extent2& maxSize);
    static platform::Picture* placeholder();               // "avatar_s.png", anchored at its centre
    static std::string avatarUrl(const std::string& key);  // the avatar base, the key, ".ava"

    // --- state
    int32_t getAccountId() const { return m_iAccountId; }
    const platform::Extent2& getMaxSize() const { return m_maxSize; }
    platform::Picture* getPicture() const { return m_pPicture; }
    platform::Extent2 getShownSize() const;                // the picture's size times its scale

    const char* typeName() const override { return "ImageLoader"; }

protected:
    ImageLoader();

private:
    void show(platform::Picture* picture);
    void onReply(platform::WebResponse* response);

    int32_t m_iAccountId = 0;
    platform::Retained<platform::WebRequest> m_pRequest;   // the one sent last
    platform::Extent2 m_maxSize{103, 103};
    platform::Picture* m_pPicture = nullptr;               // a child, kept by the tree
    platform::CancelToken m_token;                         // a reply after we are gone is dropped
};
