/*
 * Plays knives by simulated touch, frame by frame, and checks how far the finger asks the cut to
 * go, how far the knife has got, and the events, sounds and blade movements on the way. The
 * fixture builds a knife from markup, attaches a recorder for its events and starts a cut; a test
 * then presses, moves, lets time pass and reads the results. The knife and the recorder are shared
 * state that a new build replaces or empties, so a knife must be built before anything is dragged.
 * Cases that try both kinds of knife in a loop destroy each one before building the next.
 */
#include "game/steps/slicing/CuttingTool.h"

#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "framework/audio/AudioManager.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "game/presentation/prompts/InactivityObject.h"
#include "game/props/BakingTouchableObject.h"
#include "support/EngineTest.h"
#include "support/Heard.h"

namespace Kelto::Baking::CuttingToolTests {

using eCuttingEvents = CuttingTool::eCuttingEvents;

/// A knife at the middle of the screen, with a cut of 300 units straight down, unless the test gives another end.
class CuttingToolTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CameraManager::Init();
        AudioManager::Instance();
        InactivityManager::Init();
    }

    // The type becomes the element's tag and so picks the knife class, while the other two strings
    // are pasted in as raw attributes. The end is a position, not an offset: the knife stands at
    // (0, 0, -25), so passing that same point gives a cut of no length.
    Ref<CuttingTool> Make(const std::string& type, const std::string& more = "", Vector3 end = {0, -300, 0},
                          const std::string& collider = R"(size="120 120 1")") {
        const Ref<SceneObject> object = Build(fmt::format(R"(<Object name="Knife" position="0 0 -25">
            <{} itemID="Knife" touchableObject="." sprite="Blade" {} />
            <BakingTouchableObject isDraggable="false" /><BoxCollider {} />
            <Object name="Blade"><KeltoSprite atlasData="SpriteAtlas/Fruit/FruitData" currentSprite="FruitKnife" /></Object>
          </Object>)",
                                                          type, more, collider));
        m_Knife = object->GetComponent<CuttingTool>();
        // Tests that loop over knife types reuse this recorder. Without the clearing, a
        // TargetReached from the first knife would satisfy the check made for the second.
        m_Heard.Events.clear();
        m_Knife->RegisterObserver(&m_Heard);
        Step();
        m_Knife->StartSlicing(end);
        return m_Knife;
    }

    /// Presses on the knife and moves the finger by that much, still pressing.
    void DragBy(Vector2 by, float seconds = 0.05f) {
        // The start is read before the press, and MoveTo takes screen positions rather than
        // offsets. The finger stays down afterwards, so a test can go on with MoveTo in the same
        // touch and has to call Release itself.
        const Vector2 at(m_Knife->GetObject().GetPosition());
        Press(at);
        MoveTo(at + by, seconds);
    }

    Ref<CuttingTool> m_Knife;
    Testing::Heard<eCuttingEvents> m_Heard;
};

TEST_F(CuttingToolTest, OnlyADragAlongTheCutCountsAndTheTargetNeverGoesBack) {
    Make("FineKnife");
    DragBy({0, 120});
    EXPECT_EQ(m_Knife->GetCurrentTargetRatio(), 0) << "away from the cut";
    EXPECT_EQ(m_Knife->GetCuttingRatio(), 0);
    // The same touch goes from 120 above the start to 120 below it. Of those 240 units only the
    // part past the start counts: 120 / 300 = 0.4.
    MoveTo(Vector2(0, -120), 0.1f);
    EXPECT_NEAR(m_Knife->GetCurrentTargetRatio(), 0.4f, 0.01f) << "120 units of 300";
    EXPECT_NEAR(m_Knife->GetCuttingRatio(), 0.4f, 0.01f) << "the fine knife follows at once";
    EXPECT_NEAR(m_Knife->GetObject().GetPosition().y, -120, 0.5f);
    // By position alone, 40 units down would be 40 / 300, about 0.13; the target keeps the
    // furthest point reached, 0.4.
    MoveTo(Vector2(0, -40), 0.1f);
    EXPECT_NEAR(m_Knife->GetCurrentTargetRatio(), 0.4f, 0.01f) << "dragging back does not lower it";
    Release();
    EXPECT_TRUE(m_Heard.Has(eCuttingEvents::CuttingStopped)) << "the fine knife stops when the finger leaves";
}

