#include "framework/foundation/time/Timer.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/menu/MarketingUtilities.h"
#include "game/props/desserts/Dessert.h"
#include "game/recipe/RecipeManager.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/baking/BakingConventionnalStepView.h"
#include "game/steps/baking/OvenConventionnal.h"
#include "support/Drawn.h"
#include "support/Pictures.h"

#include <numbers>

namespace Kelto::Baking::ConventionalOvenStepTests {

using eZoomView = BakingConventionnalStepView::eZoomView;
using Doughvale::MarketingUtilities;

/// The real oven with a timer dial and the cake tin, in a small recipe that starts right before the bake.
class ConventionalOvenStepTest : public Testing::StepRecipeTest {
protected:
    Ref<DoughvaleBakingConventionalStepView> Open(std::string_view timer = R"(timer="15")") {
        StartRecipe("Baking", fmt::format(R"(
            <recipe>
              <Components><Component name="Cake" prefabName="CakeTin" type="DESSERT" /></Components>
              <steps>
                <Empty stepNickName="Before" />
                <BakingConventionnal stepNickName="Bake" {}>
                  <components><component name="Cake" tag="BakingObject" /></components>
                  <Appliances applianceType="Oven"><Appliance name="ConventionalOven" /></Appliances>
                  <VoiceOvers>
                    <IntroVoiceOver><VoiceOver path="Oven_Dial_Intro" /></IntroVoiceOver>
                    <PromptVoiceOver key="SETTING" promptTime="7"><VoiceOver path="Oven_Dial_Prompt_Turn" /></PromptVoiceOver>
                    <PromptVoiceOver key="OVEN_SET" promptTime="7"><VoiceOver path="Oven_Dial_Prompt_Wait" /></PromptVoiceOver>
                  </VoiceOvers>
                </BakingConventionnal>
                <Empty stepNickName="After"><components><component name="Cake" /></components></Empty>
              </steps>
            </recipe>)",
                                          timer));
        return WaitForScreen<DoughvaleBakingConventionalStepView>();
    }

    /// Winds the close-up's knob a quarter turn clockwise, as a finger does, and lets go.
    void WindAQuarterTurn(const Ref<DoughvaleBakingConventionalStepView>& view) {
        const Ref<BakingConventionnalTimerHandle> handle = view->GetSelectedOvenCloseUp()->GetTimerHandle();
        const Vector2 centre(handle->GetObject().GetPosition());
        Press(centre + Vector2(0, 150));
        MoveTo(centre + Vector2(150, 20), 0.3f);
        MoveTo(centre + Vector2(160, 0), 0.2f);
        ASSERT_TRUE(StepUntil([&] { return handle->GetHandleAngle() == -90; }, 2));
        Release();
    }
};

