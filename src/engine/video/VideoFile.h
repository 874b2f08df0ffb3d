#pragma once

#include "engine/audio/AudioFrame.h"
#include "engine/core/Color32.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct VideoAudioTrackFacts {
    /// The language code that the file gives the track, as it stands; empty when it gives none.
    std::string Language;
    int ChannelCount = 0;
    int SampleRate = 0;
};

struct VideoFacts {
    int Width = 0;
    int Height = 0;
    double FrameRate = 0;
    double Length = 0;
    int AudioTrackCount = 0;
    /// As many as `AudioTrackCount`, in their order.
    std::vector<VideoAudioTrackFacts> AudioTracks;
};

/// Decoded pictures and sound, each with its time in seconds.
struct VideoOutput {
    static constexpr int FREQUENCY = 48000;

    struct Picture {
        double Time = 0;
        /// From the bottom row up.
        std::vector<Color32> Pixels;
    };
    struct Sound {
        double Time = 0;
        int Track = 0;
        std::vector<AudioFrame> Frames;
    };

    std::deque<Picture> Pictures;
    std::deque<Sound> Sounds;
};

/// Decodes an MP4, WebM or Ogg file that is held in memory, and can reach nothing else. Throws `Error` for damage.
class VideoFile {
public:
    explicit VideoFile(std::string bytes);
    ~VideoFile();

    /// Has the decoding libraries loaded on a thread of their own, so that the first file opened later does not wait
    /// for them. Opening one meanwhile waits for that load, and does no work twice.
    static void LoadLibrariesAhead();

    const VideoFacts& GetFacts() const;
    /// Decodes a little more. Returns false at the end.
    bool ReadMore(VideoOutput& output);
    /// The next picture is the one that shows at this time.
    void Seek(double time);

private:
    class Reader;

    std::unique_ptr<Reader> m_Reader;
};

}
