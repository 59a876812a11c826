#pragma once

#include <string>

#include "platform/base/CountedObject.h"

namespace platform {

// A skeleton as the tables cache it: the description and atlas file names and
// the scale it was built at. The project ships no skeleton files and reads no
// skeleton format, so the data never holds bones: animations built from it
// draw nothing and run for kPlaceholderDuration.
class SkeletonData : public CountedObject {
public:
    static constexpr float kPlaceholderDuration = 1.0f;   // seconds a non-looping animation runs

    static SkeletonData* create(const std::string& descriptionFile, const std::string& atlasFile, float scale);

    const std::string& descriptionFile() const { return m_descriptionFile; }
    const std::string& atlasFile() const { return m_atlasFile; }
    float scale() const { return m_scale; }
    bool filesFound() const { return m_filesFound; }   // both files exist; they are still not read
    float duration(const std::string& animation) const;

private:
    SkeletonData(std::string descriptionFile, std::string atlasFile, float scale);

    std::string m_descriptionFile;
    std::string m_atlasFile;
    float m_scale;
    bool m_filesFound;
};

}  // namespace platform
