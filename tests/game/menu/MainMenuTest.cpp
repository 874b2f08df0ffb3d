#include "engine/core/Clock.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Application.h"
#include "engine/render/Compositor.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/menu/MenuTestSupport.h"
#include "game/menu/SplashScreen.h"
#include "game/menu/mainmenu/MainMenuDessert.h"
#include "game/menu/mainmenu/MainMenuPayoffSequences.h"
#include "game/menu/mainmenu/MainMenuPuppet.h"
#include "game/menu/mainmenu/MainMenuScroller.h"
#include "game/menu/mainmenu/MainMenuView.h"
#include "game/menu/mainmenu/PressSpring.h"
#include "game/menu/pause/BakingPausePanelController.h"
#include "game/menu/pause/MiniCard.h"
#include "game/presentation/rendering/PostProcessing.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/Recipe.h"
#include "support/Drawn.h"
#include "support/MenuDesserts.h"
#include "support/Pictures.h"
#include "support/TelemetryRecorder.h"

namespace Testing {

using namespace Doughvale::MainMenu;
using Engine::DateTime;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector2;

namespace {

/// The real game from its title, with the cupcakes' recipe written, so that they alone take orders.
class MainMenuTest : public ProgressionFixture {
protected:
    MainMenuTest() {
        WriteRecipes({"Cupcakes2"});
        WriteMenuWithComingSoonDessert();
        WriteProgression(fmt::format(R"({{"Recipes": ["Cupcakes2", "{}"]}})", COMING_SOON),
                         R"({"Tiers": {"Tier0": {}, "Tier1": {"Friends": ["Fennolet"]}}})");
    }

    void AwaitMenu() {
        ASSERT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }));
        WaitForFlow();
        PassTheNewDessertsCard();
    }

    static Ref<MainMenuView> GetMenu() { return GetFlow()->GetCurrentView().As<MainMenuView>(); }

    static Ref<MainMenuDessert> FindDessert(const std::string& name) {
        for (const Ref<MainMenuDessert>& dessert : GetMenu()->GetMainMenuContext()->GetDesserts())
            if (dessert->GetTag()->GetDessertId() == name) return dessert;
        return nullptr;
    }

    static Vector2 PictureOf(const std::string& name) {
        return Vector2(FindDessert(name)->GetAssetAnchor()->GetObject().GetPosition()) + Vector2(0, 20);
    }

    static std::string CustomerOf(const std::string& name) {
        const auto puppet = FindDessert(name)->GetPuppetController()->GetPuppet();
        return puppet ? puppet->GetPuppetName() : "";
    }

    /// Plays the dessert from its picture, and comes back to the menu from its step.
    void PlayAndComeBack(const std::string& name) {
        Tap(PictureOf(name));
        WaitForFlow();
        ASSERT_EQ(GetViewKey(), "STEP_EMPTY");
        Go("GO_TO_MAIN_MENU");
        ASSERT_EQ(GetViewKey(), "MAIN_MENU");
        Step(2);
    }
};

TEST_F(MainMenuTest, AServedOrderStaysServedAfterARestartAndANewDayBringsTheCustomerBack) {
    RunLaunch([&] {
        AwaitMenu();
        EXPECT_EQ(CustomerOf("Cupcakes2"), "Fennolet");
        EXPECT_EQ(CustomerOf(COMING_SOON), "") << "a dessert that is coming soon takes no order";
        EXPECT_TRUE(FindDessert(COMING_SOON)->GetTag()->IsComingSoon());
        Screenshot("MainMenu_Customer");

        TelemetryRecorder recorder;
        PlayAndComeBack("Cupcakes2");
        EXPECT_EQ(recorder.Parameters["ExitMainMenu"].at("exit_reason"), "tap_cake");
        EXPECT_EQ(recorder.Parameters["StartCake"].at("character"), "Fennolet") << "the play served her order";
        ASSERT_EQ(Orders()->GetOrders().size(), 1u);
        EXPECT_TRUE(Orders()->GetOrders()[0]->IsCompleted());
        EXPECT_EQ(CustomerOf("Cupcakes2"), "") << "the served customer has left the counter";
        EXPECT_EQ(GetMenu()->GetMainMenuContext()->GetCurrentState()->GetStateId(), "IDLE");
    });
    RunLaunch([&] {
        AwaitMenu();
        EXPECT_EQ(CustomerOf("Cupcakes2"), "") << "still served after a restart";

        Engine::Clock::Fix(DateTime(2024, 3, 12, 9, 0, 0));
        Step();
        EXPECT_TRUE(Orders()->GetOrders().empty());
        PlayAndComeBack("Cupcakes2");
        EXPECT_EQ(CustomerOf("Cupcakes2"), "Fennolet") << "the new day's order is there once the menu is back";
        EXPECT_EQ(Orders()->GetOrders().size(), 1u);
    });
}

/// The day's orders end while the menu shows them: yesterday's customer leaves the counter, as her order has gone, and
/// the new day's comes once the menu is back from a dessert.
TEST_F(MainMenuTest, ANewDayThatComesWhileTheMenuShowsTakesYesterdaysCustomerAway) {
    BootGame();
    AwaitMenu();
    ASSERT_EQ(CustomerOf("Cupcakes2"), "Fennolet");
    Engine::Clock::Fix(DateTime(2024, 3, 12, 9, 0, 0));
    Step();
    ASSERT_TRUE(Orders()->GetAvailableOrders().empty());
    EXPECT_EQ(CustomerOf("Cupcakes2"), "") << "she waits for an order that is no more";
    EXPECT_FALSE(FindDessert("Cupcakes2")->GetTag()->GetPuppetButton()->GetObject().IsActiveSelf());
    PlayAndComeBack("Cupcakes2");
    EXPECT_EQ(CustomerOf("Cupcakes2"), "Fennolet") << "the new day's order is there once the menu is back";
}

/// While a customer waits, one group of neighbours looks in through the windows, and each of them blinks in its loop.
TEST_F(MainMenuTest, OneGroupOfPassersByLooksInWhileThereAreOrdersAndBlinks) {
    RunLaunch([&] {
        AwaitMenu();
        ASSERT_EQ(CustomerOf("Cupcakes2"), "Fennolet");
        const Ref<SceneObject> passersBy = GetMenu()->GetObject().FindChild("Bakery/Decor/Passersby");
        ASSERT_TRUE(passersBy);
        std::vector<Ref<SceneObject>> shown;
        for (const Ref<SceneObject>& layout : passersBy->GetChildren())
            if (layout->IsActiveInHierarchy()) shown.push_back(layout);
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_FALSE(shown[0]->GetChildren().empty());
        for (const Ref<SceneObject>& neighbour : shown[0]->GetChildren()) {
            const auto eyes = neighbour->FindChild("Body/Eyes")->GetComponent<Kelto::Sprites::KeltoSprite>();
            bool blinked = false;
            for (int frame = 0; frame < 5 * 60 && !blinked; ++frame) {
                Step();
                blinked = eyes->GetCurrentSprite().ends_with("EyesShut");
            }
            EXPECT_TRUE(blinked) << neighbour->GetName() << " never blinks";
        }
    });
}

