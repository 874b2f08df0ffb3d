// Plays the game in a real window and prints how long it takes, how much memory it holds and how steady its frames
// are. It is a measurement, not a test: it prints figures and fails only when the game cannot get that far.
#include "device/DesktopDevice.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture2D.h"
#include "framework/flow/FlowManager.h"
#include "game/menu/mainmenu/MainMenuDessert.h"
#include "game/menu/mainmenu/MainMenuView.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/appliances/ApplianceButton.h"
#include "game/recipe/views/RecipeStepViewBase.h"

#include <SDL.h>
#include <fmt/format.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Doughvale::MainMenu::MainMenuDessert;
using Doughvale::MainMenu::MainMenuDessertTag;
using Doughvale::MainMenu::MainMenuView;
using Engine::Application;
using Engine::Ref;
using Kelto::Baking::RecipeStepViewBase;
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

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// A line of /proc/self/status in MiB, such as "VmRSS" (resident now) or "VmHWM" (resident at its highest).
double ResidentMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field + ":")) return std::strtod(line.c_str() + field.size() + 1, nullptr) / 1024;
    return 0;
}

double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<size_t>(std::llround(fraction * static_cast<double>(samples.size() - 1)));
    return samples[index];
}

void Print(const std::string& figure, double value, const std::string& unit) {
    std::cout << fmt::format("{:<58} {:>9.2f} {}", figure, value, unit) << std::endl;
}

/// Frame times in milliseconds: the drawn frames whole, and the logic of every frame.
struct Samples {
    std::vector<double> Whole;
    std::vector<double> Logic;

    double Longest() const { return Whole.empty() ? 0 : *std::max_element(Whole.begin(), Whole.end()); }

    void MoveInto(Samples& other) {
        other.Whole.insert(other.Whole.end(), Whole.begin(), Whole.end());
        other.Logic.insert(other.Logic.end(), Logic.begin(), Logic.end());
        Whole.clear();
        Logic.clear();
    }
};

/// Steps one frame of game time at a time and times each frame and its logic alone (all the phases before drawing).
/// There is one in a process.
class Frames {
public:
    Samples Taken;

    Frames() {
        // The last step of the layout phase closes the logic of a frame; drawing follows it.
        Engine::FrameLoop::Append(Engine::ePhase::LAYOUT, typeid(Frames),
                                  Engine::Unowned([this] { m_LogicEnd = Clock::now(); }));
    }
    Frames(const Frames&) = delete;
    Frames& operator=(const Frames&) = delete;
    ~Frames() { Engine::FrameLoop::Remove(Engine::ePhase::LAYOUT, typeid(Frames)); }

    /// A frame that is not drawn counts for the logic only, as when a slow machine skips pictures.
    double Step(bool isDrawn = true) {
        const Clock::time_point start = Clock::now();
        Application::Step(Engine::Time::FRAME, isDrawn);
        const double whole = MillisecondsSince(start);
        if (isDrawn) Taken.Whole.push_back(whole);
        Taken.Logic.push_back(std::chrono::duration<double, std::milli>(m_LogicEnd - start).count());
        return whole;
    }

    /// Steps until the condition holds, drawing one frame in `drawnEvery`; false after that many frames.
    bool Until(const std::function<bool()>& condition, int maxFrames, int drawnEvery = 1) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (condition()) return true;
            Step(frame % drawnEvery == drawnEvery - 1);
        }
        return condition();
    }

    /// That many frames, of which one in `drawnEvery` is drawn.
    void Run(int count, int drawnEvery) {
        for (int frame = 0; frame < count; ++frame)
            Step(frame % drawnEvery == drawnEvery - 1);
    }

private:
    Clock::time_point m_LogicEnd = Clock::now();
};

std::string GetViewKey() {
    if (FlowManager::IsInstanceNull()) return "";
    const Ref<Kelto::Flow::View> view = FlowManager::Instance()->GetCurrentView();
    return view ? view->GetKey() : "";
}

/// Does what a tap would, at the start of the next frame, so that its work counts in that frame as it does in the game.
void TapInNextFrame(std::function<void()> tap) { Engine::MainThread::Post(Engine::Unowned(std::move(tap))); }

bool IsFlowIdle() { return !FlowManager::IsInstanceNull() && !FlowManager::Instance()->IsBusy(); }

