#include "engine/render/PictureDecoding.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/StartHooks.h"
#include "engine/core/Time.h"
#include "engine/storage/FileSystem.h"

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine::PictureDecoding {

namespace {

/// How long a decoded picture waits for its first draw, in seconds of real time.
constexpr double KEEP_TIME = 5;

enum class eState { QUEUED, DECODING, DONE };

}

class Pending {
public:
    explicit Pending(std::string path) : Path(std::move(path)) {}

    const std::string Path;
    eState State = eState::QUEUED;
    std::optional<ImageCodec::Picture> Picture;
    /// When the frames first saw it decoded.
    std::optional<double> SeenTime;
};

namespace {

std::optional<ImageCodec::Picture> ReadPicture(const std::string& path) {
    std::optional<ImageCodec::Picture> picture;
    Guarded("Decoding a picture ahead", [&] { picture = ImageCodec::Decode(FileSystem::ReadBytes(path)); });
    return picture;
}

/// The threads and what waits for them. One lock covers every picture's state: it is held only to change one.
struct Decoders {
    std::mutex Mutex;
    std::condition_variable Changed;
    std::deque<std::weak_ptr<Pending>> Queue;
    /// The decoded pictures, for dropping those that nobody takes.
    std::vector<std::weak_ptr<Pending>> Done;
    std::vector<std::thread> Threads;
    pid_t Process = 0;
    bool IsStopping = false;

    /// Never destroyed: the threads may be busy while the program ends.
    static Decoders& Get() {
        static auto* decoders = new Decoders;
        return *decoders;
    }
};

void Decode() {
    Decoders& decoders = Decoders::Get();
    std::unique_lock lock(decoders.Mutex);
    for (;;) {
        decoders.Changed.wait(lock, [&] { return decoders.IsStopping || !decoders.Queue.empty(); });
        if (decoders.IsStopping) return;
        const std::shared_ptr<Pending> pending = decoders.Queue.front().lock();
        decoders.Queue.pop_front();
        if (!pending || pending->State != eState::QUEUED) continue;
        pending->State = eState::DECODING;
        lock.unlock();
        std::optional<ImageCodec::Picture> picture = ReadPicture(pending->Path);
        lock.lock();
        pending->Picture = std::move(picture);
        pending->State = eState::DONE;
        decoders.Done.push_back(pending);
        decoders.Changed.notify_all();
    }
}

void StartThreads(Decoders& decoders) {
    if (!decoders.Threads.empty() && decoders.Process == getpid()) return;
    // A child made by `fork` has none of its parent's threads; their handles are only let go of.
    for (std::thread& thread : decoders.Threads)
        new std::thread(std::move(thread));
    decoders.Threads.clear();
    decoders.Process = getpid();
    const unsigned count = std::clamp(std::thread::hardware_concurrency() / 4, 1u, 3u);
    for (unsigned index = 0; index < count; ++index)
        decoders.Threads.emplace_back(Decode);
}

/// Each frame: the pictures that waited too long go.
void DropUntaken() {
    Decoders& decoders = Decoders::Get();
    const std::scoped_lock lock(decoders.Mutex);
    const double now = Time::Real();
    std::erase_if(decoders.Done, [&](const std::weak_ptr<Pending>& weak) {
        const std::shared_ptr<Pending> pending = weak.lock();
        if (!pending || !pending->Picture) return true;
        if (!pending->SeenTime) pending->SeenTime = now;
        if (now - *pending->SeenTime < KEEP_TIME) return false;
        pending->Picture.reset();
        return true;
    });
}

void StartDropping() { FrameLoop::Append(ePhase::END_OF_FRAME, typeid(Decoders), &DropUntaken); }

void StopThreads() {
    Decoders& decoders = Decoders::Get();
    std::vector<std::thread> threads;
    {
        const std::scoped_lock lock(decoders.Mutex);
        if (decoders.Process != getpid()) return;
        decoders.IsStopping = true;
        threads = std::move(decoders.Threads);
        decoders.Threads.clear();
    }
    decoders.Changed.notify_all();
    for (std::thread& thread : threads)
        thread.join();
    const std::scoped_lock lock(decoders.Mutex);
    decoders.IsStopping = false;
    decoders.Queue.clear();
    decoders.Done.clear();
}

REGISTER_HOOK(ENGINE_START, StartDropping);
REGISTER_HOOK(ENGINE_STOP, StopThreads, 1000);

}

std::shared_ptr<Pending> Start(const std::string& path) {
    auto pending = std::make_shared<Pending>(path);
    Decoders& decoders = Decoders::Get();
    {
        const std::scoped_lock lock(decoders.Mutex);
        StartThreads(decoders);
        decoders.Queue.push_back(pending);
    }
    decoders.Changed.notify_one();
    return pending;
}

std::optional<ImageCodec::Picture> Take(Pending& pending) {
    Decoders& decoders = Decoders::Get();
    std::unique_lock lock(decoders.Mutex);
    if (pending.State == eState::QUEUED) {
        // Sooner here than behind the others in the queue.
        pending.State = eState::DONE;
        lock.unlock();
        return ReadPicture(pending.Path);
    }
    decoders.Changed.wait(lock, [&] { return pending.State == eState::DONE; });
    return std::exchange(pending.Picture, std::nullopt);
}

}
