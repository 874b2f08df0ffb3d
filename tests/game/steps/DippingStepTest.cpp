#include "StepRecipeFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/audio/AudioManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/items/bowls/Bowl.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/Shadow.h"
#include "game/props/sweets/CakePop.h"
#include "game/props/sweets/CandyApple.h"
#include "game/steps/finishing/CakePopDipping.h"
#include "game/steps/finishing/DippingStepView.h"
#include "play/DrawnPlacement.h"
#include "support/Drawn.h"
#include "support/Pictures.h"

#include <algorithm>
#include <cfloat>
#include <optional>

namespace Kelto::Baking::DippingStepTests {

/// A pot that counts the dips it answers.
class CountingPot : public Bowl, public IDippingContainer {
public:
    static void Describe(Fields<CountingPot>&) {}

    int Dips = 0;

    void OnObjectDipped() override { ++Dips; }
};
REGISTER_TYPE(CountingPot, Bowl);

Vector2 Where(const Ref<SceneObject>& object) { return Vector2(object->GetPosition()); }

/// A candy apple to dip and a pot of syrup, between two empty steps.
class DippingStepTest : public Testing::StepRecipeTest {
protected:
    Ref<DippingStepViewBase> Open(const std::string& before = "") {
        WriteContent("resources/Prefabs/GameScene/Dessert/TestApple.xml", R"(
            <Object name="TestApple">
              <CandyApple appleGlazedLayers="Body/Glaze:MeshRenderer" dripLayer="Body/Drip" />
              <DippingController dippingAngle="0 0 20" pickUpSFX="Audio/SFX/PickUp" dippedSFX="Audio/SFX/Dip" />
              <Object name="Body"><BoxCollider size="160 160 1" /><BakingTouchableObject />
                <Object name="Glaze"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" />
                  <MeshRenderer><material><Material shader="Kelto Studios/Icing" /></material></MeshRenderer></Object>
                <Object name="Drip"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" />
                </Object>
              </Object>
            </Object>)");
        WriteContent("resources/Prefabs/GameScene/Bowl/TestPot.xml", R"(
            <Object name="TestPot">
              <CountingPot addIngredientAnchor="Anchor" draggingZone="Zone" />
              <SaucerPanContentController bowlContents="Content" bottomTransform="Bottom" />
              <Object name="Anchor" position="0 160 0" /><Object name="Bottom" position="0 20 0" />
              <Object name="Zone"><BoxCollider size="300 300 1" center="0 120 0" /></Object>
              <Object name="Content"><BowlContent /></Object>
              <Object name="Pan" position="0 60 1" scale="6 3 1">
                <KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" /></Object>
            </Object>)");
        StartRecipe("Dipping", R"(
            <recipe>
              <Components>
                <Component name="Apple" prefabName="TestApple" type="DESSERT" />
                <Component name="Pot" prefabName="TestPot" type="BOWL" />
              </Components>
              <steps>
                <Empty stepNickName="Start" />)" +
                                   before + R"(
                <Dipping stepNickName="Dip"><components><component name="Apple" /><component name="Pot" /></components>
                </Dipping>
                <Empty stepNickName="After"><components><component name="Apple" /></components></Empty>
              </steps>
            </recipe>)");
        return before.empty() ? WaitForScreen<DippingStepViewBase>() : nullptr;
    }
};

TEST_F(DippingStepTest, TheAppleStaysPutInTheStepsBeforeItsDipAndIsTakenUpInTheDip) {
    Open(R"(<Empty stepNickName="Stand"><components><component name="Apple" /></components></Empty>)");
    ASSERT_EQ(GetNickName(), "Stand");
    const Ref<RecipeItem> apple = RecipeManager::Instance()->GetRecipeItem("Apple");
    ASSERT_TRUE(apple);
    const Ref<SceneObject> body = apple->GetObject().FindChild("Body");
    // Shown as a step that is not its dip shows it.
    apple->GetObject().SetActive(true);
    apple->GetObject().SetPosition(Vector3(0, 0, 0));
    StepSeconds(0.5f);
    const Vector2 rest = Where(body);
    // A child drags across the apple long before it is to be dipped: it does not come away.
    Press(rest);
    MoveTo(rest + Vector2(-300, 250), 0.3f);
    Release();
    StepSeconds(0.5f);
    EXPECT_NEAR(glm::distance(Where(body), rest), 0, 0.5f);

    NextStep();
    const Ref<DippingStepViewBase> view = WaitForScreen<DippingStepViewBase>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(apple->GetObject().GetComponent<DippingController>()->IsActive()) << "the dip takes it up";
}

TEST_F(DippingStepTest, AnAppleLetGoOutsideThePotGlidesBackAndOneDippedInItFinishesTheStep) {
    const Ref<DippingStepViewBase> view = Open();
    ASSERT_TRUE(view);
    const Ref<CandyApple> apple = view->GetDessert().As<CandyApple>();
    ASSERT_TRUE(apple && view->GetDippableObject() == Ref<RecipeItem>(apple));
    const Ref<SceneObject> body = apple->GetObject().FindChild("Body");
    const Ref<DippingController> controller = apple->GetObject().GetComponent<DippingController>();
    EXPECT_FALSE(apple->IsDipped()) << "it comes in bare";
    const Vector2 rest = Where(body);
    const Ref<CountingPot> counting = view->GetBowl().As<CountingPot>();
    const Vector2 pot = Where(view->GetBowl()->GetAddIngredientAnchor());

    // Let go far from the pot, it glides back, upright, and waits to be taken again.
    Press(rest);
    MoveTo(rest + Vector2(0, 250), 0.3f);
    Release();
    ASSERT_TRUE(StepUntil([&] { return controller->GetCurrentState() == DippingController::eDippingState::IDLE; }, 5));
    EXPECT_NEAR(glm::distance(Where(body), rest), 0, 0.5f);
    EXPECT_NEAR(body->GetEulerAngles().z, 0, 0.5f);
    EXPECT_TRUE(controller->IsActive());
    EXPECT_EQ(GetNickName(), "Dip");

    // Brought over the pot, it is taken from the finger at once, dipped in the pot's colour, and the step ends; it is
    // heard as it is taken up and as it goes in.
    const Ref<AudioManager> audio = AudioManager::Instance();
    Press(rest);
    MoveTo(rest + Vector2(0, 10), 0.05f);
    EXPECT_TRUE(audio->IsSFXPlaying(Resources::Load<AudioClip>("Audio/SFX/PickUp"))) << "taken up in silence";
    MoveTo(pot, 0.35f);
    EXPECT_NE(controller->GetCurrentState(), DippingController::eDippingState::DRAGGED);
    Release();
    ASSERT_TRUE(StepUntil([&] { return audio->IsSFXPlaying(Resources::Load<AudioClip>("Audio/SFX/Dip")); }, 5))
        << "dipped in silence";
    ASSERT_TRUE(StepUntil([&] { return apple->IsDipped(); }, 5));
    EXPECT_EQ(apple->GetDessertMainColor(), view->GetBowl()->GetAverageTint());
    ASSERT_TRUE(StepUntil([&] { return GetNickName() == "After"; }, 10)) << "stuck on " << GetNickName();
    EXPECT_TRUE(apple->IsDipped()) << "the glaze stays on for the next steps";
    EXPECT_EQ(counting->Dips, 1) << "the pot answers the one dip";
}

