/*
 * Checks the card that announces new desserts on arrival at the main menu, and the flight of those
 * desserts to their stations. Start-up leads to the card, its button leads back to the menu, and
 * the reveal sequence then runs over the strip. Tests of the flight itself first pass the card,
 * then start the sequence by hand with PopupSetup followed by ShowDesserts. Results are read from
 * the running scene: positions, drawn bounds, scales and the sounds being played.
 */
#include "engine/audio/AudioClip.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextMesh.h"
#include "framework/audio/AudioManager.h"
#include "game/menu/MenuTestSupport.h"
#include "game/menu/mainmenu/MainMenuDessert.h"
#include "game/menu/mainmenu/MainMenuView.h"
#include "game/menu/mainmenu/NewDessertsPopup.h"
#include "support/Drawn.h"
#include "support/Pictures.h"

namespace Testing {

using namespace Doughvale::MainMenu;
using Engine::Ref;
using Engine::SceneObject;

namespace {

/// The real game from its title, with the cupcakes' recipe written.
class NewDessertsTest : public ProgressionFixture {
protected:
    // Runs before the test body, so the recipe file is in place before any launch looks for it.
    NewDessertsTest() { WriteRecipes({"Cupcakes2"}); }

    // Waits for the menu's view key and then for the flow to settle.
    void AwaitMenu() {
        ASSERT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }));
        WaitForFlow();
    }

    /// Steps frame by frame, noting which of the sequence's sounds are heard.
    void StepListening(float seconds, bool watchesTheMenu = false) {
        static const std::vector<std::string> NAMES = {"DVQS2_NewDessert_ShowNew_1", "DVQS2_NewDessert_ShowNew_2",
                                                       "DVQS2_NewDessert_ShowNew_3", "DVQS2_NewDessert_SlideOff",
                                                       "DVQS2_NewDessert_Jingle"};
        // Sounds are polled rather than reported, so one is noted only if it is still playing at
        // the end of some frame.
        const auto audio = Kelto::AudioManager::Instance();
        int frame = 0;
        // A part of a frame left at the end still takes a whole step, so the time covered is never
        // shorter than asked.
        for (float left = seconds; left > 0; left -= Engine::Time::FRAME) {
            if (watchesTheMenu && frame++ % 6 == 0) {
                // The flash may brighten the bakery, never blank it: the floor's band stays coloured.
                const Engine::Color floor = DrawScreen().At({0, -372});
                // White needs all three channels high, so the lowest one decides: a floor of (1,
                // 0.95, 0.8) is bright but passes, since 0.8 is under 0.9.
                EXPECT_LT(std::min({floor.r, floor.g, floor.b}), 0.9f) << "the menu went white";
            } else {
                Step();
            }
            for (const std::string& name : NAMES) {
                // The jingle is kept with the music.
                auto clip = Kelto::AudioManager::LoadSFXClip(name, false);
                if (!clip) clip = Engine::Resources::Load<Engine::AudioClip>("Audio/Music/" + name);
                // A name is added once, when first heard, so the list keeps the order in which the
                // sounds began to be noticed.
                if (std::ranges::count(Heard, name) == 0 && audio->IsSFXPlaying(clip)) Heard.push_back(name);
            }
        }
    }

    // Grows over all the StepListening calls of a test, so an ElementsAre check covers everything
    // heard since the start.
    std::vector<std::string> Heard;
};

