// Plays the game in a real window and prints how long it takes, how much memory it holds and how steady its frames
// are, each figure beside its target and the machine's load. It is a measurement, not a test: it prints figures, and
// fails only when the game cannot get that far or logs an error.
#include "Figures.h"
#include "StillPictures.h"
#include "TouchPlay.h"
#include "device/DesktopDevice.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/Preferences.h"
#include "framework/audio/video/ui/VideoPlayerControls.h"
#include "framework/audio/video/views/VideoPlayerView.h"
#include "framework/flow/FlowManager.h"
#include "support/EngineTest.h"

#include <SDL.h>

#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

namespace {

using namespace Bench;
using Engine::Application;
using Kelto::Flow::FlowManager;

/// When the program was started. The run script gives the moment at which it started it, so that loading the program
/// and its libraries counts as well; without it, the moment that the program's own objects were made.
Clock::time_point GetLaunchTime() {
    const Clock::time_point now = Clock::now();
    const char* given = std::getenv("DOUGHVALE_BENCH_LAUNCHED_NS");
    if (!given) return now;
    const std::chrono::nanoseconds since = std::chrono::system_clock::now().time_since_epoch() -
                                           std::chrono::nanoseconds(std::strtoll(given, nullptr, 10));
    return now - std::chrono::duration_cast<Clock::duration>(since);
}

const Clock::time_point Launched = GetLaunchTime();

/// The window of the touch play, whose scripts place their touches on a screen of that shape.
constexpr Engine::Vector2Int WINDOW{1024, 768};

/// Steps one drawn frame of game time at a time and keeps how long each took.
class Frames {
public:
    std::vector<double> Taken;

    double Step() {
        const Clock::time_point start = Clock::now();
        Application::Step(Engine::Time::FRAME, true);
        Taken.push_back(MillisecondsSince(start));
        return Taken.back();
    }
    double Longest() const { return Taken.empty() ? 0 : *std::max_element(Taken.begin(), Taken.end()); }
};

std::string GetViewKey() {
    if (FlowManager::IsInstanceNull()) return "";
    const Engine::Ref<Kelto::Flow::View> view = FlowManager::Instance()->GetCurrentView();
    return view ? view->GetKey() : "";
}

bool IsMenuReady() { return GetViewKey() == "MAIN_MENU" && !FlowManager::Instance()->IsBusy(); }

Engine::ApplicationOptions GetOptions(const std::string& dataFolder) {
    const std::filesystem::path program = Application::GetProgramFolder();
    return {.Title = "Doughvale",
            .ContentRoots = {program / "content", program / "generated"},
            .DataFolder = dataFolder,
            .WindowSize = WINDOW,
            .Seed = 1};
}

/// The child at the launch: watches each intro video that cannot be skipped yet; at a later launch, taps the
/// picture of each one that can, and its skip button as soon as that has shown. Keeps how long the videos watched
/// were on the screen, from their first picture to the next screen, and how long the skip buttons took to show.
class LaunchChild {
public:
    double WatchedSeconds = 0;
    double SkipShowingMilliseconds = 0;
    int Skipped = 0;

    /// Looks at the screen once a picture; a touch goes down in one picture and up in the next.
    void Look() {
        const std::string key = GetViewKey();
        if (m_IsWatching && key != m_WatchedKey) {
            WatchedSeconds += std::chrono::duration<double>(Clock::now() - m_WatchingSince).count();
            m_IsWatching = false;
        }
        if (m_IsPressing) {
            Engine::InputFeed::FingerUp(FINGER, m_Pressed);
            m_IsPressing = false;
            return;
        }
        const Engine::Ref<Kelto::Videos::VideoPlayerView> screen =
            FlowManager::IsInstanceNull()
                ? nullptr
                : FlowManager::Instance()->GetCurrentView().As<Kelto::Videos::VideoPlayerView>();
        if (!screen || screen->GetState() != Kelto::Flow::ViewStateId::Opened || !screen->Player ||
            !screen->Player->IsVideoPlaying() || !screen->Resource || !screen->Controls)
            return;
        const std::string name = screen->Resource->GetName();
        if (!screen->Controls->IsSkipButtonEnabled()) {
            if (!m_IsWatching && m_Watched.insert(name).second) {
                m_IsWatching = true;
                m_WatchedKey = key;
                m_WatchingSince = Clock::now();
            }
            return;
        }
        if (m_Skipped.contains(name)) return;
        if (m_Tapped != name) {
            m_Tapped = name;
            m_TappedAt = Clock::now();
            Press({0, 100});
            return;
        }
        const Engine::Ref<Kelto::Videos::VideoPlayerButton> skip = screen->Controls->GetSkipButton();
        if (!skip || skip->GetOpacity() < 0.99f) return;
        SkipShowingMilliseconds += MillisecondsSince(m_TappedAt);
        m_Skipped.insert(name);
        ++Skipped;
        Press(Engine::Vector2(skip->GetObject().GetPosition()));
    }

private:
    static constexpr std::int64_t FINGER = 1;
    std::set<std::string> m_Watched;
    bool m_IsWatching = false;
    std::string m_WatchedKey;
    Clock::time_point m_WatchingSince;
    std::set<std::string> m_Skipped;
    std::string m_Tapped;
    Clock::time_point m_TappedAt;
    bool m_IsPressing = false;
    Engine::Vector2 m_Pressed;

