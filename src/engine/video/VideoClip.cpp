/*
 * Registers the loader for video files and reads a clip's facts on first request, keeping zeros
 * after an `Error` so that the file is not opened again.
 */
#include "engine/video/VideoClip.h"

#include "engine/core/Errors.h"
#include "engine/resources/Resources.h"

namespace Engine {

namespace {

std::shared_ptr<Asset> LoadVideoClip(const ContentFile& file) { return std::make_shared<VideoClip>(file); }

}

REGISTER_LOADER(VideoClip, LoadVideoClip, ".webm", ".mp4");

const VideoFacts& VideoClip::GetFacts() const {
    try {
        if (!m_Facts) m_Facts = VideoFile(m_File.ReadAll()).GetFacts();
    } catch (const Error&) {
        // Playing it reports the reason.
        m_Facts.emplace();
    }
    return *m_Facts;
}

}