TEST_F(MainMenuTest, TheTitleIsUpItsTimeFromTheFirstPictureAndNoLonger) {
    // Start-up shows the title behind its modules; the title's own screen only makes up the rest of its time, and
    // then goes with no more than its closing slide. Without a window the clock follows the frames.
    using Doughvale::SplashScreen;
    Start();
    double shownAt = -1;
    double leftAt = -1;
    ASSERT_TRUE(StepUntil([&] {
        const std::string key = GetViewKey();
        if (key == "SPLASH" && shownAt < 0) shownAt = Engine::Time::Real();
        if (key != "SPLASH" && shownAt >= 0 && leftAt < 0) leftAt = Engine::Time::Real();
        return leftAt >= 0;
    }));
    ASSERT_GE(shownAt, 0) << "the title never showed";
    EXPECT_GE(leftAt, SplashScreen::TITLE_SECONDS);
    EXPECT_LT(leftAt - std::max<double>(shownAt, SplashScreen::TITLE_SECONDS), 0.75)
        << "the title stayed up past its time";
}

TEST_F(MainMenuTest, TheHomeButtonSlidesInOverTheRecipeAndLeadsBackToTheMenu) {
    BootGame();
    AwaitMenu();
    Tap(PictureOf("Cupcakes2"));
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "STEP_EMPTY");
    const auto panel = Kelto::Baking::BakingPausePanelController::Instance();
    EXPECT_TRUE(panel->IsHidden()) << "it comes in from above";
    // The slide waits while the game is paused.
    const Engine::Vector3 away = panel->GetPausePanelContainer()->GetLocalPosition();
    Kelto::PauseManager::Instance()->Pause();
    StepSeconds(0.5f);
    EXPECT_EQ(panel->GetPausePanelContainer()->GetLocalPosition(), away);
    Kelto::PauseManager::Instance()->Resume();
    StepSeconds(0.5f);
    EXPECT_FALSE(panel->IsHidden());
    const auto card = panel->GetPausePanelContainer()->GetComponentInChildren<Kelto::Baking::MiniCardController>();
    ASSERT_TRUE(card) << "Fennolet's order is being baked, so her card is there";
    ASSERT_TRUE(card->GetPortrait());
    EXPECT_EQ(card->GetOrder()->GetOrderer(), "Fennolet");
    EXPECT_TRUE(card->GetPortrait()->IsActiveInHierarchy());
    Screenshot("PausePanel_MiniCard");
    Tap({-430, 300});
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "MAIN_MENU");
    EXPECT_FALSE(panel->GetPausePanelContainer()) << "the panel goes with the recipe";

    // Served now: the next play has no card, and the back key leads home as the button does.
    Step(2);
    Tap(PictureOf("Cupcakes2"));
    WaitForFlow();
    StepSeconds(0.5f);
    EXPECT_FALSE(panel->GetPausePanelContainer()->GetComponentInChildren<Kelto::Baking::MiniCardController>())
        << "no open order, no card";
    PressKey(Engine::eKey::BACK);
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "MAIN_MENU");
}

TEST_F(MainMenuTest, TheStripFollowsTheFingerCoastsAndDriftsButStaysWithinItsEnds) {
    BootGame();
    AwaitMenu();
    const Ref<MainMenuScroller> strip = GetMenu()->GetScroller();
    const auto anchorX = [&] { return strip->GetScrollingAnchor()->GetPosition().x; };
    EXPECT_FALSE(strip->CheckLimits()) << "the strip starts within its ends, the first dessert in the middle";
    const float start = anchorX();

    Press({300, 0});
    MoveTo({-100, 0}, 0.1f);
    EXPECT_NEAR(anchorX(), start - 400, 1) << "the strip follows the finger";
    Release();
    EXPECT_TRUE(strip->IsScrollingMomentum());
    const float released = anchorX();
    Step(10);
    EXPECT_LT(anchorX(), released) << "and coasts on after it is let go";
    EXPECT_EQ(Engine::Application::GetStepsPerPicture(), 1) << "a glide is drawn every step";
    ASSERT_TRUE(StepUntil([&] { return !strip->IsScrollingMomentum(); }, 2));

    // A fling toward the start stops where that end of the strip meets the edge of the screen.
    Drag({-400, 0}, {400, 0}, 0.05f);
    ASSERT_TRUE(StepUntil([&] { return !strip->IsScrollingMomentum(); }, 2));
    const float firstEnd = 832 - 512;
    EXPECT_FLOAT_EQ(anchorX(), firstEnd);

    // Left alone, it drifts after three seconds: first against the end it rests on, where it turns at once, and
    // three seconds later toward the far end. Resting untouched, it is drawn every other step too.
    StepSeconds(2.5f);
    EXPECT_FALSE(strip->IsAutoScrolling());
    EXPECT_FLOAT_EQ(anchorX(), firstEnd);
    EXPECT_EQ(Engine::Application::GetStepsPerPicture(), 2) << "the strip at rest draws every other step";
    // A paused game holds the countdown.
    Kelto::PauseManager::Instance()->Pause();
    StepSeconds(5);
    EXPECT_FLOAT_EQ(anchorX(), firstEnd);
    Kelto::PauseManager::Instance()->Resume();
    StepSeconds(4.5f);
    EXPECT_TRUE(strip->IsAutoScrolling());
    EXPECT_LT(anchorX(), firstEnd);
    EXPECT_EQ(Engine::Application::GetStepsPerPicture(), 2) << "the untouched drift draws every other step";
    Press({0, 350});
    Step();
    EXPECT_EQ(Engine::Application::GetStepsPerPicture(), 1) << "under a finger every step is drawn again";
    Release();
}

// The lamps hang from the ceiling against the wall between the windows: however far the strip goes, and the bakery
// behind it, no lamp comes in front of a window, where one that followed the strip faster drifted over the windows.
TEST_F(MainMenuTest, TheLampsHangBetweenTheWindowsWhereverTheStripGoes) {
    BootGame();
    AwaitMenu();
    const Ref<SceneObject> bakery = GetMenu()->GetObject().FindChild("Bakery");
    ASSERT_TRUE(bakery);
    const auto background = bakery->GetComponent<MainMenuBackground>();
    std::vector<Ref<Engine::Renderer>> lamps, windows;
    for (const Ref<Engine::Renderer>& renderer : bakery->GetComponentsInChildren<Engine::Renderer>()) {
        const std::string& name = renderer->GetObject().GetName();
        if (name.starts_with("Lamp")) lamps.push_back(renderer);
        if (name == "Frame") windows.push_back(renderer);
    }
    ASSERT_TRUE(background && lamps.size() > 3 && windows.size() > 3);
    // Twelve stations, 600 apart, from one end of the strip to the other and back. A lamp's shade is 92 wide; its
    // glow, faded out at its rim, may reach over a curtain.
    constexpr float STEP = 50;
    constexpr float SHADE_HALF_WIDTH = 46;
    for (float moved = 0; moved < 2 * 12 * 600; moved += STEP) {
        background->Move({moved < 12 * 600 ? -STEP : STEP, 0, 0});
        for (const Ref<Engine::Renderer>& lamp : lamps)
            for (const Ref<Engine::Renderer>& window : windows) {
                const float shade = lamp->GetBounds().Center.x;
                const Engine::Bounds frame = window->GetBounds();
                EXPECT_FALSE(shade - SHADE_HALF_WIDTH < frame.GetMax().x && frame.GetMin().x < shade + SHADE_HALF_WIDTH)
                    << lamp->GetObject().GetName() << " over " << window->GetObject().GetParent()->GetName()
                    << " with the strip moved " << moved;
            }
        if (HasFailure()) break;
    }
}

