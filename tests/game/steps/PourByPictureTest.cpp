#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/audio/AudioManager.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlTransferController.h"
#include "game/items/mixtures/DynamicMixture.h"
#include "game/items/mixtures/ScalableMixture.h"
#include "game/items/mixtures/Volume.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/Shadow.h"
#include "game/recipe/RecipeManager.h"
#include "game/steps/ingredients/BowlTransferStepView.h"
#include "play/DrawnPlacement.h"
#include "support/Drawn.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"

#include <algorithm>
#include <optional>
#include <set>

namespace Kelto::Baking::PourByPictureTests {

using State = BowlTransferController::eBowlTransferState;

constexpr float SCREEN_TOP = 384;
/// How far below the top of its near wall's picture a round tin's rim comes down in its middle.
constexpr float BOWED_RIM = 25;

constexpr const char* FLOW = R"(
    <flow>
      <view key="TEST_PAUSE" name="TestRecipePause" trackTelemetry="false" />
      <action key="TEST_PAUSE" view="TEST_PAUSE" popup="true" />
    </flow>)";

/// A bowl of the game and what it pours into, as a dessert's pouring step has them.
struct Pour {
    const char* From;
    const char* To;
    /// Whether the drops beside and high above are tried too.
    bool Misses = true;
    const char* Step = "BowlTransfer";
    /// A glass shows what falls into it through its near wall: there the stream need only be drawn behind that wall.
    bool SeeThrough = false;
    /// Whether its pour on this screen alone empties it: the cereal pan never is (not looked into yet).
    bool Empties = true;
    /// Whether it pours into one tin with a near wall of its own, not into a row of cups one after another.
    bool OneTin = true;
};

/// The chocolate cake's and cake pops' batter into the cake tin, the brownies' into the square pan, the fruit tart's
/// dough into the fluted tin, the crispy squares' cereal into the big saucepan, the smoothie's blender jar into its
/// glass, the cupcakes' batter into the six paper cups of their tray. The cereal pan carried up to the top of the
/// screen is gone before it is let go (not looked into yet), so it is tried only where it pours.
constexpr Pour POURS[] = {{"BatterBowl", "CakeTinBowl"},
                          {"BatterBowl", "BrowniePanBowl"},
                          {"TartDoughBowl", "TartTin", true, "CupcakeBowlTransfer"},
                          {"BatterBowl", "CupcakeTray", true, "CupcakeBowlTransfer", false, true, false},
                          {"CerealSaucepan", "CrispySaucepan", false, "BowlTransfer", false, false},
                          {"BlenderPourJar", "Glass_1", true, "SmoothieTransfer", true, true}};

/// The game's own bowl and what it pours into on the pouring screen, played by a child who sees only the pictures.
class PourByPictureTest : public Testing::FlowTest, public testing::WithParamInterface<Pour> {
protected:
    void SetUp() override {
        WriteContent("resources/XML/Recipes/PourIntoTin.xml",
                     fmt::format(R"(
            <recipe>
              <Components>
                <Component name="BatterBowl" prefabName="{0}" type="BOWL" />
                <Component name="Tin" prefabName="{1}" type="BOWL" />
              </Components>
              <steps>
                <Empty stepNickName="Before"><components><component name="BatterBowl" /></components></Empty>
                <{2} stepNickName="Pour" bowlFromBeforeFill="1">
                  <components><component name="BatterBowl" tag="BowlFrom" /><component name="Tin" tag="BowlTo" /></components>
                </{2}>
                <Empty stepNickName="After"><components><component name="Tin" /></components></Empty>
              </steps>
            </recipe>)",
                                 GetParam().From, GetParam().To, GetParam().Step));
        Boot(FLOW);
        const Ref<RecipeManager> manager = RecipeManager::Instance();
        ASSERT_TRUE(manager->LoadRecipe("PourIntoTin"));
        WaitForFlow();
        const Ref<Bowl> batter = manager->GetRecipeItem<Bowl>("BatterBowl", BakingEnums::eComponentTypes::BOWL);
        ASSERT_TRUE(batter);
        for (const auto& [key, quantity] : {std::pair{"Flour", 200.0f}, {"Milk", 200.0f}, {"Sugar", 100.0f}}) {
            manager->AddIngredientToRecipe(key, quantity, eIngredientUnit::ML);
            batter->AddIngredient(key, quantity);
        }
        // What a glass takes is a drink of a colour of its own.
        if (GetParam().SeeThrough) {
            manager->AddIngredientToRecipe("BerryJuice", 300, eIngredientUnit::ML);
            batter->AddIngredient("BerryJuice", 300);
        }
        manager->GoToNextStep();
        WaitForFlow();
        m_View = GetFlow()->GetCurrentView().As<BowlTransferStepViewBase>();
        ASSERT_TRUE(m_View);
        ASSERT_TRUE(StepUntil([&] { return m_View->GetStepState() == RecipeStepViewBase::eStepState::PLAYING; }));
        m_Bowl = m_View->GetBowlFrom();
        m_Tin = m_View->GetBowlTo();
        ASSERT_TRUE(m_Bowl && m_Tin);
        ASSERT_TRUE(StepUntil([&] { return m_Bowl->IsActive(); }, 5)) << "the bowl can never be taken";
        StepSeconds(0.5f);
    }

    /// The bowl glides to the tin and tips over it, rather than back to its place; a quick pour that emptied it may
    /// already have ended the step, which takes the bowl away.
    bool IsPouring() const {
        if (!m_Bowl) return true;
        const auto& state = m_Bowl->GetBowlTransferState();
        return state == State::MOVING_TO_TRANSFER_ANCHOR || state == State::POURING;
    }

    void Carry(Vector2 over, bool release);

    Ref<BowlTransferStepViewBase> m_View;
    Ref<BowlTransferController> m_Bowl;
    Ref<BowlTransferController> m_Tin;
};

