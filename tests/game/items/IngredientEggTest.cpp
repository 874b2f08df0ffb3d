/*
 * Simulates a finger carrying an egg from the counter to a bowl, frame by frame, and checks what
 * is drawn, heard, logged and added on the way. Some tests build a small egg and bowl from inline
 * markup with round numbers, so that places and times can be worked out by hand; others load the
 * game's prefabs. The fixture sets up the camera and a bowl, then an egg is built, bound to that
 * bowl and activated. A drag over the bowl's zone starts the cracking; once IsTapEnabled is true,
 * a press lets the content fall. The content then belongs to the bowl, so tests that need it later
 * look it up before the tap.
 */
#include "game/items/IngredientEgg.h"

#include "ItemsFixture.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "framework/audio/AudioManager.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "game/items/IAddIngredientsStep.h"
#include "game/items/animations/EggAnimation.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/mixtures/EggSpecialIngredient.h"
#include "game/props/BakingTouchableObject.h"
#include "support/Drawn.h"
#include "support/HeardClips.h"
#include "support/NoticeLog.h"

#include <fmt/format.h>

namespace Kelto::Baking::ItemsTests {

namespace {

using EggLog = Testing::NoticeLog<eIngredientObjectEvent, IngredientEgg::eEggState>;

// The rim zone lies across the top of the bowl; the egg waits over it at the anchor.
constexpr const char* EGG_BOWL = R"(
    <Object name="Bowl" position="200 0 0">
      <Bowl addIngredientAnchor="Anchor" draggingZone="Zone" topEdgeDraggingZone="Rim" />
      <BowlContentController bowlContents="Content" />
      <Object name="Anchor" position="0 250 0" />
      <Object name="Zone"><BoxCollider size="400 400 1" /></Object>
      <Object name="Rim" position="0 150 0"><BoxCollider size="300 40 1" /></Object>
      <Object name="Content"><BowlContent /></Object>
    </Object>)";

// The two crack attributes come or go together; without them the egg has no crack to play on the
// rim. With them the tracks join end to end: 0 to 8 in the crack, 8 to -30 in the tilt, held at
// -30 in the shake, then back to 0. Content is a child of Shell, so it travels with the shell
// until it is handed to the bowl.
std::string Egg(bool withCrack) {
    const std::string crack = withCrack ? R"( eggShellCrackingAnimation="Shell" crackingAnimationName="Crack")" : "";
    return R"(<Object name="Egg">
      <DoughvaleIngredientEgg touchableObject="Shell" eggContent="Shell/Content")" +
           crack + R"( />
      <Object name="Shell" position="-300 0 0">
        <BoxCollider size="100 100 1" /><BakingTouchableObject />
        <EggAnimation asset="Content" dropSpeed="500" eggSlideAnimation="Content" eggContentMaxScaling="1.2 1.5 1" />
        <ClipPlayer>
          <Clip name="Crack" length="0.4"><Track rotation="0, 8" /></Clip>
          <Clip name="IngredientTool_Rotate" length="0.1"><Track rotation="8, -30" /></Clip>
          <Clip name="IngredientTool_Shake" length="1"><Track rotation="-30, -30" /></Clip>
          <Clip name="IngredientTool_RotateBack" length="0.1"><Track rotation="-30, 0" /></Clip>
        </ClipPlayer>
        <Object name="Content"><EggSlideAnimation slideSpeed="400" targetLocalScale="0.9 0.9 1" /></Object>
      </Object>
    </Object>)";
}

}

