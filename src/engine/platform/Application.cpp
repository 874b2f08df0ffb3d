/*
 * Starts the engine, paces its frames and shuts it down, around one shared ApplicationState. Start
 * comes first, and once; RunUntil then turns real time into steps of fixed length, which Step
 * carries out phase by phase, until Quit or the caller's test ends the loop. Stop takes everything
 * down. Requests to pause, hurry or quit set flags that the loop reads as it goes round.
 */
#include "engine/platform/Application.h"

#include "engine/core/Errors.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/StartHooks.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/PictureHold.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/Preferences.h"

#include <chrono>
#include <random>
#include <thread>

namespace Engine {

namespace {

/// After a stall the game slows down rather than jumping further than this.
constexpr int MAX_STEPS_PER_PICTURE = 4;
/// A frame this close to being due runs now, so that a display of nearly 60 Hz gets one step for each picture.
constexpr double FRAME_SLACK = 0.003;
// Even while every frame is hurried, a picture is drawn once the last one is older than this, in
// seconds.
constexpr double MAX_HURRIED_PICTURE_AGE = 0.1;
// A paused loop gives its event pump this long instead of zero, so that it does not spin.
constexpr int PAUSED_WAIT_MILLISECONDS = 250;

struct ApplicationState {
    ApplicationOptions Options;
    bool WasStarted = false;
    bool IsPaused = false;
    bool IsFocused = true;
    bool IsHurried = false;
    int StepsPerPicture = 1;
    int StepsSincePicture = 0;
    bool IsQuitRequested = false;
    bool IsQuitting = false;