/// Carries the bowl by the middle of its picture to where its picture's middle is `over` the tin's middle.
void PourByPictureTest::Carry(Vector2 over, bool release) {
    const Vector2 bowl = Testing::GetDrawnCentre(m_Bowl->GetTouchableObject()->GetObject());
    Vector2 target = Testing::GetDrawnCentre(m_Tin->GetObject()) + over;
    // A finger stays on the screen, whose top edge is at 384.
    target.y = std::min(target.y, SCREEN_TOP - 50);
    // Lifted first, carried across high, then brought down where it is wanted, so as to pass over nothing else.
    const float high = std::min(std::max(bowl.y, target.y) + 250, SCREEN_TOP - 20);
    Press(bowl);
    MoveTo({bowl.x, high}, 0.3f);
    MoveTo({target.x, high}, 0.4f);
    MoveTo(target, 0.4f);
    StepSeconds(0.3f);
    if (release) Release();
    Step();
}

TEST_P(PourByPictureTest, TheBowlTakenAnswersWithASound) {
    const Ref<AudioManager> audio = AudioManager::Instance();
    ASSERT_TRUE(audio);
    StepSeconds(3);
    audio->StopSFX();
    // On the bowl's own picture, wherever the hand may be carrying it now.
    Press(Vector2(
        Testing::GetDrawnBounds(m_Bowl->GetTouchableObject()->GetObject(), Testing::eDrawnParts::OwnPicture).Center));
    Step();
    EXPECT_TRUE(std::ranges::any_of(audio->GetSFXAudioSourceList(), &AudioManager::IsAudioSourcePlaying))
        << "the bowl is taken in silence";
    Release();
}

TEST_P(PourByPictureTest, TheBowlDroppedBesideOrHighAboveTheTinGoesBackAndOverItPours) {
    if (!GetParam().Misses) GTEST_SKIP() << "tried only where it pours";
    const Vector2 tin = Vector2(Testing::GetDrawnBounds(m_Tin->GetObject()).GetExtents());
    const Vector2 bowl = Vector2(Testing::GetDrawnBounds(m_Bowl->GetTouchableObject()->GetObject()).GetExtents());
    struct Case {
        const char* Where;
        Vector2 Over;
        bool Pours;
    };
    // Well beside the tin, on the side of the bowl's own place, where there is room on screen; high above it, with more
    // than the tin's height between the two; and over it as a child holds a bowl to pour, the bowl's bottom at the
    // tin's rim, where it pours, so that comes last.
    for (const Case& drop : {Case{"beside it", {(tin.x + bowl.x) * 1.3f, 0}, false},
                             Case{"high above", {0, tin.y * 3 + bowl.y * 2}, false},
                             Case{"over the tin", {0, tin.y + bowl.y * 0.8f}, true}}) {
        SCOPED_TRACE(drop.Where);
        ASSERT_TRUE(StepUntil([&] { return m_Bowl->IsActive(); }, 5)) << "the bowl never came back";
        StepSeconds(0.3f);
        Carry(drop.Over, true);
        EXPECT_EQ(IsPouring(), drop.Pours)
            << "the tin's zone " << m_Tin->GetComponent<Bowl>()->GetDraggingZone()->GetBounds().GetMin().y << " to "
            << m_Tin->GetComponent<Bowl>()->GetDraggingZone()->GetBounds().GetMax().y << ", the bowl at "
            << m_Bowl->GetTouchableObject()->GetObject().GetPosition().y;
    }
    Testing::Screenshot("pour-by-picture-dropped-over-the-tin");
}