TEST_F(ConventionalOvenStepTest, TheChildSetsTheKnobTheCakeBakesAndTheStepEndsOnceTheOvenHasCooled) {
    const Ref<DoughvaleBakingConventionalStepView> view = Open();
    ASSERT_TRUE(view);
    const Ref<OvenConventionnal> oven = view->GetSelectedOven();
    ASSERT_TRUE(oven && view->GetSelectedOvenCloseUp());
    EXPECT_EQ(view->GetCurrentZoomView(), eZoomView::ZOOM_IN) << "choosing the oven zooms in on its knob";
    const Ref<RecipeItem> cake = view->GetDessert();
    ASSERT_TRUE(cake);
    EXPECT_EQ(cake->GetObject().GetParent(), oven->GetBakeDessertAnchor());
    EXPECT_TRUE(cake->GetObject().IsActiveSelf());
    EXPECT_EQ(view->GetSelectedOvenCloseUp()->GetTimerHandle()->GetBakeAngle(), -90) << "15 minutes, a quarter turn";
    ASSERT_TRUE(view->GetBakingTimer());
    EXPECT_FLOAT_EQ(view->GetBakingTimer()->GetStartTime(), 3) << "15 × 0.2 × 1 seconds";
    EXPECT_FALSE(view->GetBakingTimer()->IsStarted());
    StepSeconds(2);
    Testing::Screenshot("conventional-oven-start");

    ASSERT_NO_FATAL_FAILURE(WindAQuarterTurn(view));
    EXPECT_EQ(view->GetCurrentZoomView(), eZoomView::ZOOM_OUT);
    EXPECT_EQ(view->GetRecipeStep()->GetCurrentPromptKey(), BakingConventionnalStepView::OVEN_SET_PROMPT);
    EXPECT_TRUE(view->GetBakingTimer()->IsStarted());

    // A knob event heard in the far view changes nothing.
    StepSeconds(0.5f);
    const float left = view->GetBakingTimer()->GetTimeLeft();
    view->GetSelectedOvenCloseUp()->NotifyObservers(BakingConventionnalTimerHandle::events::TIMER_SET);
    EXPECT_FLOAT_EQ(view->GetBakingTimer()->GetTimeLeft(), left);

    StepSeconds(1);
    const Ref<BakedDessert> baked = cake.As<BakedDessert>();
    ASSERT_TRUE(baked);
    EXPECT_NEAR(baked->GetRatio(), 0.5f, 0.05f) << "half baked at half time";
    EXPECT_FLOAT_EQ(oven->GetSpritesAffectedByRatio().front()->GetColor().a, 1) << "full glow from half way";
    Testing::Screenshot("conventional-oven-middle");

    StepSeconds(1.6f);
    EXPECT_FLOAT_EQ(baked->GetRatio(), 1);
    EXPECT_TRUE(oven->IsCoolingDown());
    EXPECT_EQ(GetNickName(), "Bake") << "the oven cools down first";
    Testing::Screenshot("conventional-oven-end");
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 4));
    EXPECT_EQ(cake->GetObject().GetParent(), &RecipeManager::Instance()->GetObject()) << "the cake goes on";
}

/// Left alone, the arrow sweeps the quarter turn of 15 minutes and "15" pops up where it stops, then goes.
TEST_F(ConventionalOvenStepTest, TheSweepOfTheDialEndsOnTheMinutesToSet) {
    const Ref<DoughvaleBakingConventionalStepView> view = Open();
    ASSERT_TRUE(view && view->GetSelectedOvenCloseUp());
    const Ref<SceneObject> minutes = view->GetSelectedOvenCloseUp()->GetObject().FindChild("Sweep/Minutes");
    ASSERT_TRUE(minutes) << "the close-up shows the minutes of its sweep";
    const Ref<SceneObject> fifteen = minutes->FindChild("M15");
    ASSERT_TRUE(fifteen);
    ASSERT_TRUE(StepUntil([&] { return fifteen->IsActiveInHierarchy(); }, 12));
    Testing::Screenshot("conventional-oven-minutes");
    for (const char* other : {"M30", "M45", "M60"})
        EXPECT_FALSE(minutes->FindChild(other)->IsActiveSelf()) << other;
    EXPECT_TRUE(minutes->FindChild("Sparkles")->IsActiveSelf());
    EXPECT_TRUE(StepUntil([&] { return !fifteen->IsActiveInHierarchy(); }, 2)) << "the number goes after its pop";
}

