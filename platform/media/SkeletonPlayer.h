#pragma once

#include <map>
#include <string>
#include <tuple>

#include "platform/base/CountedObject.h"
#include "platform/media/SkeletonData.h"

namespace platform {

// The skeleton cache: data built once per (description, atlas, scale) and kept
// for the process, so the tables can build their animations without reloading.
class SkeletonPlayer {
public:
    static SkeletonPlayer& instance();

    SkeletonData* data(const std::string& descriptionFile, const std::string& atlasFile, float scale = 1.0f);  // never none
    size_t cachedCount() const { return m_cache.size(); }
    void clear();                                                                      // tests

    SkeletonPlayer(const SkeletonPlayer&) = delete;
    SkeletonPlayer& operator=(const SkeletonPlayer&) = delete;

private:
    SkeletonPlayer() = default;
    std::map<std::tuple<std::string, std::string, float>, Retained<SkeletonData>> m_cache;
};

}  // namespace platform