TEST_P(PourByPictureTest, TheBowlDroppedOnTheTinPours) {
    Carry({0, 0}, true);
    EXPECT_TRUE(IsPouring());
}

TEST_P(PourByPictureTest, TheBowlHeldOverTheTinPoursWithoutBeingLetGo) {
    const Vector2 tin = Vector2(Testing::GetDrawnBounds(m_Tin->GetObject()).GetExtents());
    const Vector2 bowl = Vector2(Testing::GetDrawnBounds(m_Bowl->GetTouchableObject()->GetObject()).GetExtents());
    Carry({0, tin.y + bowl.y * 0.8f}, false);
    EXPECT_TRUE(IsPouring()) << "the bowl held over the tin waits for nothing";
    Release();
}

/// A child who presses the bowl where the hand has carried it over the tin and holds it there pours, as over the
/// cupcakes' tray: the press took the bowl over the tin, and it waited there for a move that never came.
TEST_P(PourByPictureTest, TheBowlTakenWhereTheHandHoldsItOverTheTinAndHeldStillPours) {
    const SceneObject& bowl = m_Bowl->GetTouchableObject()->GetObject();
    const Bounds zone = m_Tin->GetComponent<Bowl>()->GetDraggingZone()->GetBounds();
    const auto drawnOverTin = [&] {
        const Vector2 drawn = Testing::GetDrawnCentre(bowl);
        return Testing::IsDrawnCarriedFurtherThan(bowl, 100) && zone.Contains({drawn.x, drawn.y, zone.Center.z});
    };
    ASSERT_TRUE(StepUntil(drawnOverTin, 15)) << "no hand carried the bowl over the tin";
    Press(Testing::GetDrawnCentre(bowl));
    StepSeconds(1);
    EXPECT_TRUE(IsPouring()) << "held still over the tin, the bowl waits to be moved or let go";
    Release();
}

/// Let go over the tin, the bowl tips and pours by itself, with no button to press: from its first drop to its last,
/// what it pours falls inside the tin, behind its near wall, and neither the stream nor the bowl's side is drawn over
/// the rim.
TEST_P(PourByPictureTest, WhatIsPouredFallsIntoTheTinBehindItsNearWall) {
    if (!GetParam().OneTin) GTEST_SKIP() << "each cup of the tray has a wall of its own";
    const Ref<SceneObject> front = m_Tin->GetObject().FindDescendant("Front");
    ASSERT_TRUE(front && front->GetComponent<Renderer>());
    // Seen from above, the inside of the tin shows over its near wall: a drop below the top of that wall is drawn over
    // it, running down the tin's front onto the counter. A round tin's near rim bows down in its middle, by about
    // BOWED_RIM.
    const float wallTop = front->GetComponent<Renderer>()->GetBounds().GetMax().y;
    Carry({0, 0}, true);
    float lowest = SCREEN_TOP;
    int drops = 0;
    bool poured = false;
    std::set<std::string> faults;
    for (int frame = 0; frame < 600 && IsPouring(); ++frame) {
        Step();
        if (!m_Bowl) break;
        poured = poured || (m_Bowl->GetMixtureController() && m_Bowl->GetMixtureController()->IsPouring());
        for (const std::vector<std::string>& found :
             {Testing::FindMisplacedStreams(), Testing::FindPoursOverTheirRims()})
            for (const std::string& fault : found)
                if (faults.insert(fault).second) ADD_FAILURE() << "frame " << frame << ": " << fault;
        for (const Ref<ParticleSystem>& stream : m_Bowl->GetObject().GetComponentsInChildren<ParticleSystem>()) {
            if (!Testing::IsDrawn(*stream)) continue;
            if (GetParam().SeeThrough) {
                EXPECT_GT(stream->GetObject().GetPosition().z, front->GetPosition().z)
                    << "the stream is drawn over the glass's near wall";
                continue;
            }
            drops += stream->GetParticleCount();
            for (const Particle& drop : stream->GetParticles())
                lowest = std::min(lowest, drop.Position.y);
        }
    }
    EXPECT_TRUE(poured) << "let go over the tin, the bowl waits there and pours nothing";
    if (drops == 0) return;
    EXPECT_GE(lowest, wallTop - BOWED_RIM)
        << "the stream reaches down to " << lowest << ", under the near wall's top at " << wallTop;
}