// Gives each test one bowl, one recording step and one event log; the eggs a test makes are bound
// to whatever m_Bowl holds at that moment. A test that wants another bowl must therefore replace
// m_Bowl before it makes its egg.
class IngredientEggTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        // The key "Egg" picks the piece to leave in the bowl by name, so a prefab of just that
        // name has to exist before an egg falls. Its EggSpecialIngredient is what takes over the
        // content.
        WriteContent("resources/Prefabs/GameScene/SpecialIngredient/Egg.xml",
                     "<Object><EggSpecialIngredient /></Object>");
        CameraManager::Init();
        Step();
        m_Bowl = Build(EGG_BOWL)->GetComponent<Bowl>();
    }

    Ref<IngredientEgg> MakeEgg(const std::string& key, bool withCrack) { return MakeEggFrom(key, Egg(withCrack)); }

    // The order matters: the key enters the recipe before the egg is initialised with it, and
    // bowl, step and log are bound before activation, so no touch can reach an egg that lacks
    // them. The frame between binding and activation lets the new objects run once. The quantity
    // is one unit whatever the key.
    Ref<IngredientEgg> MakeEggFrom(const std::string& key, const std::string& xml) {
        m_Manager->AddIngredientToRecipe(key, 1, eIngredientUnit::UNIT);
        const Ref<IngredientEgg> egg = Build(xml)->GetComponent<IngredientEgg>();
        egg->InitIngredient(RecipeIngredient(key, 1, eIngredientUnit::UNIT));
        egg->SetIngredientParameters(m_Bowl, m_Step, false);
        egg->RegisterObserver(&m_Log);
        Step();
        egg->SetIsActive(true);
        return egg;
    }

    /// The game's egg, carried from the counter onto the bowl and waiting there for the tap that lets it fall; none if
    /// it never waits.
    Ref<IngredientEgg> MakeGamesEggWaitingOverTheBowl() {
        const Ref<IngredientEgg> egg = MakeEggFrom(
            "Egg", R"(<Object name="Egg" template="Prefabs/GameScene/Ingredient/EGG" position="-300 0 0" />)");
        Press({-300, 0});
        // The inline zone is 400 wide around x = 200, so it spans 0 to 400 and x = 150 is well
        // inside it.
        MoveTo({150, 0}, 0.3f);
        Release();
        // A null result means the egg did not come to wait within 3 seconds, so callers assert on
        // it before they use it.
        return StepUntil([&] { return egg->IsTapEnabled(); }, 3) ? egg : nullptr;
    }

    // Reads the touchable object, not the egg's root: in the inline markup the shell is a child
    // placed at -300 while the root stays at 0, and it is the shell that the finger moves.
    // Dropping z lets it be compared with finger points.
    Vector2 ShellAt(const Ref<IngredientEgg>& egg) const {
        return Vector2(egg->GetTouchableObject()->GetObject().GetPosition());
    }

    Ref<Bowl> m_Bowl;
    // Records amounts in the recipe's unit, so one egg counts as 1 here while the bowl holds 50
    // for it.
    std::shared_ptr<RecordingStep> m_Step = std::make_shared<RecordingStep>();
    // Collects the events of every egg made in a test, in order; a test that counts events egg by
    // egg has to clear it in between.
    EggLog m_Log;
};

// Follows one egg through its whole course: drag, crack on the rim, wait at the anchor, tap, fall
// and slide. The checks between the steps matter as much as the end, since they show that nothing
// is added before the tap.
TEST_F(IngredientEggTest, CracksOnTheRimWaitsForATapAndLeavesItsContentInTheBowl) {
    const Ref<IngredientEgg> egg = MakeEgg("Egg", true);
    Press({-300, 0});
    MoveTo({150, 0}, 0.3f);
    // Over the zone it heads for the rim at once; lifting the finger there changes nothing.
    EXPECT_TRUE(egg->IsCracking());
    Release();
    // The rise is about 130 units at 700 a second, under 0.2 s, so by now the shell has reached
    // the rim while its 0.4 s crack still runs. The rim's box is 40 high around y = 150, which
    // puts its lower edge at 130, the height expected below.
    StepSeconds(0.3f);
    // On the rim it cracks, and nothing goes in yet.
    EXPECT_NEAR(ShellAt(egg).y, 130, 1);
    EXPECT_FALSE(egg->IsTapEnabled());
    ASSERT_TRUE(StepUntil([&] { return egg->IsTapEnabled(); }, 3));
    // The bowl stands at (200, 0) and its anchor 250 above it, which gives (200, 250).
    EXPECT_EQ(ShellAt(egg), Vector2(200, 250));
    // A full second without a touch shows that the fall waits for the tap and is not merely
    // delayed.
    StepSeconds(1);
    EXPECT_FALSE(m_Bowl->ContainsIngredient("Egg"));

    // Looked up before the tap, because the content then moves under the bowl's piece and can no
    // longer be found below the egg.
    const Ref<SceneObject> content = egg->GetObject().FindDescendant("Content");
    Press({200, 250});
    Release();
    ASSERT_TRUE(StepUntil([&] { return egg->GetCurrentState() == eIngredientObjectState::NONE; }, 4));
    EXPECT_FLOAT_EQ(m_Bowl->GetCurrentIngredientsInBowl().at("Egg"), 50);
    EXPECT_FLOAT_EQ(m_Step->Added.at("Egg"), 1);
    // CRACKED is logged after the tap, when the egg is let fall, not when the shell knocks on the
    // rim; later tests count it to tell how often an egg fell.
    EXPECT_EQ(m_Log.Heard, (std::vector<std::string>{"DRAG_BEGAN", "DRAG_SUCCESSFUL", "CRACKED",
                                                     "ADD_INGREDIENTS_START", "SEQUENCE_FINISHED"}));
    const Ref<SpecialIngredient> lying = m_Bowl->GetBowlContentController()->GetLastAddedSpecialIngredient("Egg");
    ASSERT_TRUE(lying.As<EggSpecialIngredient>());
    // The same object is moved over rather than copied: the piece in the bowl becomes the parent
    // of the very content that lay in the shell.
    EXPECT_EQ(content->GetParent(), Ref<SceneObject>(&lying->GetObject()));
    EXPECT_TRUE(content->IsActiveInHierarchy());
    ASSERT_EQ(lying->GetVisuals().size(), 1u);
    // The piece must remember the slide's target scale of 0.9 as its own size, not the stretched
    // scale of up to 1.2 by 1.5 that the content may have while it drops.
    EXPECT_EQ(lying->GetVisuals()[0].second.InitialLocalScale, Vector3(0.9f, 0.9f, 1));

    // The content slides a little aside and down from where it landed, turning, and settles at its own size.
    const Ref<EggSlideAnimation> slide = content->GetComponent<EggSlideAnimation>();
    ASSERT_TRUE(StepUntil([&] { return !slide->IsSliding(); }, 3));
    const Vector3 landed{200, 0, 0};
    // The slide is not one fixed path, so its end is checked as a range: up to 100 to either side
    // and 10 to 100 down, with half a unit of slack.
    EXPECT_LE(std::abs(content->GetPosition().x - landed.x), 100.5f);
    EXPECT_GE(landed.y - content->GetPosition().y, 9.5f);
    EXPECT_LE(landed.y - content->GetPosition().y, 100.5f);
    // It fell from the shell tipped to -30 degrees, and turns 10 to 20 further from there.
    EXPECT_GE(content->GetEulerAngles().z, 339.5f);
    // Euler angles read from 0 to 360 here: -30 + 10 = -20 shows as 340 and -30 + 20 = -10 as 350,
    // each with half a degree of slack.
    EXPECT_LE(content->GetEulerAngles().z, 350.5f);
    EXPECT_NEAR(content->GetLocalScale().x, 0.9f, 1e-3f);
}

