#pragma once

#include "engine/resources/Asset.h"
#include "engine/resources/Content.h"
#include "engine/video/VideoFile.h"

#include <optional>

namespace Engine {

/// A ".webm" or ".mp4" resource.
class VideoClip : public Asset {
public:
    explicit VideoClip(ContentFile file) : m_File(std::move(file)) {}

    const ContentFile& GetFile() const { return m_File; }
    /// Opens the file the first time. All zero for one that cannot be read.
    const VideoFacts& GetFacts() const;
    double GetLength() const { return GetFacts().Length; }

private:
    ContentFile m_File;
    mutable std::optional<VideoFacts> m_Facts;
};

}
