/*
 * Runs a `VideoFile` on a worker thread and hands its output over through `m_Ready`, with
 * `m_Mutex` guarding what both threads touch. The worker sleeps until it is stopped, asked to seek
 * or short of pictures, and `Collect` empties the shared queue and wakes it.
 */
#include "engine/video/VideoDecoder.h"

namespace Engine {

namespace {

/// On each side of the hand-over.
constexpr size_t PICTURES_AHEAD = 4;

void MoveOutput(VideoOutput& from, VideoOutput& to) {
    std::ranges::move(from.Pictures, std::back_inserter(to.Pictures));
    std::ranges::move(from.Sounds, std::back_inserter(to.Sounds));
    from = {};
}

}

VideoDecoder::VideoDecoder(std::function<std::string()> getBytes)
    : m_Thread(&VideoDecoder::Run, this, std::move(getBytes)) {}

VideoDecoder::~VideoDecoder() {
    {
        // Setting the flag under the lock keeps the worker from missing it between testing its
        // condition and falling asleep.
        const std::scoped_lock lock(m_Mutex);
        m_IsStopping = true;
    }
    m_Changed.notify_one();
    m_Thread.join();
}

VideoDecoder::Status VideoDecoder::Collect(VideoOutput& output) {
    const std::scoped_lock lock(m_Mutex);
    if (output.Pictures.size() < PICTURES_AHEAD * 2) MoveOutput(m_Ready, output);
    m_Changed.notify_one();
    return {m_Status.Facts, m_Status.Failure, m_Status.HasEnded && m_Ready.Pictures.empty()};
}

void VideoDecoder::Seek(double time) {
    const std::scoped_lock lock(m_Mutex);
    m_SeekTime = time;
    m_Ready = {};
    m_Status.HasEnded = false;
    m_Changed.notify_one();
}

void VideoDecoder::Run(const std::function<std::string()>& getBytes) {
    try {
        VideoFile file(getBytes());
        std::unique_lock lock(m_Mutex);
        m_Status.Facts = file.GetFacts();
        for (;;) {
            m_Changed.wait(lock, [this] {
                return m_IsStopping || m_SeekTime || (!m_Status.HasEnded && m_Ready.Pictures.size() < PICTURES_AHEAD);
            });
            if (m_IsStopping) return;
            const std::optional<double> seekTime = std::exchange(m_SeekTime, {});

            // Decoding runs unlocked so that `Collect` and `Seek` do not wait for it. A seek
            // arriving meanwhile sets `m_SeekTime` again, as the request being served was taken
            // out above.
            lock.unlock();
            if (seekTime) file.Seek(*seekTime);
            VideoOutput decoded;
            const bool hasMore = file.ReadMore(decoded);
            lock.lock();

            // Another seek in the meantime makes this stale.
            if (m_SeekTime) continue;
            MoveOutput(decoded, m_Ready);
            m_Status.HasEnded = !hasMore;
        }
    } catch (const std::exception& error) {
        const std::scoped_lock lock(m_Mutex);
        m_Status.Failure = error.what();
    }
}

}