TEST_F(DippingStepTest, AsTheDipEndsThePotAndTheAppleLeaveEachByItsOwnSideWithoutCrossing) {
    const Ref<DippingStepViewBase> view = Open();
    ASSERT_TRUE(view);
    const Ref<CandyApple> apple = view->GetDessert().As<CandyApple>();
    ASSERT_TRUE(apple);
    const SceneObject& pot = view->GetBowl()->GetObject();
    const Vector2 rest = Where(apple->GetObject().FindChild("Body"));
    Press(rest);
    MoveTo(Where(view->GetBowl()->GetAddIngredientAnchor()), 0.4f);
    Release();
    const Ref<DippingController> controller = apple->GetObject().GetComponent<DippingController>();
    ASSERT_TRUE(StepUntil([&] { return apple->IsDipped(); }, 5));
    // Back in its place, the apple is done with the pot: from then on, frame by frame until the next step, the pot's
    // picture never passes over the apple's.
    ASSERT_TRUE(StepUntil([&] { return controller->GetCurrentState() == DippingController::eDippingState::NONE; }, 5));
    int frames = 0, seenTogether = 0;
    while (GetNickName() != "After" && frames < 600) {
        Step();
        ++frames;
        const Bounds potDrawn = Testing::GetDrawnBounds(pot);
        const Bounds appleDrawn = Testing::GetDrawnBounds(apple->GetObject());
        if (potDrawn.Size == Vector3(0) || appleDrawn.Size == Vector3(0)) continue;
        ++seenTogether;
        ASSERT_TRUE(potDrawn.GetMax().x < appleDrawn.GetMin().x || potDrawn.GetMin().x > appleDrawn.GetMax().x)
            << "frame " << frames << ": the pot spans " << potDrawn.GetMin().x << " to " << potDrawn.GetMax().x
            << ", the apple " << appleDrawn.GetMin().x << " to " << appleDrawn.GetMax().x;
    }
    EXPECT_EQ(GetNickName(), "After");
    EXPECT_GT(seenTogether, 10) << "the pot and the apple were hardly seen on their way out";
}

/// A spoon, the cake-pop blender it scoops from, and the cake pop on its stick.
class CakePopDippingTest : public Testing::StepRecipeTest {
protected:
    Ref<DippingStepViewBase> Open() {
        WriteContent("resources/Prefabs/GameScene/ApplianceTool/TestSpoon.xml", R"(
            <Object name="TestSpoon">
              <CakePopSpoon cakeBall="Handle/Ball" />
              <CakePopDippingController cakePopBall="Handle/Ball" dippingAngle="0 0 -30" />
              <Object name="Handle"><BoxCollider size="120 200 1" /><BakingTouchableObject />
                <Object name="Ball" position="0 60 -1">
                  <KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" /></Object>
              </Object>
            </Object>)");
        WriteContent("resources/Prefabs/GameScene/Bowl/TestBlender.xml", R"(
            <Object name="TestBlender">
              <Bowl addIngredientAnchor="Anchor" />
              <CakePopsBlenderContentController bowlContents="Content" spoonAnchor="SpoonAnchor" />
              <Object name="Anchor" position="0 200 0" /><Object name="SpoonAnchor" position="0 180 0" />
              <Object name="Content"><BowlContent /></Object>
              <Object name="RotationPoint"><Object name="BowlAnimation"><Object name="BowlContent">
                <Object name="Crumbs"><Object name="BlenderMix@1x"><Object name="ROOT"><Object name="ROOT_child">
                  <Object name="nul_cuillere" position="0 40 -3" />
              </Object></Object></Object></Object></Object></Object></Object>
            </Object>)");
        WriteContent("resources/Prefabs/GameScene/Dessert/TestCakePop.xml", R"(
            <Object name="TestCakePop"><CakePop cakeBall="Ball" />
              <Object name="Ball" position="0 120 0" active="false">
                <KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" /></Object>
            </Object>)");
        StartRecipe("CakePopDipping", R"(
            <recipe>
              <Components>
                <Component name="Blender" prefabName="TestBlender" type="BOWL" />
                <Component name="CakePop" prefabName="TestCakePop" type="DESSERT" />
              </Components>
              <steps>
                <Empty stepNickName="Before" />
                <Dipping stepNickName="Dip" useApplianceForDipping="true">
                  <components><component name="Blender" /><component name="CakePop" /></components>
                  <Appliances applianceType="Spoon"><Appliance name="TestSpoon" /></Appliances>
                </Dipping>
                <Empty stepNickName="After"><components><component name="CakePop" /></components></Empty>
              </steps>
            </recipe>)");
        return WaitForScreen<DippingStepViewBase>();
    }
};

TEST_F(CakePopDippingTest, TheSpoonScoopsABallAndTurnsOverOnlyAfterTheDipToDropItOnTheStick) {
    const Ref<DippingStepViewBase> view = Open();
    ASSERT_TRUE(view);
    const Ref<CakePopSpoon> spoon = view->GetDippableObject().As<CakePopSpoon>();
    ASSERT_TRUE(spoon);
    const Ref<CakePop> cakePop = view->GetDessert().As<CakePop>();
    const auto controller = spoon->GetObject().GetComponent<CakePopDippingController>();
    const Ref<SceneObject> handle = spoon->GetObject().FindChild("Handle");
    ASSERT_TRUE(StepUntil([&] { return controller->IsActive(); }, 5));
    EXPECT_FALSE(spoon->IsDipped());
    EXPECT_FALSE(cakePop->GetCakeBall()->GetObject().IsActiveSelf()) << "the stick waits bare";
    const Vector2 rest = Where(handle);

    // Let go short of the blender, the spoon glides back the right way up.
    Press(rest);
    MoveTo(rest + Vector2(0, 250), 0.3f);
    Release();
    ASSERT_TRUE(StepUntil([&] { return controller->IsActive(); }, 5));
    EXPECT_EQ(handle->GetLocalScale().y, 1);

    const Vector2 blender = Where(view->GetBowl()->GetAddIngredientAnchor());
    Press(rest);
    MoveTo(blender, 0.4f);
    Release();
    ASSERT_TRUE(StepUntil([&] { return spoon->IsDipped(); }, 5)) << "the spoon comes out with a ball";
    EXPECT_EQ(handle->GetLocalScale().y, 1) << "it turns over only above the cake pop";
    ASSERT_TRUE(StepUntil([&] { return handle->GetLocalScale().y < 0; }, 5));
    ASSERT_TRUE(StepUntil([&] { return GetNickName() == "After"; }, 10)) << "stuck on " << GetNickName();
    EXPECT_FALSE(spoon && spoon->IsDipped());
    EXPECT_TRUE(cakePop->GetCakeBall()->GetObject().IsActiveSelf());
}

}