TEST_F(CuttingToolTest, TheRegularKnifeTrailsTheFingerAtItsOwnPaceAndSawsAsItGoes) {
    Make("RegularKnife", R"(toolObject="Blade" displacement="0 8 0" slicingLoopSFX="Audio/SFX/SliceLoop")");
    // Zero seconds makes the finger jump, so the target is at 0.4 while the knife has hardly left.
    // At 150 units a second it needs 0.8 seconds for the 120 units, which is why the checks below
    // look once midway and once after a full second.
    DragBy({0, -120}, 0);
    EXPECT_NEAR(m_Knife->GetCurrentTargetRatio(), 0.4f, 0.01f);
    EXPECT_LT(m_Knife->GetCuttingRatio(), 0.1f) << "the knife has not caught up yet";
    EXPECT_TRUE(AudioManager::Instance()->IsLoopingSFXPlaying(CuttingTool::SLICING_LOOP_TAG));
    Step();
    EXPECT_FALSE(AudioManager::Instance()->IsLoopingSFXPlaying(CuttingTool::SLICING_LOOP_TAG))
        << "a frame without a move silences the slicing";
    StepSeconds(0.4f);
    EXPECT_GT(m_Knife->GetCuttingRatio(), 0.15f) << "150 units a second: about 70 units so far";
    EXPECT_LT(m_Knife->GetCuttingRatio(), 0.3f);
    EXPECT_FALSE(m_Heard.Has(eCuttingEvents::CuttingStopped));
    // The local position leaves out the knife's own travel, so what remains is the sawing stroke
    // alone.
    const float blade = m_Knife->GetObject().FindChild("Blade")->GetLocalPosition().y;
    EXPECT_NE(blade, 0) << "the blade saws while the knife moves";
    EXPECT_LE(std::abs(blade), 8.01f) << "within its stroke";
    StepSeconds(0.6f);
    EXPECT_NEAR(m_Knife->GetCuttingRatio(), 0.4f, 0.01f);
    // The finger is still down here: this knife stops because it has reached its target, whereas
    // the fine knife's stop is checked after the finger lifts.
    EXPECT_TRUE(m_Heard.Has(eCuttingEvents::CuttingStopped)) << "caught up";
    EXPECT_FALSE(m_Knife->IsSlicing());
    Release();
}

/// The regular knife trails a swipe but gets as far as the finger went, where it lost each stretch that the finger
/// ran ahead of it. It also answers through the fruit below its tip, as the fruit knife does: a finger put down on
/// the fruit has the tip saw down to it and go on under it, where it stayed as far above the finger as it was put
/// down below the tip.
TEST_F(CuttingToolTest, TheRegularKnifeGetsAsFarAsTheFingerAndItsTipCatchesUpWithIt) {
    Make("RegularKnife", R"(toolObject="Blade" displacement="0 8 0")", {0, -400, 0},
         R"(center="0 -400 0" size="140 1000 1")");
    // High up, so that the fruit under its tip is on the screen.
    m_Knife->GetObject().SetPosition({0, 300, -25});
    // Make has already started a cut from the middle of the screen. Starting again after the move
    // makes the cut run from 300 down to -100, 400 units.
    m_Knife->StartSlicing({0, -100, 0});
    const auto tip = [&] { return m_Knife->GetObject().FindChild("Blade")->GetComponent<Renderer>()->GetBounds(); };
    // The finger lands 100 units under the tip and then goes 150 lower, so the tip has 250 units
    // to make up. That is about 0.63 of the 400-unit cut, which keeps the target short of 1.
    const float below = tip().GetMin().y - 100;
    Press({0, below});
    MoveTo({0, below - 150}, 0.4f);
    StepSeconds(2);
    EXPECT_NEAR(tip().GetMin().y, below - 150, 12) << "the tip is left above the finger";
    EXPECT_LT(m_Knife->GetCurrentTargetRatio(), 1) << "the finger has not reached the end of the cut";
    Release();
    // This knife's tall collider still covers the middle of the screen, where the next knife is
    // built and pressed.
    m_Knife->GetObject().DestroyNow();
    // Put down on the knife itself and swiped faster than it saws, the knife still goes as far as the finger did.
    Make("RegularKnife", R"(toolObject="Blade")");
    // 180 units in 0.3 seconds is 600 a second, four times the knife's pace. It needs 1.2 seconds
    // to cover them, so the two-second wait is enough to arrive at 180 / 300 = 0.6.
    DragBy({0, -180}, 0.3f);
    StepSeconds(2);
    EXPECT_NEAR(m_Knife->GetCuttingRatio(), 0.6f, 0.01f) << "the knife lost the stretches the finger ran ahead";
    Release();
}

