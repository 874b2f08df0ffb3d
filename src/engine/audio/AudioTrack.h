#pragma once

#include "engine/audio/Playback.h"

#include <memory>
#include <vector>

namespace Engine {

class AudioFilter;

/// What one source gives the mixer: its playbacks, which are summed and then filtered.
struct AudioTrack {
    enum class eKind { CLIP, ONE_SHOT, STREAM };

    struct Run {
        eKind Kind;
        std::shared_ptr<Playback> Sound;
        Playback::Controls Controls;

        bool IsLive() const { return !Controls.IsStopped && !Sound->IsFinished(); }
    };

    std::vector<Run> Runs;
    std::vector<std::shared_ptr<AudioFilter>> Filters;
};

}