// The sweep's arrow runs round the dial's rim at the wedge's edge, pointing the way the knob turns, and the whole
// wedge, from the nought to the minutes to set, stays drawn while the minutes pop up at its end.
TEST_F(ConventionalOvenStepTest, TheSweepsArrowRidesTheRimTheWayToTurnAndItsWholeWedgeStaysWithTheMinutes) {
    const Ref<DoughvaleBakingConventionalStepView> view = Open();
    ASSERT_TRUE(view && view->GetSelectedOvenCloseUp());
    const Ref<SceneObject> sweep = view->GetSelectedOvenCloseUp()->GetObject().FindChild("Sweep");
    ASSERT_TRUE(sweep);
    const Ref<SceneObject> arrow = sweep->FindChild("Arrow");
    const Ref<SceneObject> disc = sweep->FindChild("Disc");
    const Ref<SceneObject> fifteen = sweep->FindChild("Minutes/M15");
    ASSERT_TRUE(arrow && disc && fifteen);
    const Vector2 centre(sweep->GetPosition());
    ASSERT_TRUE(StepUntil([&] { return arrow->IsActiveInHierarchy(); }, 12)) << "no sweep";
    const float rim = Testing::GetDrawnBounds(*disc).Size.x / 2;
    int seen = 0;
    while (arrow->IsActiveInHierarchy() && seen < 60) {
        const Vector2 at = Vector2(arrow->GetPosition()) - centre;
        const float angle = std::atan2(at.x, at.y);
        if (glm::length(at) > 1) {
            ++seen;
            EXPECT_NEAR(glm::length(at), rim, rim * 0.35f)
                << "the arrow runs " << glm::length(at) << " units from the dial's middle";
            // Turning clockwise, the arrow's tip, at the foot of its picture, points along the rim: to the right at
            // the top, down at three o'clock.
            const Vector3 tip = arrow->GetRotation() * Vector3(0, -1, 0);
            const Vector2 along(std::cos(angle), -std::sin(angle));
            EXPECT_GT(glm::dot(Vector2(tip), along), 0.8f)
                << "at " << glm::degrees(angle) << " degrees the arrow points " << tip.x << ", " << tip.y;
        }
        Step();
    }
    EXPECT_GT(seen, 3) << "the arrow never left the dial's middle";
    ASSERT_TRUE(StepUntil([&] { return fifteen->IsActiveInHierarchy(); }, 2));
    StepSeconds(0.3f);
    EXPECT_TRUE(disc->IsActiveInHierarchy()) << "the wedge is gone while the minutes pop up";
}

/// Left alone, the hand that draws the turn presses on the dial's nought at the top, then goes round and comes to
/// rest just past the 15 at three o'clock, the quarter turn that the knob is to be wound, where the sweep's minutes pop
/// up.
TEST_F(ConventionalOvenStepTest, TheHandDrawsTheQuarterTurnFromTheTopToTheFifteen) {
    const Ref<DoughvaleBakingConventionalStepView> view = Open();
    ASSERT_TRUE(view && view->GetSelectedOvenCloseUp());
    SceneObject& closeUp = view->GetSelectedOvenCloseUp()->GetObject();
    const Ref<SceneObject> hand = closeUp.FindChild("HandHint/Hand");
    ASSERT_TRUE(hand);
    const Vector2 centre(closeUp.FindChild("HandHint")->GetPosition());
    const auto clock = [&] {
        const Vector2 at = Vector2(hand->GetPosition()) - centre;
        return std::atan2(at.y, at.x) * 180 / std::numbers::pi_v<float>;
    };
    ASSERT_TRUE(StepUntil([&] { return hand->IsActiveInHierarchy(); }, 8));
    EXPECT_NEAR(clock(), 90, 6) << "the hand starts at the top, where the knob points";
    // It presses first, then goes round and rests where it stopped before it goes, the knob turning under its
    // finger all the way.
    const Ref<BakingConventionnalTimerHandle> knob = view->GetSelectedOvenCloseUp()->GetTimerHandle();
    float last = clock();
    bool moved = false;
    int still = 0;
    float farthest = 0;
    float mostOff = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            const float now = clock();
            moved = moved || std::abs(now - last) > 0.01f;
            still = moved && std::abs(now - last) < 0.01f ? still + 1 : 0;
            last = now;
            farthest = std::min(farthest, knob->GetHandleAngle());
            const float off = std::fmod(
                std::abs(knob->GetHandleAngle() - (now + BakingConventionnalTimerHandle::HANDLE_ANGLE_ADJUSTMENT)),
                360.0f);
            if (hand->IsActiveInHierarchy()) mostOff = std::max(mostOff, std::min(off, 360 - off));
            return still > 10 || !hand->IsActiveInHierarchy();
        },
        6));
    EXPECT_TRUE(moved) << "the hand goes round";
    // A little past it, where a knob let go snaps back onto the mark, so that a finger that stops where the hand
    // stopped sets the knob.
    EXPECT_LT(last, 0) << "the hand goes on just past the 15 at three o'clock";
    EXPECT_GT(last, -20);
    EXPECT_LT(farthest, -85) << "the knob stays put while the hand goes round it";
    EXPECT_LT(mostOff, 3) << "the knob points elsewhere than the hand's finger";

    // Once the hand has gone, the knob stands again where the child left it: the hand set nothing.
    ASSERT_TRUE(StepUntil([&] { return !hand->IsActiveInHierarchy(); }, 4));
    Step();
    EXPECT_EQ(knob->GetHandleAngle(), 0);
    EXPECT_EQ(view->GetCurrentZoomView(), eZoomView::ZOOM_IN);
    EXPECT_FALSE(view->GetBakingTimer()->IsStarted());
}

