#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct ApplicationOptions {
    std::string Title;
    std::vector<std::filesystem::path> ContentRoots;
    std::filesystem::path DataFolder;
    /// Scene 0.
    std::string StartUpScene = "Initialization";
    /// The scene to open; an empty name opens an empty one.
    std::string FirstScene = StartUpScene;
    /// Whether the hooks before and after the first scene run. Without them there is only the engine.
    bool RunsSceneHooks = true;

    Vector2Int WindowSize{1280, 720};
    bool IsFullscreen = false;
    /// No display, no sound device, and real time follows the frames.
    bool IsHeadless = false;
    std::optional<std::uint64_t> Seed;
};

/// Starts, steps and stops the engine. It starts once in a process.
class Application {
public:
    /// For what is not a component; each is raised after the components' hooks.
    static inline Event<bool> PauseChanged;
    static inline Event<bool> FocusChanged;
    static inline Event<> Quitting;
    /// Raised while the loop is ahead of the clock, before it waits for the next frame, with the seconds left until
    /// that is due: for work that no frame needs yet, done where it delays none.
    static inline Event<double> Idle;

    /// Throws `Error`, with a line fit for the player, when the engine cannot start.
    static void Start(ApplicationOptions options);
    /// Steps 60 times a second until `Quit`.
    static void Run();
    /// Runs as `Run` does until the condition holds between two pictures, or until `Quit`.
    static void RunUntil(const std::function<bool()>& isDone);
    static void Step(float delta, bool isDrawn);
    /// Runs the pause and quit hooks, then destroys everything.
    static void Stop();

    static void Quit();
    static bool IsQuitRequested();
    /// True from the quit hooks on.
    static bool IsQuitting();
    /// The next frame follows this one at once, and is drawn only if the picture is getting old.
    static void HurryNextFrame();
    /// The run draws one picture for that many steps, at least one: a screen on which nothing is touched and all
    /// moves slowly can spare the processor half its pictures. Each picture is the one that its step would draw.
    static int GetStepsPerPicture();
    static void SetStepsPerPicture(int steps);

    /// Paused is in the background (minimised): no frames run.
    static bool IsPaused();
    static void SetPaused(bool isPaused);
    static bool IsFocused();
    static void SetFocused(bool isFocused);

    static const ApplicationOptions& GetOptions();
    static const std::filesystem::path& GetDataFolder() { return GetOptions().DataFolder; }
    static bool IsHeadless() { return GetOptions().IsHeadless; }
    static std::filesystem::path GetProgramFolder();
};

}
