#pragma once

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/scene/Component.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <mutex>

namespace Testing {

/// The real engine without a window, with a fresh data folder and a fixed seed, for tests that choose when it starts.
/// A test fails on any logged error that it did not take with `TakeLog`.
/// The desktop device is installed, offline, in the locale "en-US", and its clock starts at 2024-03-11 12:00 UTC.
class ManualEngineTest : public testing::Test {
public:
    /// By default a 1024 x 768 screen, an empty scene and no start hooks. Change it before `Start`.
    Engine::ApplicationOptions Options;
    /// The addresses that would have gone to the browser.
    std::vector<std::string> OpenedUrls;

    void Start();
    void Stop();
    /// One whole run of the program, in a process of its own, on this test's data folder: `Start`, the body, `Stop`.
    /// For what must survive a restart. Call it only while this process has not started.
    void RunLaunch(const std::function<void()>& body);

    /// Adds a file to the content for this test alone, hiding any real one: "resources/Configs/Ads.json".
    void WriteContent(const std::string& name, std::string_view text);
    /// Builds a live `<Object>` in the active scene. Its created and enabled hooks have run.
    Engine::Ref<Engine::SceneObject> Build(std::string_view xml);

    // Time

    void Step(int frames = 1, float delta = Engine::Time::FRAME);
    void StepSeconds(float seconds);
    /// Returns false when the condition did not come to hold in that much game time.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, float maxSeconds = 10);
    /// The same for work on other threads, such as the network: real time passes between the frames.
    [[nodiscard]] bool StepUntilReal(const std::function<bool()>& condition, float maxRealSeconds = 20);

    // Fingers and keys. Points are in world units, as the game's cameras see them. Each call steps at least one frame.

    void Press(Engine::Vector2 point, int finger = 0);
    /// Glides there from where the finger is.
    void MoveTo(Engine::Vector2 point, float seconds = 0, int finger = 0);
    void Release(int finger = 0);
    void Tap(Engine::Vector2 point);
    void Drag(Engine::Vector2 from, Engine::Vector2 to, float seconds = 0.3f);
    void PressKey(Engine::eKey key);
    void SetTilted(bool isTilted);
    static Engine::Vector2 ToPixels(Engine::Vector2 point);

    // The log

    /// Removes the entries that contain the text, and says how many there were.
    int TakeLog(std::string_view text);
    std::vector<Engine::LogEntry> GetLog() const;

    /// A scratch folder that goes with the test.
    const std::filesystem::path& GetFolder() const { return m_Folder; }

protected:
    ManualEngineTest();
    ~ManualEngineTest() override;

    void TearDown() override;
    /// One frame of game time; every step of a test comes through here. Not drawn, as there is no window.
    virtual void StepFrame(float delta) { Engine::Application::Step(delta, false); }

private:
    void FailOnLoggedErrors();

    std::filesystem::path m_Folder;
    std::map<int, Engine::Vector2> m_Fingers;
    mutable std::mutex m_LogMutex;
    std::vector<Engine::LogEntry> m_Log;
    int m_LogListener = 0;
    bool m_IsRunning = false;
};

/// The engine alone, already started.
class EngineTest : public ManualEngineTest {
protected:
    void SetUp() override { Start(); }
};

}