/// Carried over the tin and tipped there, the bowl leaves its shadow on the counter where it lay, or lets it fade:
/// a shadow drawn on the wall behind the tin would have the bowl float.
TEST_P(PourByPictureTest, TheBowlsShadowStaysOnTheCounterWhileItTipsOverTheTin) {
    const Ref<Bowl> bowl = m_Bowl->GetComponent<Bowl>();
    ASSERT_TRUE(bowl && bowl->GetShadow());
    const SceneObject& shadow = bowl->GetShadow()->GetObject();
    const Ref<Renderer> picture = shadow.GetComponent<Renderer>();
    ASSERT_TRUE(picture);
    const float counterLine = shadow.GetPosition().y;
    Carry({0, 0}, true);
    for (int frame = 0; frame < 240 && IsPouring(); ++frame) {
        Step();
        const std::shared_ptr<Material>& material = picture->GetMaterial();
        if (!m_Bowl || !material || material->GetColor().a < 0.05f) continue;
        EXPECT_NEAR(shadow.GetPosition().y, counterLine, 5)
            << "frame " << frame << ", the shadow's opacity " << material->GetColor().a;
        if (HasFailure()) break;
    }
    Testing::Screenshot("pour-by-picture-shadow");
}

/// Let go high above the tin, the bowl glides back to its place as it stood there, neither smaller nor turned round,
/// and a hand shows its way to the tin again.
TEST_P(PourByPictureTest, TheBowlLetGoShortOfTheTinComesBackAsItStoodAndIsShownTheWayAgain) {
    if (!GetParam().Misses) GTEST_SKIP() << "tried only where it pours";
    const Engine::Bounds rest = Testing::GetDrawnBounds(m_Bowl->GetTouchableObject()->GetObject());
    const Vector3 facing = m_Bowl->GetTouchableObject()->GetObject().GetWorldScale();
    const Vector2 tin = Vector2(Testing::GetDrawnBounds(m_Tin->GetObject()).GetExtents());
    const Vector2 bowl = Vector2(rest.GetExtents());
    Carry({0, tin.y * 3 + bowl.y * 2}, true);
    ASSERT_FALSE(IsPouring());
    ASSERT_TRUE(StepUntil([&] { return m_Bowl->GetBowlTransferState() == State::IDLE && m_Bowl->IsActive(); }, 5))
        << "the bowl never came back";
    StepSeconds(0.5f);
    const Engine::Bounds back = Testing::GetDrawnBounds(m_Bowl->GetTouchableObject()->GetObject());
    EXPECT_NEAR(back.Size.x, rest.Size.x, 2);
    EXPECT_NEAR(back.Size.y, rest.Size.y, 2);
    EXPECT_NEAR(back.Center.x, rest.Center.x, 2);
    EXPECT_NEAR(back.Center.y, rest.Center.y, 2);
    EXPECT_GT(m_Bowl->GetTouchableObject()->GetObject().GetWorldScale().x * facing.x, 0) << "it came back turned round";
    EXPECT_TRUE(StepUntil(Testing::IsAnyHandDrawn, 8)) << "no hand shows the way again";
    Testing::Screenshot("pour-by-picture-back-from-a-miss");
}