// The time limit is what tells the two paths apart. With a 0.4 s crack in between, only 0.05 s of
// the 0.45 s would be left for the rise and the glide together.
TEST_F(IngredientEggTest, WithoutACrackItGoesStraightOverTheBowl) {
    const Ref<IngredientEgg> egg = MakeEgg("Egg", false);
    Press({-300, 0});
    MoveTo({150, 0}, 0.3f);
    Release();
    // The rim is 130 units up at 700 a second, then the glide to the anchor: well under the 0.4 s crack.
    ASSERT_TRUE(StepUntil([&] { return egg->IsTapEnabled(); }, 0.45f));
}

TEST_F(IngredientEggTest, DroppedAwayFromTheBowlItGoesBackAndATapBeforeItArrivesIsAnOrdinaryTouch) {
    const Ref<IngredientEgg> egg = MakeEgg("Egg", true);
    Press({-300, 0});
    MoveTo({-300, 300}, 0.2f);
    Release();
    // The way home is 300 units, so 2 seconds leave ample time. The zone reaches only from x = 0
    // to 400 and the finger stayed at -300, so cracking never began.
    ASSERT_TRUE(StepUntil([&] { return ShellAt(egg) == Vector2(-300, 0); }, 2));
    EXPECT_FALSE(egg->IsCracking());
    EXPECT_EQ(m_Log.Heard.back(), "BACK_TO_IDLE");
    // The egg never came to wait for its tap, so this press picks it up again; the state is
    // DRAGGED on the press alone, before the finger moves.
    Press({-300, 0});
    EXPECT_EQ(egg->GetCurrentState(), eIngredientObjectState::DRAGGED);
    Release();
}

// The key, not the kind of object, decides what the bowl receives: an egg keyed as milk still
// waits, takes its tap and adds its 50.
TEST_F(IngredientEggTest, ContentWithNoEggToJoinIsHidden) {
    // Milk leaves no pieces in the bowl, so nothing can take the content.
    const Ref<IngredientEgg> egg = MakeEgg("Milk", false);
    Press({-300, 0});
    MoveTo({150, 0}, 0.3f);
    Release();
    ASSERT_TRUE(StepUntil([&] { return egg->IsTapEnabled(); }, 2));
    Press({200, 250});
    Release();
    ASSERT_TRUE(StepUntil([&] { return egg->GetCurrentState() == eIngredientObjectState::NONE; }, 4));
    EXPECT_FLOAT_EQ(m_Bowl->GetCurrentIngredientsInBowl().at("Milk"), 50);
    // With no piece to take it, the content stays below the egg. IsActiveSelf shows that the
    // content itself was switched off, where a check through the hierarchy would also pass if only
    // a parent were hidden.
    EXPECT_FALSE(egg->GetObject().FindDescendant("Content")->IsActiveSelf());
}

