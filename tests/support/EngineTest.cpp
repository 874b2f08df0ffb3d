/*
 * Runs the engine headless inside a test, with its own folder, clock, settings and log. The
 * constructor prepares all of this, `Start` and `Stop` bracket the run, and `TearDown` stops the
 * engine and fails the test on errors still in the log. Waits and gestures advance the game
 * through `Step`, which calls the virtual `StepFrame`. Log entries are guarded by a mutex, and
 * `m_Fingers` remembers where each finger is between gestures.
 */
#include "support/EngineTest.h"

#include "device/DesktopDevice.h"
#include "engine/core/Clock.h"
#include "engine/core/Strings.h"
#include "engine/platform/SettingsFile.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/Window.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

using namespace Engine;

namespace {

constexpr float VIEW_HEIGHT = 768;

/// Keeps every loaded library mapped until the process ends. Closing the window unloads the graphics driver, which
/// leaves behind what its own globals held, and the leak checker would blame that on the test. The names are gathered
/// first: the walk holds a lock of the loader that a library being loaded on another thread, such as the video
/// decoder's, takes while it holds the one that `dlopen` waits for, and the two threads would wait for each other.
void PinLoadedLibraries() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            // The main program is listed with an empty name and needs no pinning.
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string>*>(found)->emplace_back(info->dlpi_name);
            return 0;
        },
        &names);
    // `RTLD_NOLOAD` brings in nothing new, it only lets `RTLD_NODELETE` be set on a library that
    // is already there.
    for (const std::string& name : names)
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

/// Whether every other thread of this process sleeps, as idle servers do. One that runs may hold a lock, the
/// allocator's among them, and a child made by `fork` would find it locked for good.
bool AreOtherThreadsAsleep() {
    const std::string self = std::to_string(gettid());
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == self) continue;
        std::ifstream file(task.path() / "stat");
        const std::string stat{std::istreambuf_iterator<char>(file), {}};
        // The state follows the name, which is in brackets and may hold anything.
        const size_t nameEnd = stat.rfind(')');
        // A thread may end between the listing and the reading, which leaves no text to judge.
        if (nameEnd == std::string::npos || nameEnd + 2 >= stat.size()) continue;
        if (const char state = stat[nameEnd + 2]; state == 'R' || state == 'D') return false;
    }
    return true;
}

void AwaitSleepingThreads() {
    using namespace std::chrono_literals;
    // Asks for two quiet samples in a row, as a thread may sleep for just a moment. After 2000
    // tries it gives up and returns all the same, so a busy thread delays the caller but cannot
    // hang it.
    for (int quietSamples = 0, tries = 0; quietSamples < 2 && tries < 2000; ++tries) {
        quietSamples = AreOtherThreadsAsleep() ? quietSamples + 1 : 0;
        std::this_thread::sleep_for(1ms);
    }
}

}

ManualEngineTest::ManualEngineTest() {
    // `mkdtemp` writes the real name over the X's, so it needs a string that can be changed.
    std::string folder = std::filesystem::temp_directory_path() / "doughvale-test-XXXXXX";
    if (!mkdtemp(folder.data())) throw Error("No temporary folder can be made");
    m_Folder = folder;

    const std::filesystem::path program = Application::GetProgramFolder();
    Options = {.Title = "Test",
               .ContentRoots = {program / "content", program / "generated", program / "test-content",
                                program / "generated-tests", m_Folder / "content"},
               .DataFolder = m_Folder / "data",
               .FirstScene = "",
               .RunsSceneHooks = false,
               .WindowSize = {1024, 768},
               .IsHeadless = true,
               .Seed = 1};

    Clock::Fix(DateTime(2024, 3, 11, 12, 0, 0));
    SettingsFile::Set("device.locale", "en-US");
    SettingsFile::Set("device.memoryMegabytes", "4096");
    UrlOpener::SetHandler([this](const std::string& url) { OpenedUrls.push_back(url); });
    DesktopDevice::Install(DesktopDevice::eGallery::DATA_FOLDER);

    m_LogListener = Log::AddListener([this](const LogEntry& entry) {
        // Entries may be logged from other threads, so each access to `m_Log` takes this lock.
        const std::scoped_lock lock(m_LogMutex);
        m_Log.push_back(entry);
    });
}

ManualEngineTest::~ManualEngineTest() {
    // The listener holds `this`, so it goes before the members do.
    Log::RemoveListener(m_LogListener);
    std::error_code ignored;
    std::filesystem::remove_all(m_Folder, ignored);
}

void ManualEngineTest::TearDown() {
    // Stopping first lets errors logged during the shutdown fail the test as well.
    Stop();
    FailOnLoggedErrors();
}

void ManualEngineTest::FailOnLoggedErrors() {
    // The same error logged every frame is reported once.
    std::set<std::string> errors;
    for (const LogEntry& entry : GetLog())
        if (entry.Level >= eLogLevel::ERROR && errors.insert(entry.GetText()).second)
            ADD_FAILURE() << "Unexpected error: " << entry.GetText();
}

void ManualEngineTest::Start() {
    Application::Start(Options);
    m_IsRunning = true;
}

void ManualEngineTest::Stop() {
    // Clearing the flag makes a second call do nothing, so a test may stop the engine itself
    // before `TearDown` does. The libraries are pinned before the stop, while they are still
    // loaded.
    if (!std::exchange(m_IsRunning, false)) return;
    PinLoadedLibraries();
    Application::Stop();
}

