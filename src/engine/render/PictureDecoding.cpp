/*
 * Decodes picture files on a few background threads ahead of their use, and turns pictures into
 * premultiplied levels ready for the device. Start queues a file; a thread decodes it with the
 * lock released and stores the result, which Take or TakeForDevice moves out. A taker that finds
 * its file still queued decodes it on its own thread, and one that comes during the decoding
 * waits. At the end of a frame, results left untaken too long are freed, and the stop hook joins
 * the threads. The pixel helpers at the end also halve pictures with straight alpha.
 */
#include "engine/render/PictureDecoding.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/StartHooks.h"
#include "engine/core/Time.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine::PictureDecoding {

namespace {

/// How long a decoded picture waits for its first draw: so many seconds of real time and so many frames. A loaded
/// machine makes fewer frames a second, and a screen change then takes longer by the clock than by its frames; a
/// picture let go of before it shows is decoded again in the frame that first draws it.
constexpr double KEEP_TIME = 5;
constexpr int KEEP_FRAMES = 300;

// DONE means that nobody has to start the decoding any more, not that a picture is there: it may
// have failed, been taken or been dropped, or a taker may still be decoding it outside the lock.
enum class eState { QUEUED, DECODING, DONE };

}

// The state goes from QUEUED through DECODING to DONE when a thread does the work, and straight to
// DONE when a taker claims it first. State, results and times are read and changed under the lock
// of Decoders.
class Pending {
public:
    Pending(FileSpan file, int levels) : File(std::move(file)), Levels(levels) {}

    // Both this and the level count are const, which lets Fill read them while the lock is
    // released.
    const FileSpan File;
    /// The levels to make ready for the device; none keeps the picture as decoded.
    const int Levels;
    eState State = eState::QUEUED;
    std::optional<ImageCodec::Picture> Picture;
    std::optional<DevicePicture> Device;
    /// When the frames first saw it decoded, by the clock and by the frame count.
    std::optional<double> SeenTime;
    int SeenFrame = 0;
};

namespace {

// The result stays empty unless the assignment inside is reached, so a file that cannot be decoded
// gives nothing, and callers must check for that.
std::optional<ImageCodec::Picture> ReadPicture(const FileSpan& file) {
    std::optional<ImageCodec::Picture> picture;
    Guarded("Decoding a picture ahead", [&] { picture = ImageCodec::Decode(file.Read()); });
    return picture;
}

// Builds each level from the one before, the full size first. A 5x3 picture with three levels
// gives 5x3, 2x1 and 1x1; once at 1x1, further levels repeat that size.
DevicePicture PrepareForDevice(ImageCodec::Picture picture, int levels) {
    DevicePicture device{picture.Width, picture.Height, false, {}, {}};
    // Must come before the halving, which averages premultiplied colours. It also tells whether
    // all texels are opaque, which spares the coverage a scan of the pixels.
    device.IsOpaque = Premultiply(picture.Pixels.data(), picture.Pixels.data() + picture.Pixels.size());
    device.Coverage = device.IsOpaque ? TexelCoverage::MakeOpaque(picture.Width, picture.Height)
                                      : TexelCoverage(picture.Pixels.data(), picture.Width, picture.Height);
    // The pixels are moved away here, so the coverage above has to be worked out first.
    device.Levels.push_back(std::move(picture.Pixels));
    int width = device.Width;
    int height = device.Height;
    for (int level = 1; level < levels; ++level) {
        device.Levels.push_back(HalveRows(device.Levels.back(), width, height));
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
    }
    return device;
}

/// Reads the file, and makes it ready for the device when that was asked for.
void Fill(Pending& pending, std::optional<ImageCodec::Picture>& picture, std::optional<DevicePicture>& device) {
    picture = ReadPicture(pending.File);
    if (!picture || pending.Levels <= 0) return;
    device = PrepareForDevice(std::move(*picture), pending.Levels);
    // Moving out of the picture leaves the optional set. Without this reset an emptied picture
    // would be stored beside the device one and pass for a real result.
    picture.reset();
}

/// The threads and what waits for them. One lock covers every picture's state: it is held only to change one.
struct Decoders {
    std::mutex Mutex;
    std::condition_variable Changed;
    // An entry may outlive its use: its owner may have let go, or a taker may have claimed it.
    // Decode and CountInFlight both check for that.
    std::deque<std::weak_ptr<Pending>> Queue;
    /// The decoded pictures, for dropping those that nobody takes.
    std::vector<std::weak_ptr<Pending>> Done;
    /// How many the threads are decoding now.
    int Decoding = 0;
    std::vector<std::thread> Threads;
    // The process that started the threads, or 0 before any start, which matches no running
    // process. It tells a forked child that the handles it inherited are not its own threads.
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
        // Checked before the queue, so that stopping abandons what is still queued instead of
        // decoding it first.
        if (decoders.IsStopping) return;
        // The strong reference keeps the picture alive through the decoding, even if its owner
        // lets go meanwhile.
        const std::shared_ptr<Pending> pending = decoders.Queue.front().lock();
        decoders.Queue.pop_front();
        if (!pending || pending->State != eState::QUEUED) continue;
        pending->State = eState::DECODING;
        ++decoders.Decoding;
        lock.unlock();
        std::optional<ImageCodec::Picture> picture;
        std::optional<DevicePicture> device;
        Fill(*pending, picture, device);
        lock.lock();
        // The results go in under the same lock as the change to DONE, so whoever sees that state
        // after a thread's work sees them too.
        pending->Picture = std::move(picture);
        pending->Device = std::move(device);
        pending->State = eState::DONE;
        --decoders.Decoding;
        decoders.Done.push_back(pending);
        // Takers of different pictures wait on this one variable, so all are woken and each checks
        // its own.
        decoders.Changed.notify_all();
    }
}