bool IsMenuReady() { return GetViewKey() == "MAIN_MENU" && IsFlowIdle(); }

Ref<RecipeStepViewBase> GetStepView() {
    return FlowManager::IsInstanceNull() ? nullptr : FlowManager::Instance()->GetCurrentView().As<RecipeStepViewBase>();
}

bool IsStepPlaying() {
    const Ref<RecipeStepViewBase> view = GetStepView();
    return view && view->GetStepState() == RecipeStepViewBase::eStepState::PLAYING && IsFlowIdle();
}

Engine::ApplicationOptions GetOptions(const std::string& dataFolder) {
    const std::filesystem::path program = Application::GetProgramFolder();
    return {.Title = "Doughvale",
            .ContentRoots = {program / "content", program / "generated"},
            .DataFolder = dataFolder,
            .Seed = 1};
}

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// The real game loop, minimised as the window's event would leave it, for five seconds; a quit event ends it.
double MinimisedLoad() {
    static constexpr double SECONDS = 5;
    Application::SetPaused(true);
    const double before = ProcessorSeconds();
    const Clock::time_point start = Clock::now();
    std::thread quitter([] {
        std::this_thread::sleep_for(std::chrono::duration<double>(SECONDS));
        SDL_Event quit{.type = SDL_QUIT};
        SDL_PushEvent(&quit);
    });
    Application::Run();
    quitter.join();
    const double used = ProcessorSeconds() - before;
    Application::SetPaused(false);
    return 100 * used / (MillisecondsSince(start) / 1000);
}

/// Starts the game and runs its real loop, which paces itself by the clock and skips pictures when it falls behind,
/// until the menu takes touches; the player's wait.
void Launch(const std::string& dataFolder, bool printsFigures) {
    DesktopDevice::Install(DesktopDevice::eGallery::DATA_FOLDER);
    Application::Start(GetOptions(dataFolder));
    Frames frames;
    frames.Step();
    if (printsFigures) Print("launch to first picture", MillisecondsSince(Launched), "ms");
    // The way there goes to the log: each screen, when it came, after how many frames.
    int steps = 0;
    Engine::FrameLoop::Append(Engine::ePhase::INPUT, typeid(Launch), Engine::Unowned([&] { ++steps; }));
    std::string shown;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(60);
    Application::RunUntil([&] {
        if (const std::string key = GetViewKey(); key != shown) {
            shown = key;
            std::cerr << fmt::format("{:8.0f} ms, frame {:4}: {}\n", MillisecondsSince(Launched), steps, key);
        }
        return IsMenuReady() || Clock::now() > deadline;
    });
    Engine::FrameLoop::Remove(Engine::ePhase::INPUT, typeid(Launch));
    if (!IsMenuReady()) {
        std::cerr << "The menu never opened; the game shows " << GetViewKey() << '\n';
        std::_Exit(EXIT_FAILURE);
    }
    if (printsFigures) Print("launch to a menu that takes touches", MillisecondsSince(Launched), "ms");
}

/// The desserts that the menu offers to play, in its order.
std::vector<Ref<MainMenuDessertTag>> GetPlayableDessertTags() {
    std::vector<Ref<MainMenuDessertTag>> tags;
    const Ref<MainMenuView> menu = FlowManager::Instance()->GetCurrentView().As<MainMenuView>();
    if (!menu) return tags;
    for (const Ref<MainMenuDessert>& dessert : menu->GetMainMenuContext()->GetDesserts())
        if (dessert->GetTag() && !dessert->GetTag()->IsComingSoon()) tags.push_back(dessert->GetTag());
    return tags;
}

std::vector<std::string> GetPlayableDesserts() {
    std::vector<std::string> desserts;
    for (const Ref<MainMenuDessertTag>& tag : GetPlayableDessertTags())
        desserts.push_back(tag->GetDessertId());
    return desserts;
}

/// Taps the dessert's play button on the menu, which the menu shows by then; false when the menu has no such dessert.
bool TapDessert(const std::string& recipe) {
    for (const Ref<MainMenuDessertTag>& tag : GetPlayableDessertTags()) {
        if (tag->GetDessertId() != recipe) continue;
        TapInNextFrame([tag] {
            if (tag->GetPlayButton())
                tag->GetPlayButton()->OnButtonFire();
            else
                tag->CakeStartDessert();
        });
        return true;
    }
    return false;
}