namespace Kelto::Baking::DippingStepTests {

/// The cake pops' own scoop, processor and pop, on the real counter.
class CakePopScoopTest : public Testing::StepRecipeTest {
protected:
    Ref<DippingStepViewBase> Open() {
        StartRecipe("CakePopScoop", R"(
            <recipe>
              <Components>
                <Component name="Blender" prefabName="CakePopsProcessorBowl" type="BOWL" />
                <Component name="CakePop" prefabName="CakePop" type="DESSERT" />
              </Components>
              <steps>
                <Empty stepNickName="Before" />
                <Dipping stepNickName="Shape" useApplianceForDipping="true">
                  <components><component name="Blender" /><component name="CakePop" /></components>
                  <Appliances applianceType="Spoon"><Appliance name="CakePopSpoon" /></Appliances>
                </Dipping>
                <Empty stepNickName="After"><components><component name="CakePop" /></components></Empty>
              </steps>
            </recipe>)");
        return WaitForScreen<DippingStepViewBase>();
    }
};

TEST_F(CakePopScoopTest, TheScoopIsTakenByAnyPartOfItsPictureAndTheHandsWayDipsIt) {
    const Ref<DippingStepViewBase> view = Open();
    ASSERT_TRUE(view);
    const Ref<CakePopSpoon> scoop = view->GetDippableObject().As<CakePopSpoon>();
    ASSERT_TRUE(scoop);
    const auto controller = scoop->GetObject().GetComponent<CakePopDippingController>();
    ASSERT_TRUE(StepUntil([&] { return controller->IsActive(); }, 5));
    StepSeconds(0.5f);
    const Bounds cup = Testing::GetDrawnBounds(*scoop->GetObject().FindDescendant("Inside"));
    const Bounds picture = Testing::GetDrawnBounds(*scoop->GetObject().FindDescendant("Scoop"));
    // The handle rises to the right of the cup: its end is near the picture's right edge, at the top.
    const Vector2 handleEnd(picture.GetMax().x - 25, picture.GetMax().y - 20);
    const Vector2 cupMiddle(cup.Center);
    const Vector2 handleMiddle = (handleEnd + cupMiddle) * 0.5f + Vector2(0, 10);
    for (const auto& [part, point] :
         {std::pair{"the cup", cupMiddle}, {"the handle's middle", handleMiddle}, {"the handle's end", handleEnd}}) {
        SCOPED_TRACE(part);
        ASSERT_TRUE(StepUntil([&] { return controller->IsActive(); }, 5));
        SceneObject& held = controller->GetTouchableObject()->GetObject();
        const Vector2 before(held.GetPosition());
        Press(point);
        MoveTo(point + Vector2(-60, 120), 0.3f);
        EXPECT_GT(glm::distance(Vector2(held.GetPosition()), before), 50) << "the scoop stays put";
        Release();
        StepSeconds(1);
    }
    // The hand's way, from where it shows first to where it rests at the end of its glide.
    const Ref<SceneObject> finger = view->GetObject().FindChild("Hint/Hand/Root/Finger");
    ASSERT_TRUE(finger);
    std::optional<Vector2> from, to;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (finger->IsActiveInHierarchy()) from = Vector2(finger->GetPosition());
            return from.has_value();
        },
        8))
        << "no hand comes";
    ASSERT_TRUE(StepUntil(
        [&] {
            if (finger->IsActiveInHierarchy()) to = Vector2(finger->GetPosition());
            return !finger->IsActiveInHierarchy();
        },
        8));
    Press(*from);
    MoveTo(*to, 0.5f);
    Release();
    EXPECT_TRUE(StepUntil([&] { return scoop->IsDipped(); }, 5)) << "the hand's way scoops no ball";
}

/// A child who takes the scoop by the end of its handle carries that end to the middle of the processor's jar, where
/// the crumbs are, and lets go: the scoop comes out with a ball.
TEST_F(CakePopScoopTest, TheScoopCarriedByItsHandleToTheJarScoopsABall) {
    const Ref<DippingStepViewBase> view = Open();
    ASSERT_TRUE(view);
    const Ref<CakePopSpoon> scoop = view->GetDippableObject().As<CakePopSpoon>();
    ASSERT_TRUE(scoop);
    const auto controller = scoop->GetObject().GetComponent<CakePopDippingController>();
    ASSERT_TRUE(StepUntil([&] { return controller->IsActive(); }, 5));
    StepSeconds(0.5f);
    const Bounds picture = Testing::GetDrawnBounds(*scoop->GetObject().FindDescendant("Scoop"));
    const Ref<RecipeItem> processor = RecipeManager::Instance()->GetRecipeItem("Blender");
    ASSERT_TRUE(processor);
    const Bounds jar = Testing::GetDrawnBounds(*processor->GetObject().FindDescendant("Back"));
    Press({picture.GetMax().x - 25, picture.GetMax().y - 20});
    MoveTo(Vector2(jar.Center), 0.5f);
    Release();
    EXPECT_TRUE(StepUntil([&] { return scoop->IsDipped(); }, 5)) << "the scoop came back empty";
}