/// Emptied over the tin, the bowl is set back down on the counter before it slides off the screen with the step, its
/// shadow under it all the way: sent off on its way back, it slid out at the height where it poured, across the wall
/// behind the counter; then, set down, it left before it stood in its place, and its shadow, kept off to one side
/// while it tipped, came back and slid out beside it, not under it.
TEST_P(PourByPictureTest, TheEmptiedBowlSlidesAwayAlongTheCounterNotAtTheHeightWhereItPoured) {
    if (!GetParam().Empties) GTEST_SKIP() << "not emptied on this screen alone";
    const Engine::Bounds rest = Testing::GetDrawnBounds(m_Bowl->GetTouchableObject()->GetObject());
    const Ref<SceneObject> body = &m_Bowl->GetTouchableObject()->GetObject();
    const Ref<Shadow> shadow = m_Bowl->GetComponent<Bowl>()->GetShadow();
    ASSERT_TRUE(shadow);
    const Ref<Renderer> shade = shadow->GetObject().GetComponent<Renderer>();
    ASSERT_TRUE(shade);
    Carry({0, 0}, true);
    int leaving = 0;
    int shaded = 0;
    float highest = -SCREEN_TOP;
    float widestGap = 0;
    bool setDown = false;
    for (int frame = 0; frame < 1200 && body->IsActiveInHierarchy(); ++frame) {
        Step();
        if (!m_Bowl) break;
        const Engine::Bounds drawn = Testing::GetDrawnBounds(*body);
        if (drawn.Size.x <= 0) continue;
        // From the pour's end on, a shadow that shows is under the bowl's middle half.
        if (m_Bowl->GetBowlTransferState() == State::MOVING_BACK_TO_ANCHOR) setDown = true;
        if (const std::shared_ptr<Material>& material = shade->GetMaterial();
            setDown && material && material->GetColor().a > 0.05f) {
            ++shaded;
            widestGap = std::max(widestGap, std::abs(shadow->GetObject().GetPosition().x - drawn.Center.x));
        }
        // Crossing the screen's side edge, it is on its way out.
        if (drawn.GetMin().x > -Testing::SCREEN_HALF_WIDTH && drawn.GetMax().x < Testing::SCREEN_HALF_WIDTH) continue;
        ++leaving;
        highest = std::max(highest, drawn.GetMin().y);
    }
    ASSERT_GT(leaving, 0) << "the bowl never left the screen";
    EXPECT_LT(highest, rest.GetMin().y + 10)
        << "it slides away with its foot at " << highest << ", where it stood at " << rest.GetMin().y;
    EXPECT_TRUE(setDown) << "it was never set down";
    EXPECT_GT(shaded, 0) << "its shadow never came back";
    EXPECT_LT(widestGap, rest.Size.x / 4) << "its shadow went as far as " << widestGap << " beside it";
}

/// Where a drag hand is drawn pressing now, if one is.
std::optional<Vector2> FindDrawnDragFinger() {
    for (const Ref<DoughvaleDragHint>& hint : FindComponents<DoughvaleDragHint>())
        if (const Ref<SceneObject> finger = hint->GetObject().FindDescendant("Finger"))
            if (const Ref<Renderer> picture = finger->GetComponent<Renderer>(); picture && Testing::IsDrawn(*picture))
                return Vector2(finger->GetPosition());
    return std::nullopt;
}