// The same quick drag, lifted at once or after the finger stopped for a moment: only the flick sends the strip far on,
// where a drag that paused a twentieth of a second threw it as far as a flick.
TEST_F(MainMenuTest, AQuickDragThatStopsBeforeItLiftsHardlySendsTheStripOn) {
    BootGame();
    AwaitMenu();
    const Ref<MainMenuScroller> strip = GetMenu()->GetScroller();
    const auto anchorX = [&] { return strip->GetScrollingAnchor()->GetPosition().x; };
    const float first = anchorX();
    std::map<float, float> glides;
    for (const float rest : {0.0f, 0.05f, 0.2f}) {
        strip->SnapTo(first - anchorX());
        Press({300, -100});
        MoveTo({-100, -100}, 0.1f);
        if (rest > 0) StepSeconds(rest);
        const float released = anchorX();
        Release();
        ASSERT_TRUE(StepUntil([&] { return !strip->IsScrollingMomentum(); }, 3));
        glides[rest] = released - anchorX();
        StepSeconds(0.5f);
    }
    EXPECT_GT(glides[0], 150) << "a flick does not coast on";
    EXPECT_LT(glides[0.05f], 0.2f * glides[0]) << "a drag that stopped a moment was thrown on as a flick";
    EXPECT_NEAR(glides[0.2f], 0, 1) << "a drag that rested before it lifted moved the strip on";
}

// A child's quick short flicks, one after another: each sends the strip on by less than half the way to the next
// dessert, where one went on about as far again as a whole dessert.
TEST_F(MainMenuTest, QuickShortFlicksSendTheStripOnLessThanHalfADessertEach) {
    BootGame();
    AwaitMenu();
    const Ref<MainMenuScroller> strip = GetMenu()->GetScroller();
    const auto anchorX = [&] { return strip->GetScrollingAnchor()->GetPosition().x; };
    const float pitch = std::abs(PictureOf("ChocolateCake2").x - PictureOf("Cupcakes2").x);
    for (int flick = 0; flick < 3; ++flick) {
        Press({250, -100});
        MoveTo({100, -100}, 4 * Engine::Time::FRAME);
        const float released = anchorX();
        Release();
        StepSeconds(0.15f);
        EXPECT_TRUE(strip->IsScrollingMomentum() || anchorX() != released) << "flick " << flick << " did not glide";
        ASSERT_TRUE(StepUntil([&] { return !strip->IsScrollingMomentum(); }, 3));
        EXPECT_LT(released - anchorX(), pitch / 2) << "flick " << flick << " threw the strip on too far";
    }
}

TEST_F(MainMenuTest, AFingerRefusedWhileTheStripArrivesLeavesItToDriftAgainOnceArrived) {
    BootGame();
    AwaitMenu();
    const Ref<MainMenuScroller> strip = GetMenu()->GetScroller();
    const auto anchorX = [&] { return strip->GetScrollingAnchor()->GetPosition().x; };
    // An arrival that no touch may stop, from a little way along the strip: a finger on it meanwhile is refused.
    strip->SnapTo(-300);
    strip->StartAutoScroll(false);
    Press({0, 350});
    const float pressed = anchorX();
    StepSeconds(0.5f);
    EXPECT_TRUE(strip->IsAutoScrolling()) << "the finger stopped an arrival that no touch may stop";
    EXPECT_NE(anchorX(), pressed) << "the strip stood still under the refused finger";
    Release();
    Step();
    EXPECT_EQ(Engine::Application::GetStepsPerPicture(), 2) << "the lifted finger still counts as down on the strip";
    ASSERT_TRUE(StepUntil([&] { return !strip->IsAutoScrolling(); }, 60)) << "the strip never arrived";
    StepSeconds(MainMenuScroller::IDLE_SECONDS + 0.5f);
    EXPECT_TRUE(strip->IsAutoScrolling()) << "left alone after its arrival, the strip never drifted again";
}

/// Each customer in turn waits at the cupcakes.
/// A neighbour looking in through a window that a waiting customer stands in front of fades away, where the two faces
/// lay over one another on a wide screen, and looks in again once the customer has gone by.
TEST_F(MainMenuTest, ANeighbourBehindAWaitingCustomerFadesAwayAndLooksInAgainOnceClear) {
    BootGame();
    AwaitMenu();
    ASSERT_EQ(CustomerOf("Cupcakes2"), "Fennolet");
    SceneObject& puppet = FindDessert("Cupcakes2")->GetPuppetController()->GetPuppet()->GetObject();
    const Ref<SceneObject> passersBy = GetMenu()->GetObject().FindChild("Bakery/Decor/Passersby");
    ASSERT_TRUE(passersBy);
    Ref<SceneObject> neighbour;
    for (const Ref<SceneObject>& layout : passersBy->GetChildren())
        if (layout->IsActiveInHierarchy() && !layout->GetChildren().empty()) neighbour = layout->GetChildren().front();
    ASSERT_TRUE(neighbour) << "no neighbour looks in";
    // A finger resting under the awning keeps the strip still while the new desserts' confetti falls away.
    Press({0, 350});
    StepSeconds(4);
    const auto seenOf = [&] {
        const Engine::Bounds drawn = GetDrawnBounds(*neighbour);
        const Engine::Rect area{drawn.GetMin().x, drawn.GetMin().y, drawn.Size.x, drawn.Size.y};
        const ScreenPicture with = DrawScreen();
        neighbour->SetActive(false);
        const ScreenPicture without = DrawScreen();
        neighbour->SetActive(true);
        return with.GetChangeFrom(without, area);
    };
    // Half of the neighbour peeks out from beside the customer's head, as a window behind her can show it.
    const Engine::Bounds customer = GetDrawnBounds(puppet);
    const Engine::Bounds own = GetDrawnBounds(*neighbour);
    const Vector2 behind{customer.GetMin().x - own.Size.x * 0.5f, customer.GetMax().y - own.Size.y * 0.6f};
    neighbour->Move(Engine::Vector3(behind - Vector2(own.Center), 0));
    StepSeconds(0.5f);
    EXPECT_LT(seenOf(), 0.01f) << "the neighbour's face still shows beside the customer's in front of it";
    neighbour->Move(Engine::Vector3(-2 * own.Size.x, 0, 0));
    StepSeconds(0.5f);
    EXPECT_GT(seenOf(), 0.2f) << "the neighbour clear of the customer does not look in again";
    Release();
}