/// Carried to the crumbs, back over the stick and turned over there, the scoop leaves its shadow on the counter where
/// it lay, where the turned scoop drew it on the wall above itself.
TEST_F(CakePopScoopTest, TheScoopsShadowStaysOnTheCounterThroughItsWholeScoop) {
    const Ref<DippingStepViewBase> view = Open();
    ASSERT_TRUE(view);
    const Ref<CakePopSpoon> scoop = view->GetDippableObject().As<CakePopSpoon>();
    ASSERT_TRUE(scoop && scoop->GetShadow());
    const auto controller = scoop->GetObject().GetComponent<CakePopDippingController>();
    ASSERT_TRUE(StepUntil([&] { return controller->IsActive(); }, 5));
    StepSeconds(0.5f);
    const Ref<Renderer> shadow = scoop->GetShadow()->GetComponent<Renderer>();
    ASSERT_TRUE(shadow);
    const float counterLine = shadow->GetBounds().Center.y;
    Press(Vector2(Testing::GetDrawnBounds(*scoop->GetObject().FindDescendant("Inside")).Center));
    MoveTo(Vector2(view->GetBowl()->GetAddIngredientAnchor()->GetPosition()), 0.5f);
    Release();
    const Ref<CakePop> cakePop = view->GetDessert().As<CakePop>();
    ASSERT_TRUE(cakePop && cakePop->GetCakeBall());
    // Until a second after the ball is on the stick, while the turned scoop stays above it, its shadow stays on the
    // counter. Its ball dropped, the used scoop comes back down the right way up and lies on the counter with its
    // shadow until the step moves on and it leaves, instead of hanging turned over above the stick, over the wall.
    float highest = counterLine;
    int after = 0;
    std::optional<Bounds> lying;
    bool upsideDown = false, shadowed = false;
    std::vector<std::string> faults;
    for (int frame = 0; frame < 900 && scoop && scoop->GetObject().IsActiveInHierarchy(); ++frame) {
        Step();
        if (cakePop->GetCakeBall()->GetObject().IsActiveSelf()) ++after;
        const bool shadowDrawn = shadow && Testing::IsDrawn(*shadow) && shadow->GetMaterial()->GetColor().a > 0.05f;
        if (shadowDrawn && after < 60) highest = std::max(highest, shadow->GetBounds().Center.y);
        const Ref<SceneObject> picture = scoop->GetObject().FindDescendant("Scoop");
        if (after == 0 || !picture || !scoop->GetObject().IsActiveInHierarchy()) continue;
        const Bounds drawn = Testing::GetDrawnBounds(*picture);
        if (drawn.Size.x <= 0) continue;
        upsideDown = picture->GetWorldScale().y < 0;
        lying = drawn;
        shadowed = shadowDrawn && std::abs(shadow->GetBounds().Center.y - counterLine) < 5;
        faults = Testing::FindMisplacedItems();
    }
    EXPECT_GT(after, 0) << "the scoop never dropped its ball on the stick";
    // Down in the processor, the scoop's shadow may show a little higher, behind the processor's glass.
    EXPECT_LT(highest, counterLine + 40) << "the shadow rose from " << counterLine << " to " << highest;
    ASSERT_TRUE(lying) << "the scoop went out of sight with its ball";
    EXPECT_FALSE(upsideDown) << "the scoop stays upside down";
    EXPECT_LT(lying->GetMin().y, Testing::COUNTER_TOP) << "the scoop hangs above the counter";
    EXPECT_TRUE(shadowed) << "the scoop lies without its shadow on the counter";
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

/// The cake pops' scoop in the recipe as the game has it, the processor beside the stick.
class CakePopScoopInRecipeTest : public Testing::StepRecipeTest {
protected:
    /// Opens the shape step, its scoop lying ready to be taken.
    Ref<DippingStepViewBase> OpenShape() {
        Boot(Testing::STEP_FLOW);
        if (!RecipeManager::Instance()->LoadRecipe("CakePops")) return nullptr;
        WaitForFlow();
        for (int step = 0; step < 5; ++step)
            NextStep();
        const Ref<DippingStepViewBase> view = WaitForScreen<DippingStepViewBase>();
        const Ref<CakePopSpoon> scoop = view ? view->GetDippableObject().As<CakePopSpoon>() : nullptr;
        if (!scoop) return nullptr;
        const auto controller = scoop->GetObject().GetComponent<CakePopDippingController>();
        if (!StepUntil([&] { return controller->IsActive(); }, 5)) return nullptr;
        StepSeconds(0.5f);
        return view;
    }

    /// Carries the scoop by its cup into the jar, as a child does.
    void Scoop(const Ref<DippingStepViewBase>& view) {
        const Ref<CakePopSpoon> scoop = view->GetDippableObject().As<CakePopSpoon>();
        Press(Vector2(Testing::GetDrawnBounds(*scoop->GetObject().FindDescendant("Inside")).Center));
        MoveTo(Vector2(view->GetBowl()->GetAddIngredientAnchor()->GetPosition()), 0.5f);
        Release();
    }

    /// Opens the shape step and scoops a ball onto the stick.
    Ref<DippingStepViewBase> ShapeABall() {
        const Ref<DippingStepViewBase> view = OpenShape();
        if (view) Scoop(view);
        return view;
    }
};

/// Its ball dropped on the stick, the scoop goes back to where it lay, behind the stick: the ball stands in front of
/// it, where the scoop's cup hid the top of the ball until the step moved on.
TEST_F(CakePopScoopInRecipeTest, TheScoopBackInItsPlaceLiesBehindTheBallItDropped) {
    const Ref<DippingStepViewBase> view = ShapeABall();
    ASSERT_TRUE(view);
    const Ref<CakePopSpoon> scoop = view->GetDippableObject().As<CakePopSpoon>();
    const Ref<CakePop> pop = view->GetDessert().As<CakePop>();
    ASSERT_TRUE(pop && pop->GetCakeBall());
    const Ref<Renderer> ball = pop->GetCakeBall()->GetObject().GetComponent<Renderer>();
    ASSERT_TRUE(ball);
    ASSERT_TRUE(StepUntil([&] { return ball->GetObject().IsActiveInHierarchy(); }, 10)) << "no ball on the stick";
    const auto overlap = [](const Bounds& one, const Bounds& other) {
        return one.GetMin().x < other.GetMax().x && other.GetMin().x < one.GetMax().x &&
               one.GetMin().y < other.GetMax().y && other.GetMin().y < one.GetMax().y;
    };
    int looked = 0;
    for (int frame = 0; frame < 240 && scoop && scoop->GetObject().IsActiveInHierarchy() && view &&
                        view->GetObject().IsActiveInHierarchy();
         ++frame, Step()) {
        for (const Ref<Renderer>& part : scoop->GetObject().GetComponentsInChildren<Renderer>()) {
            if (!Testing::IsDrawn(*part) || !overlap(part->GetBounds(), ball->GetBounds())) continue;
            ++looked;
            if (part->GetObject().GetPosition().z < ball->GetObject().GetPosition().z) {
                ADD_FAILURE() << part->GetObject().GetName() << " of the scoop is drawn over the ball, " << frame
                              << " frames after the drop";
                return;
            }
        }
    }
    EXPECT_GT(looked, 0) << "the scoop never came back near the ball";
}

/// Down in the jar, the scoop tips its cup into the crumbs and its handle rises out over the rim, where it tipped the
/// other way and its handle ran down through the jar's glass wall.
TEST_F(CakePopScoopInRecipeTest, DownInTheJarTheScoopsHandleRisesOverTheRim) {
    const Ref<DippingStepViewBase> view = OpenShape();
    ASSERT_TRUE(view);
    const Ref<CakePopSpoon> scoop = view->GetDippableObject().As<CakePopSpoon>();
    const auto controller = scoop->GetObject().GetComponent<CakePopDippingController>();
    // The middle of the cup and the handle's far end, found in the scoop's own frame while it lies on the counter.
    const SceneObject& picture = *scoop->GetObject().FindDescendant("Scoop");
    const Bounds lying = Testing::GetDrawnBounds(picture);
    const Bounds inside = Testing::GetDrawnBounds(*scoop->GetObject().FindDescendant("Inside"));
    const Vector3 cupMiddle = picture.InverseTransformPoint(inside.Center);
    const Vector3 handleEnd = picture.InverseTransformPoint({lying.GetMax().x, inside.Center.y, inside.Center.z});
    const Bounds jar = Testing::GetDrawnBounds(*view->GetBowl()->GetObject().FindDescendant("Back"));
    Scoop(view);
    ASSERT_TRUE(
        StepUntil([&] { return controller->GetCurrentState() == DippingController::eDippingState::DIP_OUT; }, 5))
        << "the scoop never went down into the jar";
    Testing::Screenshot("cake-pop-scoop-in-the-jar");
    // Where the handle leaves the jar, over its near wall, it is above the rim.
    const Vector3 cup = picture.TransformPoint(cupMiddle), end = picture.TransformPoint(handleEnd);
    ASSERT_GT(end.x, jar.GetMax().x) << "the handle does not reach out of the jar";
    ASSERT_LT(cup.x, jar.GetMax().x) << "the cup is not over the jar";
    const float atWall = cup.y + (end.y - cup.y) * (jar.GetMax().x - cup.x) / (end.x - cup.x);
    EXPECT_GT(atWall, jar.GetMax().y) << "the handle passes the jar's wall at " << atWall << ", under its rim at "
                                      << jar.GetMax().y << "; the cup is at " << cup.y;
}

/// Once its ball is on the stick, the scoop and the processor stay apart on the counter and on their way out as the
/// screen slides on to the next step: neither is ever drawn across the other, where the scoop passed behind the
/// processor's glass, seen inside the jar, for a moment on the way out.
TEST_F(CakePopScoopInRecipeTest, TheScoopAndTheProcessorNeverCrossOnTheirWayOut) {
    const Ref<DippingStepViewBase> view = ShapeABall();
    ASSERT_TRUE(view);
    const Ref<CakePopSpoon> scoop = view->GetDippableObject().As<CakePopSpoon>();
    const Ref<CakePop> pop = view->GetDessert().As<CakePop>();
    ASSERT_TRUE(scoop && pop && pop->GetCakeBall());
    const SceneObject& processor = view->GetBowl()->GetObject();
    ASSERT_TRUE(StepUntil([&] { return pop->GetCakeBall()->GetObject().IsActiveInHierarchy(); }, 10))
        << "no ball on the stick";
    int frames = 0, seenTogether = 0, crossed = 0;
    float deepest = 0;
    while (GetNickName() == "Shape" && frames < 900) {
        Step();
        ++frames;
        if (!scoop->GetObject().IsActiveInHierarchy() || !processor.IsActiveInHierarchy()) continue;
        const Bounds jar = Testing::GetDrawnBounds(processor, Testing::eDrawnParts::OwnPicture);
        const Bounds spoon = Testing::GetDrawnBounds(scoop->GetObject(), Testing::eDrawnParts::OwnPicture);
        if (jar.Size == Vector3(0) || spoon.Size == Vector3(0)) continue;
        ++seenTogether;
        // How far each reaches into the other, across and up; a touch of a unit or two is no crossing.
        const float across = std::min(jar.GetMax().x - spoon.GetMin().x, spoon.GetMax().x - jar.GetMin().x);
        const float up = std::min(jar.GetMax().y - spoon.GetMin().y, spoon.GetMax().y - jar.GetMin().y);
        if (across > 2 && up > 2) {
            ++crossed;
            deepest = std::max(deepest, across);
        }
    }
    EXPECT_EQ(crossed, 0) << "the scoop was drawn across the processor for " << crossed << " frames after the drop, "
                          << deepest << " units deep at most";
    EXPECT_NE(GetNickName(), "Shape") << "the step never moved on";
    EXPECT_GT(seenTogether, 10) << "the scoop and the processor were hardly seen after the drop";
}

}

