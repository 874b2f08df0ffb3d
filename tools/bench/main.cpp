// Plays the game in a real window and prints how long it takes, how much memory it holds and how steady its frames
// are. It is a measurement, not a test: it prints figures and fails only when the game cannot get that far.
#include "device/DesktopDevice.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture2D.h"
#include "framework/flow/FlowManager.h"
#include "game/menu/DoughvaleUtilities.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/appliances/ApplianceButton.h"
#include "game/recipe/views/RecipeStepViewBase.h"

#include <SDL.h>
#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Engine::Application;
using Engine::Ref;
using Kelto::Baking::RecipeStepViewBase;
using Kelto::Flow::FlowManager;

const Clock::time_point Launched = Clock::now();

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
    const auto index = static_cast<size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[index];
}

void Print(const std::string& figure, double value, const std::string& unit) {
    std::cout << fmt::format("{:<58} {:>9.2f} {}\n", figure, value, unit);
}

/// Steps as the game loop does, one frame of game time a picture, and times each frame and its logic alone (all the
/// phases before drawing).
class Frames {
public:
    std::vector<double> Whole;
    std::vector<double> Logic;

    Frames() {
        // The last step of the layout phase closes the logic of a frame; drawing follows it.
        Engine::FrameLoop::Append(Engine::ePhase::LAYOUT, typeid(Frames),
                                  Engine::Unowned([this] { m_LogicEnd = Clock::now(); }));
    }

    double Step() {
        const Clock::time_point start = Clock::now();
        Application::Step(Engine::Time::FRAME, true);
        const double whole = MillisecondsSince(start);
        Whole.push_back(whole);
        Logic.push_back(std::chrono::duration<double, std::milli>(m_LogicEnd - start).count());
        return whole;
    }

    /// Steps until the condition holds; false after that many frames.
    bool Until(const std::function<bool()>& condition, int maxFrames) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (condition()) return true;
            Step();
        }
        return condition();
    }

    void Clear() {
        Whole.clear();
        Logic.clear();
    }

private:
    Clock::time_point m_LogicEnd = Clock::now();
};

std::string GetViewKey() {
    if (FlowManager::IsInstanceNull()) return "";
    const Ref<Kelto::Flow::View> view = FlowManager::Instance()->GetCurrentView();
    return view ? view->GetKey() : "";
}

bool IsFlowIdle() { return !FlowManager::IsInstanceNull() && !FlowManager::Instance()->IsBusy(); }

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

/// From launch to the menu, a while at the menu, then the cupcakes from their first step to the card, each step
/// moved on as soon as it plays.
int MeasureGame(const std::string& dataFolder, const std::string& recipe) {
    DesktopDevice::Install(DesktopDevice::eGallery::DATA_FOLDER);
    Application::Start(GetOptions(dataFolder));
    Frames frames;
    frames.Step();
    Print("launch to first picture", MillisecondsSince(Launched), "ms");
    if (!frames.Until([] { return GetViewKey() == "MAIN_MENU" && IsFlowIdle(); }, 60 * 30)) {
        std::cerr << "The menu never opened; the game shows " << GetViewKey() << '\n';
        std::_Exit(EXIT_FAILURE);
    }
    Print("launch to a menu that takes touches", MillisecondsSince(Launched), "ms");
    Print("longest frame on the way to the menu", *std::max_element(frames.Whole.begin(), frames.Whole.end()), "ms");

    frames.Clear();
    for (int frame = 0; frame < 600; ++frame)
        frames.Step();
    Print("whole frame at the menu, 99th percentile", Percentile(frames.Whole, 0.99), "ms");
    Print("resident memory at the menu", ResidentMiB("VmRSS"), "MiB");

    if (!Doughvale::DoughvaleUtilities::LoadRecipe(recipe)) {
        std::cerr << "The recipe " << recipe << " did not load\n";
        std::_Exit(EXIT_FAILURE);
    }
    frames.Clear();
    double longestChange = 0;
    std::string longestAt;
    std::vector<double> recipeWhole;
    std::vector<double> recipeLogic;
    int steps = 0;
    std::string leaving = "MAIN_MENU";
    while (steps <= 60) {
        // A step change runs from the call that leaves a step until the next one plays (or the card shows).
        const bool arrived = frames.Until(
            [&] {
                const std::string key = GetViewKey();
                return IsFlowIdle() && key != leaving &&
                       (key == "APPLIANCE_MENU" || key == "MAIN_MENU" || IsStepPlaying());
            },
            60 * 30);
        const std::string reached = GetViewKey();
        if (!frames.Whole.empty()) {
            if (const double longest = *std::max_element(frames.Whole.begin(), frames.Whole.end());
                longest > longestChange) {
                longestChange = longest;
                longestAt = leaving + " -> " + reached;
            }
        }
        recipeWhole.insert(recipeWhole.end(), frames.Whole.begin(), frames.Whole.end());
        recipeLogic.insert(recipeLogic.end(), frames.Logic.begin(), frames.Logic.end());
        frames.Clear();
        if (!arrived) {
            const Ref<RecipeStepViewBase> view = GetStepView();
            std::cerr << fmt::format("The recipe stopped after {} steps: {} never began (state {}, flow {})\n", steps,
                                     reached, view ? static_cast<int>(view->GetStepState()) : -1,
                                     IsFlowIdle() ? "idle" : "busy");
            break;
        }
        if (reached == "MAIN_MENU") break;

        // Two seconds in each step as it plays, untouched, then on to the next.
        for (int frame = 0; frame < 120; ++frame)
            frames.Step();
        recipeWhole.insert(recipeWhole.end(), frames.Whole.begin(), frames.Whole.end());
        recipeLogic.insert(recipeLogic.end(), frames.Logic.begin(), frames.Logic.end());
        frames.Clear();
        leaving = reached;
        if (reached == "APPLIANCE_MENU") {
            const auto buttons = FlowManager::Instance()
                                     ->GetCurrentView()
                                     ->GetObject()
                                     .GetComponentsInChildren<Kelto::Baking::ApplianceButton>();
            if (buttons.empty()) break;
            buttons.front()->OnButtonFire();
        } else {
            ++steps;
            Kelto::Baking::RecipeManager::Instance()->GoToNextStep();
        }
    }
    Print(fmt::format("game logic per frame in {} ({} steps), 99th percentile", recipe, steps),
          Percentile(recipeLogic, 0.99), "ms");
    Print(fmt::format("whole frame in {}, 99th percentile", recipe), Percentile(recipeWhole, 0.99), "ms");
    Print("longest frame at a step change (" + longestAt + ")", longestChange, "ms");
    Print("resident memory at its peak", ResidentMiB("VmHWM"), "MiB");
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
    Print("whole frame with five blended full-screen quads, 99th percentile", Percentile(frames.Whole, 0.99), "ms");
    Application::Stop();
    return EXIT_SUCCESS;
}

}

int main(int count, char** values) {
    const std::vector<std::string> arguments(values + 1, values + count);
    if (arguments.size() < 2 || (arguments[0] != "game" && arguments[0] != "quads")) {
        std::cerr << "usage: doughvale_bench game DATA_FOLDER [RECIPE]\n"
                     "       doughvale_bench quads DATA_FOLDER\n";
        return 2;
    }
    try {
        if (arguments[0] == "quads") return MeasureQuads(arguments[1]);
        return MeasureGame(arguments[1], arguments.size() > 2 ? arguments[2] : "Cupcakes2");
    } catch (const std::exception& error) {
        std::cerr << "doughvale_bench: " << error.what() << '\n';
        std::_Exit(EXIT_FAILURE);
    }
}