class WaitingCustomerTest : public MainMenuTest, public testing::WithParamInterface<std::string> {
protected:
    WaitingCustomerTest() {
        WriteProgression(R"({"Recipes": ["Cupcakes2"]})",
                         fmt::format(R"({{"Tiers": {{"Tier0": {{}}, "Tier1": {{"Friends": ["{}"]}}}}}})", GetParam()));
    }
};

/// A child puts a finger on a waiting customer wherever she is drawn: an ear's tip, a hand, the top of her head. Her
/// button takes in all of her picture and stays clear of the next dessert's, a press at her farthest point from the
/// dessert is heard and seen at once, and lifted it starts the dessert she ordered.
TEST_P(WaitingCustomerTest, AFingerAnywhereOnHerStartsTheDessertSheOrdered) {
    const std::string& customer = GetParam();
    BootGame();
    AwaitMenu();
    ASSERT_EQ(CustomerOf("Cupcakes2"), customer);
    const Ref<MainMenuDessert> cupcakes = FindDessert("Cupcakes2");
    SceneObject& puppet = cupcakes->GetPuppetController()->GetPuppet()->GetObject();
    // A finger resting under the awning keeps the strip still while the new desserts' confetti falls away.
    Press({0, 350});
    StepSeconds(4);
    const Engine::Bounds drawn = GetDrawnBounds(puppet);
    // What the child sees of her: the pixels that change when she is not there.
    const ScreenPicture with = DrawScreen();
    puppet.SetActive(false);
    const ScreenPicture without = DrawScreen();
    puppet.SetActive(true);
    Release();
    const auto differs = [](Engine::Color a, Engine::Color b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 0.05f;
    };
    std::vector<Vector2> seen;
    for (float y = drawn.GetMin().y - 10; y <= drawn.GetMax().y + 10; y += 2)
        for (float x = drawn.GetMin().x - 10; x <= drawn.GetMax().x + 10; x += 2)
            if (IsOnScreen({x, y}) && differs(with.At({x, y}), without.At({x, y}))) seen.emplace_back(x, y);
    ASSERT_GT(seen.size(), 1000u) << customer << " is hardly seen";
    const auto farthest = [&](auto isLess) { return *std::ranges::max_element(seen, isLess); };
    // Two units in from each edge of her picture, where a finger still lands on her.
    const Vector2 centre(drawn.Center);
    const auto inward = [&](Vector2 point) { return point + glm::normalize(centre - point) * 2.0f; };
    const Vector2 left = inward(farthest([](Vector2 a, Vector2 b) { return a.x > b.x; }));
    const Vector2 right = inward(farthest([](Vector2 a, Vector2 b) { return a.x < b.x; }));
    const Vector2 top = inward(farthest([](Vector2 a, Vector2 b) { return a.y < b.y; }));
    const Engine::Bounds button = cupcakes->GetTag()->GetPuppetButton()->GetComponent<Engine::Collider>()->GetBounds();
    for (const auto& [where, point] :
         std::initializer_list<std::pair<const char*, Vector2>>{{"left", left}, {"right", right}, {"top", top}})
        EXPECT_TRUE(button.Contains(Engine::Vector3(point, button.Center.z)))
            << customer << "'s " << where << " edge at " << point.x << ", " << point.y << " lies outside her button";
    const Engine::Bounds next =
        FindDessert("ChocolateCake2")->GetTag()->GetPlayButton()->GetComponent<Engine::Collider>()->GetBounds();
    EXPECT_LE(button.GetMax().x, next.GetMin().x) << customer << "'s button reaches into the next dessert's";

    TelemetryRecorder recorder;
    Press(right);
    EXPECT_TRUE(Kelto::AudioManager::Instance()->IsUISFXPlaying()) << customer << " pressed is not heard";
    Step(10);
    EXPECT_LT(GetDrawnBounds(puppet).Size.y, drawn.Size.y * 0.97f) << customer << " does not dip under the finger";
    Release();
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "STEP_EMPTY") << "a tap on " << customer << "'s far side started nothing";
    EXPECT_EQ(recorder.Parameters["StartCake"].at("character"), customer);
}