/// A picture of the hand on its way to the tin reads as a drag: the bowl's picture goes with the hand, under its
/// finger and drawn behind the hand, while its touch area stays where it waits, so that a child who reaches for it
/// there takes it; the hand sets it down over the mouth of what it pours into, not sunk into a glass nor held over a
/// tin's face; once the hand has gone the bowl is drawn back in its place.
TEST_P(PourByPictureTest, TheHandThatShowsTheWayCarriesTheBowlsPictureAndLeavesItsTouchInPlace) {
    if (!GetParam().OneTin) GTEST_SKIP() << "each cup of the tray has a wall of its own";
    const SceneObject& body = m_Bowl->GetTouchableObject()->GetObject();
    const Ref<SceneObject> front = m_Tin->GetObject().FindDescendant("Front");
    ASSERT_TRUE(front && front->GetComponent<Renderer>());
    const Ref<BoxCollider> area = body.GetComponent<BoxCollider>();
    ASSERT_TRUE(area);
    // From the start of a showing.
    ASSERT_TRUE(StepUntil([] { return !FindDrawnDragFinger(); }, 12)) << "the hand never went";
    std::optional<Vector2> pressedAt;
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(pressedAt = FindDrawnDragFinger()); }, 12))
        << "no hand showed the way";
    const auto drawnAt = [&] {
        return Vector2(Testing::GetDrawnBounds(body, Testing::eDrawnParts::OwnPicture).Center);
    };
    const Vector2 rest = drawnAt();
    const Vector2 grip = rest - *pressedAt;
    const Vector2 place(area->GetBounds().Center);
    float furthest = 0, offFinger = 0, touchMoved = 0, sunk = 0;
    std::vector<std::string> hidden;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        Step();
        const std::optional<Vector2> finger = FindDrawnDragFinger();
        if (!finger) break;
        touchMoved = std::max(touchMoved, glm::distance(Vector2(area->GetBounds().Center), place));
        if (const float travelled = glm::distance(*finger, *pressedAt); travelled > furthest) {
            furthest = travelled;
            offFinger = glm::distance(drawnAt() - *finger, grip);
            sunk = front->GetComponent<Renderer>()->GetBounds().GetMax().y -
                   Testing::GetDrawnBounds(body, Testing::eDrawnParts::OwnPicture).GetMin().y;
        }
        if (hidden.empty()) hidden = Testing::FindHiddenOrDoubleHands();
    }
    ASSERT_GT(furthest, 100) << "the hand did not go to the tin";
    EXPECT_THAT(hidden, testing::IsEmpty());
    // Sunk into a glass, a jar shows plainly through its wall; held down over a tin, the bowl covers the tin's face.
    EXPECT_LT(sunk, BOWED_RIM) << "the hand sets the bowl down " << sunk << " units below the near wall's top";
    EXPECT_LT(offFinger, 6) << "the hand goes to the tin without the bowl, its picture " << offFinger
                            << " units off the finger";
    EXPECT_LT(touchMoved, 1) << "the touch area went with the hand";
    Testing::Screenshot("pour-by-picture-carried-by-the-hand");
    EXPECT_TRUE(StepUntil([&] { return glm::distance(drawnAt(), rest) < 1; }, 1))
        << "the bowl is not drawn back in its place once the hand has gone";
}

/// Pressed where the hand holds its picture, the bowl is taken there and stays under the finger; carried on a little,
/// as a child lets go of what the hand showed, it pours.
TEST_P(PourByPictureTest, TheBowlTakenWhereTheHandCarriesItStaysUnderTheFingerAndPours) {
    const SceneObject& body = m_Bowl->GetTouchableObject()->GetObject();
    const auto drawnAt = [&] {
        return Vector2(Testing::GetDrawnBounds(body, Testing::eDrawnParts::OwnPicture).Center);
    };
    ASSERT_TRUE(StepUntil([] { return !FindDrawnDragFinger(); }, 12)) << "the hand never went";
    ASSERT_TRUE(StepUntil([] { return FindDrawnDragFinger().has_value(); }, 12)) << "no hand showed the way";
    const Vector2 rest = drawnAt();
    // Waits with it at the end of its way.
    Vector2 last = rest;
    ASSERT_TRUE(StepUntil(
        [&] {
            const Vector2 now = drawnAt();
            const bool still = glm::distance(now, last) < 0.5f && glm::distance(now, rest) > 200;
            last = now;
            return still;
        },
        4))
        << "the hand never carried the bowl away";
    const Vector2 carried = drawnAt();
    Press(carried);
    Step();
    ASSERT_EQ(m_Bowl->GetBowlTransferState(), State::DRAGGED) << "the bowl drawn under the hand takes no touch";
    EXPECT_LT(glm::distance(drawnAt(), carried), 6)
        << "taken, the bowl jumped " << glm::distance(drawnAt(), carried) << " units away from the finger";
    MoveTo(carried + Vector2(0, -10), 0.2f);
    Release();
    Step();
    EXPECT_TRUE(IsPouring()) << "let go where the hand showed, it does not pour";
}