/// The processor's jar takes drops over a zone much wider than its glass: an egg brought in at the zone's edge, or
/// over its middle, knocks on the jar's own rim, between its walls, never on the air beside it.
TEST_F(IngredientEggTest, TheGamesEggKnocksOnTheProcessorJarsRimBetweenItsWalls) {
    // The game's band of beaten egg lies in the jar under the egg's own key here.
    WriteContent("resources/Prefabs/GameScene/SpecialIngredient/IngredientLayer/Blender/Egg.xml",
                 R"(<Object template="Prefabs/GameScene/SpecialIngredient/IngredientLayer/Blender/EGG" />)");
    // The fixture's bowl stands at the same place, so it has to go, or its zone would compete with
    // the jar's. m_Bowl must then point to the jar, since that is where MakeEggFrom sends the egg.
    m_Bowl->GetObject().Destroy();
    m_Bowl = Build(R"(<Object template="Prefabs/GameScene/Bowl/FoodProcessorBowl" position="200 0 0" />)")
                 ->GetComponent<Bowl>();
    const Bounds glass = m_Bowl->GetObject().FindDescendant("Front")->GetComponent<Renderer>()->GetBounds();
    // In from the left, and down from above onto the zone's far right corner.
    for (const std::vector<Vector2>& way : {std::vector<Vector2>{{60, 40}}, {{-300, 300}, {385, 300}, {385, 150}}}) {
        SCOPED_TRACE(fmt::format("brought in at {}, {}", way.back().x, way.back().y));
        const Ref<IngredientEgg> egg = MakeEggFrom(
            "Egg", R"(<Object name="Egg" template="Prefabs/GameScene/Ingredient/EGG" position="-300 0 0" />)");
        Press({-300, 0});
        for (const Vector2& point : way)
            MoveTo(point, 0.3f);
        ASSERT_TRUE(egg->IsCracking());
        Release();
        // The shell has to be measured while it is at the rim, so this wait must outlast the way
        // there and end before the egg goes on to its waiting place.
        StepSeconds(0.35f);
        const Bounds shell = egg->GetObject().FindDescendant("Body")->GetComponent<Renderer>()->GetBounds();
        EXPECT_GE(shell.GetMin().x, glass.GetMin().x) << "the egg knocks beside the jar's left wall";
        EXPECT_LE(shell.GetMax().x, glass.GetMax().x) << "the egg knocks beside the jar's right wall";
        EXPECT_NEAR(ShellAt(egg).y, glass.GetMax().y, 30) << "the egg knocks away from the jar's rim";
        // Removed at once, so that the next way starts with one egg at (-300, 0) and not with two
        // under the same finger.
        egg->GetObject().DestroyNow();
    }
}

TEST_F(IngredientEggTest, TheGamesEggTouchedWithoutADragClicksAndSpringsBackToItsSize) {
    const Ref<AudioManager> audio = AudioManager::Instance();
    const Ref<IngredientEgg> egg =
        MakeEggFrom("Egg", R"(<Object name="Egg" template="Prefabs/GameScene/Ingredient/EGG" position="-300 0 0" />)");
    const Ref<SceneObject> body = egg->GetObject().FindDescendant("Body");
    ASSERT_TRUE(body);
    // Steps through the given time and returns the largest width seen. The spring is over within a
    // few frames, so one reading at the end could miss it. Calling it moves the game on.
    const auto largest = [&](float seconds) {
        float size = 0;
        for (float left = seconds; left > 0; left -= Engine::Time::FRAME) {
            Step();
            size = std::max(size, body->GetLocalScale().x);
        }
        return size;
    };
    Testing::HeardClips heard;
    for (int tap = 0; tap < 3; ++tap) {
        Press({-300, 0});
        Step();
        // Sound is checked on the first tap alone: later taps add to the same count, and a clip
        // still playing from an earlier tap would pass for a new one.
        if (tap == 0) {
            EXPECT_TRUE(audio->IsSFXPlaying(AudioManager::LoadSFXClip("EggTap", false)))
                << "the egg is heard as the finger lands";
            EXPECT_EQ(heard.Count({"EggTap"}), 1) << "the egg on the counter clicks twice";
        }
        // Taps in quick succession spring it each time, and never leave it grown.
        EXPECT_GT(largest(0.1f), 1.04f) << "tap " << tap << ": the egg did not spring under the finger";
        Release();
    }
    StepSeconds(1);
    // A spring that took the grown size for its resting size would add up: at 1.04 a tap, three
    // taps would leave about 1.12. The size must be exactly 1 again.
    EXPECT_FLOAT_EQ(body->GetLocalScale().x, 1);
    EXPECT_FLOAT_EQ(body->GetLocalScale().y, 1);
    EXPECT_EQ(ShellAt(egg), Vector2(-300, 0)) << "a touch that does not drag leaves the egg where it was";
}