/// A child who follows the hand's quarter turn and lets go a few degrees short of the mark is not left waiting: the
/// hand comes back at once where the knob now points and goes on a little past the mark, and a finger that follows
/// it to its end sets the knob.
TEST_F(ConventionalOvenStepTest, LetGoShortOfTheMarkTheHandComesBackAtOnceFromTheKnobAndFollowingItSetsTheKnob) {
    const Ref<DoughvaleBakingConventionalStepView> view = Open();
    ASSERT_TRUE(view && view->GetSelectedOvenCloseUp());
    const Ref<BakingConventionnalTimerHandle> handle = view->GetSelectedOvenCloseUp()->GetTimerHandle();
    const Ref<SceneObject> hand = view->GetSelectedOvenCloseUp()->GetObject().FindChild("HandHint/Hand");
    ASSERT_TRUE(handle && hand);
    const Vector2 centre(handle->GetObject().GetPosition());
    const auto clock = [&](Vector2 at) {
        at -= centre;
        return std::atan2(at.y, at.x) * 180 / std::numbers::pi_v<float>;
    };
    const auto onCircle = [&](float degrees) {
        const float radians = degrees * std::numbers::pi_v<float> / 180;
        return centre + 150.0f * Vector2(std::cos(radians), std::sin(radians));
    };
    Press(onCircle(90));
    for (float degrees = 80; degrees >= 5; degrees -= 5)
        MoveTo(onCircle(degrees), 0.05f);
    StepSeconds(0.3f);
    Release();
    const float shortOfTheMark = handle->GetHandleAngle();
    ASSERT_GT(shortOfTheMark, handle->GetBakeAngle()) << "let go before the mark";
    ASSERT_LT(shortOfTheMark, -75.0f);
    EXPECT_EQ(view->GetCurrentZoomView(), eZoomView::ZOOM_IN) << "a release off the mark does not set the knob";

    ASSERT_TRUE(StepUntil([&] { return hand->IsActiveInHierarchy(); }, 0.3f)) << "the hand comes back at once";
    EXPECT_NEAR(clock(Vector2(hand->GetPosition())), 90 + shortOfTheMark, 8) << "where the knob points now";
    Testing::Screenshot("conventional-oven-short-hand");

    // Watched as it presses, goes round and stops, then done as it showed.
    const Vector2 first(hand->GetPosition());
    Vector2 last = first;
    bool moved = false;
    int still = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            const Vector2 now(hand->GetPosition());
            moved = moved || glm::distance(now, last) > 0.01f;
            still = moved && glm::distance(now, last) < 0.01f ? still + 1 : 0;
            last = now;
            return still > 5 || !hand->IsActiveInHierarchy();
        },
        3));
    EXPECT_LT(clock(last), 0.0f) << "the hand goes on a little past the mark at three o'clock";
    EXPECT_GT(clock(last), -20.0f);
    Press(first);
    MoveTo(last, 0.3f);
    StepSeconds(0.2f);
    Release();
    EXPECT_EQ(view->GetCurrentZoomView(), eZoomView::ZOOM_OUT) << "doing as the hand shows sets the knob";
}