// Uses two launches: the first shows the card and spends it, the second finds that this was
// remembered.
TEST_F(NewDessertsTest, TheCardShowsOnceAnInstallationOnArrivalFromStartUpAndItsButtonSendsThemToTheirStations) {
    // Set before the launch that opens the window. 1664 / 768 is 19.5 / 9, a wide phone's shape,
    // where a shade made for a narrower screen would leave the sides bare.
    Options.WindowSize = {1664, 768};
    RunLaunch([&] {
        ASSERT_TRUE(StepUntil([] { return GetViewKey() == "NEW_DESSERTS_POPUP"; })) << "the menu came from the title";
        WaitForFlow();
        EXPECT_TRUE(DessertPopupManager::HasShownpopup());
        StepSeconds(0.5f);
        EXPECT_EQ(Engine::Application::GetStepsPerPicture(), 2) << "the card left alone is drawn every other step";
        const Testing::ScreenPicture shaded = Screenshot("NewDessertsPopup_19.5x9");
        // The card's shade darkens the whole wide screen, out to both of its edges.
        const Ref<SceneObject> shade = SceneObject::Find("NewDessertsPopup/Shade");
        ASSERT_TRUE(shade);
        // The same scene is drawn without its shade for comparison, then the shade is put back so
        // that the tap below meets the card as a player would.
        shade->SetActive(false);
        const Testing::ScreenPicture bare = Testing::DrawScreen();
        shade->SetActive(true);
        // With the origin in the middle, the screen ends 832 to either side. The strips run from
        // -830 to -810 and from 810 to 830, just inside both ends.
        for (const float edge : {-830.f, 810.f}) {
            EXPECT_GT(shaded.GetChangeFrom(bare, {edge, -380, 20, 760}), 0.9f) << "the shade stops short of " << edge;
        }
        const auto title = SceneObject::Find("NewDessertsPopup/Board/Title")->GetComponent<Engine::TextMesh>();
        EXPECT_EQ(title->GetText(), "New desserts!");
        Tap({0, -220});
        WaitForFlow();
        EXPECT_EQ(GetViewKey(), "MAIN_MENU") << "its button leads back to the counter";
        const auto sequence =
            SceneObject::Find("MainMenu/Reveal/NewDesserts")->GetComponent<DessertPopupRevealSequence>();
        EXPECT_TRUE(sequence->IsRunning()) << "and the new desserts fly to their stations";
        EXPECT_EQ(Engine::Application::GetStepsPerPicture(), 1) << "every step of which is drawn";
        // Allows up to 15 seconds, and goes on as soon as the sequence reports its end.
        ASSERT_TRUE(StepUntil([&] { return !sequence->IsRunning(); }, 15));
        EXPECT_FALSE(DessertPopupManager::CanShowNewDesserts()) << "spent";
    });
    RunLaunch([&] {
        AwaitMenu();
        StepSeconds(1);
        EXPECT_EQ(GetViewKey(), "MAIN_MENU") << "not on a later launch";
        EXPECT_TRUE(DessertPopupManager::HasShownpopup());
        EXPECT_FALSE(DessertPopupManager::CanShowNewDesserts());
    });
}

// Covers both a drag that began before the card came and drags begun while it is open.
TEST_F(NewDessertsTest, TheCardKeepsADragBehindItFromScrollingTheStrip) {
    BootGame();
    ASSERT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }));
    const Ref<SceneObject> strip = SceneObject::Find("MainMenu/Strip/Desserts");
    ASSERT_TRUE(strip);
    // A finger already dragging the strip when the card comes lets go of it there.
    Press({450, -250});
    // Creeps left by 2 a frame so that the finger is still moving when the card arrives. The bound
    // on x ends the loop after 450 moves if it never does, and the assertion below then fails.
    for (float x = 450; GetViewKey() != "NEW_DESSERTS_POPUP" && x > -450; x -= 2)
        MoveTo({x, -250});
    ASSERT_EQ(GetViewKey(), "NEW_DESSERTS_POPUP");
    // Taken at the moment the card appears: the strip may have scrolled until then, but not after.
    const float atCard = strip->GetPosition().x;
    MoveTo({-450, -250}, 1);
    Release();
    // A second after the release gives any leftover glide of the strip time to show itself.
    StepSeconds(1);
    EXPECT_FLOAT_EQ(strip->GetPosition().x, atCard) << "the drag went on behind the card";
    WaitForFlow();
    // Beside the board and across it, as a child sweeps at the bakery it sees behind the card.
    const auto sweep = [&](Engine::Vector2 from, Engine::Vector2 to) {
        // Returns how far the strip moved, negative for a scroll to the left, measured after a
        // second so that a glide counts too.
        const float before = strip->GetPosition().x;
        Drag(from, to, 0.5f);
        StepSeconds(1);
        return strip->GetPosition().x - before;
    };
    for (const auto& [from, to] : {std::pair{Engine::Vector2(450, -250), Engine::Vector2(-150, -250)},
                                   std::pair{Engine::Vector2(300, 0), Engine::Vector2(-300, 0)},
                                   std::pair{Engine::Vector2(597, -256), Engine::Vector2(0, -256)}})
        EXPECT_FLOAT_EQ(sweep(from, to), 0) << "a sweep from " << from.x << " scrolled the strip behind the card";
    EXPECT_EQ(GetViewKey(), "NEW_DESSERTS_POPUP");
    PassTheNewDessertsCard();
    // Proves that the zeros above are the card's doing: this sweep of 600 to the left starts and
    // ends where the first one did, and now it must move the strip by more than 100.
    EXPECT_LT(sweep({450, -250}, {-150, -250}), -100) << "the same sweep scrolls the strip once the card is gone";
}