// A child who looked away a moment sees the hand tap on the waiting egg again before long.
TEST_F(IngredientEggTest, TheGamesEggWaitingOverTheBowlShowsItsHandAgainBeforeLong) {
    const Ref<IngredientEgg> egg = MakeGamesEggWaitingOverTheBowl();
    ASSERT_TRUE(egg);
    const Ref<SceneObject> hand = egg->GetObject().FindDescendant("TapHint");
    ASSERT_TRUE(hand);
    const auto [longestGap, shown] = Testing::WatchHandShowing(*hand, 12, [this] { Step(); });
    // Both limits are needed. A hand that flashed for 0.1 s every 2 s would keep the gap below 2.5
    // s, yet show for only about 0.6 s of the 12.
    EXPECT_LT(longestGap, 2.5f) << "the egg waited that long, in seconds, with no hand";
    EXPECT_GT(shown, 4) << "the hand showed only that long, in seconds, in 12";
}

TEST_F(IngredientEggTest, TheGamesEggWaitingOverTheBowlAnswersTheTapThatLetsItFallAtOnce) {
    const Ref<AudioManager> audio = AudioManager::Instance();
    const Ref<IngredientEgg> egg = MakeGamesEggWaitingOverTheBowl();
    ASSERT_TRUE(egg);
    const Ref<SceneObject> body = egg->GetObject().FindDescendant("Body");
    ASSERT_TRUE(body);
    StepSeconds(0.5f);
    // Picking the egg up may have played the same clip, so it is silenced here; only the coming
    // tap can then make the check pass.
    audio->StopSFX();
    // The position is local to the shell, so the peak measured below shows the wobble alone and
    // not any movement of the whole egg.
    const Vector3 rest = body->GetLocalPosition();
    Press(ShellAt(egg));
    Step();
    EXPECT_TRUE(audio->IsSFXPlaying(AudioManager::LoadSFXClip("EggTap", false))) << "the tap over the bowl is silent";
    float furthest = 0;
    for (int frame = 0; frame < 6; ++frame) {
        Step();
        furthest = std::max(furthest, std::abs(body->GetLocalPosition().x - rest.x));
    }
    EXPECT_GT(furthest, 2) << "the egg did not stir under the tap";
    Release();
    ASSERT_TRUE(StepUntil([&] { return egg->GetCurrentState() == eIngredientObjectState::NONE; }, 4));
    EXPECT_NEAR(body->GetLocalPosition().x, rest.x, 1e-3f) << "the wobble left the shell aside";
}

TEST_F(IngredientEggTest, TheGamesEggTippingAndLyingInTheBowlAnswersALaterTapAndStirredInItDoesNot) {
    const Ref<AudioManager> audio = AudioManager::Instance();
    const Ref<IngredientEgg> egg = MakeGamesEggWaitingOverTheBowl();
    ASSERT_TRUE(egg);
    const Ref<SceneObject> content = egg->GetObject().FindDescendant("Content");
    ASSERT_TRUE(content);
    // This tap lets the egg fall. The press that follows 0.3 s later must be heard yet change
    // nothing, which the single CRACKED further down proves.
    Tap(ShellAt(egg));
    // Tipping over the bowl, the shell takes no second tap, and answers it.
    StepSeconds(0.3f);
    audio->StopSFX();
    Press(ShellAt(egg));
    Step();
    EXPECT_TRUE(audio->IsSFXPlaying(AudioManager::LoadSFXClip("EggTap", false))) << "the tipping shell is silent";
    Release();
    ASSERT_TRUE(StepUntil([&] { return egg->GetCurrentState() == eIngredientObjectState::NONE; }, 4));
    EXPECT_EQ(m_Log.Count("CRACKED"), 1) << "a second tap let the egg fall again";
    const Ref<EggSlideAnimation> slide = content->GetComponent<EggSlideAnimation>();
    // The content has to lie still before its size is read as the resting size, or the end of the
    // slide could pass for an answer to the finger.
    ASSERT_TRUE(StepUntil([&] { return !slide->IsSliding(); }, 3));
    StepSeconds(0.5f);

    const auto squish = AudioManager::LoadSFXClip("Squish", false);
    const Ref<SceneObject> white = content->FindChild("White");
    const float rest = white->GetLocalScale().x;
    audio->StopSFX();
    // Pressed where the content lies now, since the slide has carried it away from the bowl's
    // middle.
    Press(Vector2(content->GetPosition()));
    Step();
    EXPECT_TRUE(audio->IsSFXPlaying(squish)) << "the egg lying in the bowl is silent under a finger";
    float widest = 0;
    for (int frame = 0; frame < 6; ++frame) {
        Step();
        widest = std::max(widest, white->GetLocalScale().x);
    }
    EXPECT_GT(widest, rest * 1.02f) << "the egg lying in the bowl stays still under a finger";
    Release();
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(white->GetLocalScale().x, rest);

    // Stirred in, it is gone, and a finger where it lay is not its own.
    m_Bowl->GetBowlContentController()->GetLastAddedSpecialIngredient("Egg")->OnMixed(1);
    // Silence is expected this time, so a squish left over from the earlier press would make the
    // check fail wrongly.
    audio->StopSFX();
    Press(Vector2(content->GetPosition()));
    Step();
    EXPECT_FALSE(audio->IsSFXPlaying(squish)) << "the egg stirred in still answers";
    Release();
}

