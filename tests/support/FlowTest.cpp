/*
 * Starts the whole program for a test and moves its flow from view to view by stepping frames.
 * Boot and BootGame both go through StartFlow, which returns once a first view exists and the flow
 * is idle. From then on Go and OpenScene trigger an action, wait for the flow to come to rest and
 * hand back the view on top. Scenes and flow documents have to be written before the start that
 * reads them. The ASSERT macros leave just the function they stand in, so a caller runs on after a
 * failed wait unless it checks for one.
 */
#include "support/FlowTest.h"

#include "engine/scene/SceneObject.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/video/ui/VideoPlayerControls.h"
#include "framework/audio/video/views/VideoPlayerView.h"
#include "game/menu/SplashScreen.h"

#include <chrono>
#include <set>
#include <thread>

namespace Testing {

using namespace Kelto;

FlowTest::FlowTest() {
    Options.FirstScene = Options.StartUpScene;
    Options.RunsSceneHooks = true;
}

void FlowTest::Boot(std::string_view flow) {
    // Files are read by name, and the first to define a key wins.
    WriteContent("resources/XML/Flow/0Test.xml", flow);
    // Names the start-up view's scene TestHome, so that the first view is the bare scene written
    // below. Both files must exist before StartFlow.
    WriteContent("resources/XML/FlowOverrides.xml",
                 R"(<flow><view key="SPLASH" name="TestHome" trackTelemetry="false" /></flow>)");
    WriteViewScene("TestHome");
    StartFlow();
}

void FlowTest::BootGame() {
    StartFlow();
    PassTheIntroVideos();
}

// Throws where the other waits assert: an exception also unwinds the callers, so no test body runs
// without a view.
void FlowTest::StartFlow() {
    Start();
    if (!StepUntil([] { return !GetViewKey().empty(); })) throw Error("Start-up showed no view");
    WaitForFlow();
}

// A failed ASSERT in PassTheIntroVideos returns here as usual, so the check keeps the body from
// running on a launch that is stuck.
void FlowTest::RunLaunch(const std::function<void()>& body) {
    ManualEngineTest::RunLaunch([&] {
        PassTheIntroVideos();
        if (!HasFatalFailure()) body();
    });
}

void FlowTest::PassTheIntroVideos() {
    using Kelto::Videos::VideoPlayerView;
    // Start-up may still be running, before the title; one that halts shows none.
    if (!StepUntil([] { return !GetViewKey().empty(); })) return;
    // An intro is known by its view type, by its key or, for a general video screen, by the name
    // of its video. With no view up this is false, and the loop below then depends on IsBusy
    // alone.
    const auto isIntro = [] {
        const Ref<View> view = GetFlow()->GetCurrentView();
        if (!view) return false;
        if (view.As<Doughvale::SplashScreen>() || view->GetKey() == "KELTO_SPLASH_VIDEO" || view->GetKey() == "INTRO")
            return true;
        const Ref<VideoPlayerView> screen = view.As<VideoPlayerView>();
        return screen && screen->Resource &&
               (screen->Resource->GetName() == "KeltoSplashScreen" || screen->Resource->GetName() == "Intro");
    };
    // Real time, not game time, because the loop sleeps while another thread decodes. It bounds
    // the title and all the videos together.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The insert below succeeds once for each name, so a video whose screen is still up on a later
    // pass is not tapped and counted again.
    std::set<std::string> skipped;
    while (isIntro() || GetFlow()->IsBusy()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the launch stays on " << GetViewKey();
        const Ref<VideoPlayerView> screen = GetFlow()->GetCurrentView().As<VideoPlayerView>();
        const bool isPlaying = screen && screen->GetState() == ViewStateId::Opened && screen->Player &&
                               screen->Player->IsVideoPlaying() && screen->Resource && screen->Controls;
        if (isPlaying && screen->Controls->IsSkipButtonEnabled() &&
            skipped.insert(screen->Resource->GetName()).second) {
            // Silences earlier effects, so that the sound checked after the tap is one that the
            // tap started.
            Kelto::AudioManager::Instance()->StopUISFX();
            Tap({0, 100});
            EXPECT_TRUE(Kelto::AudioManager::Instance()->IsUISFXPlaying()) << "a tap on the picture is silent";
            // Time for the button to fade in; the check below wants it almost fully opaque.
            StepSeconds(0.4f);
            const Ref<Kelto::Videos::VideoPlayerButton> skip = screen->Controls->GetSkipButton();
            ASSERT_TRUE(skip && skip->GetOpacity() > 0.99f) << "a tap on the picture shows no skip button";
            Tap(Vector2(skip->GetObject().GetPosition()));
            EXPECT_TRUE(!Kelto::AudioManager::IsInstanceNull() && Kelto::AudioManager::Instance()->IsUISFXPlaying())
                << "the skip button answers with no sound";
            ++SkippedVideos;
            // Looks at the current view afresh before another frame is stepped.
            continue;
        }
        // The pictures are decoded on another thread, and a video's clock waits for them.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Step();
    }
}

// With the default content, "TestHome" becomes scenes/TestHome.xml, holding an Object named
// TestHome with a View inside. Name and content go in unescaped, so both must be valid XML as they
// stand.
void FlowTest::WriteViewScene(const std::string& name, std::string_view content) {
    WriteContent("scenes/" + name + ".xml",
                 fmt::format(R"(<Scene><Object name="{}">{}</Object></Scene>)", name, content));
}

// A refusal is recorded but does not stop the call, so the view returned may then be the one that
// was already up.
Ref<View> FlowTest::Go(const std::string& action, const FlowParameters& parameters) {
    EXPECT_TRUE(GetFlow()->TriggerAction(action, parameters)) << action << " was refused in " << GetViewKey();
    WaitForFlow();
    return GetFlow()->GetCurrentView();
}

// The flow finds views by key, so a scene is first looked up by its name. If the table holds
// SPLASH with the name TestHome, opening "TestHome" targets SPLASH; a name found nowhere serves as
// its own key, and try_emplace adds a node for it without replacing an existing one.
Ref<View> FlowTest::OpenScene(const std::string& name, const FlowParameters& parameters, bool asPopup) {
    ViewTable& views = GetFlow()->Views;
    const auto described = std::ranges::find_if(views, [&](const auto& view) { return view.second->Name == name; });
    const std::string key = described == views.end() ? name : described->first;
    views.try_emplace(key, std::make_shared<ViewNode>(key, name, 1.0f, false, "", false));

    // One action serves each call: assigning a new node replaces the last call's target and popup
    // setting.
    const std::string action = "TEST_OPEN";
    GetFlow()->FlowActions[action] = std::make_shared<ActionNode>(
        XmlNode::Parse(fmt::format(R"(<action key="{}" view="{}" popup="{}" reload="true" />)", action, key, asPopup)));
    return Go(action, parameters);
}

// The limit of 30 starts afresh with each round of the loop.
void FlowTest::WaitForFlow() {
    // The frame in between lets popped scenes unload, and shows whether the flow was only catching its breath.
    do {
        ASSERT_TRUE(StepUntil([] { return !GetFlow()->IsBusy(); }, 30)) << "The flow stays busy in " << GetViewKey();
        Step();
    } while (GetFlow()->IsBusy());
}

void FlowTest::PassTheNewDessertsCard() {
    // Not seeing the card in this time is no failure.
    if (!StepUntil([] { return GetViewKey() == "NEW_DESSERTS_POPUP"; }, 2)) return;
    WaitForFlow();
    StepSeconds(0.3f);
    const Ref<SceneObject> button = SceneObject::Find("NewDessertsPopup/Board/Go");
    ASSERT_TRUE(button);
    Tap(Vector2(button->GetPosition()));
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "MAIN_MENU");
    // The menu takes no touch while they fly.
    ASSERT_TRUE(StepUntil(
        [] {
            // A blocker that is absent counts the same as one switched off.
            const Ref<SceneObject> blocker = SceneObject::Find("MainMenu/States/TouchBlocker");
            return !blocker || !blocker->IsActiveSelf();
        },
        15))
        << "the new desserts never reached their stations";
    Step();
}

// Can be polled before the flow manager exists, as StartFlow does; that case and an empty stack
// both give an empty string.
std::string FlowTest::GetViewKey() {
    const Ref<View> view = FlowManager::IsInstanceNull() ? nullptr : GetFlow()->GetCurrentView();
    return view ? view->GetKey() : "";
}

}
