#pragma once

#include <string>

#include "platform/base/CancelToken.h"
#include "platform/base/CountedObject.h"
#include "platform/view/Picture.h"

namespace platform {
class WebRequest;
class WebResponse;
}  // namespace platform

// The avatar of a text key (the tables pass the decimal account id), looked up
// in the TextureStore first; what it downloads stays there under the key for
// the whole run, so a second seat of the same player shows it at once.
class OVImageLoader : public platform::Picture {
public:
    static OVImageLoader* create();                        // empty until the first load; no size limit

    void loadImage(const std::string& key, int unused = 0);
    void setMaxSize(const platform::Extent2& size);        // 0 x 0: no limit; shrinks the shown picture again

    // --- state
    const std::string& getAvatarKey() const { return m_sAvatarKey; }
    const platform::Extent2& getMaxSize() const { return m_maxSize; }
    platform::Picture* getPicture() const { return m_pPicture; }

    const char* typeName() const override { return "OVImageLoader"; }

protected:
    OVImageLoader();

private:
    void show(platform::Picture* picture);
    void onReply(const std::string& key, platform::WebResponse* response);

    std::string m_sAvatarKey;
    platform::Retained<platform::WebRequest> m_pRequest;   // the one sent last
    platform::Extent2 m_maxSize;
    platform::Picture* m_pPicture = nullptr;               // a child, kept by the tree
    platform::CancelToken m_token;
};