// Call with the lock held. Does nothing while this process already has its threads.
void StartThreads(Decoders& decoders) {
    if (!decoders.Threads.empty() && decoders.Process == getpid()) return;
    // A child made by `fork` has none of its parent's threads; their handles are only let go of.
    for (std::thread& thread : decoders.Threads)
        new std::thread(std::move(thread));
    // The handles moved from above no longer stand for threads; destroying one that still did
    // would end the program.
    decoders.Threads.clear();
    decoders.Process = getpid();
    // A quarter of the hardware threads, from one to three: 16 give 3, 8 give 2, and 2, or an
    // unknown count reported as 0, give 1.
    const unsigned count = std::clamp(std::thread::hardware_concurrency() / 4, 1u, 3u);
    for (unsigned index = 0; index < count; ++index)
        decoders.Threads.emplace_back(Decode);
}

/// Each frame: the pictures that waited too long go.
void DropUntaken() {
    Decoders& decoders = Decoders::Get();
    const std::scoped_lock lock(decoders.Mutex);
    const double now = Time::Real();
    const int frame = Time::Frame();
    std::erase_if(decoders.Done, [&](const std::weak_ptr<Pending>& weak) {
        const std::shared_ptr<Pending> pending = weak.lock();
        // Owner gone, result taken or decoding failed: nothing is left to free.
        if (!pending || (!pending->Picture && !pending->Device)) return true;
        // The wait counts from the first end of frame that finds the picture decoded, not from
        // when the thread finished it.
        if (!pending->SeenTime) {
            pending->SeenTime = now;
            pending->SeenFrame = frame;
        }
        // Both limits must have passed: after 6 seconds but just 100 frames the picture stays.
        // Once dropped it is still DONE, so a later take gives nothing.
        if (now - *pending->SeenTime < KEEP_TIME || frame - pending->SeenFrame < KEEP_FRAMES) return false;
        pending->Picture.reset();
        pending->Device.reset();
        return true;
    });
}

void StartDropping() { FrameLoop::Append(ePhase::END_OF_FRAME, typeid(Decoders), &DropUntaken); }