INSTANTIATE_TEST_SUITE_P(EachCustomer, WaitingCustomerTest,
                         testing::Values("Burrick", "Clovette", "Fennolet", "Mallowby", "Nimbrel", "Puddlo"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST_F(MainMenuTest, TheCustomersPortraitTappedInTheRecipeShowsWhatSheOrderedAndAgainPutsItAway) {
    BootGame();
    AwaitMenu();
    Tap(PictureOf("Cupcakes2"));
    WaitForFlow();
    StepSeconds(1);
    const auto panel = Kelto::Baking::BakingPausePanelController::Instance();
    const auto card = panel->GetPausePanelContainer()->GetComponentInChildren<Kelto::Baking::MiniCardController>();
    ASSERT_TRUE(card && card->GetPortrait());
    EXPECT_TRUE(card->IsHidden()) << "the card waits until it is asked for";
    const Vector2 portrait = Testing::GetDrawnCentre(*card->GetPortrait());
    Tap(portrait);
    StepSeconds(0.6f);
    EXPECT_FALSE(card->IsHidden()) << "the portrait tapped brings the card down";
    ASSERT_TRUE(card->GetOrderedDessert());
    EXPECT_EQ(card->GetOrderedDessert()->GetCurrentSprite(), "Cupcakes2") << "with the dessert she wants on it";
    Screenshot("PausePanel_MiniCard_Shown");
    Tap(portrait);
    StepSeconds(0.6f);
    EXPECT_TRUE(card->IsHidden()) << "and tapped again puts it away";
}

TEST_F(MainMenuTest, UnderASlowFingerTheStripMovesWithItAndStopsWhenItStops) {
    BootGame();
    AwaitMenu();
    const Ref<MainMenuScroller> strip = GetMenu()->GetScroller();
    const auto anchorX = [&] { return strip->GetScrollingAnchor()->GetPosition().x; };
    // A child's slow drag that starts on a dessert's picture: the finger rests there a while first, then goes a
    // little way at a time, with rests between.
    const Vector2 from = PictureOf("Cupcakes2");
    const float start = anchorX();
    Press(from);
    StepSeconds(4);
    EXPECT_NEAR(anchorX(), start, 1) << "the strip drifted away under the resting finger";
    float travelled = 0;
    for (int leg = 0; leg < 6; ++leg) {
        travelled += 40;
        MoveTo(from - Vector2(travelled, 0), 0.4f);
        if (leg == 0) {
            EXPECT_TRUE(
                Kelto::AudioManager::Instance()->IsSFXPlaying(Kelto::AudioManager::LoadSFXClip("Whoosh", false)))
                << "the strip is heard as it starts to follow the finger";
        }
        StepSeconds(0.3f);
        // The strip sets off once the finger has gone further than a tap's wobble, and follows it from there.
        EXPECT_NEAR(anchorX(), start - travelled + MainMenuScroller::BUTTON_CANCEL_MOVE_THRESHOLD, 2)
            << "after " << travelled << " of the finger's way";
    }
    MoveTo(from - Vector2(travelled + 6, 0), 0.3f);
    const float lifted = anchorX();
    Release();
    StepSeconds(2);
    EXPECT_NEAR(anchorX(), lifted, 1) << "a finger let go slowly sends the strip on";
    EXPECT_EQ(GetViewKey(), "MAIN_MENU") << "a drag is no tap";
}

// A child's finger that wobbles a little on a dessert, slowly or in one go, and rests before it lifts: the strip has
// not moved, and the dessert pressed opens. Where the strip followed such a finger, lifting it opened the dessert
// under a strip that the child had seen being dragged.
TEST_F(MainMenuTest, AFingerThatWobblesNoFurtherThanATapLeavesTheStripStillAndOpensTheDessert) {
    BootGame();
    AwaitMenu();
    const auto anchorX = [&] { return GetMenu()->GetScroller()->GetScrollingAnchor()->GetPosition().x; };
    struct Case {
        float Wobble;
        float Seconds;
    };
    for (const Case wobble :
         {Case{-20, 0.8f}, Case{22, 0.05f}, Case{-MainMenuScroller::BUTTON_CANCEL_MOVE_THRESHOLD, 1}}) {
        const float start = anchorX();
        const Vector2 from = PictureOf("Cupcakes2");
        Press(from);
        MoveTo(from + Vector2(wobble.Wobble, 0), wobble.Seconds);
        StepSeconds(0.5f);
        EXPECT_FLOAT_EQ(anchorX(), start) << "the strip followed a wobble of " << wobble.Wobble;
        Release();
        WaitForFlow();
        ASSERT_EQ(GetViewKey(), "STEP_EMPTY") << "a press that wobbled " << wobble.Wobble << " opened nothing";
        Go("GO_TO_MAIN_MENU");
        ASSERT_EQ(GetViewKey(), "MAIN_MENU");
        Step(2);
    }
}

TEST_F(MainMenuTest, APressOnTheStripIsHeardAndSeenAtOnceAndOneOnADessertWithItsButtonsSoundAlone) {
    BootGame();
    AwaitMenu();
    const Ref<Kelto::AudioManager> audio = Kelto::AudioManager::Instance();
    const auto tap = Kelto::AudioManager::LoadSFXClip("Tap", false);
    ASSERT_TRUE(tap);
    Ref<Engine::ParticleSystem> puff;
    for (const Ref<Engine::ParticleSystem>& system : Engine::FindComponents<Engine::ParticleSystem>())
        if (system->GetObject().GetName() == "PressPuff") puff = system;
    ASSERT_TRUE(puff);
    const auto isPuffing = [&] { return puff->GetParticleCount() > 0; };
    // Under the awning, between two desserts' stands: a tap, and little hearts from under the finger.
    Press({0, 350});
    EXPECT_TRUE(audio->IsSFXPlaying(tap)) << "a press between the desserts was silent";
    Step();
    EXPECT_TRUE(isPuffing()) << "a press between the desserts showed nothing";
    Release();
    StepSeconds(1);
    EXPECT_FALSE(isPuffing()) << "the hearts stayed";
    audio->StopSFX();
    Press(PictureOf("Cupcakes2"));
    EXPECT_TRUE(audio->IsUISFXPlaying()) << "the picture pressed is heard as its button";
    EXPECT_FALSE(audio->IsSFXPlaying(tap)) << "the strip's tap doubled the dessert's own sound";
    Step();
    EXPECT_FALSE(isPuffing()) << "hearts popped up over the dessert, which answers by itself";
    // Off the dessert upward before it lifts, so that it opens nothing.
    MoveTo(PictureOf("Cupcakes2") + Vector2(0, 360), 0.2f);
    Release();

    // A heart plaque on the counter's front, between two stands, squashes and springs back as well.
    std::vector<float> stands;
    for (const Ref<MainMenuDessert>& dessert : GetMenu()->GetMainMenuContext()->GetDesserts())
        stands.push_back(PictureOf(dessert->GetTag()->GetDessertId()).x);
    Ref<PressSpring> plaque;
    for (const Ref<PressSpring>& spring : Engine::FindComponents<PressSpring>()) {
        const float x = spring->GetObject().GetPosition().x;
        if (!plaque && x > stands.front() && x < stands.back() &&
            std::ranges::all_of(stands, [&](float stand) { return std::abs(stand - x) > 270; }))
            plaque = spring;
    }
    ASSERT_TRUE(plaque) << "no heart plaque shows between two stands";
    SceneObject& heart = plaque->GetObject();
    GetMenu()->GetScroller()->SnapTo(-heart.GetPosition().x);
    ASSERT_TRUE(IsOnScreen(Vector2(heart.GetPosition())));
    const Engine::Vector3 rest = heart.GetLocalScale();
    audio->StopSFX();
    Press(Vector2(heart.GetPosition()));
    EXPECT_TRUE(audio->IsSFXPlaying(tap)) << "the pressed plaque was silent";
    Step(5);
    EXPECT_GT(std::abs(heart.GetLocalScale().y - rest.y), 0.03f * rest.y) << "the pressed plaque did not give";
    EXPECT_TRUE(isPuffing());
    Release();
    StepSeconds(1);
    EXPECT_EQ(heart.GetLocalScale(), rest) << "the plaque did not spring back to its size";
    EXPECT_EQ(GetViewKey(), "MAIN_MENU");
}

TEST_F(MainMenuTest, OnASlowMachineTheStripGlidesAsFarAsTheFingerSentItAndAPressOpensTheDessertSeenUnderIt) {
    BootGame();
    AwaitMenu();
    const Ref<MainMenuScroller> strip = GetMenu()->GetScroller();
    const auto anchorX = [&] { return strip->GetScrollingAnchor()->GetPosition().x; };
    // On a machine three times too slow, the game's loop runs four frames for each time it takes in the finger, and
    // the finger goes as far in those four frames as it goes in twelve on a quick machine.
    const auto slowMachine = [&](bool isSlow) { Engine::Time::SetRealPace(isSlow ? 3 : 1); };
    const auto fingerTo = [&](bool isSlow, Vector2 to) {
        if (!isSlow) {
            MoveTo(to, 0.2f);
            return;
        }
        Step(3);
        MoveTo(to);
    };
    // The same flick of the finger, 120 units in each fifth of a second, on each machine.
    std::map<bool, float> glides;
    for (const bool isSlow : {false, true}) {
        slowMachine(isSlow);
        const Vector2 from(300, -100);
        Press(from);
        for (int leg = 1; leg <= 3; ++leg)
            fingerTo(isSlow, from - Vector2(120.0f * static_cast<float>(leg), 0));
        Release();
        const float released = anchorX();
        ASSERT_TRUE(StepUntil([&] { return !strip->IsScrollingMomentum(); }, 3));
        glides[isSlow] = released - anchorX();
        StepSeconds(0.5f);
    }
    EXPECT_GT(glides[false], 10) << "a flick coasts on";
    EXPECT_NEAR(glides[true], glides[false], 0.3f * glides[false]) << "the slow machine threw the strip on";

    // Back at the start, a slow drag takes the cupcakes a little way; the finger lets go, and presses what it sees.
    slowMachine(false);
    Drag({-400, 0}, {400, 0}, 0.05f);
    ASSERT_TRUE(StepUntil([&] { return !strip->IsScrollingMomentum(); }, 3));
    slowMachine(true);
    const Vector2 start = PictureOf("Cupcakes2");
    const Vector2 from = start + Vector2(150, 0);
    Press(from);
    for (int leg = 1; leg <= 6; ++leg)
        fingerTo(true, from - Vector2(30.0f * static_cast<float>(leg), 0));
    Release();
    Step(4);
    const Vector2 seen = PictureOf("Cupcakes2");
    EXPECT_NEAR(seen.x, start.x - 180, 10) << "the strip glided on after a slow drag";
    Tap(seen);
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "STEP_EMPTY");
    ASSERT_TRUE(Kelto::Baking::RecipeManager::Instance()->GetRecipe());
    EXPECT_EQ(Kelto::Baking::RecipeManager::Instance()->GetRecipe()->GetRecipeName(), "Cupcakes2")
        << "the press opened another dessert than the one under it";
}

TEST_F(MainMenuTest, OnAMachineThatDrawsInBurstsTheStripGlidesOnlyAsTheFingerWentWhenItLifted) {
    BootGame();
    AwaitMenu();
    const Ref<MainMenuScroller> strip = GetMenu()->GetScroller();
    const auto anchorX = [&] { return strip->GetScrollingAnchor()->GetPosition().x; };
    // A machine that takes half a second to draw a picture looks at the window once a picture, takes in what the
    // finger did meanwhile all at once, and then works out the frames it owes one right after the other.
    const auto drawSlowly = [&] {
        Engine::Time::SetRealPace(30);
        Step();
        Engine::Time::SetRealPace(0.001f);
        Step(3);
    };
    const Vector2 from(200, -100);
    const float travelled = 180;
    const auto down = [&] { Engine::InputFeed::FingerDown(0, ToPixels(from)); };
    const auto drag = [&] {
        for (int leg = 1; leg <= 6; ++leg)
            Engine::InputFeed::FingerMove(0, ToPixels(from - Vector2(travelled * static_cast<float>(leg) / 6, 0)));
    };
    const auto up = [&] { Engine::InputFeed::FingerUp(0, ToPixels(from - Vector2(travelled, 0))); };
    using Picture = std::vector<std::function<void()>>;
    struct Case {
        /// What came in while each picture was drawn.
        std::vector<Picture> Pictures;
        /// Whether the finger may have been going when it lifted, at the 360 units a second of its drag.
        bool IsGoing;
    };
    const Case cases[] = {{{{down, drag, up}}, false},
                          {{{down}, {drag, up}}, true},
                          {{{down, drag}, {up}}, false},
                          {{{down}, {drag}, {up}}, true},
                          {{{down}, {drag}, {}, {up}}, false}};
    const float first = anchorX();
    for (size_t layout = 0; layout < std::size(cases); ++layout) {
        strip->SnapTo(first - anchorX());
        const float start = anchorX();
        for (const Picture& picture : cases[layout].Pictures) {
            Engine::InputFeed::Look();
            for (const auto& report : picture)
                report();
            drawSlowly();
        }
        Engine::Time::SetRealPace(1);
        ASSERT_TRUE(StepUntil([&] { return !strip->IsScrollingMomentum(); }, 3));
        const float glide = start - travelled - anchorX();
        if (cases[layout].IsGoing) {
            // 360 squared over twice the deceleration.
            const float expected = 360.0f * 360.0f / (2 * strip->GetDeceleration());
            EXPECT_NEAR(glide, expected, 0.4f * expected)
                << "a finger that lifted as it went did not send the strip on, in layout " << layout;
        } else {
            EXPECT_NEAR(glide, 0, 1) << "the strip did not stay where the finger let go, in layout " << layout;
        }
        EXPECT_EQ(GetViewKey(), "MAIN_MENU");
        StepSeconds(0.5f);
    }
}

TEST_F(MainMenuTest, APressOnTheMovingStripOpensTheDessertInThePictureAndHoldsTheStripThere) {
    WriteRecipes(GetMenuDesserts());
    BootGame();
    AwaitMenu();
    Ref<MainMenuScroller> strip = GetMenu()->GetScroller();
    const auto anchorX = [&] { return strip->GetScrollingAnchor()->GetPosition().x; };
    // On a machine three times too slow, a quick fling; then a picture, which the child sees while the machine works
    // out three more frames before it reads the finger that came down on it.
    Engine::Time::SetRealPace(3);
    Drag({300, -100}, {-300, -100}, 0.05f);
    ASSERT_TRUE(strip->IsScrollingMomentum());
    DrawScreen();
    const float seen = anchorX();
    std::string nearest;
    for (const Ref<MainMenuDessert>& dessert : GetMenu()->GetMainMenuContext()->GetDesserts()) {
        const std::string name = dessert->GetTag()->GetDessertId();
        if (nearest.empty() || std::abs(PictureOf(name).x) < std::abs(PictureOf(nearest).x)) nearest = name;
    }
    ASSERT_NE(nearest, COMING_SOON);
    const Vector2 picture = PictureOf(nearest);
    Step(3);
    ASSERT_GT(std::abs(anchorX() - seen), 200) << "the strip did not glide on past the picture";
    Press(picture);
    EXPECT_FLOAT_EQ(anchorX(), seen) << "the finger did not hold the strip where it saw it";
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(anchorX(), seen) << "the strip glided on under the held finger";
    Release();
    WaitForFlow();
    Engine::Time::SetRealPace(1);
    ASSERT_EQ(GetViewKey(), "STEP_EMPTY") << "the press in the picture opened nothing";
    EXPECT_EQ(Kelto::Baking::RecipeManager::Instance()->GetRecipe()->GetRecipeName(), nearest)
        << "the press opened another dessert than the one it saw";

    // The same while the strip drifts by itself, drawn every other frame.
    Go("GO_TO_MAIN_MENU");
    ASSERT_EQ(GetViewKey(), "MAIN_MENU");
    strip = GetMenu()->GetScroller();
    ASSERT_TRUE(StepUntil([&] { return strip->IsAutoScrolling(); }, 8));
    StepSeconds(1);
    DrawScreen();
    const float drifting = anchorX();
    Step(2);
    ASSERT_NE(anchorX(), drifting);
    Press({0, 350});
    EXPECT_FLOAT_EQ(anchorX(), drifting) << "the drifting strip did not stop where the finger saw it";
    StepSeconds(4);
    EXPECT_FLOAT_EQ(anchorX(), drifting) << "the strip drifted off under the held finger";
    Release();
}

TEST_F(MainMenuTest, TheBookOpensWithTheMenusPicturesThatItDoesNotDrawHandedBack) {
    BootGame();
    AwaitMenu();
    DrawScreen();
    const auto menuPicturesOnTheDevice = [] {
        std::vector<std::string> held;
        for (const Engine::TextureMemory& texture : Engine::Texture::CountMemory())
            if (texture.DeviceBytes > 0 && texture.File.find("SpriteAtlas/MainMenu/") != std::string::npos)
                held.push_back(texture.File);
        return held;
    };
    ASSERT_FALSE(menuPicturesOnTheDevice().empty());
    Tap({-430, 300});
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "RECIPE_BOOK");
    // Well before the book's settling hands back what the menu left.
    DrawScreen();
    EXPECT_THAT(menuPicturesOnTheDevice(), testing::IsEmpty());
}

