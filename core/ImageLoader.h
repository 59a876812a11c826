#pragma once

#include <cstdint>
#include <string>

#include "platform/base/CancelToken.h"
#include "platform/base/CountedObject.h"
#include "platform/view/Picture.h"

// The avatar of a player, by account id or by text key (the tables pass the
// decimal account id). Shows the placeholder "avatar_s.png" until a decodable
// picture arrives; a failed or undecodable download keeps it, silently. Only
// the last load draws: a seat that changes hands never shows the earlier
// player's late reply. Downloads go through AvatarFetch.
class ImageLoader : public platform::Picture {
public:
    static ImageLoader* create();                          // by account id: the placeholder, shrunk into 103 x 103

    void loadImage(long accountId);
    void loadImage(long accountId, const platform::Extent2& size);   // the new maximum size first
    void setMaxSize(const platform::Extent2& size);        // 0 x 0: no limit; shrinks the shown picture again

    // The shared shrinking rule: one ratio for both axes, into maxSize, never enlarged; 0 x 0 is no limit.
    static void autoScale(platform::Picture* picture, const platform::Extent2& maxSize);
    static platform::Picture* placeholder();               // "avatar_s.png", anchored at its centre
    static std::string avatarUrl(const std::string& key);  // the avatar base, the key, ".ava"
    static constexpr float kShownSide = 103;               // the largest an avatar is shown where no limit is set

    // --- state
    int32_t getAccountId() const { return m_iAccountId; }
    const std::string& getAvatarKey() const { return m_sAvatarKey; }
    const platform::Extent2& getMaxSize() const { return m_maxSize; }
    platform::Picture* getPicture() const { return m_pPicture; }
    platform::Extent2 getShownSize() const;                // the picture's size times its scale

    const char* typeName() const override { return "ImageLoader"; }

protected:
    // The two kinds of loader differ only here.
    struct Kind {
        bool fromCache;                                    // a key already downloaded shows at once
        bool placeholderFirst;                             // shows the placeholder before any load
        platform::Extent2 maxSize;
    };
    explicit ImageLoader(const Kind& kind);
    void loadKey(const std::string& key);

private:
    void show(platform::Picture* picture);
    int decodeSide() const;                                // twice the largest side shown

    Kind m_kind;
    int32_t m_iAccountId = 0;
    std::string m_sAvatarKey;
    platform::Extent2 m_maxSize;
    platform::Picture* m_pPicture = nullptr;               // a child, kept by the tree
    platform::CancelToken m_request;                       // cancelled by the next load and when we go
};

// The tables' avatar by text key: empty until the first load, no size limit, and
// a key downloaded once is shown from the cache.
class OVImageLoader : public ImageLoader {
public:
    static OVImageLoader* create();

    void loadImage(const std::string& key, int = 0) { loadKey(key); }  // the second argument is unused

    const char* typeName() const override { return "OVImageLoader"; }

protected:
    OVImageLoader();
};