// One case of letting go partway through a cut. Within the test bodies the name Release means the
// inherited method that lifts the finger; in the base clause and the suite's values it means this
// struct.
struct Release {
    // Becomes the suffix of the test's name, so it must be unique in the suite and hold only
    // characters that GoogleTest accepts there.
    const char* Name;
    // Share of the 300-unit cut that the finger covers before lifting: 0.75 is a drag of 225
    // units.
    float At;
    bool Completes;
};

class AutoCompleteTest : public CuttingToolTest, public testing::WithParamInterface<Release> {};

TEST_P(AutoCompleteTest, ALetGoPastTheAutoCompleteRatioEndsTheCutAlone) {
    Make("FineKnife", R"(autoCompleteRatio="0.7")");
    DragBy({0, -300 * GetParam().At});
    Release();
    Step();
    EXPECT_EQ(m_Knife->IsAutoCompleting(), GetParam().Completes);
    StepSeconds(0.1f);
    if (GetParam().Completes) {
        EXPECT_LT(m_Knife->GetCuttingRatio(), 1) << "at its own pace";
    }
    StepSeconds(1);
    EXPECT_NEAR(m_Knife->GetCuttingRatio(), GetParam().Completes ? 1 : GetParam().At, 0.01f);
    EXPECT_EQ(m_Heard.Has(eCuttingEvents::TargetReached), GetParam().Completes);
}

// The two values lie on either side of the 0.7 that the test sets as autoCompleteRatio.
INSTANTIATE_TEST_SUITE_P(Ratios, AutoCompleteTest,
                         testing::Values(Release{"Past", 0.75f, true}, Release{"Short", 0.65f, false}),
                         [](const testing::TestParamInfo<Release>& info) { return info.param.Name; });

TEST_F(CuttingToolTest, ACutWithNoLengthEndsAtTheFirstMoveForward) {
    for (const char* type : {"FineKnife", "RegularKnife"}) {
        SCOPED_TRACE(type);
        // The end is the knife's own position, so a ratio worked out as distance over length would
        // divide by zero. The checks below ask for exactly 1 and for a position that is still a
        // number.
        Make(type, "", {0, 0, -25});
        DragBy({0, -30});
        StepSeconds(0.2f);
        EXPECT_EQ(m_Knife->GetCurrentTargetRatio(), 1);
        EXPECT_EQ(m_Knife->GetCuttingRatio(), 1);
        EXPECT_TRUE(m_Heard.Has(eCuttingEvents::TargetReached));
        EXPECT_FALSE(std::isnan(m_Knife->GetObject().GetPosition().y));
        Release();
        m_Knife->GetObject().DestroyNow();
    }
}