TEST_F(MainMenuTest, OnlyATapStartsARecipeAndTheRecipeBookOpensAndCloses) {
    BootGame();
    AwaitMenu();
    Tap({-430, 300});
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "RECIPE_BOOK");
    Tap({-440, 290});
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "MAIN_MENU");

    const Vector2 picture = PictureOf("Cupcakes2");
    Drag(picture, picture + Vector2(120, 0), 0.2f);
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "MAIN_MENU");
    for (int swipe = 0; swipe < 12 && PictureOf(COMING_SOON).x > 200; ++swipe) {
        Drag({250, -100}, {-250, -100}, 0.5f);
        StepSeconds(1);
    }
    ASSERT_LE(PictureOf(COMING_SOON).x, 200) << "the strip never brought the dessert to come in";
    Tap(PictureOf(COMING_SOON));
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "MAIN_MENU") << "a dessert that is coming soon starts nothing";
}

TEST_F(MainMenuTest, ATapOnADriftingDessertsPicturePlayIconOrStandStartsIt) {
    BootGame();
    AwaitMenu();
    for (const std::string_view where : {"picture", "play icon", "stand's edge"}) {
        const Ref<MainMenuScroller> strip = GetMenu()->GetScroller();
        const float rest = strip->GetScrollingAnchor()->GetPosition().x;
        ASSERT_TRUE(StepUntil([&] { return std::abs(strip->GetScrollingAnchor()->GetPosition().x - rest) > 30; }, 8))
            << "the strip never drifted";
        ASSERT_TRUE(strip->IsAutoScrolling());
        const Ref<MainMenuDessert> cupcakes = FindDessert("Cupcakes2");
        const Vector2 stand = Vector2(cupcakes->GetObject().FindChild("Station")->GetPosition()) + Vector2(175, -40);
        Tap(where == "picture"     ? PictureOf("Cupcakes2")
            : where == "play icon" ? Vector2(cupcakes->GetTag()->GetButtonIcon()->GetPosition())
                                   : stand);
        WaitForFlow();
        ASSERT_EQ(GetViewKey(), "STEP_EMPTY") << "a tap on the " << where << " started nothing";
        Go("GO_TO_MAIN_MENU");
        ASSERT_EQ(GetViewKey(), "MAIN_MENU");
    }
}

