#pragma once

#include "engine/video/VideoFile.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace Engine {

/// Opens and decodes a video on a thread of its own, a few pictures ahead of whoever collects them.
class VideoDecoder {
public:
    struct Status {
        /// Set once the file is open.
        std::optional<VideoFacts> Facts;
        std::optional<std::string> Failure;
        /// Nothing is left to collect.
        bool HasEnded = false;
    };

    /// The bytes are asked for on the decoder's thread.
    explicit VideoDecoder(std::function<std::string()> getBytes);
    ~VideoDecoder();

    /// Tops up the caller's queues.
    Status Collect(VideoOutput& output);
    /// Drops whatever has not been collected.
    void Seek(double time);

private:
    void Run(const std::function<std::string()>& getBytes);

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    VideoOutput m_Ready;
    Status m_Status;
    std::optional<double> m_SeekTime;
    bool m_IsStopping = false;
    std::thread m_Thread;
};

}
