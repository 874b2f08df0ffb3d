#include "engine/resources/HeapReturn.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/BackgroundWork.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/StartHooks.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Compositor.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Engine::HeapReturn {

namespace {

constexpr double DELAY = 2;
/// A screen that stays a while lets go of more in the seconds after its return, the decoded pictures that nobody drew
/// among them: the heap goes back once more after this long, on its own.
constexpr double FOLLOW_UP_DELAY = 6;

std::optional<double> s_DueTime;
std::optional<double> s_FollowUpTime;
/// The frame since which a picture must have been drawn to be kept, when pictures go back too.
std::optional<int> s_PicturesFrame;
/// Set when the drawing programs go back with the pictures.
bool s_AreProgramsDue = false;
/// The frame at which the last screen of a series opened.
std::optional<int> s_ScreenFrame;
/// Set until the next drawn frame hands back what it does not draw.
bool s_IsUnshownDue = false;
std::vector<std::shared_ptr<const void>> s_Held;
/// The identities of the frame steps.
struct HeapReturnStep {};
struct UnshownPicturesStep {};

/// The software renderer's compiler library is large, and loading it touches pages all through its code, most of which
/// only its start-up runs. Those pages are the file's, shared with the system's cache: let go of, the ones that the
/// compiler runs again come back from the cache as it reaches them.
void GiveBackCompilerPages() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        std::istringstream fields(line);
        std::string range;
        std::string access;
        std::string offset;
        std::string device;
        std::string inode;
        std::string path;
        fields >> range >> access >> offset >> device >> inode >> path;
        // Only code read from the file: the library's other pages hold what its loading wrote there.
        if (access != "r-xp" || path.find("/libLLVM") == std::string::npos) continue;
        const size_t dash = range.find('-');
        const auto start = static_cast<uintptr_t>(std::stoull(range.substr(0, dash), nullptr, 16));
        const auto end = static_cast<uintptr_t>(std::stoull(range.substr(dash + 1), nullptr, 16));
        madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
    }
}

void GiveBackFollowingUpWhenDue() {
    if (!s_FollowUpTime || Time::Real() < *s_FollowUpTime || !Input::GetPointers().empty()) return;
    s_FollowUpTime.reset();
    BackgroundWork::Post([] { malloc_trim(0); });
}

void GiveBackWhenDue() {
    // The heap's lock is taken while its pages go back: not while a finger is on the screen, whose frames matter.
    if (!s_DueTime) GiveBackFollowingUpWhenDue();
    if (!s_DueTime || Time::Real() < *s_DueTime || !Input::GetPointers().empty()) return;
    s_DueTime.reset();
    if (const std::optional<int> frame = std::exchange(s_PicturesFrame, std::nullopt)) {
        Texture2D::GiveBackUndrawnPictures(*frame);
        AudioClip::GiveBackUnheardSounds(*frame);
        // The next dessert compiles its own programs in any case; the compiler's tables are made again for them.
        if (std::exchange(s_AreProgramsDue, false)) {
            Shader::GiveBackProgramsUnseenSince(*frame);
            Shader::ReleaseCompiler();
        }
        s_FollowUpTime = Time::Real() + FOLLOW_UP_DELAY;
    }
    // Let go of here, so that their freed memory goes back with the rest.
    std::exchange(s_Held, {}).clear();
    BackgroundWork::Post([] {
        malloc_trim(0);
        GiveBackCompilerPages();
    });
}

/// Blocks of at least this many bytes, such as pictures, are mapped from the system apart and go back to it when
/// freed, whichever thread allocated them.
constexpr int MAPPED_BLOCK_SIZE = 1 << 20;

void StartHeapReturn() {
    // Left to itself the heap raises that size to the largest block freed so far, and then keeps all such blocks,
    // in one pool for each thread that decoded pictures.
    mallopt(M_MMAP_THRESHOLD, MAPPED_BLOCK_SIZE);
    s_DueTime.reset();
    s_FollowUpTime.reset();
    s_PicturesFrame.reset();
    s_ScreenFrame.reset();
    s_AreProgramsDue = false;
    s_IsUnshownDue = false;
    s_Held.clear();
    FrameLoop::Append(ePhase::END_OF_FRAME, typeid(HeapReturnStep), &GiveBackWhenDue);
    FrameLoop::Insert(ePhase::RENDER, 0, typeid(UnshownPicturesStep), &GiveBackUnshownWhenDue);
}

/// Textures among what is held need the graphics device to let go of them.
void StopHeapReturn() { s_Held.clear(); }

REGISTER_HOOK(ENGINE_START, StartHeapReturn);
REGISTER_HOOK(ENGINE_STOP, StopHeapReturn, -100);

}

void GiveBackSoon() {
    s_DueTime = Time::Real() + DELAY;
    // The return to come takes it along.
    s_FollowUpTime.reset();
    // What the last frames before the return drew stays.
    if (s_PicturesFrame) s_PicturesFrame = Time::Frame();
}

void GiveBackWithPicturesSoon() {
    s_PicturesFrame = s_ScreenFrame = Time::Frame();
    // A screen that comes before the return keeps the programs of the one before it, which it may well lead back to.
    s_AreProgramsDue = false;
    GiveBackSoon();
}

void GiveBackWithProgramsSoon() {
    GiveBackWithPicturesSoon();
    s_AreProgramsDue = true;
}

void LetGoWhenDue(std::shared_ptr<const void> held) {
    if (!held) return;
    s_Held.push_back(std::move(held));
    if (!s_DueTime) s_DueTime = Time::Real() + DELAY;
}

int CountHeld() { return static_cast<int>(s_Held.size()); }

bool IsDue() { return s_DueTime || s_FollowUpTime; }

void GiveBackUnshownPictures() { s_IsUnshownDue = true; }

void GiveBackUnshownWhenDue() {
    if (!std::exchange(s_IsUnshownDue, false)) return;
    Texture2D::GiveBackPicturesBut(Compositor::ListTexturesToDraw());
}

void GiveBackEarlierPicturesSoon() {
    s_AreProgramsDue = false;
    const int previous = std::exchange(s_ScreenFrame, Time::Frame()).value_or(Time::Frame());
    GiveBackSoon();
    // A return already due keeps what it keeps, and no more.
    s_PicturesFrame = std::min(s_PicturesFrame.value_or(previous), previous);
}

}