/// A child who watched the hand hold the bowl over the tin and reaches there seconds after it went home, before the
/// hand shows again, takes it there and pours, where that place took a finger only for a second and a half.
TEST_P(PourByPictureTest, TheBowlIsTakenWhereTheHandLeftItOverTheTinLongAfterTheHandHasGone) {
    const SceneObject& body = m_Bowl->GetTouchableObject()->GetObject();
    const auto drawnAt = [&] {
        return Vector2(Testing::GetDrawnBounds(body, Testing::eDrawnParts::OwnPicture).Center);
    };
    ASSERT_TRUE(StepUntil([] { return FindDrawnDragFinger().has_value(); }, 12)) << "no hand showed the way";
    const Vector2 rest = drawnAt();
    // Where the hand last held it, away from its place.
    Vector2 held = rest;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (!FindDrawnDragFinger()) return glm::distance(held, rest) > 200;
            if (glm::distance(drawnAt(), rest) > 200) held = drawnAt();
            return false;
        },
        12))
        << "the hand never carried the bowl away";
    for (float waited = 0; waited < HandCarriedPictures::REACH_TIME * 2; waited += Engine::Time::FRAME) {
        Step();
        ASSERT_FALSE(FindDrawnDragFinger()) << "the hand came again after " << waited << " s";
    }
    Press(held);
    Step();
    ASSERT_EQ(m_Bowl->GetBowlTransferState(), State::DRAGGED) << "nothing was taken where the hand left the bowl";
    MoveTo(held + Vector2(0, -10), 0.2f);
    Release();
    Step();
    EXPECT_TRUE(IsPouring()) << "let go where the hand left it, it does not pour";
}

/// Tipped over the tin, the bowl pours by itself and is seen to pour: its stream is drawn for most of
/// the pour, and what the tin shows rises over many frames as the bowl empties, not at once when the pour is over.
TEST_P(PourByPictureTest, WhileItPoursItsStreamShowsAndTheTinFillsLittleByLittle) {
    if (!GetParam().Empties) GTEST_SKIP() << "not emptied on this screen alone";
    Carry({0, 0}, true);
    const Ref<DynamicMixture> batter = m_Bowl->GetMixtureController();
    ASSERT_TRUE(batter);
    const auto layers = m_Tin->GetObject().GetComponentsInChildren<ScalableMixture>();
    const Ref<DynamicMixture> liquid = m_Tin->GetMixtureController();
    ASSERT_TRUE(!layers.empty() || liquid) << "the tin shows nothing of what comes in";
    // How high what the tin holds is drawn: in a tray of cups, all the cups' together.
    const auto level = [&] {
        if (liquid) return liquid->GetCurrentMixtureRatio();
        float drawn = 0;
        for (const Ref<ScalableMixture>& layer : layers) {
            const Ref<SceneObject> picture = layer->GetLiquidVolume()->GetPicture();
            const Ref<Renderer> renderer = picture ? picture->GetComponent<Renderer>() : nullptr;
            if (renderer && Testing::IsDrawn(*renderer)) drawn += picture->GetLocalScale().y;
        }
        return drawn;
    };
    int pouring = 0, streaming = 0, rising = 0;
    float last = level();
    for (int frame = 0; frame < 1200 && IsPouring() && m_Bowl; ++frame) {
        Step();
        if (!m_Bowl) break;
        if (!batter->IsPouring()) continue;
        ++pouring;
        bool drawn = false;
        for (const Ref<ParticleSystem>& stream : m_Bowl->GetObject().GetComponentsInChildren<ParticleSystem>())
            drawn = drawn || (Testing::IsDrawn(*stream) && stream->GetParticleCount() > 0);
        // A jar's stream is a picture of its own.
        for (const Ref<Renderer>& picture : m_Bowl->GetObject().GetComponentsInChildren<Renderer>())
            drawn = drawn ||
                    (picture->GetObject().GetName().find("Stream") != std::string::npos && Testing::IsDrawn(*picture));
        streaming += drawn;
        const float now = level();
        rising += now > last + 1e-4f;
        last = now;
        if (pouring == 60) Testing::Screenshot("pour-by-picture-while-it-pours");
    }
    EXPECT_GT(pouring, 30) << "the pour is over at once";
    EXPECT_GT(streaming, pouring / 2) << "nothing is seen running from the bowl in " << pouring << " frames of pour";
    EXPECT_GT(rising, 10) << "the tin fills at once, not as it is poured into";
}