TEST_F(MainMenuTest, APressInAnyFrameAroundTheDriftsStartOpensTheDessertUnderIt) {
    BootGame();
    AwaitMenu();
    // The finger comes down on the cupcakes as seen, from two frames before the strip sets off by itself to two
    // frames after, by touch and by mouse.
    for (const bool isMouse : {false, true})
        for (int offset = -2; offset <= 2; ++offset) {
            Tap({0, 350});
            Step(Engine::Math::RoundToInt(MainMenuScroller::IDLE_SECONDS / Engine::Time::FRAME) + offset - 1);
            const Vector2 seen = PictureOf("Cupcakes2");
            // At offset 0 the press comes in the very frame whose countdown would set the strip off.
            ASSERT_EQ(GetMenu()->GetScroller()->IsAutoScrolling(), offset > 0) << "at " << offset;
            if (isMouse) {
                Engine::InputFeed::MouseMove(ToPixels(seen));
                Engine::InputFeed::MouseButton(true);
                Step(3);
                Engine::InputFeed::MouseButton(false);
                Step();
            } else {
                Tap(seen);
            }
            WaitForFlow();
            ASSERT_EQ(GetViewKey(), "STEP_EMPTY")
                << (isMouse ? "a click " : "a tap ") << offset << " frames from the drift's start opened nothing";
            Go("GO_TO_MAIN_MENU");
            ASSERT_EQ(GetViewKey(), "MAIN_MENU");
            Step(2);
        }
}

// A tap on the play circle as drawn, while the strip drifts, opens the dessert whose stand it is drawn on, on a
// tablet, a wide screen and a tall phone: whatever the strip did between the picture and the finger's arrival.
TEST_F(MainMenuTest, ATapOnTheDrawnPlayCircleOfEachDriftingStandOpensThatStandsDessert) {
    WriteRecipes(GetMenuDesserts());
    for (const Engine::Vector2Int& size : {Engine::Vector2Int{1024, 768}, {1366, 768}, {1664, 768}}) {
        Options.WindowSize = size;
        RunLaunch([&] {
            AwaitMenu();
            int tapped = 0;
            for (const std::string& name : GetMenuDesserts()) {
                const Ref<MainMenuDessert> dessert = FindDessert(name);
                if (!dessert || dessert->GetTag()->IsComingSoon()) continue;
                const Ref<MainMenuScroller> strip = GetMenu()->GetScroller();
                strip->SnapTo(-PictureOf(name).x);
                ASSERT_TRUE(StepUntil([&] { return strip->IsAutoScrolling(); }, 8)) << name << ": no drift";
                StepSeconds(0.5f);
                DrawScreen();
                const Vector2 circle = GetDrawnCentre(*dessert->GetTag()->GetButtonIcon());
                if (!IsOnScreen(circle)) continue;
                // The machine works out a frame or two before it reads the finger that came down on the picture.
                Step(2);
                Tap(circle);
                WaitForFlow();
                ASSERT_EQ(GetViewKey(), "STEP_EMPTY")
                    << size.x << "x" << size.y << ": the play circle of " << name << " opened nothing";
                EXPECT_EQ(Kelto::Baking::RecipeManager::Instance()->GetRecipe()->GetRecipeName(), name)
                    << size.x << "x" << size.y << ": a tap on the play circle drawn on this stand opened another";
                ++tapped;
                Go("GO_TO_MAIN_MENU");
                ASSERT_EQ(GetViewKey(), "MAIN_MENU");
                Step(2);
            }
            EXPECT_EQ(tapped + 1, static_cast<int>(GetMenuDesserts().size())) << "not every stand was tapped";
        });
        std::filesystem::remove_all(GetFolder() / "data");
    }
}