namespace Kelto::Baking::DippingStepTests {

struct CarriedDip {
    const char* Recipe;
    const char* Step;
};

void PrintTo(const CarriedDip& dip, std::ostream* out) { *out << dip.Recipe << "/" << dip.Step; }

/// A dessert's dipping step, opened from the start of its recipe.
class DipStepTest : public Testing::StepRecipeTest {
protected:
    Ref<DoughvaleDippingStepView> OpenDipStep(const char* recipe, const char* step) {
        Boot(Testing::STEP_FLOW);
        if (!RecipeManager::Instance()->LoadRecipe(recipe)) return nullptr;
        WaitForFlow();
        for (int passed = 0; passed < 20 && GetNickName() != step; ++passed)
            NextStep();
        // The tool choices of the steps passed over were never made.
        TakeLog("No appliance selected");
        return WaitForScreen<DoughvaleDippingStepView>();
    }
    /// Opens the recipe's dip and waits until what is dipped lies ready to be taken: its controller, or none.
    Ref<DippingController> OpenWaitingDip(const CarriedDip& dip) {
        m_View = OpenDipStep(dip.Recipe, dip.Step);
        const Ref<DippingController> controller =
            m_View ? m_View->GetDippableObject()->GetObject().GetComponent<DippingController>() : nullptr;
        if (!controller || !controller->GetTouchableObject()) return nullptr;
        // The cake pop comes to its dip with the ball that the scoop dropped on its stick, which the steps passed
        // over never made: the ball is what goes lowest into the pot.
        if (const Ref<CakePop> pop = m_View->GetDippableObject().As<CakePop>()) pop->ShowCakeBall();
        const bool waiting =
            StepUntil([&] { return controller->GetCurrentState() == DippingController::eDippingState::IDLE; }, 5);
        return waiting ? controller : nullptr;
    }
    /// Let go over the pot, what is dipped is on its way into it within two seconds.
    bool GoesIntoThePot(const DippingController& controller) {
        return StepUntil(
            [&] {
                return controller.GetCurrentState() != DippingController::eDippingState::DRAGGED &&
                       controller.GetCurrentState() != DippingController::eDippingState::IDLE;
            },
            2);
    }