    void Press(Engine::Vector2 point) {
        m_Pressed = Testing::ManualEngineTest::ToPixels(point);
        Engine::InputFeed::FingerDown(FINGER, m_Pressed);
        m_IsPressing = true;
    }
};

/// Starts the game and runs its real loop, which paces itself by the clock and skips pictures when it falls behind,
/// until the menu takes touches; the player's wait, with the intro videos watched at a first launch and skipped as
/// soon as they let the child at a later one. Gives the longest frame after the first picture, and the target of the
/// wait in `menuTarget`.
double Launch(const std::string& dataFolder, bool printsFigures, std::string* menuTarget = nullptr) {
    DesktopDevice::Install(DesktopDevice::eGallery::DATA_FOLDER);
    Application::Start(GetOptions(dataFolder));
    Frames frames;
    frames.Step();
    if (printsFigures) Print("launch to first picture", MillisecondsSince(Launched), "ms", "250 ms");
    // The way there goes to the log: each screen, when it came, after how many frames.
    int steps = 0;
    Clock::time_point frameStart = Clock::now();
    double longest = 0;
    ThreadUse frameUse = ThreadUse::Now();
    // A number given in the variable sets how slow a frame it prints.
    const char* eachChangeValue = std::getenv("DOUGHVALE_BENCH_EACH_CHANGE");
    const bool eachChange = eachChangeValue != nullptr;
    const double slowFrame = eachChange && std::atof(eachChangeValue) > 0 ? std::atof(eachChangeValue) : 33;
    // Every slow frame on its own, for finding one that a profile should be cut to.
    const auto noteFrame = [&] {
        ++steps;
        const double frame = MillisecondsSince(frameStart);
        longest = std::max(longest, frame);
        const ThreadUse used = ThreadUse::Now();
        if (eachChange && frame > slowFrame)
            std::cerr << fmt::format("frame {} took {:.1f} ms, ended at {:.3f} s of the monotonic clock; {}\n", steps,
                                     frame, std::chrono::duration<double>(Clock::now().time_since_epoch()).count(),
                                     FrameCost::Between(frame, frameUse, used).Describe());
        frameStart = Clock::now();
        frameUse = used;
    };
    Engine::FrameLoop::Append(Engine::ePhase::INPUT, typeid(Launch), Engine::Unowned(noteFrame));
    std::string shown;
    LaunchChild child;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(60);
    Application::RunUntil([&] {
        if (const std::string key = GetViewKey(); key != shown) {
            shown = key;
            std::cerr << fmt::format("{:8.0f} ms, frame {:4}: {}\n", MillisecondsSince(Launched), steps, key);
        }
        child.Look();
        return IsMenuReady() || Clock::now() > deadline;
    });
    Engine::FrameLoop::Remove(Engine::ePhase::INPUT, typeid(Launch));
    if (!IsMenuReady()) {
        std::cerr << "The menu never opened; the game shows " << GetViewKey() << '\n';
        std::_Exit(EXIT_FAILURE);
    }
    // The videos that the child watches, and the skip buttons' showing, are the child's time; the target is the rest.
    const double menu = MillisecondsSince(Launched);
    const std::string target =
        child.Skipped > 0
            ? fmt::format("{:.0f} ms: 1000 + {:.0f} of {} skip buttons showing", 1000 + child.SkipShowingMilliseconds,
                          child.SkipShowingMilliseconds, child.Skipped)
            : fmt::format("{:.0f} ms: 1000 + {:.1f} s of videos", 1000 + child.WatchedSeconds * 1000,
                          child.WatchedSeconds);
    if (menuTarget) *menuTarget = target;
    if (printsFigures)
        Print(child.Skipped > 0 ? "a later launch, videos skipped: to a menu that takes touches"
                                : "a first launch, videos watched: to a menu that takes touches",
              menu, "ms", target);
    return longest;
}

/// The game over a preferences file of 50 MB: the launch to the menu, and the frames around a save of it.
int MeasurePreferences(const std::string& dataFolder) {
    {
        std::filesystem::create_directories(dataFolder);
        std::ofstream file(std::filesystem::path(dataFolder) / "preferences.txt", std::ios::binary);
        const std::string value(1000, 'a');
        for (int line = 0; line < 50 * 1000; ++line)
            file << fmt::format("text bench.filler{} {}\n", line, value);
        file << "end\n";
    }
    const Clock::time_point started = Clock::now();
    std::string menuTarget;
    const double launchFrame = Launch(dataFolder, false, &menuTarget);
    Print("a 50 MB preferences file: launch to the menu", MillisecondsSince(started), "ms", menuTarget);
    Print("a 50 MB preferences file: longest frame on the way", launchFrame, "ms", "33 ms");
    // The menu's first seconds, such as the new desserts' card opening at a first launch, are not the save's.
    Frames frames;
    for (const Clock::time_point start = Clock::now(); MillisecondsSince(start) < 3000;)
        frames.Step();
    frames.Taken.clear();
    // A change reaches the disk a second later, at the end of a frame.
    Engine::Preferences::SetInt("bench.changed", 1);
    const bool eachFrame = std::getenv("DOUGHVALE_BENCH_EACH_CHANGE") != nullptr;
    for (const Clock::time_point start = Clock::now(); MillisecondsSince(start) < 3000;)
        if (const double frame = frames.Step(); eachFrame && frame > 33)
            std::cerr << fmt::format(
                "a frame around the save took {:.1f} ms, ended at {:.3f} s of the monotonic clock\n", frame,
                std::chrono::duration<double>(Clock::now().time_since_epoch()).count());
    Print("a 50 MB preferences file: longest frame around its save", frames.Longest(), "ms", "33 ms");
    Application::Stop();
    return EXIT_SUCCESS;
}

/// The menu alone, or at a first launch the new desserts card over it, left untouched in the real loop once it drifts:
/// the whole process's processor time, and the main thread's share of it, over `seconds`. A quick figure to compare
/// two builds by, beside the full play's.
int MeasureIdleMenu(const std::string& dataFolder, double seconds) {
    Launch(dataFolder, false);
    // The strip starts drifting three seconds after the last touch, and a first launch's card may open meanwhile.
    const Clock::time_point settling = Clock::now();
    Application::RunUntil([&] { return MillisecondsSince(settling) > 5000; });
    const double before = ProcessorSeconds();
    const ThreadUse mainBefore = ThreadUse::Now();
    int pictures = 0;
    Engine::FrameLoop::Append(Engine::ePhase::RENDER, typeid(MeasureIdleMenu), Engine::Unowned([&] { ++pictures; }));
    const Clock::time_point start = Clock::now();
    Application::RunUntil([&] { return MillisecondsSince(start) > seconds * 1000; });
    const double elapsed = MillisecondsSince(start) / 1000;
    Engine::FrameLoop::Remove(Engine::ePhase::RENDER, typeid(MeasureIdleMenu));
    // A fresh data folder's first launch shows the new desserts' card over it.
    Print(GetViewKey() == "NEW_DESSERTS_POPUP" ? "processor use with the new desserts card showing and untouched"
                                               : "processor use with the menu showing and untouched",
          100 * (ProcessorSeconds() - before) / elapsed, "% of a core", "50 % of a core");
    Print("of it, the main thread", (ThreadUse::Now().Processor - mainBefore.Processor) / elapsed / 10, "% of a core");
    Print("pictures drawn a second", pictures / elapsed, "a second");
    Application::Stop();
    return EXIT_SUCCESS;
}

/// The engine alone on an empty scene, drawing five blended, textured quads over the whole window each frame.
int MeasureQuads(const std::string& dataFolder) {
    Engine::ApplicationOptions options = GetOptions(dataFolder);
    options.FirstScene = "";
    options.RunsSceneHooks = false;
    Application::Start(options);

    constexpr int SIDE = 256;
    const auto texture = std::make_shared<Engine::Texture2D>(SIDE, SIDE);
    std::vector<Engine::Color> pixels;
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x)
            pixels.emplace_back(static_cast<float>(x) / SIDE, static_cast<float>(y) / SIDE, 0.5f, 1.0f);
    texture->SetPixels(pixels);
    const auto material = std::make_shared<Engine::Material>();
    Engine::FrameLoop::Append(
        Engine::ePhase::RENDER, typeid(Engine::Painter), Engine::Unowned([&] {
            const Engine::Vector2Int size = Engine::Window::GetSize();
            const Engine::Rect screen = Engine::Rect::FromMinMax({0, 0}, size);
            Engine::Painter painter(nullptr, screen, Engine::Painter::GetPixelProjection(screen));
            for (int quad = 0; quad < 5; ++quad)
                painter.DrawRect(screen, material, {.Tint = {1, 1, 1, 0.5f}, .MainTexture = texture});
            painter.Flush();
        }));