void StopThreads() {
    Decoders& decoders = Decoders::Get();
    std::vector<std::thread> threads;
    {
        const std::scoped_lock lock(decoders.Mutex);
        // Also true when no thread was ever started, and in a forked child, which has none of
        // these threads to join.
        if (decoders.Process != getpid()) return;
        decoders.IsStopping = true;
        // Taken out so that they can be joined with the lock released: a thread needs the lock to
        // store its picture and to see that it should stop.
        threads = std::move(decoders.Threads);
        decoders.Threads.clear();
    }
    decoders.Changed.notify_all();
    for (std::thread& thread : threads)
        thread.join();
    const std::scoped_lock lock(decoders.Mutex);
    // Lets a later Start make new threads. Pictures dropped from the queue stay QUEUED, so their
    // owners can still take them and decode them there.
    decoders.IsStopping = false;
    decoders.Queue.clear();
    decoders.Done.clear();
}

REGISTER_HOOK(ENGINE_START, StartDropping);
REGISTER_HOOK(ENGINE_STOP, StopThreads, 1000);

}

std::shared_ptr<Pending> Start(const FileSpan& file, int levels) {
    auto pending = std::make_shared<Pending>(file, levels);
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
        return ReadPicture(pending.File);
    }
    decoders.Changed.wait(lock, [&] { return pending.State == eState::DONE; });
    pending.Device.reset();
    return std::exchange(pending.Picture, std::nullopt);
}

std::optional<DevicePicture> TakeForDevice(Pending& pending) {
    Decoders& decoders = Decoders::Get();
    std::unique_lock lock(decoders.Mutex);
    std::optional<ImageCodec::Picture> picture;
    std::optional<DevicePicture> device;
    if (pending.State == eState::QUEUED) {
        pending.State = eState::DONE;
        lock.unlock();
        Fill(pending, picture, device);
    } else {
        decoders.Changed.wait(lock, [&] { return pending.State == eState::DONE; });
        // Exchanging, unlike moving, leaves the optional empty, so a second take gives nothing and
        // DropUntaken forgets the entry.
        picture = std::exchange(pending.Picture, std::nullopt);
        device = std::exchange(pending.Device, std::nullopt);
        lock.unlock();
    }
    // Reached with a picture when it was asked for without levels. It is prepared here, outside
    // the lock, with at least the full size.
    if (!device && picture) device = PrepareForDevice(std::move(*picture), std::max(pending.Levels, 1));
    return device;
}

bool IsDone(const Pending& pending) {
    const std::scoped_lock lock(Decoders::Get().Mutex);
    return pending.State == eState::DONE;
}

// Returns at once when one is already done, and false when the time runs out. Null entries are
// passed over, so an empty or all-null list waits the whole time.
bool WaitForAny(const std::vector<std::shared_ptr<Pending>>& pendings, double seconds) {
    Decoders& decoders = Decoders::Get();
    std::unique_lock lock(decoders.Mutex);
    return decoders.Changed.wait_for(lock, std::chrono::duration<double>(seconds), [&] {
        return std::ranges::any_of(pendings, [](const std::shared_ptr<Pending>& pending) {
            return pending && pending->State == eState::DONE;
        });
    });
}

// Counts what the threads have decoded and nobody has taken. A 4x4 device picture with three
// levels counts 16 + 4 + 1 = 21 texels.
size_t CountWaitingBytes() {
    Decoders& decoders = Decoders::Get();
    const std::scoped_lock lock(decoders.Mutex);
    size_t bytes = 0;
    for (const std::weak_ptr<Pending>& weak : decoders.Done) {
        const std::shared_ptr<Pending> pending = weak.lock();
        if (!pending) continue;
        if (pending->Picture) bytes += pending->Picture->Pixels.size() * sizeof(Color32);
        if (pending->Device) {
            for (const std::vector<Color32>& level : pending->Device->Levels)
                bytes += level.size() * sizeof(Color32);
        }
    }
    return bytes;
}