// Asks the manager directly, without opening the menu. Coming from the recipe book the answer is
// no, yet the card counts as shown afterwards, so a later arrival from the splash gets no as well.
// The order of the two questions is the point of the test.
TEST_F(NewDessertsTest, AnArrivalFromElsewhereSpendsTheChanceWithoutShowingTheCard) {
    Boot();
    GetFlow()->SetLastActiveViewKey("RECIPE_BOOK");
    EXPECT_FALSE(DessertPopupManager::CanShowNewDesserts());
    EXPECT_TRUE(DessertPopupManager::HasShownpopup());
    GetFlow()->SetLastActiveViewKey("SPLASH");
    EXPECT_FALSE(DessertPopupManager::CanShowNewDesserts());
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "SPLASH");
}

TEST_F(NewDessertsTest, TheNewDessertsLandStandingOnTheirStandsWhereTheirPicturesTakeOver) {
    BootGame();
    AwaitMenu();
    PassTheNewDessertsCard();
    const auto sequence = SceneObject::Find("MainMenu/Reveal/NewDesserts")->GetComponent<DessertPopupRevealSequence>();
    sequence->PopupSetup();
    sequence->ShowDesserts();
    // The first is lifted by its reveal as it lands; the others stay where they landed.
    const std::vector<std::string> names = {"ChocolateCake2", "BerryDoughnuts"};
    // Overwritten on every frame, so once the flight ends it holds the last place where each
    // picture was seen flying.
    std::vector<Engine::Bounds> landed(names.size());
    ASSERT_TRUE(StepUntil(
        [&] {
            for (size_t index = 0; index < names.size(); ++index) {
                const Ref<SceneObject> flying = SceneObject::Find("MainMenu/Reveal/NewDesserts/Shown/" + names[index]);
                // A picture that is gone or hidden has landed; returning before measuring keeps
                // the bounds of the frame before.
                if (!flying || !flying->IsActiveInHierarchy()) return true;
                landed[index] = GetDrawnBounds(*flying);
            }
            return false;
        },
        5));
    // One more frame lets the stations show their own pictures before they are measured.
    Step();
    for (size_t index = 0; index < names.size(); ++index) {
        const Ref<SceneObject> picture =
            SceneObject::Find("MainMenu/Strip/Desserts/" + names[index] + "/Picture/Holder/Sprite");
        ASSERT_TRUE(picture);
        const Engine::Bounds standing = GetDrawnBounds(*picture);
        ASSERT_GT(standing.Size.x, 0) << names[index] << " is not shown on its station";
        // The flying picture is smaller than the one that takes over; its foot meets the stand where that one's does.
        EXPECT_NEAR(landed[index].Center.x, standing.Center.x, 10) << names[index];
        EXPECT_NEAR(landed[index].GetMin().y, standing.GetMin().y, 25)
            << names[index] << " lands in the air over its stand";
    }
}