    Frames frames;
    for (int frame = 0; frame < 600; ++frame)
        frames.Step();
    Print("whole frame with five blended full-screen quads, 99th percentile", Percentile(frames.Taken, 0.99), "ms", "");
    Application::Stop();
    return EXIT_SUCCESS;
}

}

int main(int count, char** values) {
    const std::vector<std::string> arguments(values + 1, values + count);
    const std::vector<std::string> modes{"game", "quads", "launch", "preferences", "pictures", "idle"};
    if (arguments.size() < 2 || std::ranges::find(modes, arguments[0]) == modes.end() ||
        (arguments[0] == "pictures" && arguments.size() < 4)) {
        std::cerr << "usage: doughvale_bench game DATA_FOLDER [PASSES]\n"
                     "       doughvale_bench launch|quads|preferences DATA_FOLDER\n"
                     "       doughvale_bench idle DATA_FOLDER [SECONDS]\n"
                     "       doughvale_bench pictures DATA_FOLDER|\"\" PICTURE_FOLDER DESSERT\n";
        return 2;
    }
    // As in the tests, an error that the game logs is a fault, and figures measured beside one are not to be trusted.
    // The touch play fails on one through the tests' own check.
    std::vector<std::string> errors;
    std::mutex errorsLock;
    Engine::Log::AddListener([&](const Engine::LogEntry& entry) {
        const std::scoped_lock lock(errorsLock);
        if (entry.Level >= Engine::eLogLevel::ERROR) errors.push_back(entry.GetText());
    });
    const auto failOnErrors = [&](int result) {
        const std::scoped_lock lock(errorsLock);
        if (errors.empty()) return result;
        std::cerr << "doughvale_bench: " << errors.size() << " errors were logged; the first: " << errors.front()
                  << '\n';
        return EXIT_FAILURE;
    };
    try {
        if (arguments[0] == "pictures") return KeepStillPictures(arguments[1], arguments[2], arguments[3]);
        if (arguments[0] == "quads") return failOnErrors(MeasureQuads(arguments[1]));
        if (arguments[0] == "preferences") return failOnErrors(MeasurePreferences(arguments[1]));
        if (arguments[0] == "idle")
            return failOnErrors(MeasureIdleMenu(arguments[1], arguments.size() > 2 ? std::stod(arguments[2]) : 10));
        if (arguments[0] == "launch") {
            Launch(arguments[1], true);
            Application::Stop();
            return failOnErrors(EXIT_SUCCESS);
        }
        return PlayByTouch(arguments.size() > 2 ? std::stoi(arguments[2]) : 3);
    } catch (const std::exception& error) {
        std::cerr << "doughvale_bench: " << error.what() << '\n';
        std::_Exit(EXIT_FAILURE);
    }
}
