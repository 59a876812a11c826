/*
 * Looks skeleton data up by its names and scale and builds it on a miss, so absent files are
 * logged once per key until the cache is cleared.
 */
#include "platform/media/SkeletonPlayer.h"

#include "platform/base/DebugLog.h"

namespace platform {

SkeletonPlayer& SkeletonPlayer::instance()
{
    static SkeletonPlayer player;
    return player;
}

SkeletonData* SkeletonPlayer::data(const std::string& descriptionFile, const std::string& atlasFile, float scale)
{
    const auto key = std::make_tuple(descriptionFile, atlasFile, scale);
    auto it = m_cache.find(key);
    if (it != m_cache.end())
        return it->second.get();
    SkeletonData* data = SkeletonData::create(descriptionFile, atlasFile, scale);
    if (!data->filesFound())
        DebugLog::debug("skeleton: no files for %s; its animations draw nothing", descriptionFile.c_str());
    // The new object is autoreleased, so the cache takes its own reference to keep it.
    m_cache.emplace(key, Retained<SkeletonData>(data));
    return data;
}

void SkeletonPlayer::clear() { m_cache.clear(); }

}  // namespace platform