// What is poured shows in the same colour where it lands as in what it was poured from: the blender jar's smoothie
// came out of it light pink and lay in the glass a dark plum.
TEST_P(PourByPictureTest, WhatIsPouredLooksTheSameColourInWhatItFills) {
    if (!GetParam().SeeThrough) GTEST_SKIP() << "the tin's batter is its own picture";
    const auto drinkOf = [](const BowlTransferController& bowl) -> std::optional<Vector2> {
        const Ref<SceneObject> fill = bowl.GetObject().FindDescendant("Fill");
        const Ref<Renderer> picture = fill ? fill->GetComponentInChildren<Renderer>() : nullptr;
        if (!picture || !Testing::IsDrawn(*picture)) return std::nullopt;
        const Engine::Bounds drawn = picture->GetBounds();
        return Vector2(drawn.Center.x, drawn.GetMin().y + drawn.Size.y / 3);
    };
    const std::optional<Vector2> inJar = drinkOf(*m_Bowl);
    ASSERT_TRUE(inJar) << "no drink drawn in the jar";
    const Engine::Color poured = Testing::DrawScreen().At(*inJar);
    Carry({0, 0}, true);
    ASSERT_TRUE(StepUntil([&] { return !IsPouring() || !m_Bowl; }, 20));
    StepSeconds(1);
    const std::optional<Vector2> inGlass = drinkOf(*m_Tin);
    ASSERT_TRUE(inGlass) << "no drink drawn in the glass";
    const Engine::Color landed = Testing::Screenshot("pour-by-picture-colour").At(*inGlass);
    EXPECT_THAT(landed, Testing::IsColor({poured.r, poured.g, poured.b, landed.a}, 0.12f))
        << "poured as " << testing::PrintToString(poured);
}

/// The crispy squares' small pan of cereal, coloured pink as the game has it, poured into the big saucepan.
class CerealPourTest : public PourByPictureTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PourByPictureTest::SetUp());
        m_Pan = m_Bowl->GetComponent<Bowl>();
        const Ref<RecipeManager> manager = RecipeManager::Instance();
        for (const auto& [key, quantity] : {std::pair{"Flour", 200.0f}, {"Milk", 200.0f}, {"Sugar", 100.0f}})
            m_Pan->AddIngredient(key, -quantity);
        manager->AddIngredientToRecipe("Cereal", 4, eIngredientUnit::CUP);
        m_Pan->AddIngredient("Cereal", 4);
        manager->AddIngredientToRecipe("FoodColoringPink", 3, eIngredientUnit::DROP);
        m_Pan->AddFoodColoring("FoodColoringPink", 3);
        Step();
    }

    Ref<Bowl> m_Pan;
};

/// Tipped over the big saucepan, the small pan keeps the pink top of its cereal inside it: none of the top shows past
/// the pan's rim or beside or under its body. Where its level no longer met the pan's far wall, the top was left as it
/// lay before and turned on with the pan until it stood out beside the handle.
TEST_P(CerealPourTest, TheTopOfTheCerealStaysInThePanWhileItTipsOverTheBigOne) {
    const Ref<SceneObject> front = m_Pan->GetObject().FindDescendant("Front");
    const Ref<SceneObject> top = m_Pan->GetObject().FindDescendant("Top");
    ASSERT_TRUE(front && top);
    const Ref<Renderer> wall = front->GetComponent<Renderer>();
    const Ref<Renderer> cereal = top->GetComponent<Renderer>();
    ASSERT_TRUE(wall && cereal);
    Carry({0, 0}, true);
    float worst = 0;
    int tipped = 0;
    for (int frame = 0; frame < 90 && m_Bowl; ++frame) {
        Step();
        if (!m_Bowl || !Testing::IsDrawn(*cereal)) continue;
        tipped += std::abs(std::remainder(front->GetEulerAngles().z, 360.0f)) > 30;
        if (const float out =
                Testing::MeasureSurfaceOutsidePan(*cereal, Testing::CEREAL_TOP_SHARE, *front, Testing::CEREAL_PAN);
            out > worst) {
            worst = out;
            Testing::Screenshot("pour-by-picture-cereal-top-out");
        }
    }
    EXPECT_GT(tipped, 0) << "the pan never tipped over the big saucepan";
    EXPECT_LT(worst, 1) << "the top of the cereal showed " << worst << " units outside the pan";
}

INSTANTIATE_TEST_SUITE_P(Crispy, CerealPourTest, testing::Values(POURS[4]),
                         [](const testing::TestParamInfo<Pour>& info) { return std::string(info.param.From); });

INSTANTIATE_TEST_SUITE_P(Bowls, PourByPictureTest, testing::ValuesIn(POURS),
                         [](const testing::TestParamInfo<Pour>& info) {
                             return std::string(info.param.From) + "Into" + info.param.To;
                         });

}