TEST_F(ConventionalOvenStepTest, HalfAnHourIsHalfATurnAndAnEarlyAdvertisementEndStillWaitsForTheOven) {
    const Ref<DoughvaleBakingConventionalStepView> view = Open(R"(timer="30")");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetSelectedOvenCloseUp()->GetTimerHandle()->GetBakeAngle(), -180);
    EXPECT_FLOAT_EQ(view->GetBakingTimer()->GetStartTime(), 6);
    // Let go on the mark.
    view->GetSelectedOvenCloseUp()->GetTimerHandle()->NotifyObservers(
        BakingConventionnalTimerHandle::events::TIMER_SET);
    EXPECT_EQ(view->GetCurrentZoomView(), eZoomView::ZOOM_OUT);
    EXPECT_FALSE(MarketingUtilities::OnAdEnded.Callbacks.IsEmpty());

    view->OnAdEnded();
    StepSeconds(0.5f);
    EXPECT_EQ(GetNickName(), "Bake") << "an advertisement over early does not end the bake";
    EXPECT_TRUE(view->IsWaitingOnOven());

    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 8)) << "and then the cooled oven ends it";
}

/// A child drags the knob from the top only part of the way, to half past one, and lets go; then it taps where the
/// hand showed the way, as a child copies a hand. Each tap is over within a frame, before the knob has moved.
TEST_F(ConventionalOvenStepTest, LetGoPartWayATapWhereTheHandStopsWindsTheKnobOnAndSetsIt) {
    const Ref<DoughvaleBakingConventionalStepView> view = Open();
    ASSERT_TRUE(view && view->GetSelectedOvenCloseUp());
    const Ref<BakingConventionnalTimerHandle> handle = view->GetSelectedOvenCloseUp()->GetTimerHandle();
    const Ref<SceneObject> hand = view->GetSelectedOvenCloseUp()->GetObject().FindChild("HandHint/Hand");
    ASSERT_TRUE(handle && hand);
    const Vector2 centre(handle->GetObject().GetPosition());
    const auto onCircle = [&](float degrees) {
        const float radians = degrees * std::numbers::pi_v<float> / 180;
        return centre + 150.0f * Vector2(std::cos(radians), std::sin(radians));
    };
    Press(onCircle(90));
    MoveTo(onCircle(45), 0.3f);
    Release();
    ASSERT_NEAR(handle->GetHandleAngle(), -45, 3);

    // A tap short of the mark winds the knob to it, and the hand comes back from there.
    Press(onCircle(20));
    Release();
    StepSeconds(0.4f);
    EXPECT_NEAR(handle->GetHandleAngle(), -70, 2) << "the knob goes on to the tap";
    EXPECT_EQ(view->GetCurrentZoomView(), eZoomView::ZOOM_IN) << "short of the mark";
    ASSERT_TRUE(StepUntil([&] { return hand->IsActiveInHierarchy(); }, 0.3f)) << "the hand comes back at once";

    // A tap on the knob itself, or behind it, does not turn it back.
    Press(onCircle(35));
    Release();
    Step(10);
    EXPECT_NEAR(handle->GetHandleAngle(), -70, 2);

    // Where the hand stops, a little past the mark, a tap sets the knob.
    Vector2 last(hand->GetPosition());
    int still = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            const Vector2 now(hand->GetPosition());
            still =
                glm::distance(now, last) < 0.01f && std::atan2(now.y - centre.y, now.x - centre.x) < 0 ? still + 1 : 0;
            last = now;
            return still > 5;
        },
        4));
    Press(last);
    Release();
    EXPECT_EQ(view->GetCurrentZoomView(), eZoomView::ZOOM_IN) << "the knob has yet to get there";
    ASSERT_TRUE(StepUntil([&] { return view->GetCurrentZoomView() == eZoomView::ZOOM_OUT; }, 1))
        << "a tap where the hand stopped did not set the knob";
    EXPECT_EQ(handle->GetHandleAngle(), -90);
}

}