    Ref<DoughvaleDippingStepView> m_View;
};

/// The candy apple and the fruit pop on their plates, the cake pop on its stand, and the cake pops' scoop beside its
/// processor.
const auto CARRIED_DIPS = testing::Values(CarriedDip{"CandyApple", "Dip"}, CarriedDip{"CakePops", "Dip"},
                                          CarriedDip{"CakePops", "Shape"}, CarriedDip{"FruitPops", "Dip"});
std::string NameDip(const testing::TestParamInfo<CarriedDip>& info) {
    return std::string(info.param.Recipe) + info.param.Step;
}

class DipHandCarryTest : public DipStepTest, public testing::WithParamInterface<CarriedDip> {};

/// A picture of the hand on its way reads as a drag into the pot: the dessert, or the scoop, goes with the hand under
/// its finger, down into the pot and up out of it, where the hand glided alone and read as a tap on the pot. A child
/// who takes the picture where the hand holds it takes the dessert there, under the finger.
TEST_P(DipHandCarryTest, TheHandCarriesWhatIsDippedIntoThePotAndOut) {
    const Ref<DippingController> controller = OpenWaitingDip(GetParam());
    ASSERT_TRUE(controller) << "stuck on " << GetNickName();
    const Ref<DoughvaleDippingStepView> view = m_View;
    const SceneObject& held = controller->GetTouchableObject()->GetObject();
    const auto centre = [&] { return Vector2(Testing::GetDrawnBounds(held, Testing::eDrawnParts::OwnPicture).Center); };
    // Down in the pot, what the hand carries stays inside it: its bottom never shows below the pot's, as the pot is
    // drawn, its shadow on the counter left out. Beside the pot it may stand lower, on a plate.
    const Engine::Bounds potDrawn =
        Testing::GetDrawnBounds(view->GetBowl()->GetObject(), Testing::eDrawnParts::OwnPicture);
    const float potBottom = potDrawn.GetMin().y;
    // Deepest down in the pot, it is drawn behind the pot's near wall, inside the pot, as the dip draws it.
    const Ref<SceneObject> nearWall = view->GetBowl()->GetObject().FindDescendant("Front");
    float lowest = FLT_MAX;
    bool deepestInFrontOfWall = false;
    const std::optional<Testing::HandCarry> carry = Testing::WatchHandCarry(view->GetObject(), held, [&] {
        Step();
        const Engine::Bounds carried = Testing::GetDrawnBounds(held, Testing::eDrawnParts::OwnPicture);
        if (Testing::FindDrawnFinger(view->GetObject()) && carried.Center.x > potDrawn.GetMin().x &&
            carried.Center.x < potDrawn.GetMax().x && carried.GetMin().y < lowest) {
            lowest = carried.GetMin().y;
            deepestInFrontOfWall = nearWall && carried.GetMin().z < nearWall->GetPosition().z;
        }
    });
    ASSERT_TRUE(carry) << "no hand showed the way";
    EXPECT_GE(lowest, potBottom) << "the hand took it down through the bottom of the pot";
    EXPECT_FALSE(deepestInFrontOfWall) << "down in the pot, it is drawn in front of the pot's near wall";
    const Vector2 rest = carry->PressedAt + carry->Grip;
    const Vector2 grip = carry->Grip;
    const float furthest = carry->Furthest;
    // Over the pot, the lowest that the finger goes, and where it ends.
    const Vector2 pot(view->GetBowl()->GetObject().GetPosition());
    float deepest = carry->PressedAt.y;
    for (const Vector2& finger : carry->Way)
        if (glm::distance(finger, pot) < glm::distance(carry->PressedAt, pot) / 2)
            deepest = std::min(deepest, finger.y);
    ASSERT_GT(furthest, 150) << "the hand did not go to the pot";
    EXPECT_LT(carry->OffFinger, 6) << "the hand goes to the pot without what it dips, its picture up to "
                                   << carry->OffFinger << " units off the finger";
    EXPECT_GT(carry->Way.back().y - deepest, 20) << "over the pot the hand does not go down into it and up again";
    ASSERT_TRUE(StepUntil([&] { return glm::distance(centre(), rest) < 1; }, 1))
        << "it is not drawn back in its place once the hand has gone";

    // The next showing: pressed where the hand holds it on its way, well away from where it lies, it is taken there.
    ASSERT_TRUE(StepUntil(
        [&] {
            const std::optional<Vector2> finger = Testing::FindDrawnFinger(view->GetObject());
            return finger && glm::distance(*finger, carry->PressedAt) > furthest * 0.7f;
        },
        15))
        << "the hand did not come again";
    // Where the finger holds it, as the hand may have turned it over by now.
    const std::optional<Vector2> holding = Testing::FindDrawnFinger(view->GetObject());
    ASSERT_TRUE(holding);
    const Vector2 takenAt = *holding;
    Press(takenAt);
    Step();
    EXPECT_EQ(controller->GetCurrentState(), DippingController::eDippingState::DRAGGED) << "the picture took nothing";
    EXPECT_LT(glm::distance(centre() - takenAt, grip), 6) << "taken, it jumped back away from the finger";
    MoveTo(pot, 0.4f);
    Release();
    EXPECT_TRUE(GoesIntoThePot(*controller)) << "carried to the pot, it did not go in";
}

INSTANTIATE_TEST_SUITE_P(Dips, DipHandCarryTest, CARRIED_DIPS, NameDip);

}