void ManualEngineTest::RunLaunch(const std::function<void()>& body) {
    // Text still in the buffers would be copied into the child and printed twice.
    std::fflush(nullptr);
    AwaitSleepingThreads();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Guarded("Launch", [&] {
            Start();
            body();
            Stop();
        });
        FailOnLoggedErrors();
        std::fflush(nullptr);
        // Leaves at once, so the child neither goes on to the remaining tests nor runs this
        // object's destructor, which would delete the folder that the parent still uses. Only the
        // exit status and the files reach the parent; the child's log and `OpenedUrls` do not,
        // which is why it checks its own log.
        std::_Exit(HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The raw status is 0 only for a normal exit with success, so a death by signal fails here
    // too.
    EXPECT_EQ(status, 0) << "The launch failed or crashed";
}

void ManualEngineTest::WriteContent(const std::string& name, std::string_view text) {
    const std::filesystem::path file = m_Folder / "content" / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    // A running engine has already mounted its roots, and mounting them again takes in the new
    // file.
    if (m_IsRunning) Content::Mount(Options.ContentRoots);
}

Ref<SceneObject> ManualEngineTest::Build(std::string_view xml) {
    // A new number for each build keeps one object's file from overwriting another's.
    static int count = 0;
    const std::string key = fmt::format("Built/Object{}", ++count);
    WriteContent("resources/" + key + ".xml", xml);
    const Ref<SceneObject> source = Resources::Load<SceneObject>(key);

    // Copied under an inactive parent, so that its hooks see the name without "(Clone)".
    const Ref<SceneObject> nursery = SceneObject::Create("Nursery");
    nursery->SetActive(false);
    const Ref<SceneObject> object = Instantiate(source, {nursery});
    object->SetName(source->GetName());
    object->SetParent(nullptr, eKeep::LOCAL_POSE);
    // Only after the copy has been moved out, or it would go with its parent.
    nursery->DestroyNow();
    return object;
}

void ManualEngineTest::Step(int frames, float delta) {
    for (int i = 0; i < frames; ++i)
        StepFrame(delta);
}

void ManualEngineTest::StepSeconds(float seconds) { Step(Math::RoundToInt(seconds / Time::FRAME)); }

bool ManualEngineTest::StepUntil(const std::function<bool()>& condition, float maxSeconds) {
    // The condition is tested before the first step and again after the last: two frames allow
    // three tests.
    for (int left = Math::RoundToInt(maxSeconds / Time::FRAME); !condition(); --left) {
        if (left <= 0) return false;
        Step();
    }
    return true;
}

bool ManualEngineTest::StepUntilReal(const std::function<bool()>& condition, float maxRealSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(maxRealSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Half a frame of real time passes for each frame of game time, so game time can run ahead
        // of the clock.
        std::this_thread::sleep_for(std::chrono::duration<float>(Time::FRAME / 2));
        Step();
    }
    return true;
}

Vector2 ManualEngineTest::ToPixels(Vector2 point) {
    const Vector2 size = Window::GetSize();
    // World points count from the middle of the screen, which is 768 units high at any window
    // size. In a 2048 x 1536 window, (100, 0) becomes (1224, 768).
    return size / 2.0f + point * (size.y / VIEW_HEIGHT);
}

void ManualEngineTest::Press(Vector2 point, int finger) {
    InputFeed::FingerDown(finger, ToPixels(m_Fingers[finger] = point));
    Step();
}

void ManualEngineTest::MoveTo(Vector2 point, float seconds, int finger) {
    // `at` throws for a finger that was never pressed, as there is no place to glide from.
    const Vector2 from = m_Fingers.at(finger);
    // At least one frame, so 0 seconds is a jump. The last step's share is exactly 1, which lands
    // the finger on the point.
    const int frames = std::max(1, Math::RoundToInt(seconds / Time::FRAME));
    for (int i = 1; i <= frames; ++i) {
        m_Fingers[finger] = Math::Lerp(from, point, static_cast<float>(i) / static_cast<float>(frames));
        InputFeed::FingerMove(finger, ToPixels(m_Fingers[finger]));
        Step();
    }
}

void ManualEngineTest::Release(int finger) {
    InputFeed::FingerUp(finger, ToPixels(m_Fingers.at(finger)));
    Step();
}

void ManualEngineTest::Tap(Vector2 point) {
    Press(point);
    // With the frame in `Press`, the finger is down for three frames before it lifts.
    Step(2);
    Release();
}

void ManualEngineTest::Drag(Vector2 from, Vector2 to, float seconds) {
    Press(from);
    MoveTo(to, seconds);
    Release();
}

void ManualEngineTest::PressKey(eKey key) {
    for (const bool isDown : {true, false}) {
        InputFeed::Key(key, isDown);
        Step();
    }
}

void ManualEngineTest::SetTilted(bool isTilted) {
    // The left arrow key stands for the tilt and stays down until this is called with false.
    InputFeed::Key(eKey::LEFT, isTilted);
    Step();
}

int ManualEngineTest::TakeLog(std::string_view text) {
    const std::scoped_lock lock(m_LogMutex);
    return static_cast<int>(
        std::erase_if(m_Log, [text](const LogEntry& entry) { return Strings::Contains(entry.GetText(), text); }));
}

std::vector<LogEntry> ManualEngineTest::GetLog() const {
    const std::scoped_lock lock(m_LogMutex);
    return m_Log;
}

}