// Follows the sequence along its timeline, with each StepListening call stopping just before or
// after a change.
TEST_F(NewDessertsTest, TheNewDessertsPopUpInTurnFlyToTheirStationsAndTheFirstIsRevealed) {
    BootGame();
    AwaitMenu();
    PassTheNewDessertsCard();
    const auto sequence = SceneObject::Find("MainMenu/Reveal/NewDesserts")->GetComponent<DessertPopupRevealSequence>();
    sequence->PopupSetup();
    sequence->ShowDesserts();
    const Ref<SceneObject> blocker = SceneObject::Find("MainMenu/States/TouchBlocker");
    EXPECT_TRUE(blocker && blocker->IsActiveSelf()) << "no touch while it runs";
    StepListening(0.1f);
    EXPECT_THAT(Heard, testing::ElementsAre("DVQS2_NewDessert_ShowNew_1")) << "one sound for each, in turn";
    // Brings the time to 1.1 s, when all three have popped up and none has left. ElementsAre also
    // rules out an early slide or jingle.
    StepListening(1.0f);
    EXPECT_THAT(Heard, testing::ElementsAre("DVQS2_NewDessert_ShowNew_1", "DVQS2_NewDessert_ShowNew_2",
                                            "DVQS2_NewDessert_ShowNew_3"));
    Screenshot("NewDesserts_Shown");
    const Ref<SceneObject> cupcakes = SceneObject::Find("MainMenu/Reveal/NewDesserts/Shown/Cupcakes2");
    ASSERT_TRUE(cupcakes);
    EXPECT_NEAR(cupcakes->GetLocalScale().x, 1, 0.01f);
    // While they wait in the beam they bob, each in its own time.
    const Ref<SceneObject> cupcakesPicture = cupcakes->FindChild("Float");
    const Ref<SceneObject> cakePicture = SceneObject::Find("MainMenu/Reveal/NewDesserts/Shown/ChocolateCake2/Float");
    ASSERT_TRUE(cupcakesPicture && cakePicture);
    EXPECT_GT(glm::length(cupcakesPicture->GetLocalPosition()), 1) << "the cupcakes hang still";
    EXPECT_GT(std::abs(cupcakesPicture->GetLocalPosition().y - cakePicture->GetLocalPosition().y), 1)
        << "they bob together";

    // They fly 1.5 s after the last has grown (at 0.75 s) and land 0.75 s later; the reveal takes over.
    StepListening(1.8f, true);
    EXPECT_TRUE(SceneObject::Find("MainMenu/Reveal/NewDesserts/Shown/Cupcakes2")) << "still on its way at 2.9 s";
    // The calls so far add up to 0.1 + 1.0 + 1.8 = 2.9 s and this one makes 3.1 s. Take-off at
    // 0.75 + 1.5 = 2.25 s plus a flight of 0.75 s puts the landing at 3 s, between the two checks.
    StepListening(0.2f, true);
    EXPECT_FALSE(SceneObject::Find("MainMenu/Reveal/NewDesserts/Shown/Cupcakes2")) << "landed at 3 s";
    EXPECT_THAT(Heard, testing::Contains("DVQS2_NewDessert_SlideOff"));
    const auto picture = SceneObject::Find("MainMenu/Strip/Desserts/Cupcakes2")->GetComponent<MainMenuDessert>();
    EXPECT_TRUE(picture->IsHovering());
    EXPECT_TRUE(sequence->IsRunning());
    // The floor is watched for the first second of the reveal; the remaining four are only
    // listened to.
    StepListening(1, true);
    StepListening(4);
    EXPECT_FALSE(sequence->IsRunning());
    EXPECT_FALSE(picture->IsHovering());
    EXPECT_FALSE(blocker->IsActiveSelf());
    EXPECT_THAT(Heard, testing::Contains("DVQS2_NewDessert_Jingle"));
    Screenshot("NewDesserts_Revealed");
}

}

}