/// What a play through one dessert measured.
struct Play {
    Samples Measured;
    int Steps = 0;
    double LongestChange = 0;
    std::string LongestAt;
    bool Finished = false;
};

/// Plays the dessert from its play button on the menu to the card and back to the menu, each step finished by its own
/// next button (which runs its end: its photo, its outro) once it has played `dwell` frames untouched. Every tap is
/// done inside a frame, as the game does it. The steps draw one picture in four; the frames of each step change, from
/// leaving one step until the next plays, are all drawn when `drawsChanges`.
Play PlayDessert(Frames& frames, const std::string& recipe, int dwell, bool drawsChanges) {
    const int changeDrawnEvery = drawsChanges ? 1 : 4;
    Play play;
    if (!TapDessert(recipe)) {
        std::cerr << "The menu offers no " << recipe << '\n';
        return play;
    }
    // The frame that takes the tap starts the recipe: from then on the flow is on its way to the first step.
    frames.Step();
    std::string leaving = "MAIN_MENU";
    Ref<Kelto::Flow::View> leavingView;
    while (play.Steps <= 60) {
        const auto hasArrived = [&] {
            const std::string key = GetViewKey();
            return IsFlowIdle() && FlowManager::Instance()->GetCurrentView() != leavingView &&
                   (key == "APPLIANCE_MENU" || key == "MAIN_MENU" || IsStepPlaying());
        };
        bool arrived = frames.Until(hasArrived, 60 * 2, changeDrawnEvery);
        // A step that its button does not end (it waits for its appliance, say) is moved on as the recipe would.
        if (!arrived && leavingView && GetStepView() == leavingView && IsStepPlaying()) {
            TapInNextFrame([] { Kelto::Baking::RecipeManager::Instance()->GoToNextStep(); });
            arrived = frames.Until(hasArrived, 60 * 20, changeDrawnEvery);
        } else if (!arrived) {
            arrived = frames.Until(hasArrived, 60 * 18, changeDrawnEvery);
        }
        const std::string reached = GetViewKey();
        if (const double longest = frames.Taken.Longest(); longest > play.LongestChange) {
            play.LongestChange = longest;
            play.LongestAt = fmt::format("{}: {} -> {}", recipe, leaving, reached);
        }
        frames.Taken.MoveInto(play.Measured);
        if (!arrived) {
            const Ref<RecipeStepViewBase> view = GetStepView();
            std::cerr << fmt::format("{} stopped after {} steps: {} never began (state {}, flow {})\n", recipe,
                                     play.Steps, reached, view ? static_cast<int>(view->GetStepState()) : -1,
                                     IsFlowIdle() ? "idle" : "busy");
            return play;
        }
        if (reached == "MAIN_MENU") break;

        frames.Run(dwell, 4);
        frames.Taken.MoveInto(play.Measured);
        leaving = reached;
        leavingView = FlowManager::Instance()->GetCurrentView();
        if (reached == "APPLIANCE_MENU") {
            const auto buttons = leavingView->GetObject().GetComponentsInChildren<Kelto::Baking::ApplianceButton>();
            if (buttons.empty()) return play;
            TapInNextFrame([button = buttons.front()] {
                if (button) button->OnButtonFire();
            });
            continue;
        }
        ++play.Steps;
        const Ref<RecipeStepViewBase> step = GetStepView();
        TapInNextFrame([step] {
            if (step && step->GetNextButton()) {
                // As if the step had been done: its button shows, and the child taps it.
                step->GetNextButton()->GetObject().SetActive(true);
                step->GetNextButton()->OnButtonFire();
            } else {
                Kelto::Baking::RecipeManager::Instance()->GoToNextStep();
            }
        });
    }
    // The menu's welcome back (its order's settlement, its rewards) before the next dessert.
    frames.Run(60 * 5, 4);
    frames.Until(IsMenuReady, 60 * 20, 4);
    frames.Taken.MoveInto(play.Measured);
    play.Finished = IsMenuReady();
    return play;
}

