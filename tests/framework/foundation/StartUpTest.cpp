/*
 * Checks the start of the application: modules run one after another, then the game initializer,
 * then the closing actions, with a screen shown meanwhile. The probe types record their name and
 * frame in g_Steps, so the tests can compare order and timing at once. The StartUp fixture writes
 * default content in its constructor; a test replaces what it needs and then calls StartWith,
 * which writes the scene and starts the engine. The last test runs the real content instead, up to
 * the main menu.
 */
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "framework/flow/FlowManager.h"
#include "framework/flow/views/View.h"
#include "framework/foundation/initialization/AppInitializer.h"
#include "framework/foundation/initialization/GameInitializer.h"
#include "framework/foundation/initialization/InitializationSceneLoader.h"
#include "support/EngineTest.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"

#include <array>
#include <set>

namespace Kelto::StartUpTests {

using testing::ElementsAre;

std::vector<std::string> g_Steps;

// Joins the step and the current frame, so "Shared@2" means that Shared ran in frame 2.
void Record(std::string_view step) { g_Steps.push_back(fmt::format("{}@{}", step, Time::Frame())); }

struct ProbeSettings : ModuleSettings {};
REGISTER_TYPE(ProbeSettings, ModuleSettings);

// A module whose outcome is chosen in the XML by "does": fail, wait, or succeed at once when left
// out. A waiting module never reports success by itself. The test does that by calling OnSuccess,
// which is made public here for the purpose.
struct ProbeModule : ModuleInitializerWith<ProbeSettings> {
    static void Describe(Fields<ProbeModule>& fields) { fields.Optional("does", &ProbeModule::Does); }

    void InitializeModule() override {
        Record(GetName());
        if (Does == "fail") Fail("Out of flour.");
        if (Does != "wait") OnSuccess();
    }
    bool IsModuleInitialized() const override { return true; }
    using ModuleInitializer::OnSuccess;

    std::string Does;
};
REGISTER_TYPE(ProbeModule, ModuleInitializer);

// Fails only when named "broken", after recording that it was reached. ProbeAction works in the
// same way.
struct ProbeGame : GameInitializer {
    void InitializeGame() override {
        Record("game");
        if (GetName() == "broken") throw Error("The game is broken.");
    }
};
REGISTER_TYPE(ProbeGame, GameInitializer);

struct ProbeAction : ScriptableAction {
    void Invoke() override {
        Record(GetName());
        if (GetName() == "broken") throw Error("The action is broken.");
    }
};
REGISTER_TYPE(ProbeAction, ScriptableAction);

// Starts the engine by hand, because the content must be complete before the first scene loads.
class StartUp : public Testing::ManualEngineTest {
protected:
    StartUp() {
        // The art begins inactive, so that finding it later shows that the screen was opened.
        // Tests that expect a screen list InitializationInitializer first among their modules.
        WriteContent(
            "resources/Probe/Screen.xml",
            R"(<Object name="Screen"><InitializationScreen root="Art"/><Object name="Art" active="false"/></Object>)");
        WriteContent("resources/Probe/Shared.xml", "<ProbeModule/>");
        WriteContent("resources/Probe/Slow.xml", R"(<ProbeModule does="wait"/>)");
        WriteContent("resources/Initialization/GameInitializer.xml", "<ProbeGame/>");
        WriteSettings(R"(<InitializationSettings initializationScreen="@Probe/Screen"/>)");
        Options.FirstScene = "Initialization";
    }

    // Replaces the whole settings file, including the default screen written by the constructor.
    void WriteSettings(std::string_view settings) {
        WriteContent("resources/Initialization/FrameworkSettings.xml",
                     fmt::format("<FrameworkSettings><settings>{}</settings></FrameworkSettings>", settings));
    }

    // Call this last: it starts the engine, so content and options changed afterwards come too
    // late for the first scene.
    void StartWith(std::string_view modules, std::string_view actions = R"(<ProbeAction name="action"/>)") {
        WriteContent(
            "scenes/Initialization.xml",
            fmt::format("<Scene><Object name='Driver'><AppInitializer><moduleInitializers>{}</moduleInitializers>"
                        "<postInitializationActions>{}</postInitializationActions></AppInitializer></Object></Scene>",
                        modules, actions));
        Start();
    }