TEST_F(CuttingToolTest, ANewKnifeTakesTheOldOnesPlaceAndTouchabilityAndTheOldOneGoes) {
    const Ref<SceneObject> rest = Build(R"(<Object name="Rest" position="100 50 0" />)");
    const Ref<SceneObject> screen = Build(R"(<Object name="Screen" />)");
    // Kept in a local because the next Make points m_Knife at the new knife.
    const Ref<CuttingTool> old = Make("FineKnife");
    old->GetObject().SetParent(rest, eKeep::LOCAL_POSE);
    old->GetObject().SetLocalPosition({10, -20, 0});
    old->GetTouchableObject()->SetIsActive(true);
    const Ref<CuttingTool> fresh = Make("RegularKnife");
    // Set to the opposite of the old knife's state, so that the check for true can pass only if
    // the state was carried over.
    fresh->GetTouchableObject()->SetIsActive(false);

    EXPECT_EQ(CuttingTool::TakeOverFrom(old, fresh, screen, *screen), fresh);
    EXPECT_EQ(fresh->GetObject().GetParent(), rest) << "held where the old knife was";
    EXPECT_EQ(fresh->GetObject().GetLocalPosition(), Vector3(10, -20, 0));
    EXPECT_TRUE(fresh->GetTouchableObject()->IsActive()) << "touchable as the old knife was";
    Step();
    EXPECT_FALSE(old) << "the old knife is gone";

    const Ref<CuttingTool> first = Make("FineKnife");
    // Switched on first, so that finding it off afterwards shows that a knife with no predecessor
    // is made untouchable.
    first->GetTouchableObject()->SetIsActive(true);
    EXPECT_EQ(CuttingTool::TakeOverFrom(nullptr, first, screen, *screen), first);
    EXPECT_EQ(first->GetObject().GetParent(), screen) << "with no knife before it, at the fallback";
    EXPECT_EQ(first->GetObject().GetLocalPosition(), Vector3(0));
    EXPECT_FALSE(first->GetTouchableObject()->IsActive());

    EXPECT_FALSE(CuttingTool::TakeOverFrom(first, nullptr, screen, *screen)) << "no knife to take over";
    Step();
    EXPECT_FALSE(first) << "the old knife goes all the same";
}

TEST_F(CuttingToolTest, ATapOnTheKnifeIsHeardAndDipsTheBladeAlongTheCutWithoutCutting) {
    const Ref<AudioManager> audio = AudioManager::Instance();
    for (const auto& [type, more] : std::vector<std::pair<std::string, std::string>>{
             {"FineKnife", ""}, {"RegularKnife", R"(toolObject="Blade" displacement="0 8 0")"}}) {
        SCOPED_TRACE(type);
        Make(type, more + R"( touchBeganSFX="Audio/SFX/Chop1")");
        const Ref<SceneObject> blade = m_Knife->GetObject().FindChild("Blade");
        const Vector3 rest = blade->GetLocalPosition();
        // Two quick taps: the second lands while the first still settles, and must not push the blade further.
        for (int tap = 0; tap < 2; ++tap) {
            Press(Vector2(m_Knife->GetObject().GetPosition()));
            Step();
            EXPECT_TRUE(audio->IsSFXPlaying(AudioManager::LoadSFXClip("Chop1", false))) << "tap " << tap;
            float lowest = rest.y;
            // The dip is brief, so the lowest point over several frames is kept instead of one
            // reading.
            for (int frame = 0; frame < 6; ++frame) {
                Step();
                lowest = std::min(lowest, blade->GetLocalPosition().y);
            }
            Release();
            EXPECT_LT(lowest, rest.y - 4) << "the blade dips down the cut, tap " << tap;
            // A dip measured from wherever the blade happened to be would carry the second tap
            // below this limit; both taps are held to one dip from the resting place.
            EXPECT_GT(lowest, rest.y - CuttingTool::TOUCH_DIP - 1) << "and no further than one dip, tap " << tap;
            // Silenced between taps, or the first tap's sound could still be playing and pass for
            // the second's.
            audio->StopSFX();
        }
        StepSeconds(1);
        EXPECT_NEAR(blade->GetLocalPosition().y, rest.y, 0.01f) << "the blade settles back";
        EXPECT_EQ(m_Knife->GetCuttingRatio(), 0) << "a tap cuts nothing";
        m_Knife->GetObject().DestroyNow();
    }
}