    static ApplicationState& Get() {
        // It is never deleted, so code that runs while the process exits can still ask for it.
        static auto* state = new ApplicationState;
        return *state;
    }
};

}

void Application::Start(ApplicationOptions options) {
    ApplicationState& state = ApplicationState::Get();
    // The flag is set before anything can fail, so a start that threw cannot be tried again.
    if (std::exchange(state.WasStarted, true))
        throw InvalidOperationError("The engine starts once in a process: run tests one at a time, or through ctest");
    state.Options = options;

    Time::Start(options.IsHeadless);
    Random::Seed(options.Seed ? *options.Seed : std::random_device()());
    DataFolders::Claim();
    // The start hooks read it, and opening the window leaves the time to read a large one.
    Preferences::ReadAhead();
    Content::Mount(options.ContentRoots);
    // This comes before the window opens, so missing content ends the start without one.
    if (!options.FirstScene.empty() && !Scenes::Exists(options.FirstScene))
        throw Error(fmt::format("The game's content is missing: there is no scene \"{}\"", options.FirstScene));
    Window::Open(options);

    FrameLoop::Append(ePhase::INPUT, typeid(Input), &InputFeed::BeginFrame);
    FrameLoop::Append(ePhase::INPUT, typeid(MainThread), &MainThread::RunPosted);
    World::Start();
    Scenes::Start(options.StartUpScene, options.FirstScene);
    StartHooks::Run(eMoment::ENGINE_START);

    if (options.RunsSceneHooks) StartHooks::Run(eMoment::BEFORE_FIRST_SCENE);
    Scenes::FillFirst();
    if (options.RunsSceneHooks) StartHooks::Run(eMoment::AFTER_FIRST_SCENE);
}

void Application::Run() {
    RunUntil([] { return false; });
}

void Application::RunUntil(const std::function<bool()>& isDone) {
    ApplicationState& state = ApplicationState::Get();
    double due = Time::Real();
    // This makes the first picture count as overdue, even when its frame is hurried.
    double lastPicture = -MAX_HURRIED_PICTURE_AGE;
    while (!state.IsQuitRequested && !isDone()) {
        // Idle work is offered the time left before the frame. What remains is measured again
        // afterwards, since that work may have used some or all of it, and is slept away.
        if (const double left = due - FRAME_SLACK - Time::Real(); left > 0 && !state.IsHurried) {
            Guarded("Application.Idle", [left] { Idle(left); });
            if (const double early = due - FRAME_SLACK - Time::Real(); early > 0)
                std::this_thread::sleep_for(std::chrono::duration<double>(early));
        }
        Window::PumpEvents(state.IsPaused ? PAUSED_WAIT_MILLISECONDS : 0);

        const double now = Time::Real();
        // Time spent paused or gained by hurrying is not made up for: the next frame is due now.
        if (state.IsPaused || state.IsHurried) due = now;
        if (state.IsPaused) continue;

        // A hurry lasts for one turn. Its frame goes without a picture unless the last one has
        // grown too old.
        const bool isTimely = !std::exchange(state.IsHurried, false) || now - lastPicture > MAX_HURRIED_PICTURE_AGE;
        // A turn 2.5 frames late takes 3 steps; one 9.2 frames late counts 10 and runs 4. A turn
        // that starts early, within the slack, would come to 0, hence the lower limit of 1.
        const int steps = std::max(1, 1 + Math::FloorToInt((now - due) / Time::FRAME));
        const int run = std::min(steps, MAX_STEPS_PER_PICTURE);
        state.StepsSincePicture += run;
        const bool isDrawn = isTimely && state.StepsSincePicture >= state.StepsPerPicture;
        // Only the last step of a batch may draw, as the earlier ones would be replaced at once.
        for (int left = run; left > 0; --left)
            Step(Time::FRAME, isDrawn && left == 1);
        // All counted steps are paid off here, including those that did not run; otherwise a long
        // stall would be followed by a run of full batches.
        due += steps * static_cast<double>(Time::FRAME);
        if (isDrawn) {
            lastPicture = Time::Real();
            state.StepsSincePicture = 0;
        }
    }
}

void Application::Step(float delta, bool isDrawn) {
    using enum ePhase;
    Time::BeginFrame(delta);
    // The order matters: input is in before any update, and layout comes last so that it sees what
    // the updates and animation changed.
    for (const ePhase phase : {INPUT, FIXED_UPDATE, PRE_UPDATE, UPDATE, ANIMATION, LATE_UPDATE, LAYOUT})
        FrameLoop::Run(phase);
    // Without a window a picture is drawn only when asked for, and the one asked for must be this frame's.
    if (isDrawn && !ApplicationState::Get().Options.IsHeadless) {
        Window::MakeCurrent();
        bool isHeld = false;
        // isHeld starts out false, so a check that does not finish leaves the picture to be drawn.
        Guarded("Application.PictureHold", [&] { isHeld = PictureHold::IsHeld(); });
        isDrawn = !isHeld;
    }
    if (isDrawn) {
        Window::MakeCurrent();
        FrameLoop::Run(RENDER);
        FrameLoop::Run(DEBUG_DRAW);
    }
    // This phase and the world's clean-up belong to every step, drawn or not.
    FrameLoop::Run(END_OF_FRAME);
    World::FinishFrame();
    if (isDrawn) {
        // What came in while this picture was drawn, or while it went to the screen, was done to the one still
        // there; only what comes later was done to this one.
        Window::PumpEvents(0);
        Window::Present();
        Window::PumpEvents(0);
        InputFeed::PictureShown(Time::Frame());
    }
}

// The order is deliberate. Pausing cancels input and tells the game first, and IsQuitting is
// already true when the world and the Quitting listeners hear of the end. Scenes go before the
// world that holds them, and the window closes last, after the resources are cleared.
void Application::Stop() {
    SetPaused(true);
    ApplicationState::Get().IsQuitting = true;
    World::TellQuitting();
    Guarded("Application.Quitting", Quitting);

    Scenes::Stop();
    World::Stop();
    MainThread::Clear();
    Resources::Clear();
    StartHooks::Run(eMoment::ENGINE_STOP);
    FrameLoop::Clear();
    Window::Close();
}

void Application::Quit() { ApplicationState::Get().IsQuitRequested = true; }
bool Application::IsQuitRequested() { return ApplicationState::Get().IsQuitRequested; }
bool Application::IsQuitting() { return ApplicationState::Get().IsQuitting; }
void Application::HurryNextFrame() { ApplicationState::Get().IsHurried = true; }
int Application::GetStepsPerPicture() { return ApplicationState::Get().StepsPerPicture; }
void Application::SetStepsPerPicture(int steps) { ApplicationState::Get().StepsPerPicture = std::max(steps, 1); }
bool Application::IsPaused() { return ApplicationState::Get().IsPaused; }
bool Application::IsFocused() { return ApplicationState::Get().IsFocused; }
const ApplicationOptions& Application::GetOptions() { return ApplicationState::Get().Options; }

void Application::SetPaused(bool isPaused) {
    // Setting the same state again tells nobody. The new value is in place before the calls below,
    // so a listener that asks IsPaused gets it.
    if (std::exchange(ApplicationState::Get().IsPaused, isPaused) == isPaused) return;
    if (isPaused) InputFeed::CancelAll();
    World::TellPaused(isPaused);
    Guarded("Application.PauseChanged", [&] { PauseChanged(isPaused); });
}

void Application::SetFocused(bool isFocused) {
    if (std::exchange(ApplicationState::Get().IsFocused, isFocused) == isFocused) return;
    // Touches or keys held now may be let go while the app is not listening, so they are cancelled
    // rather than left down.
    if (!isFocused) InputFeed::CancelAll();
    World::TellFocused(isFocused);
    Guarded("Application.FocusChanged", [&] { FocusChanged(isFocused); });
}

std::filesystem::path Application::GetProgramFolder() {
    // On Linux this link leads to the running program, whatever the working directory is;
    // read_symlink throws if it cannot be read.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

}