namespace Kelto::Baking::DippingStepTests {

class CakePopBallFirstTest : public DipStepTest {};

/// What a dessert held over the pan dips, and its other end, by which it is held.
struct DippedEnd {
    const char* Recipe;
    const char* Dipped;
    const char* Held;
};

void PrintTo(const DippedEnd& dip, std::ostream* out) { *out << dip.Recipe; }

class DippedEndFirstTest : public DipStepTest, public testing::WithParamInterface<DippedEnd> {};

// Held over the pan, the dessert goes in turned over, the end that takes the coat first, and comes out coated there:
// the cake pop ball first with its stick up, the fruit pop its top first, where each went in upright, the other end
// first, and came out coated at the end that never went in.
TEST_P(DippedEndFirstTest, WhatIsDippedGoesIntoThePanTheEndThatTakesTheCoatFirst) {
    const Ref<DoughvaleDippingStepView> view = OpenDipStep(GetParam().Recipe, "Dip");
    ASSERT_TRUE(view) << "stuck on " << GetNickName();
    SceneObject& pop = view->GetDippableObject()->GetObject();
    const Ref<DippingController> controller = pop.GetComponent<DippingController>();
    const Ref<SceneObject> dipped = pop.FindDescendant(GetParam().Dipped);
    const Ref<SceneObject> held = pop.FindDescendant(GetParam().Held);
    ASSERT_TRUE(controller && controller->GetTouchableObject() && dipped && held);
    const auto centre = [](const SceneObject& part) { return Vector2(Testing::GetDrawnBounds(part).Center); };
    ASSERT_TRUE(StepUntil(
        [&] {
            return controller->GetCurrentState() == DippingController::eDippingState::IDLE &&
                   !Testing::FindDrawnFinger(view->GetObject());
        },
        10));
    // Taken by the end it is held by and carried over the pan.
    Press(centre(*held) - Vector2(0, 60));
    Step();
    ASSERT_EQ(controller->GetCurrentState(), DippingController::eDippingState::DRAGGED) << "the press took nothing";
    MoveTo(Vector2(view->GetBowl()->GetObject().GetPosition()), 0.4f);
    Release();
    ASSERT_TRUE(
        StepUntil([&] { return controller->GetCurrentState() == DippingController::eDippingState::DIP_OUT; }, 5))
        << "it did not go into the pan";
    const Engine::Bounds pan = Testing::GetDrawnBounds(view->GetBowl()->GetObject(), Testing::eDrawnParts::OwnPicture);
    EXPECT_LT(centre(*dipped).y, centre(*held).y) << "it went in upright, the other end first";
    EXPECT_LT(centre(*dipped).y, pan.GetMax().y) << "the end that takes the coat stayed over the pan";
}

INSTANTIATE_TEST_SUITE_P(Dips, DippedEndFirstTest,
                         testing::Values(DippedEnd{"CakePops", "Ball", "StickPlace"},
                                         DippedEnd{"FruitPops", "Band2", "Band0"}),
                         [](const testing::TestParamInfo<DippedEnd>& info) { return info.param.Recipe; });

// The hand shows the dip as it is done: it takes the cake pop by its stick, upright, turns it over on its way to the
// pan and puts it in ball first, the ball down in the pan, where it carried the pop upright and put the stick in.
TEST_F(CakePopBallFirstTest, TheHandTurnsTheCakePopOverAndPutsItInBallFirst) {
    const Ref<DoughvaleDippingStepView> view = OpenDipStep("CakePops", "Dip");
    ASSERT_TRUE(view) << "stuck on " << GetNickName();
    SceneObject& pop = view->GetDippableObject()->GetObject();
    const Ref<DippingController> controller = pop.GetComponent<DippingController>();
    const Ref<SceneObject> ball = pop.FindDescendant("Ball");
    const Ref<SceneObject> stick = pop.FindDescendant("Paper");
    ASSERT_TRUE(controller && controller->GetTouchableObject() && ball && stick);
    ASSERT_TRUE(StepUntil([&] { return controller->GetCurrentState() == DippingController::eDippingState::IDLE; }, 5));
    const SceneObject& held = controller->GetTouchableObject()->GetObject();
    const Engine::Bounds pan = Testing::GetDrawnBounds(view->GetBowl()->GetObject(), Testing::eDrawnParts::OwnPicture);
    const auto drawn = [](const SceneObject& part) { return Testing::GetDrawnBounds(part); };
    // As the hand first takes it, and where the hand takes its ball lowest.
    std::optional<bool> upright;
    std::optional<Engine::Bounds> deepest;
    std::optional<Engine::Bounds> stickThere;
    const std::optional<Testing::HandCarry> carry = Testing::WatchHandCarry(view->GetObject(), held, [&] {
        if (Testing::FindDrawnFinger(view->GetObject())) {
            const Engine::Bounds now = drawn(*ball);
            if (!upright) upright = now.Center.y > drawn(*stick).Center.y;
            if (!deepest || now.GetMin().y < deepest->GetMin().y - 1) {
                deepest = now;
                stickThere = drawn(*stick);
                Testing::Screenshot("cakepop-dip-hand");
            }
        }
        Step();
    });
    ASSERT_TRUE(carry) << "no hand showed the dip";
    EXPECT_TRUE(upright.value_or(false)) << "the hand took the pop already turned over";
    ASSERT_TRUE(deepest && stickThere);
    EXPECT_LT(deepest->Center.y, stickThere->Center.y) << "the hand put the pop in stick first";
    EXPECT_TRUE(deepest->Center.x > pan.GetMin().x && deepest->Center.x < pan.GetMax().x &&
                deepest->Center.y < pan.GetMax().y && deepest->GetMin().y >= pan.GetMin().y)
        << "the ball, down at " << deepest->Center.x << ", " << deepest->Center.y << ", is not in the pan from "
        << pan.GetMin().x << ", " << pan.GetMin().y << " to " << pan.GetMax().x << ", " << pan.GetMax().y;
    EXPECT_LT(carry->OffFinger, 6) << "the pop is drawn up to " << carry->OffFinger << " units off the finger";
}

}

namespace Kelto::Baking::DippingStepTests {

class TouchedPotTest : public DipStepTest, public testing::WithParamInterface<CarriedDip> {};

// A finger on the jar or the pot, beside what is to be dipped, is answered at once: the jar wobbles and is heard,
// stays where it stands, and the hand shows what to take, where a drag on the processor's jar was silent and still.
TEST_P(TouchedPotTest, AFingerOnThePotWobblesItWithASound) {
    const Ref<DoughvaleDippingStepView> view = OpenDipStep("CakePops", "Dip");
    ASSERT_TRUE(view) << "stuck on " << GetNickName();
    const Ref<DippingController> controller = view->GetDippableObject()->GetObject().GetComponent<DippingController>();
    ASSERT_TRUE(controller);
    ASSERT_TRUE(StepUntil([&] { return controller->GetCurrentState() == DippingController::eDippingState::IDLE; }, 5));
    SceneObject& pot = view->GetBowl()->GetObject();
    const Engine::Bounds drawn = Testing::GetDrawnBounds(pot, Testing::eDrawnParts::OwnPicture);
    const Engine::Vector3 rest = pot.GetPosition();
    const Ref<AudioManager> audio = AudioManager::Instance();
    audio->StopSFX();
    // Low on its front, away from the rim where what is dipped goes in.
    Press({drawn.Center.x, drawn.GetMin().y + drawn.Size.y * 0.25f});
    Step();
    EXPECT_TRUE(audio->IsSFXPlaying(AudioManager::LoadSFXClip("Boing", false))) << "the pot is not heard";
    float wobble = 0;
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        wobble = std::max(wobble, glm::distance(pot.GetPosition(), rest));
    }
    Release();
    EXPECT_GT(wobble, 3.f) << "the pot did not move under the finger";
    StepSeconds(1);
    EXPECT_LT(glm::distance(pot.GetPosition(), rest), 0.01f) << "the wobble did not come back to rest";
    EXPECT_EQ(controller->GetCurrentState(), DippingController::eDippingState::IDLE);
}

INSTANTIATE_TEST_SUITE_P(Pots, TouchedPotTest,
                         testing::Values(CarriedDip{"CakePops", "Shape"}, CarriedDip{"CakePops", "Dip"},
                                         CarriedDip{"CandyApple", "Dip"}),
                         [](const testing::TestParamInfo<CarriedDip>& info) {
                             return std::string(info.param.Recipe) + info.param.Step;
                         });

class LeftWhereTheHandHeldItTest : public DipStepTest, public testing::WithParamInterface<CarriedDip> {};