// Watches the empty shell on every frame in which it can be seen, since what must not happen, a
// flight home or a closing shell, could be over before the egg finishes.
TEST_F(IngredientEggTest, TheGamesEggEmptiedIntoTheBowlFadesAwayThereRatherThanFlyingHomeWhole) {
    const Ref<IngredientEgg> egg = MakeGamesEggWaitingOverTheBowl();
    ASSERT_TRUE(egg);
    const Ref<SceneObject> body = egg->GetObject().FindDescendant("Body");
    ASSERT_TRUE(body);
    const Vector2 home(-300, 0);
    // The shell counts as gone only when none of the renderers under Body is drawn; one visible
    // half is enough to keep it in view.
    const auto isShellDrawn = [&] {
        return std::ranges::any_of(body->GetComponentsInChildren<Renderer>(),
                                   [](const Ref<Renderer>& part) { return Testing::IsDrawn(*part); });
    };
    Tap(ShellAt(egg));
    // The start value is far beyond any real distance, so a shell that was never drawn would pass
    // the distance check; the tilt, which starts at 0, would then fail instead.
    float nearestHomeDrawn = 1e9f;
    float tiltedWhenLastDrawn = 0;
    // Runs the full 3 seconds without leaving early, so a shell that reappears late is still
    // noticed. The waiting place (200, 250) is about 559 from home, and while drawn the shell may
    // not come within 200.
    for (float left = 3; left > 0; left -= Time::Delta()) {
        Step();
        if (!isShellDrawn()) continue;
        nearestHomeDrawn = std::min(nearestHomeDrawn, glm::distance(ShellAt(egg), home));
        // The remainder turns 0 to 360 into -180 to 180, so 250 becomes -110 and counts as a tilt
        // of 110. It is overwritten on each drawn frame and ends as the tilt of the last one.
        tiltedWhenLastDrawn = std::abs(std::remainder(body->GetEulerAngles().z, 360.0f));
    }
    EXPECT_EQ(m_Log.Count("CRACKED"), 1);
    EXPECT_EQ(egg->GetCurrentState(), eIngredientObjectState::NONE) << "the egg never finished";
    EXPECT_FALSE(isShellDrawn()) << "the empty shell is still drawn";
    EXPECT_GT(nearestHomeDrawn, 200) << "the empty shell was seen flying back to its place on the counter";
    EXPECT_GT(tiltedWhenLastDrawn, 90) << "the shell closed up again before it went";
}