// The length of the queue would count too many, as claimed and abandoned entries stay in it until
// a thread pops them.
int CountInFlight() {
    Decoders& decoders = Decoders::Get();
    const std::scoped_lock lock(decoders.Mutex);
    const auto isQueued = [](const std::weak_ptr<Pending>& weak) {
        const std::shared_ptr<Pending> pending = weak.lock();
        return pending && pending->State == eState::QUEUED;
    };
    return decoders.Decoding + static_cast<int>(std::ranges::count_if(decoders.Queue, isQueued));
}

// Works in place and rounds to nearest: red 200 at alpha 128 becomes (25600 + 127) / 255 = 100. An
// empty range counts as opaque.
bool Premultiply(Color32* pixel, const Color32* end) {
    bool isOpaque = true;
    for (; pixel != end; ++pixel) {
        const unsigned alpha = pixel->a;
        if (alpha == 255) continue;
        isOpaque = false;
        // The clear texels, most of a glyph page or a canvas, come to nothing.
        if (alpha == 0) {
            *pixel = {0, 0, 0, 0};
            continue;
        }
        pixel->r = static_cast<std::uint8_t>((pixel->r * alpha + 127) / 255);
        pixel->g = static_cast<std::uint8_t>((pixel->g * alpha + 127) / 255);
        pixel->b = static_cast<std::uint8_t>((pixel->b * alpha + 127) / 255);
    }
    return isOpaque;
}

// Rounding loses a little: the 100 at alpha 128 comes back as 199, not 200. Clear texels are left
// alone, as there is nothing to divide by.
void Unpremultiply(Color32* pixel, const Color32* end) {
    for (; pixel != end; ++pixel) {
        const unsigned alpha = pixel->a;
        if (alpha == 255 || alpha == 0) continue;
        const auto straight = [&](std::uint8_t value) {
            // The limit matters where a colour exceeds its alpha: 129 at alpha 128 would give 257
            // and wrap round to 1.
            return static_cast<std::uint8_t>(std::min(255u, (value * 255u + alpha / 2) / alpha));
        };
        *pixel = {straight(pixel->r), straight(pixel->g), straight(pixel->b), pixel->a};
    }
}

// Halves with colours weighted by alpha, so clear texels do not stain their neighbours: opaque red
// beside a clear texel becomes red 255 at alpha 128. Stops early at 1x1, and leaves the new size
// in `width` and `height`.
std::vector<Color32> HalveStraight(std::vector<Color32> pixels, int& width, int& height, int halvings) {
    Premultiply(pixels.data(), pixels.data() + pixels.size());
    for (int halving = 0; halving < halvings && (width > 1 || height > 1); ++halving) {
        pixels = HalveRows(pixels, width, height);
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
    }
    Unpremultiply(pixels.data(), pixels.data() + pixels.size());
    return pixels;
}

// Each texel is the rounded mean of a 2x2 block. Of an odd size above 1 the last column or row is
// not read: a width of 5 uses columns 0 to 3.
std::vector<Color32> HalveRows(const std::vector<Color32>& rows, int width, int height) {
    const int halfWidth = std::max(width / 2, 1);
    const int halfHeight = std::max(height / 2, 1);
    std::vector<Color32> half(static_cast<size_t>(halfWidth) * halfHeight);
    for (int y = 0; y < halfHeight; ++y) {
        const Color32* const low = rows.data() + static_cast<size_t>(2 * y) * width;
        const Color32* const high = rows.data() + static_cast<size_t>(std::min(2 * y + 1, height - 1)) * width;
        Color32* const out = half.data() + static_cast<size_t>(y) * halfWidth;
        for (int x = 0; x < halfWidth; ++x) {
            const int left = 2 * x;
            // A picture one texel wide has no right neighbour, so its column counts twice; the row
            // above does the same for a height of 1.
            const int right = std::min(left + 1, width - 1);
            const auto mean = [&](std::uint8_t Color32::*channel) {
                const unsigned sum =
                    low[left].*channel + low[right].*channel + high[left].*channel + high[right].*channel;
                return static_cast<std::uint8_t>((sum + 2) / 4);
            };
            out[x] = {mean(&Color32::r), mean(&Color32::g), mean(&Color32::b), mean(&Color32::a)};
        }
    }
    return half;
}

}