    static bool IsScreenUp() { return SceneObject::Find("Art") != nullptr; }
};

TEST_F(StartUp, RunsOneModuleAFrameThenTheGameThenTheActions) {
    // Each entry costs a frame, even the empty one in frame 3 and the repeated one in frame 4,
    // which is not run again. That puts Slow in frame 5, where the queue waits.
    StartWith(
        "<InitializationInitializer/><Item>Probe/Shared</Item><Item/><Item>Probe/Shared</Item><Item>Probe/Slow</Item>"
        "<ProbeModule name='last' dependencies='Probe/Shared, Probe/Slow'/>");
    Step(10);
    EXPECT_TRUE(IsScreenUp());
    EXPECT_THAT(g_Steps, ElementsAre("Shared@2", "Slow@5"));

    // Ten frames have passed when Slow reports success, so "last" runs in frame 11. The game and
    // the actions share frame 12.
    Resources::Load<ProbeModule>("Probe/Slow")->OnSuccess();
    Step(5);
    EXPECT_THAT(g_Steps, ElementsAre("Shared@2", "Slow@5", "last@11", "game@12", "action@12"));
    // The screen must be destroyed and not just hidden, hence the search among inactive objects as
    // well.
    EXPECT_FALSE(FindComponent<InitializationScreen>(eSearch::INCLUDE_INACTIVE));
    EXPECT_TRUE(FindComponent<AppInitializer>()->HasFinished());
}

TEST_F(StartUp, SkipsModulesThatFailWithAWarning) {
    // "early" needs a module that comes after it. Dependencies do not reorder the list, so it is
    // skipped in frame 1 with a warning and never tried again. The failure of "bad" is also only a
    // warning, and the start goes on.
    StartWith("<ProbeModule name='early' dependencies='Probe/Shared'/><ProbeModule name='bad' "
              "does='fail'/><Item>Probe/Shared</Item>");
    Step(5);
    EXPECT_THAT(g_Steps, ElementsAre("bad@2", "Shared@3", "game@4", "action@4"));
    EXPECT_TRUE(std::ranges::none_of(GetLog(), [](const LogEntry& entry) { return entry.Level > eLogLevel::WARNING; }));
    EXPECT_EQ(TakeLog("ProbeModule: Uninitialized dependencies (ProbeModule)."), 1);
    EXPECT_EQ(TakeLog("ProbeModule: Out of flour."), 1);
}

TEST_F(StartUp, SettingsCanDisableAModule) {
    // Of two settings of the same type the first one counts, so the enabled entry after it changes
    // nothing. The disabled module still uses up frame 1, which puts the game in frame 2.
    WriteSettings("<ProbeSettings isEnabled='false'/><ProbeSettings/>");
    StartWith("<ProbeModule/>");
    Step(3);
    EXPECT_THAT(g_Steps, ElementsAre("game@2", "action@2"));
    EXPECT_EQ(TakeLog("ProbeModule: Module is disabled."), 1);
}

TEST_F(StartUp, AHaltingFailureStaysOnTheScreen) {
    // Uses the real screen in place of the plain probe, because this test looks at the picture.
    WriteSettings(R"(<InitializationSettings initializationScreen="@Initialization/InitializationScreen"/>)");
    Options.WindowSize = {1664, 768};
    StartWith("<InitializationInitializer/><ProbeModule name='bad' does='fail' haltOnFailure='true'/><ProbeModule/>");
    Step(20);
    // Neither the module after the failed one nor the game nor the actions may run, even though 20
    // frames pass.
    EXPECT_THAT(g_Steps, ElementsAre("bad@2"));
    EXPECT_TRUE(SceneObject::Find("Title"));
    const Testing::ScreenPicture halted = Testing::Screenshot("halted-start-up");
    // The point lies near a corner, as half the window is 832 by 384. Black or the pale background
    // colour there would mean that the picture does not fill the window.
    for (const Color& elsewhere : {Color::Black(), Color::FromBytes(255, 243, 224)})
        EXPECT_THAT(halted.At({800, -350}), testing::Not(Testing::IsColor(elsewhere)));
    // With haltOnFailure the same message is logged as an exception, not as a warning.
    EXPECT_EQ(GetLog().back().Level, eLogLevel::EXCEPTION);
    EXPECT_EQ(TakeLog("ProbeModule: Out of flour."), 1);
}

TEST_F(StartUp, AFailingGameStaysOnTheScreen) {
    WriteContent("resources/Initialization/GameInitializer.xml", "<ProbeGame name='broken'/>");
    StartWith("<InitializationInitializer/>");
    Step(5);
    // The game was reached and threw, so the default action is not recorded and the screen stays.
    EXPECT_THAT(g_Steps, ElementsAre("game@2"));
    EXPECT_TRUE(IsScreenUp());
    EXPECT_EQ(TakeLog("The game is broken."), 1);
}

TEST_F(StartUp, GoesOnWithoutAGameAndStopsAtAFailingAction) {
    // The file exists but holds another type, which is treated like a missing game: it is logged,
    // and the actions still run.
    WriteContent("resources/Initialization/GameInitializer.xml", "<ProbeSettings/>");
    // The empty item is passed over. With no modules to wait for, the actions run in frame 1, and
    // the one after "broken" is never reached.
    StartWith("", "<ProbeAction name='first'/><Item/><ProbeAction name='broken'/><ProbeAction name='third'/>");
    Step(3);
    EXPECT_THAT(g_Steps, ElementsAre("first@1", "broken@1"));
    EXPECT_EQ(TakeLog("Missing GameInitializer (\"Resources/Initialization/GameInitializer\")."), 1);
    EXPECT_EQ(TakeLog("The action is broken."), 1);
}

TEST_F(StartUp, TheStartUpSceneJoinsAnyOtherUnlessSwitchedOff) {
    WriteContent("scenes/Elsewhere.xml", "<Scene/>");
    Options.FirstScene = "Elsewhere";
    StartWith("");
    // With 2 stored under the key, the loader adds nothing. Once the key is deleted the default
    // applies, and the start-up scene is loaded.
    Preferences::SetInt(InitializationSceneLoader::IsEnabledKey, 2);
    InitializationSceneLoader::InitializeOnLoad();
    Step();
    EXPECT_EQ(Scenes::GetLoaded().size(), 1u);

    Preferences::DeleteKey(InitializationSceneLoader::IsEnabledKey);
    InitializationSceneLoader::InitializeOnLoad();
    Step();
    // The start-up scene is loaded beside the other and must not take over as the active one.
    EXPECT_EQ(Scenes::GetActive()->GetName(), "Elsewhere");
    // Now the start-up scene is itself active, so the loader must not load a second copy: the
    // count stays at 2.
    Scenes::SetActive(Scenes::FindLoaded("Initialization"));
    InitializationSceneLoader::InitializeOnLoad();
    Step();
    EXPECT_EQ(Scenes::GetLoaded().size(), 2u);
}

using RealStartUp = Testing::FlowTest;

TEST_F(RealStartUp, ShowsTheTitleFromTheFirstFrameUntilEveryModuleHasRun) {
    Options.WindowSize = {1664, 768};
    Start();
    const Ref<AppInitializer> driver = FindComponent<AppInitializer>();
    const Testing::ScreenPicture title = Testing::Screenshot("start-up");
    // Checked before any further step, so the title has to be there as soon as the engine has
    // started.
    EXPECT_THAT(title.At({800, -350}), testing::Not(Testing::IsColor(Color::FromBytes(255, 243, 224))));
    const Ref<InitializationScreen> screen = FindComponent<InitializationScreen>();
    ASSERT_TRUE(screen);

    // The driver may be destroyed when it is finished, so the reference is tested before it is
    // used.
    ASSERT_TRUE(StepUntil([&] { return !driver || driver->HasFinished(); }, 2));
    EXPECT_FALSE(screen);
    // A module's warning begins with its type name and a colon, as with the probes, so this text
    // matches the real modules whose names end in Initializer.
    EXPECT_EQ(TakeLog("Initializer: "), 0) << "a module failed";

    // The flow takes over with the title, then the intro videos and the title again, and then the menu, so the window
    // never goes blank.
    const auto isOpen = [](const char* key) {
        const Ref<Flow::View> view = Flow::FlowManager::Instance()->GetCurrentView();
        return view && view->GetKey() == key && view->GetState() == Flow::ViewStateId::Opened;
    };
    ASSERT_TRUE(StepUntil([&] { return isOpen("SPLASH"); }, 2));
    // A fatal failure inside the helper only leaves the helper; this ends the test as well.
    ASSERT_NO_FATAL_FAILURE(PassTheIntroVideos());
    ASSERT_TRUE(StepUntil([&] { return isOpen("MAIN_MENU"); }, 5));
    Step();
    const Testing::ScreenPicture menu = Testing::Screenshot("main-menu-after-launch");
    // Pixels are reduced to bytes and collected in a set, so equal colours count once. Five points
    // far apart must give at least three colours.
    std::set<std::array<std::uint8_t, 3>> colours;
    for (const Vector2& point :
         {Vector2(-700, 300), Vector2(-300, 0), Vector2(0, -350), Vector2(300, 100), Vector2(700, -200)}) {
        const Color32 pixel = Color32::FromColor(menu.At(point));
        colours.insert({pixel.r, pixel.g, pixel.b});
    }
    EXPECT_GE(colours.size(), 3u) << "the menu is a picture, not a plain screen";
    EXPECT_EQ(TakeLog("[error]"), 0);
}

}