/// From launch to the menu, a while at the menu, then every dessert the menu offers, from its first step to its card,
/// `passes` times over. The first pass dwells a second in each step and draws every frame of its step changes; the
/// others, there for the memory's growth, dwell a sixth of a second and draw one picture in four.
int MeasureGame(const std::string& dataFolder, int passes) {
    Launch(dataFolder, false);
    Frames frames;
    frames.Run(600, 1);
    Print("whole frame at the menu, 99th percentile", Percentile(frames.Taken.Whole, 0.99), "ms");
    Print("resident memory at the menu", ResidentMiB("VmRSS"), "MiB");
    frames.Taken = {};

    const std::vector<std::string> desserts = GetPlayableDesserts();
    Samples all;
    double longestChange = 0;
    std::string longestAt;
    double worstLogic = 0;
    std::vector<double> residentAfterPass;
    for (int pass = 1; pass <= passes; ++pass) {
        for (const std::string& dessert : desserts) {
            Play play = PlayDessert(frames, dessert, pass == 1 ? 60 : 10, pass == 1);
            if (play.LongestChange > longestChange) {
                longestChange = play.LongestChange;
                longestAt = play.LongestAt;
            }
            const double logic = Percentile(play.Measured.Logic, 0.99);
            worstLogic = std::max(worstLogic, logic);
            if (pass == 1)
                Print(fmt::format("game logic per frame in {} ({} steps), 99th percentile", dessert, play.Steps), logic,
                      "ms");
            play.Measured.MoveInto(all);
            if (!play.Finished) {
                std::cerr << "The desserts stop here: " << dessert << " never came back to the menu\n";
                std::_Exit(EXIT_FAILURE);
            }
        }
        residentAfterPass.push_back(ResidentMiB("VmRSS"));
        // What the program itself holds on the heap, beside what the heap and the driver keep from the system.
        const struct mallinfo2 heap = mallinfo2();
        std::cerr << fmt::format(
            "After pass {}: {:.1f} MiB in use on the heap, {:.1f} MiB held by it, {:.1f} MiB mapped\n", pass,
            heap.uordblks / 1048576.0, heap.arena / 1048576.0, heap.hblkhd / 1048576.0);
        Print(fmt::format("resident memory after pass {} through the {} desserts", pass, desserts.size()),
              residentAfterPass.back(), "MiB");
    }
    Print("game logic per frame, 99th percentile, worst dessert", worstLogic, "ms");
    Print("whole frame in the desserts, 99th percentile", Percentile(all.Whole, 0.99), "ms");
    Print("longest frame at a step change or a photo", longestChange, "ms");
    std::cerr << "The longest step change: " << longestAt << '\n';
    Print("resident memory at its peak", ResidentMiB("VmHWM"), "MiB");
    if (residentAfterPass.size() >= 3)
        Print("growth from the first to the third pass",
              100 * (residentAfterPass[2] - residentAfterPass[0]) / residentAfterPass[0], "%");
    Print("processor use while minimised", MinimisedLoad(), "% of a core");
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
    Print("whole frame with five blended full-screen quads, 99th percentile", Percentile(frames.Taken.Whole, 0.99),
          "ms");
    Application::Stop();
    return EXIT_SUCCESS;
}

}

int main(int count, char** values) {
    const std::vector<std::string> arguments(values + 1, values + count);
    if (arguments.size() < 2 || (arguments[0] != "game" && arguments[0] != "quads" && arguments[0] != "launch")) {
        std::cerr << "usage: doughvale_bench game DATA_FOLDER [PASSES]\n"
                     "       doughvale_bench launch DATA_FOLDER\n"
                     "       doughvale_bench quads DATA_FOLDER\n";
        return 2;
    }
    // As in the tests, an error that the play logs is a fault, and figures measured beside one are not to be trusted.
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
        if (arguments[0] == "quads") return failOnErrors(MeasureQuads(arguments[1]));
        if (arguments[0] == "launch") {
            Launch(arguments[1], true);
            Application::Stop();
            return failOnErrors(EXIT_SUCCESS);
        }
        return failOnErrors(MeasureGame(arguments[1], arguments.size() > 2 ? std::stoi(arguments[2]) : 3));
    } catch (const std::exception& error) {
        std::cerr << "doughvale_bench: " << error.what() << '\n';
        std::_Exit(EXIT_FAILURE);
    }
}