/// Pushed against its cut, a knife answers: its blade shakes across the cut with the wrong-way sound, once for one
/// push, and nothing is cut. A finger that only wobbles where it landed is not refused.
TEST_F(CuttingToolTest, APushAgainstTheCutIsRefusedWithAShakeAndASoundAndCutsNothing) {
    const Ref<AudioManager> audio = AudioManager::Instance();
    const std::shared_ptr<AudioClip> boing = AudioManager::LoadSFXClip("Boing", false);
    for (const auto& [type, more] : std::vector<std::pair<std::string, std::string>>{
             {"FineKnife", ""}, {"RegularKnife", R"(toolObject="Blade" displacement="0 8 0")"}}) {
        SCOPED_TRACE(type);
        Make(type, more + R"( wrongWaySFX="Audio/SFX/Boing")");
        const Ref<SceneObject> blade = m_Knife->GetObject().FindChild("Blade");
        const Vector3 rest = blade->GetLocalPosition();
        DragBy({0, 10});
        StepSeconds(0.1f);
        EXPECT_EQ(m_Knife->GetRefusals(), 0) << "a wobble where the finger landed";
        // Measured from the knife, which has not moved since nothing was cut: 10 units up was let
        // pass as a wobble, 60 counts as a push. The later move to 90 belongs to the same touch
        // and adds no second refusal.
        MoveTo(Vector2(m_Knife->GetObject().GetPosition()) + Vector2(0, 60), 0.1f);
        EXPECT_EQ(m_Knife->GetRefusals(), 1);
        EXPECT_TRUE(audio->IsSFXPlaying(boing));
        float across = 0;
        for (int frame = 0; frame < 10; ++frame) {
            Step();
            // The cut runs straight down, so movement across it shows in x, whichever side the
            // blade swings to.
            across = std::max(across, std::abs(blade->GetLocalPosition().x - rest.x));
        }
        EXPECT_GT(across, 4) << "the blade shakes across the cut";
        MoveTo(Vector2(m_Knife->GetObject().GetPosition()) + Vector2(0, 90), 0.1f);
        EXPECT_EQ(m_Knife->GetRefusals(), 1) << "one push, one answer";
        Release();
        StepSeconds(1);
        EXPECT_NEAR(glm::distance(blade->GetLocalPosition(), rest), 0, 0.01f) << "the blade settles back";
        EXPECT_EQ(m_Knife->GetCuttingRatio(), 0);
        audio->StopSFX();
        m_Knife->GetObject().DestroyNow();
    }
}

TEST_F(CuttingToolTest, EachShippedKnifeIsHeardAsAFingerLandsOnIt) {
    const Ref<AudioManager> audio = AudioManager::Instance();
    for (const auto& [name, sound] :
         std::vector<std::pair<std::string, std::string>>{{"CakeKnife", "Slice"}, {"FruitKnife", "Chop1"}}) {
        SCOPED_TRACE(name);
        // Loaded from its prefab instead of built by Make, so the sound and the touch area under
        // test are the ones the prefab itself sets.
        const Ref<SceneObject> object =
            Instantiate(Resources::Load<SceneObject>("Prefabs/GameScene/ApplianceTool/" + name));
        ASSERT_TRUE(object);
        object->SetPosition(Vector3(0, 0, -25));
        const Ref<CuttingTool> knife = object->GetComponent<CuttingTool>();
        ASSERT_TRUE(knife);
        Step();
        knife->StartSlicing({0, -300, 0});
        // Pressed 60 units below the knife's origin, so the prefab's touch area has to reach at
        // least that far down.
        Press(Vector2(knife->GetObject().GetPosition()) + Vector2(0, -60));
        Step();
        EXPECT_TRUE(audio->IsSFXPlaying(AudioManager::LoadSFXClip(sound, false)));
        Release();
        audio->StopSFX();
        object->DestroyNow();
        Step();
    }
}

}