TEST_F(MainMenuTest, ARevealedDessertGlowsHoversRisesAndLandsPlayable) {
    BootGame();
    AwaitMenu();
    // A reveal holds the strip still, as the new desserts' sequence does.
    GetMenu()->GetScroller()->SetPauseAutoScroll(true);
    const Ref<MainMenuDessert> dessert = FindDessert("Cupcakes2");
    const auto reveal = SceneObject::Find("MainMenu/Reveal")->GetComponent<MainMenuDessertSequencePayoff>();
    ASSERT_TRUE(reveal);
    const Ref<SceneObject> sprite = &dessert->GetPictureSprite()->GetObject();
    const Ref<SceneObject> shadow = dessert->GetAssetAnchor()->GetObject().FindChild("Shadow");
    const auto material = dessert->GetPictureSprite()->GetMeshRenderer()->GetMaterial();
    const Engine::Vector3 rest = sprite->GetPosition();
    const Ref<SceneObject> playIcon = dessert->GetTag()->GetObject().FindChild("PlayIcon");
    playIcon->SetActive(false);

    int ready = 0;
    reveal->Initialize(dessert, nullptr, false, true, Engine::Unowned([&] { ++ready; }));
    EXPECT_EQ(ready, 1) << "ready at once without an earlier payoff";
    EXPECT_NEAR(sprite->GetPosition().y, rest.y + 140, 6) << "hovering above the station";
    EXPECT_FALSE(shadow->IsActiveSelf());
    EXPECT_EQ(material->GetShader()->GetName(), MainMenuDessertSequencePayoff::WHITE_REWARD_SHADER);
    // The glow pulses between a half and three quarters, and hovering rocks the picture.
    float brightest = 0;
    float lowest = 1e6f;
    float highest = -1e6f;
    for (int frame = 0; frame < 150; ++frame) {
        Step();
        brightest = std::max(brightest, material->GetColor("_TintColor").a);
        lowest = std::min(lowest, sprite->GetPosition().y);
        highest = std::max(highest, sprite->GetPosition().y);
    }
    EXPECT_NEAR(brightest, 0.75f, 0.02f);
    EXPECT_GT(highest - lowest, 5) << "it hovers";
    ASSERT_TRUE(SceneObject::Find("MainMenu/Reveal/GodRays")) << "the sunbeams shine behind it";
    Screenshot("MainMenu_RevealHovering");

    int completed = 0;
    reveal->Play(Engine::Unowned([&] { ++completed; }));
    StepSeconds(1.3f);
    EXPECT_GT(sprite->GetPosition().y, rest.y + 150) << "rising to the top";
    Screenshot("MainMenu_RevealRising");
    StepSeconds(1.2f);
    EXPECT_NEAR(sprite->GetPosition().y, rest.y, 11) << "back on its station, still rocking gently";
    EXPECT_FALSE(SceneObject::Find("MainMenu/Reveal/GodRays"));
    StepSeconds(0.5f);
    EXPECT_TRUE(shadow->IsActiveSelf());
    EXPECT_EQ(material->GetShader()->GetName(), MainMenuDessert::NORMAL_SHADER);
    EXPECT_EQ(completed, 0);
    StepSeconds(1.5f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(playIcon->IsActiveSelf()) << "the plate turned over to let it be played";
    dessert->StopHovering();
    Step();
    EXPECT_NEAR(sprite->GetPosition().x, rest.x, 0.5f);
    EXPECT_NEAR(sprite->GetPosition().y, rest.y, 0.5f) << "it settles off its station, where its rocking stopped";
    Tap(PictureOf("Cupcakes2"));
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "STEP_EMPTY") << "it plays";
}

using MainMenuShots = MainMenuTest;

/// Held still: a drawn frame in which no time passes, so that the strip, the customers and the passers-by stay put.
ScreenPicture DrawStill() {
    Engine::Application::Step(0, true);
    return {Engine::Compositor::ReadScreen()};
}

int CountDifferentPixels(const ScreenPicture& one, const ScreenPicture& other) {
    const auto& a = one.Pixels->GetPixels32();
    const auto& b = other.Pixels->GetPixels32();
    if (a.size() != b.size()) return static_cast<int>(std::max(a.size(), b.size()));
    int different = 0;
    for (size_t i = 0; i < a.size(); ++i)
        different += a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b || a[i].a != b[i].a;
    return different;
}

/// The evening, switched on over the idle menu, lights the windows and the lamps and lays its dusk over the bakery
/// while the counter keeps its colours; switched off, it leaves the very picture it found. Until then it draws
/// nothing and the menu's camera hands its picture to nobody.
TEST_F(MainMenuShots, TheEveningLightsTheBakeryAndOnceOffLeavesTheSamePicture) {
    using Kelto::Baking::PostProcessing::PostProcessCamera;
    RunLaunch([&] {
        AwaitMenu();
        const Ref<SceneObject> menu(&GetMenu()->GetObject());
        const auto background = menu->FindChild("Bakery")->GetComponent<MainMenuBackground>();
        const auto camera = menu->FindChild("MenuCamera")->GetComponent<PostProcessCamera>();
        const auto light = menu->FindChild("MenuCamera/EveningLight")->GetComponent<Engine::MeshRenderer>();
        const auto window =
            menu->FindChild("Bakery/Decor/WindowVillage02")->GetComponent<Kelto::Sprites::KeltoSprite>();
        const auto lamp = menu->FindChild("Bakery/Lamps/Lamp00")->GetComponent<Kelto::Sprites::KeltoSprite>();
        ASSERT_TRUE(background && camera && light && window && lamp);
        EXPECT_FALSE(camera->IsEnabled());
        EXPECT_FALSE(light->IsEnabled());

        const ScreenPicture before = DrawStill();
        background->EnableAmbience();
        EXPECT_EQ(window->GetCurrentSprite(), "WindowVillageEvening");
        EXPECT_EQ(lamp->GetCurrentSprite(), "LampEvening");
        const ScreenPicture evening = DrawStill();
        SaveShot("MainMenu_Evening", *evening.Pixels);
        EXPECT_TRUE(light->IsEnabled());
        EXPECT_TRUE(light->GetSharedMaterial()->GetTexture("_SrcTex")) << "the effect was handed the camera's picture";
        // The wall behind the windows darkens into the evening; the counter the child plays on does not.
        EXPECT_GT(evening.GetChangeFrom(before, Engine::Rect::FromMinMax({-600, 120}, {600, 330})), 0.6f);
        EXPECT_EQ(evening.GetChangeFrom(before, Engine::Rect::FromMinMax({-600, -330}, {600, -120})), 0.0f);

        background->DisableAmbience();
        EXPECT_EQ(window->GetCurrentSprite(), "WindowVillage");
        EXPECT_EQ(lamp->GetCurrentSprite(), "Lamp");
        EXPECT_FALSE(light->IsEnabled());
        EXPECT_EQ(CountDifferentPixels(DrawStill(), before), 0);
        EXPECT_FALSE(camera->IsEnabled());
    });
}

TEST_F(MainMenuShots, TheCounterFillsTheScreenFromTabletToTallPhone) {
    for (const auto& [name, size] : std::vector<std::pair<std::string, Engine::Vector2Int>>{
             {"MainMenu_4x3", {1024, 768}}, {"MainMenu_16x9", {1366, 768}}, {"MainMenu_19.5x9", {1664, 768}}}) {
        Options.WindowSize = size;
        RunLaunch([&] {
            AwaitMenu();
            const ScreenPicture picture = Screenshot(name);
            const float halfWidth = 384.0f * size.x / size.y;
            // The counter and the awning reach both edges, with no bare background under or over them.
            for (const Vector2& point : {Vector2(-halfWidth + 4, -380), Vector2(halfWidth - 4, -380),
                                         Vector2(halfWidth - 4, 380), Vector2(-halfWidth + 4, 380)})
                EXPECT_THAT(picture.At(point), testing::Not(IsColor(Engine::Color::FromBytes(255, 243, 224))))
                    << name << " at " << point.x << ", " << point.y;
        });
        std::filesystem::remove_all(GetFolder() / "data");
    }
}

}

}
