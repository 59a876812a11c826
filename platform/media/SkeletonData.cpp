/*
 * Records two file names and a scale, and probes the disk once, at construction, so a file that
 * appears later does not change the stored answer.
 */
#include "platform/media/SkeletonData.h"

#include <filesystem>

namespace platform {

SkeletonData* SkeletonData::create(const std::string& descriptionFile, const std::string& atlasFile, float scale)
{
    auto* data = new SkeletonData(descriptionFile, atlasFile, scale);
    data->autorelease();
    return data;
}

SkeletonData::SkeletonData(std::string descriptionFile, std::string atlasFile, float scale)
    : m_descriptionFile(std::move(descriptionFile)), m_atlasFile(std::move(atlasFile)), m_scale(scale)
{
    // With an error_code, a lookup that fails counts as not found instead of throwing.
    std::error_code error;
    m_filesFound = std::filesystem::is_regular_file(m_descriptionFile, error) &&
                   std::filesystem::is_regular_file(m_atlasFile, error);
}

float SkeletonData::duration(const std::string&) const { return kPlaceholderDuration; }

}  // namespace platform