TEST_F(IngredientEggTest, EveryIngredientOfTheGameIsHeardAndSpringsWhereTheFingerLands) {
    const Ref<AudioManager> audio = AudioManager::Instance();
    // What the child picks up from the counter: each answers the finger at once, before any drag.
    for (const auto& [name, picture] : std::vector<std::pair<std::string, std::string>>{{"BrowniesFlour", "Spoon/Tilt"},
                                                                                        {"Cereal", "Box/Tilt"},
                                                                                        {"Chocolate", "Dish/Tilt"},
                                                                                        {"Flour", "Sack/Tilt"},
                                                                                        {"Ice", "Dish/Tilt"},
                                                                                        {"Juice", "Jug/Tilt"},
                                                                                        {"LemonSyrup", "Jug/Tilt"},
                                                                                        {"Marshmallows", "Bag/Tilt"},
                                                                                        {"Milk", "Carton/Tilt"},
                                                                                        {"SmoothieAddIn", "Jar/Tilt"},
                                                                                        {"Sugar", "Sack/Tilt"}}) {
        // Every prefab is set up as one unit of milk, whatever it shows: only the answer to the
        // touch is tested here and nothing is carried to the bowl.
        m_Manager->AddIngredientToRecipe("Milk", 1, eIngredientUnit::UNIT);
        const Ref<IngredientObject> item =
            Build(fmt::format(R"(<Object template="Prefabs/GameScene/Ingredient/{}" position="-300 0 0" />)", name))
                ->GetComponent<IngredientObject>();
        ASSERT_TRUE(item) << name;
        item->InitIngredient(RecipeIngredient("Milk", 1, eIngredientUnit::UNIT));
        item->SetIngredientParameters(m_Bowl, m_Step, false);
        Step();
        item->SetIsActive(true);
        const Ref<SceneObject> body = item->GetObject().FindChild(picture);
        ASSERT_TRUE(body) << name;
        // The resting size is read from each prefab rather than taken as 1, and both the spring
        // and the return are measured against it.
        const float rest = body->GetLocalScale().x;
        Press(Vector2(item->GetTouchableObject()->GetObject().GetPosition()));
        Step();
        EXPECT_TRUE(audio->IsSFXPlaying(AudioManager::LoadSFXClip("PickUp", false))) << name << " is not heard";
        float largest = 0;
        for (int frame = 0; frame < 6; ++frame) {
            Step();
            largest = std::max(largest, body->GetLocalScale().x);
        }
        EXPECT_GT(largest, rest * 1.04f) << name << " did not spring under the finger";
        Release();
        StepSeconds(1);
        EXPECT_FLOAT_EQ(body->GetLocalScale().x, rest) << name;
        item->GetObject().DestroyNow();
        // A pick-up clip still playing would make the next ingredient seem heard even if it were
        // silent.
        audio->StopSFX();
        Step();
    }
}

/// The processor's jar is seen from the side: what it holds lies in layers on its floor. An egg let fall into it
/// settles there, with its yolk inside the glass, however its slide goes, never under the jar's floor.
TEST_F(IngredientEggTest, TheGamesEggLetFallIntoTheProcessorsJarSettlesInsideItsGlass) {
    // The game's band of beaten egg lies in the jar under the egg's own key here.
    WriteContent("resources/Prefabs/GameScene/SpecialIngredient/IngredientLayer/Blender/Egg.xml",
                 R"(<Object template="Prefabs/GameScene/SpecialIngredient/IngredientLayer/Blender/EGG" />)");
    m_Bowl->GetObject().Destroy();
    m_Bowl = Build(R"(<Object template="Prefabs/GameScene/Bowl/FoodProcessorBowl" position="200 0 0" />)")
                 ->GetComponent<Bowl>();
    const Bounds glass = m_Bowl->GetObject().FindDescendant("Front")->GetComponent<Renderer>()->GetBounds();
    // The slide may end anywhere within its range, so one egg that settles well proves little; six
    // are let fall into the same jar.
    for (int egg = 0; egg < 6; ++egg) {
        SCOPED_TRACE(fmt::format("egg {}", egg));
        const Ref<IngredientEgg> item = MakeEggFrom(
            "Egg", R"(<Object name="Egg" template="Prefabs/GameScene/Ingredient/EGG" position="-300 0 0" />)");
        Press({-300, 0});
        MoveTo({200, 150}, 0.3f);
        Release();
        ASSERT_TRUE(StepUntil([&] { return item->IsTapEnabled(); }, 3));
        // The yolk and the slide on its parent are taken while they are still below the egg, as
        // the tap hands them over to the jar.
        const Ref<SceneObject> yolk = item->GetObject().FindDescendant("Yolk");
        ASSERT_TRUE(yolk);
        Tap(ShellAt(item));
        const Ref<EggSlideAnimation> slide = yolk->GetParent()->GetComponent<EggSlideAnimation>();
        // The order of the two waits matters: before the content lands the slide is not running
        // either, so waiting for the slide alone could succeed at once.
        ASSERT_TRUE(StepUntil([&] { return item->GetCurrentState() == eIngredientObjectState::NONE; }, 4));
        ASSERT_TRUE(StepUntil([&] { return !slide->IsSliding(); }, 3));
        const Bounds lying = yolk->GetComponent<Renderer>()->GetBounds();
        EXPECT_GE(lying.GetMin().y, glass.GetMin().y) << "the yolk lies under the jar's floor";
        EXPECT_GE(lying.GetMin().x, glass.GetMin().x) << "the yolk lies beside the jar's left wall";
        EXPECT_LE(lying.GetMax().x, glass.GetMax().x) << "the yolk lies beside the jar's right wall";
        item->GetObject().DestroyNow();
        Step();
    }
}