// A child who watched the hand hold the treat over the pot and reaches there well after it flew home takes it there,
// until the hand shows again, where that place took a finger only for a second and a half; a finger on the pot is
// still the pot's, which wobbles and leaves the treat where it lies.
TEST_P(LeftWhereTheHandHeldItTest, TheTreatIsTakenWhereTheHandLeftItLongAfterAndThePotStillWobbles) {
    const Ref<DippingController> controller = OpenWaitingDip(GetParam());
    ASSERT_TRUE(controller) << "stuck on " << GetNickName();
    const Ref<DoughvaleDippingStepView> view = m_View;
    const SceneObject& held = controller->GetTouchableObject()->GetObject();
    const auto centre = [&] { return Vector2(Testing::GetDrawnBounds(held, Testing::eDrawnParts::OwnPicture).Center); };
    const auto watchAndWait = [&] {
        std::optional<Testing::HandCarry> carry = Testing::WatchHandCarry(view->GetObject(), held, [&] { Step(); });
        for (float waited = 0; carry && waited < HandCarriedPictures::REACH_TIME * 2; waited += Engine::Time::FRAME) {
            Step();
            if (Testing::FindDrawnFinger(view->GetObject())) return std::optional<Testing::HandCarry>();
        }
        return carry;
    };
    SceneObject& pot = view->GetBowl()->GetObject();
    const Engine::Bounds potDrawn = Testing::GetDrawnBounds(pot, Testing::eDrawnParts::OwnPicture);

    // A tap on the pot, under where the hand left the treat, wobbles the pot with its sound and takes nothing.
    std::optional<Testing::HandCarry> carry = watchAndWait();
    ASSERT_TRUE(carry) << "no hand showed the way, or it came again at once";
    const Vector2 rest = centre();
    const Vector3 potRest = pot.GetPosition();
    // Where the treat was drawn as the hand left it and the pot is drawn too: the pot's own rim.
    const Engine::Bounds lying = Testing::GetDrawnBounds(held, Testing::eDrawnParts::OwnPicture);
    const Vector2 by = carry->Way.back() + carry->Grip - rest;
    const Vector2 low = glm::max(Vector2(lying.GetMin()) + by, Vector2(potDrawn.GetMin()));
    const Vector2 high = glm::min(Vector2(lying.GetMax()) + by, Vector2(potDrawn.GetMax()));
    ASSERT_TRUE(low.x < high.x && low.y < high.y) << "the hand did not hold it over the pot";
    const Vector2 onPot = (low + high) / 2.0f;
    const Ref<AudioManager> audio = AudioManager::Instance();
    audio->StopSFX();
    Press(onPot);
    float wobble = 0;
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        wobble = std::max(wobble, glm::distance(pot.GetPosition(), potRest));
    }
    Release();
    StepSeconds(0.2f);
    EXPECT_TRUE(audio->IsSFXPlaying(AudioManager::LoadSFXClip("Boing", false))) << "the pot is not heard";
    EXPECT_GT(wobble, 3.f) << "the pot did not move under the finger";
    EXPECT_EQ(controller->GetCurrentState(), DippingController::eDippingState::IDLE) << "the tap on the pot took it";
    StepSeconds(1);
    EXPECT_LT(glm::distance(centre(), rest), 1) << "the tap on the pot moved it";

    // Where the hand left it, long after it flew home, a finger takes it and carries it into the pot.
    carry = watchAndWait();
    ASSERT_TRUE(carry) << "no hand showed the way again, or it came again at once";
    const Vector2 heldAt = carry->Way.back();
    Press(heldAt);
    Step();
    ASSERT_EQ(controller->GetCurrentState(), DippingController::eDippingState::DRAGGED)
        << "nothing was taken where the hand left it, at " << heldAt.x << ", " << heldAt.y;
    EXPECT_LT(glm::distance(centre() - heldAt, carry->Grip), 6) << "taken, it did not come under the finger";
    MoveTo(Vector2(pot.GetPosition()), 0.3f);
    Release();
    EXPECT_TRUE(GoesIntoThePot(*controller)) << "carried to the pot, it did not go in";
}

INSTANTIATE_TEST_SUITE_P(Dips, LeftWhereTheHandHeldItTest, CARRIED_DIPS, NameDip);

class WaitingForTheDipTest : public DipStepTest, public testing::WithParamInterface<CarriedDip> {};

// A child who waits beside the treat always has a way to follow: the hand that carries it into the pot and the arrow
// that bows from it into the pot take turns, each showing while the other rests, also once a finger on the pot has
// brought the hand back early; they showed together and then left the screen bare for 4 s.
TEST_P(WaitingForTheDipTest, TheHandAndTheArrowTakeTurnsSoTheWayIsNeverLongUnshown) {
    const Ref<DoughvaleDippingStepView> view = OpenDipStep(GetParam().Recipe, GetParam().Step);
    ASSERT_TRUE(view) << "stuck on " << GetNickName();
    const Ref<DippingController> controller = view->GetDippableObject()->GetObject().GetComponent<DippingController>();
    ASSERT_TRUE(controller);
    const Ref<CurveHint> arrowHint = controller->GetHint().As<CurveHint>();
    ASSERT_TRUE(arrowHint) << "the treat shows no arrow into the pot";
    const Ref<SceneObject> arrow = arrowHint->GetObject().FindChild("Arrow");
    ASSERT_TRUE(arrow && arrow->GetComponent<Renderer>());
    ASSERT_TRUE(StepUntil([&] { return controller->GetCurrentState() == DippingController::eDippingState::IDLE; }, 5));
    const auto arrowShown = [&] {
        return arrow->IsActiveInHierarchy() && arrow->GetComponent<Renderer>()->GetMaterial()->GetColor().a > 0.5f;
    };
    const Engine::Bounds pot = Testing::GetDrawnBounds(view->GetBowl()->GetObject(), Testing::eDrawnParts::OwnPicture);
    float bare = 0, longestBare = 0, together = 0;
    bool handSeen = false, arrowSeen = false, potTouched = false;
    for (float waited = 0; waited < 26; waited += Engine::Time::FRAME) {
        Step();
        const bool hand = Testing::FindDrawnFinger(view->GetObject()).has_value();
        const bool shown = arrowShown();
        handSeen |= hand;
        arrowSeen |= shown;
        bare = hand || shown ? 0 : bare + Engine::Time::FRAME;
        longestBare = std::max(longestBare, bare);
        if (hand && shown) together += Engine::Time::FRAME;
        // While the arrow shows, a finger on the pot, away from the treat, calls the hand back at once.
        if (!potTouched && waited > 12 && shown) {
            Press({pot.Center.x, pot.GetMin().y + pot.Size.y * 0.25f});
            Step();
            Release();
            potTouched = true;
        }
    }
    ASSERT_TRUE(handSeen && arrowSeen) << "the hand " << handSeen << ", the arrow " << arrowSeen;
    EXPECT_TRUE(potTouched);
    EXPECT_LT(longestBare, 1.5f) << "a child who waited saw no way into the pot for " << longestBare << " s";
    EXPECT_LT(together, 0.5f) << "the hand and the arrow showed together for " << together << " s";
    EXPECT_EQ(controller->GetCurrentState(), DippingController::eDippingState::IDLE);
}

INSTANTIATE_TEST_SUITE_P(Treats, WaitingForTheDipTest,
                         testing::Values(CarriedDip{"CandyApple", "Dip"}, CarriedDip{"FruitPops", "Dip"}),
                         [](const testing::TestParamInfo<CarriedDip>& info) {
                             return std::string(info.param.Recipe) + info.param.Step;
                         });

}