/// In the game's mixing bowl and the processor's jar the egg knocks on the rim over the place where it then waits for
/// its tap, from whichever side it comes: a child who taps it where it cracked finds it there, rather than slid on
/// across the bowl. On its way, cracking and settling, a finger on it is heard and springs it.
TEST_F(IngredientEggTest, TheGamesEggCracksWhereItWaitsAndAnswersEveryTouchOnItsWay) {
    AudioManager::Instance();
    // Bowl is a prefab's name, and each entry of Ways is a finger path that ends over the bowl's
    // zone. The earlier points lead round the bowl: straight from (-300, 0) to (420, -100) the egg
    // would come in from the left and not from the right.
    struct Case {
        std::string Bowl;
        std::vector<std::vector<Vector2>> Ways;
    };
    // Over the bowl's left, round above it to its right, and down over its middle; the jar's zone is narrower.
    for (const Case& bowl : {Case{"MixingBowl",
                                  {{{-150, -100}, {-20, -100}},
                                   {{-150, 400}, {600, 400}, {600, -100}, {420, -100}},
                                   {{-150, 400}, {200, 400}, {200, 320}}}},
                             Case{"FoodProcessorBowl",
                                  {{{-150, 40}, {30, 40}},
                                   {{-150, 400}, {600, 400}, {600, 150}, {380, 150}},
                                   {{-150, 400}, {200, 400}, {200, 300}}}}}) {
        m_Bowl->GetObject().DestroyNow();
        m_Bowl = Build(fmt::format(R"(<Object template="Prefabs/GameScene/Bowl/{}" position="200 0 0" />)", bowl.Bowl))
                     ->GetComponent<Bowl>();
        for (const std::vector<Vector2>& way : bowl.Ways) {
            SCOPED_TRACE(fmt::format("{}, brought in at {}, {}", bowl.Bowl, way.back().x, way.back().y));
            const Ref<IngredientEgg> egg = MakeEggFrom(
                "Egg", R"(<Object name="Egg" template="Prefabs/GameScene/Ingredient/EGG" position="-300 0 0" />)");
            const Ref<SceneObject> body = egg->GetObject().FindDescendant("Body");
            ASSERT_TRUE(body);
            Press({-300, 0});
            for (const Vector2& point : way)
                MoveTo(point, 0.2f);
            ASSERT_TRUE(egg->IsCracking());
            Release();
            std::optional<Vector2> cracked;
            int touches = 0, answered = 0;
            Testing::HeardClips heard;
            // The condition is checked before each press, so no touch lands on an egg that already
            // waits; such a touch would let it fall and spoil the CRACKED count of 0.
            for (float left = 2; left > 0 && !egg->IsTapEnabled(); left -= Time::Delta()) {
                // Only the first sight of the crack is kept, so later movement of the shell does
                // not shift the place it is compared with.
                if (!cracked && body->FindChild("Crack")->IsActiveSelf()) cracked = ShellAt(egg);
                // A finger on the egg wherever it is drawn now, as often as a child taps.
                const float rest = body->GetLocalScale().y;
                heard.Clear();
                Press(Vector2(body->GetPosition()));
                float squashed = 0;
                for (int frame = 0; frame < 4; ++frame) {
                    Step();
                    squashed = std::max(squashed, std::abs(body->GetLocalScale().y - rest));
                }
                Release();
                StepSeconds(0.05f);
                ++touches;
                if (heard.Has("EggTap") && squashed > 0.01f) ++answered;
            }
            ASSERT_TRUE(egg->IsTapEnabled());
            // The crack is only recorded inside the loop, so this also proves that at least one
            // touch was made; otherwise 0 answered of 0 touches would pass below.
            ASSERT_TRUE(cracked) << "the egg never showed its crack";
            EXPECT_LT(glm::distance(*cracked, ShellAt(egg)), 45) << "the egg cracked that far from where it waits";
            EXPECT_EQ(answered, touches) << "a finger on the egg on its way was not heard or seen";
            EXPECT_EQ(m_Log.Count("CRACKED"), 0) << "a touch on its way let the egg fall before it waited";
            egg->GetObject().DestroyNow();
            // The CRACKED count has to start from nothing for each egg.
            m_Log.Heard.clear();
            Step();
        }
    }
}

}
