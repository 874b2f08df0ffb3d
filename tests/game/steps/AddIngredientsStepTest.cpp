#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/audio/AudioManager.h"
#include "game/items/IngredientEgg.h"
#include "game/items/IngredientObject.h"
#include "game/items/TappableIngredientObject.h"
#include "game/items/TiltableIngredientObject.h"
#include "game/items/animations/EggAnimation.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/slush/SlushMachineBowl.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/Shadow.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/views/RecipeStepViewBase.h"
#include "game/recipe/views/StepItemPositionner.h"
#include "game/recipe/voice/BakingVOController.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/ingredients/AddIngredientsStepView.h"
#include "play/DrawnPlacement.h"
#include "support/Drawn.h"
#include "support/FlowTest.h"
#include "support/HeardClips.h"
#include "support/Pictures.h"

#include <fmt/ranges.h>

#include <array>
#include <limits>
#include <map>
#include <optional>
#include <set>

namespace Kelto::Baking::AddIngredientsStepTests {

/// The mint bowl and the real ingredients, on the real counter.
class AddIngredientsStepTest : public Testing::FlowTest {
protected:
    /// The step between two empty ones, with the bowl of `components`; an item that only an earlier step makes, as
    /// the slush machine, is set out by the first of them.
    void Play(std::string_view addStep,
              std::string_view components = R"(<Component name="Bowl" prefabName="MixingBowl" type="BOWL" />)",
              bool bowlBefore = false) {
        WriteContent("resources/XML/Recipes/Adding.xml",
                     fmt::format(R"(
            <recipe>
              <Components>{}</Components>
              <steps>
                <Empty stepNickName="Before">{}</Empty>
                {}
                <Empty stepNickName="After"><components><component name="Bowl" /></components></Empty>
              </steps>
            </recipe>)",
                                 components, bowlBefore ? R"(<components><component name="Bowl" /></components>)" : "",
                                 addStep));
        Boot(Testing::STEP_FLOW);
        ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("Adding"));
        WaitForFlow();
    }

    /// The step of `addStep` opened, as `Play` sets it out, with its view once it shows; none if it shows none.
    Ref<AddIngredientsStepViewBase> Open(std::string_view addStep) {
        Play(addStep);
        RecipeManager::Instance()->GoToNextStep();
        WaitForFlow();
        return GetStepView().As<AddIngredientsStepViewBase>();
    }

    /// Touched by `touch` where it stands, once the hand has shown up, the ingredient is shown its own way again by
    /// the hand once it is back in its place.
    void ExpectShownItsWayOnceBack(const Ref<AddIngredientsStepViewBase>& view, const Ref<IngredientObject>& ingredient,
                                   const std::function<void(Engine::Vector2)>& touch);

    void ReplayWithHandedOver(const std::string& handedOver, std::shared_ptr<AddIngredientsRecipeStep>& step);
    /// The ingredients of the step set out on the counter, once all of them wait there; none unless there are `count`.
    std::vector<Ref<IngredientObject>> WaitForIngredients(size_t count);
    /// Carries the ingredient over the bowl as a child does, taps it there when it waits for taps, as the egg and the
    /// butter do, and waits until it is used up.
    void UseIngredient(const Ref<IngredientObject>& ingredient, Engine::Vector2 bowl);
    /// Where a hand holds the pictures of the item whose touch area is `touch` still at the end of its way, once it
    /// does within `seconds`: a while still and well away from where the item lies, as it only slows down for a moment
    /// where its way turns.
    std::optional<Engine::Vector2> WaitUntilHeldStill(const SceneObject& touch, float seconds) {
        const Engine::Vector2 rest = Testing::GetDrawnCentre(touch);
        Engine::Vector2 last = rest;
        int stillFrames = 0;
        const bool held = StepUntil(
            [&] {
                const Engine::Vector2 now = Testing::GetDrawnCentre(touch);
                const bool still = glm::distance(now, last) < 0.5f && glm::distance(now, rest) > 100;
                last = now;
                stillFrames = still ? stillFrames + 1 : 0;
                return stillFrames >= 12;
            },
            seconds);
        return held ? std::optional(last) : std::nullopt;
    }
    /// Steps on until nothing of the used item shows on the screen, calling `look` with what it draws each frame.
    void FollowUntilGone(const Ref<SceneObject>& item, const std::function<void(const Engine::Bounds&)>& look);
    /// A melting step opened with its two ingredients set out beside `pot`: `first`, then a quarter cup of butter.
    void OpenMelting(const char* first, const char* quantity, const char* pot, Ref<AddIngredientsStepViewBase>& view,
                     std::vector<Ref<IngredientObject>>& ingredients) {
        Play(fmt::format(R"(<DoughvaleAddIngredient stepNickName="Melt" prefabPath="Ingredient/Melting">
              <components><component name="Bowl" /></components>
              <ingredients>
                <ingredient name="{}"><quantity value="{}" type="CUP" /></ingredient>
                <ingredient name="Butter"><quantity value="1/4" type="CUP" /></ingredient>
              </ingredients>
            </DoughvaleAddIngredient>)",
                         first, quantity),
             fmt::format(R"(<Component name="Bowl" prefabName="{}" type="BOWL" />)", pot));
        RecipeManager::Instance()->GoToNextStep();
        WaitForFlow();
        ASSERT_TRUE(
            StepUntil([&] { return static_cast<bool>(view = GetStepView().As<AddIngredientsStepViewBase>()); }, 10));
        ingredients = WaitForIngredients(2);
        ASSERT_EQ(ingredients.size(), 2u);
    }

    /// The first adding step of a real recipe, once all its ingredients wait on the counter: its view and those
    /// ingredients.
    void OpenFirstStep(const char* recipe, Ref<AddIngredientsStepViewBase>& view,
                       std::vector<Ref<IngredientObject>>& ingredients) {
        Boot(Testing::STEP_FLOW);
        ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe(recipe));
        WaitForFlow();
        ASSERT_TRUE(
            StepUntil([&] { return static_cast<bool>(view = GetStepView().As<AddIngredientsStepViewBase>()); }, 10));
        ingredients = WaitForIngredients(view->GetIngredientObjects().size());
        ASSERT_FALSE(ingredients.empty());
    }

    static Ref<RecipeStepViewBase> GetStepView() { return GetFlow()->GetCurrentView().As<RecipeStepViewBase>(); }
    static std::string GetNickName() {
        const Ref<RecipeStepViewBase> view = GetStepView();
        return view && view->GetRecipeStep() ? view->GetRecipeStep()->GetStepNickName() : GetViewKey();
    }
};

TEST_F(AddIngredientsStepTest, AnIngredientWithoutATemplateIsLeftOutAndAStepLeftEmptyEndsAtOnce) {
    Play(
        R"(<AddIngredients stepNickName="Add" prefabPath="Ingredient"><components><component name="Bowl" /></components>
              <ingredients><ingredient name="FoodColoringPink"><quantity value="2" type="DROP" /></ingredient></ingredients>
            </AddIngredients>)");
    RecipeManager::Instance()->GoToNextStep();
    WaitForFlow();
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 10)) << "stuck on " << GetNickName();
    EXPECT_EQ(TakeLog("Resource FoodColoringPink doesn't exist"), 1);
    EXPECT_EQ(TakeLog("The ingredient FoodColoringPink has no object"), 1);
}

/// Hands an ingredient to the add step, goes on past it and comes back to it.
void AddIngredientsStepTest::ReplayWithHandedOver(const std::string& handedOver,
                                                  std::shared_ptr<AddIngredientsRecipeStep>& step) {
    Play(
        R"(<AddIngredients stepNickName="Add" prefabPath="Ingredient"><components><component name="Bowl" /></components>
              <ingredients><ingredient name="Milk"><quantity value="1/2" type="CUP" /></ingredient></ingredients>
            </AddIngredients>)");
    RecipeManager::Instance()->GoToNextStep(
        {{RecipeStepViewBase::INGREDIENT_PARAMETER, RecipeIngredient(handedOver, 0.25f, eIngredientUnit::CUP)}});
    WaitForFlow();
    ASSERT_EQ(GetNickName(), "Add");
    const Ref<AddIngredientsStepViewBase> view = GetStepView().As<AddIngredientsStepViewBase>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetObject().GetComponent<StepItemPositionner>()->GetItemMovementVelocity(), 850)
        << "the ingredients come in quicker than other steps' items";
    EXPECT_EQ(view->GetIngredientObjects().size(), 2u) << "its own carton and the one handed over";
    step = std::dynamic_pointer_cast<AddIngredientsRecipeStep>(view->GetRecipeStep());
    EXPECT_TRUE(step->ToAddIngredientsList().contains(handedOver));

    RecipeManager::Instance()->GoToNextStep();
    WaitForFlow();
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 10));
    Go("TEST_PAUSE");
    Go("TEST_STEP_BACK");
    WaitForFlow();
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "Add"; }, 10));
}

TEST_F(AddIngredientsStepTest, ComingBackKeepsTheStepsOwnEntryOfAHandedOverIngredient) {
    std::shared_ptr<AddIngredientsRecipeStep> step;
    ASSERT_NO_FATAL_FAILURE(ReplayWithHandedOver("Milk", step));
    ASSERT_TRUE(step->ToAddIngredientsList().contains("Milk"));
    EXPECT_FLOAT_EQ(step->ToAddIngredientsList().at("Milk").front().GetQuantity(), 0.5f);
}

TEST_F(AddIngredientsStepTest, ComingBackDropsTheEntryThatAHandedOverIngredientMade) {
    std::shared_ptr<AddIngredientsRecipeStep> step;
    ASSERT_NO_FATAL_FAILURE(ReplayWithHandedOver("Butter", step));
    EXPECT_TRUE(step->ToAddIngredientsList().contains("Milk"));
    // Replaying hands the butter over again, as a new entry of its own.
    EXPECT_EQ(step->ToAddIngredientsList().at("Butter").size(), 1u);
    EXPECT_TRUE(step->GetParameterAddedEntry());
}

TEST_F(AddIngredientsStepTest, WhileTheButterWaitsOverTheBowlForItsTapsTheEggCannotBeBroughtToo) {
    const Ref<AddIngredientsStepViewBase> view = Open(
        R"(<AddIngredients stepNickName="Add" prefabPath="Ingredient"><components><component name="Bowl" /></components>
              <ingredients><ingredient name="Butter"><quantity value="1/2" type="CUP" /></ingredient>
                <ingredient name="EGG"><quantity value="1" type="UNIT" /></ingredient></ingredients>
            </AddIngredients>)");
    ASSERT_TRUE(view);
    Ref<IngredientObject> butter, egg;
    for (const Ref<IngredientObject>& ingredient : view->GetIngredientObjects())
        (ingredient->GetIngredientType() == "Butter" ? butter : egg) = ingredient;
    ASSERT_TRUE(butter && egg);
    using enum IngredientObject::eIngredientObjectState;
    ASSERT_TRUE(StepUntil([&] { return butter->GetCurrentState() == IDLE && egg->GetCurrentState() == IDLE; }, 6));
    ASSERT_TRUE(butter->GetBowl());
    const Engine::Vector2 bowl(butter->GetBowl()->GetObject().GetPosition());
    const auto bring = [&](const Ref<IngredientObject>& ingredient) {
        Press(Engine::Vector2(ingredient->GetTouchableObject()->GetObject().GetPosition()));
        MoveTo(bowl, 0.4f);
        Release();
        StepSeconds(1.5f);
    };
    bring(butter);
    ASSERT_NE(butter->GetCurrentState(), IDLE) << "the butter waits over the bowl for its taps";
    const Engine::Vector3 eggAt = egg->GetObject().GetPosition();
    // One slice is cut: the hand that taps on the butter goes away for a while.
    const Ref<SceneObject> butterHand = butter->GetObject().FindChild("Dish/TapHint/Hand");
    ASSERT_TRUE(butterHand);
    Tap(Engine::Vector2(butter->GetTouchableObject()->GetObject().GetPosition()));
    StepSeconds(0.3f);
    ASSERT_FALSE(butterHand->IsActiveInHierarchy());
    // A touch on the egg that waits its turn is still answered at once: it wobbles and is heard, and stays, and the
    // hand shows straight away that the butter is to be tapped first.
    const Ref<SceneObject> body = egg->GetObject().FindChild("Shell/Body");
    ASSERT_TRUE(body);
    const Engine::Vector3 bodyAt = body->GetLocalPosition();
    const Ref<AudioManager> audio = AudioManager::Instance();
    audio->StopSFX();
    Press(Engine::Vector2(egg->GetTouchableObject()->GetObject().GetPosition()));
    Step();
    EXPECT_TRUE(audio->IsSFXPlaying(AudioManager::LoadSFXClip("Boing", false))) << "the waiting egg is not heard";
    Step();
    EXPECT_TRUE(butterHand->IsActiveInHierarchy()) << "nothing shows that the butter waits for its taps";
    float wobble = 0;
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        wobble = std::max(wobble, glm::distance(body->GetLocalPosition(), bodyAt));
    }
    EXPECT_GT(wobble, 3.f) << "the waiting egg did not move under the finger";
    // It taps on the butter twice without a break, when the pause after the slice that was cut runs out too.
    bool tapping = true;
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        tapping = tapping && butterHand->IsActiveInHierarchy();
    }
    EXPECT_TRUE(tapping) << "the hand that shows the butter's taps went away in the middle of them";
    MoveTo(bowl, 0.4f);
    Release();
    StepSeconds(1);
    EXPECT_EQ(egg->GetCurrentState(), IDLE);
    EXPECT_LT(glm::distance(egg->GetObject().GetPosition(), eggAt), 1.f) << "the waiting egg went with the finger";
    EXPECT_LT(glm::distance(body->GetLocalPosition(), bodyAt), 0.01f) << "the wobble did not come back to rest";
    bring(egg);
    EXPECT_EQ(egg->GetCurrentState(), IDLE) << "the egg would wait on the same rim, under the butter";
    EXPECT_LT(glm::distance(egg->GetObject().GetPosition(), eggAt), 1.f);
    // Once the butter is all in, the egg comes.
    for (int tap = 0; tap < 8 && butter->GetCurrentState() != NONE; ++tap) {
        Tap(Engine::Vector2(butter->GetTouchableObject()->GetObject().GetPosition()));
        StepSeconds(0.6f);
    }
    ASSERT_TRUE(StepUntil([&] { return egg->GetCurrentState() == IDLE && egg->IsActive(); }, 4));
    bring(egg);
    EXPECT_NE(egg->GetCurrentState(), IDLE);
}

/// A jug that tips into the bowl reports its arrival as it enters the bowl's zone and again as it reaches the
/// bowl: its added line is heard once, and again only when it is carried there again.
TEST_F(AddIngredientsStepTest, TheAddedLineOfAnIngredientThatTipsInIsHeardOnceForEachCarry) {
    Play(
        R"(<AddIngredients stepNickName="Add" prefabPath="Ingredient"><components><component name="Bowl" /></components>
              <ingredients><ingredient name="StrawberryJuice"><quantity value="1" type="CUP" /></ingredient>
                <ingredient name="LemonSyrup"><quantity value="1/2" type="CUP" /></ingredient></ingredients>
              <VoiceOvers>
                <CustomVoiceOver key="INGREDIENT_ADDED"><VoiceOver animationType="REACT_NORMAL" path="Slush_Ice_Added" /></CustomVoiceOver>
              </VoiceOvers>
            </AddIngredients>)");
    RecipeManager::Instance()->GoToNextStep();
    WaitForFlow();
    const Ref<AddIngredientsStepViewBase> view = GetStepView().As<AddIngredientsStepViewBase>();
    ASSERT_TRUE(view);
    std::vector<std::string> said;
    BakingVOController::Instance()->OnStartPlayVO.Add(Unowned([&](const std::string& path) { said.push_back(path); }));
    using enum IngredientObject::eIngredientObjectState;
    const Engine::Vector2 bowl = Testing::GetDrawnCentre(view->GetIngredientObjects().front()->GetBowl()->GetObject());
    int carried = 0;
    for (const Ref<IngredientObject>& ingredient : view->GetIngredientObjects()) {
        SCOPED_TRACE(ingredient->GetIngredientType());
        ASSERT_TRUE(StepUntil([&] { return ingredient->GetCurrentState() == IDLE && ingredient->IsActive(); }, 6));
        Press(Testing::GetDrawnCentre(ingredient->GetTouchableObject()->GetObject()));
        MoveTo(bowl, 0.4f);
        Release();
        ASSERT_TRUE(StepUntil([&] { return ingredient->GetCurrentState() != IDLE; }, 2));
        // The added line lasts a few seconds; a second one would follow it in the queue.
        StepSeconds(6);
        EXPECT_EQ(std::ranges::count(said, "Slush_Ice_Added"), ++carried) << "heard as often as carried";
        // It tips in by itself; the last one, all in, ends the step, which takes it away.
        ASSERT_TRUE(StepUntil([&] { return !ingredient || ingredient->GetCurrentState() == NONE; }, 8));
    }
}

std::vector<Ref<IngredientObject>> AddIngredientsStepTest::WaitForIngredients(size_t count) {
    const Ref<AddIngredientsStepViewBase> view = GetStepView().As<AddIngredientsStepViewBase>();
    if (!view) return {};
    const std::vector<Ref<IngredientObject>> ingredients = view->GetIngredientObjects();
    using enum IngredientObject::eIngredientObjectState;
    if (ingredients.size() != count ||
        !StepUntil(
            [&] {
                return std::ranges::all_of(ingredients, [](const auto& one) { return one->GetCurrentState() == IDLE; });
            },
            6))
        return {};
    return ingredients;
}

void AddIngredientsStepTest::UseIngredient(const Ref<IngredientObject>& ingredient, Engine::Vector2 bowl) {
    ASSERT_TRUE(StepUntil([&] { return ingredient->IsActive(); }, 6));
    Press(Testing::GetDrawnCentre(ingredient->GetTouchableObject()->GetObject()));
    const Testing::HeardClips heard;
    MoveTo(bowl, 0.4f);
    Release();
    if (ingredient->GetIngredientType() == "Butter") {
        EXPECT_TRUE(heard.Has("PlacePlate")) << "the plate let go over the bowl is not heard";
    }
    // The egg and the butter wait over the bowl for their taps.
    if (const Ref<IngredientEgg> egg = ingredient.As<IngredientEgg>()) {
        ASSERT_TRUE(StepUntil([&] { return egg->IsTapEnabled(); }, 4));
        Tap(Engine::Vector2(egg->GetTouchableObject()->GetObject().GetPosition()));
    } else if (ingredient->GetIngredientType() == "Butter") {
        StepSeconds(0.8f);
        for (int tap = 0; tap < 4; ++tap) {
            Tap(Engine::Vector2(ingredient->GetTouchableObject()->GetObject().GetPosition()));
            StepSeconds(0.4f);
        }
    }
    // A jug waits over the bowl until the tablet is tipped.
    const bool tips = ingredient.As<TiltableIngredientObject>().Get() != nullptr;
    if (tips) SetTilted(true);
    ASSERT_TRUE(
        StepUntil([&] { return ingredient->GetCurrentState() == IngredientObject::eIngredientObjectState::NONE; }, 8));
    if (tips) SetTilted(false);
}

void AddIngredientsStepTest::FollowUntilGone(const Ref<SceneObject>& item,
                                             const std::function<void(const Engine::Bounds&)>& look) {
    ASSERT_TRUE(StepUntil(
        [&] {
            if (!item) return true;
            const Engine::Bounds drawn = Testing::GetDrawnBounds(*item, Testing::eDrawnParts::OwnPicture);
            const bool shows = item->IsActiveInHierarchy() && drawn.Size.x > 0 &&
                               drawn.GetMax().x > -Testing::SCREEN_HALF_WIDTH &&
                               drawn.GetMin().x < Testing::SCREEN_HALF_WIDTH;
            if (shows) look(drawn);
            return !shows;
        },
        8));
}

TEST_F(AddIngredientsStepTest, AUsedIngredientLeavesAlongTheCounterAtTheHeightWhereItStood) {
    Play(
        R"(<AddIngredients stepNickName="Add" prefabPath="Ingredient"><components><component name="Bowl" /></components>
              <ingredients><ingredient name="Milk"><quantity value="1/2" type="CUP" /></ingredient>
                <ingredient name="EGG"><quantity value="1" type="UNIT" /></ingredient>
                <ingredient name="Sugar"><quantity value="1/2" type="CUP" /></ingredient>
                <ingredient name="Butter"><quantity value="1/2" type="CUP" /></ingredient></ingredients>
            </AddIngredients>)");
    RecipeManager::Instance()->GoToNextStep();
    WaitForFlow();
    const std::vector<Ref<IngredientObject>> ingredients = WaitForIngredients(4);
    ASSERT_FALSE(ingredients.empty());
    const Engine::Vector2 bowl = Testing::GetDrawnCentre(ingredients.front()->GetBowl()->GetObject());
    for (const Ref<IngredientObject>& ingredient : ingredients) {
        SCOPED_TRACE(ingredient->GetIngredientType());
        const Ref<SceneObject> item = &ingredient->GetObject();
        const float stoodFoot = Testing::GetDrawnBounds(*item, Testing::eDrawnParts::OwnPicture).GetMin().y;
        UseIngredient(ingredient, bowl);
        if (HasFatalFailure()) return;
        // Followed until the last frame in which some of it shows on the screen.
        std::optional<Engine::Bounds> last;
        FollowUntilGone(item, [&](const Engine::Bounds& drawn) { last = drawn; });
        ASSERT_TRUE(last);
        EXPECT_LT(last->GetMin().y, stoodFoot + 20) << "it leaves over the wall, at the height where it poured";
    }
}

class SimmerTest : public AddIngredientsStepTest, public testing::WithParamInterface<std::pair<const char*, bool>> {};

/// Milk poured into a cold mixing bowl is heard going in and then nothing more, where a simmer went on under every
/// later step until the bowl was carried off; in a saucepan on the hob it simmers.
TEST_P(SimmerTest, MilkSimmersInTheSaucepanOnTheHobAndNotInTheMixingBowl) {
    const auto& [bowlPrefab, simmers] = GetParam();
    Play(
        R"(<AddIngredients stepNickName="Add" prefabPath="Ingredient"><components><component name="Bowl" /></components>
              <ingredients><ingredient name="Milk"><quantity value="1/2" type="CUP" /></ingredient></ingredients>
            </AddIngredients>)",
        fmt::format(R"(<Component name="Bowl" prefabName="{}" type="BOWL" />)", bowlPrefab));
    if (HasFatalFailure()) return;
    RecipeManager::Instance()->GoToNextStep();
    WaitForFlow();
    const std::vector<Ref<IngredientObject>> ingredients = WaitForIngredients(1);
    ASSERT_EQ(ingredients.size(), 1u);
    UseIngredient(ingredients.front(), Testing::GetDrawnCentre(ingredients.front()->GetBowl()->GetObject()));
    if (HasFatalFailure()) return;
    EXPECT_EQ(AudioManager::Instance()->IsLoopingSFXPlaying(BowlContentController::SIMMERING_TAG), simmers);
}

INSTANTIATE_TEST_SUITE_P(Bowls, SimmerTest,
                         testing::Values(std::pair{"MixingBowl", false}, std::pair{"Saucepan", true}),
                         [](const testing::TestParamInfo<std::pair<const char*, bool>>& info) {
                             return std::string(info.param.first);
                         });

/// A counter of the game's own ingredients, each carried to its bowl and followed on its way back.
struct WayBackCase {
    std::string Name;
    std::string Components;
    std::string Step;
    size_t Count;
    bool BowlBefore = false;
};

class WayBackTest : public AddIngredientsStepTest, public testing::WithParamInterface<WayBackCase> {};

// A used ingredient is carried home low over the counter, drawn in front of those it passes: it never rises over the
// height where it poured, nor is it drawn behind one still waiting.
TEST_P(WayBackTest, AUsedIngredientGoesHomeLowAndInFrontOfTheOnesStillWaiting) {
    Play(GetParam().Step, GetParam().Components, GetParam().BowlBefore);
    // The syrups go into the machine's middle bowl and the one on its right, once the juice has filled the first.
    if (const Ref<SlushMachineBowl> machine =
            RecipeManager::Instance()->GetRecipeItem<SlushMachineBowl>("Bowl", BakingEnums::eComponentTypes::BOWL))
        machine->IncrementBowlIndex();
    RecipeManager::Instance()->GoToNextStep();
    WaitForFlow();
    const std::vector<Ref<IngredientObject>> ingredients = WaitForIngredients(GetParam().Count);
    ASSERT_FALSE(ingredients.empty());
    const Engine::Vector2 bowl = Testing::GetDrawnCentre(ingredients.front()->GetBowl()->GetObject());
    // How much of one picture lies over another's: nothing unless more than a corner.
    const auto overlap = [](const Engine::Bounds& one, const Engine::Bounds& other) {
        const float width = std::min(one.GetMax().x, other.GetMax().x) - std::max(one.GetMin().x, other.GetMin().x);
        const float height = std::min(one.GetMax().y, other.GetMax().y) - std::max(one.GetMin().y, other.GetMin().y);
        return width > 20 && height > 20 ? width * height : 0.0f;
    };
    const auto pictureOf = [](const Ref<IngredientObject>& one) {
        return Testing::GetDrawnBounds(one->GetObject(), Testing::eDrawnParts::OwnPicture);
    };
    const auto depthOf = [](const Ref<IngredientObject>& one) {
        return one->GetTouchableObject()->GetObject().GetPosition().z;
    };
    for (const Ref<IngredientObject>& ingredient : ingredients) {
        SCOPED_TRACE(ingredient->GetIngredientType());
        const Ref<SceneObject> item = &ingredient->GetObject();
        // Where it stands it may lie a little behind the one in front of it.
        std::map<std::string, float> standing;
        for (const Ref<IngredientObject>& other : ingredients)
            if (other != ingredient)
                standing[other->GetIngredientType()] = overlap(pictureOf(ingredient), pictureOf(other));
        const Engine::Bounds home = pictureOf(ingredient);
        UseIngredient(ingredient, bowl);
        if (HasFatalFailure()) return;
        std::set<std::string> behind;
        std::optional<Engine::Bounds> setOff;
        float highest = -Testing::SCREEN_HALF_HEIGHT;
        float highestFoot = -Testing::SCREEN_HALF_HEIGHT;
        Engine::Vector2 last(0);
        FollowUntilGone(item, [&](const Engine::Bounds& drawn) {
            if (!setOff) setOff = drawn;
            last = drawn.Center;
            highest = std::max(highest, drawn.GetMax().y);
            highestFoot = std::max(highestFoot, drawn.GetMin().y);
            // Once in its place it slides away along the counter at the depth where it stood, behind one nearer.
            if (ingredient->GetSecondsUntilBackDown() <= 0) return;
            for (const Ref<IngredientObject>& other : ingredients)
                if (other != ingredient && other->GetCurrentState() == IngredientObject::eIngredientObjectState::IDLE &&
                    depthOf(ingredient) > depthOf(other) &&
                    overlap(drawn, pictureOf(other)) > standing[other->GetIngredientType()] + 400)
                    behind.insert(other->GetIngredientType());
        });
        EXPECT_TRUE(behind.empty()) << "on its way back it passes behind "
                                    << fmt::format("{}", fmt::join(behind, ", "));
        ASSERT_TRUE(setOff);
        // No higher than where it poured or where it stands, but for a little as it turns upright: lifted over the
        // others, the flour sack rose 120 units over the wall's pictures, and the syrup jug crossed the wall high,
        // over the instructor's corner, its foot 80 units above where it poured.
        EXPECT_LT(highest, std::max(setOff->GetMax().y, home.GetMax().y) + 20)
            << "it rises high over the wall on its way back";
        EXPECT_LT(highest, Testing::SCREEN_HALF_HEIGHT) << "it leaves the screen by its top on its way back";
        // What is thrown away, as an emptied egg shell, has no way back: it shrinks and fades over the bowl.
        if (!ingredient->ComesBackWhenUsed()) {
            EXPECT_LT(glm::length(last - bowl), glm::length(last - Engine::Vector2(home.Center)))
                << "what is thrown away goes back towards its place";
            continue;
        }
        EXPECT_LT(highestFoot, std::max(setOff->GetMin().y, home.GetMin().y) + 20)
            << "it is lifted from where it poured on its way back";
    }
}

/// One counter's case: the bowl's prefab, the step's kind and its ingredients as name, quantity and unit.
WayBackCase Counter(std::string name, std::string_view bowl, std::string_view kind,
                    std::initializer_list<std::array<std::string_view, 3>> ingredients, size_t count,
                    bool bowlBefore = false) {
    std::string listed;
    for (const auto& [ingredient, value, unit] : ingredients)
        listed += fmt::format(R"(<ingredient name="{}"><quantity value="{}" type="{}" /></ingredient>)", ingredient,
                              value, unit);
    return {std::move(name), fmt::format(R"(<Component name="Bowl" prefabName="{}" type="BOWL" />)", bowl),
            fmt::format(R"(<{0} stepNickName="Add" prefabPath="Ingredient"><components><component name="Bowl" />)"
                        R"(</components><ingredients>{1}</ingredients></{0}>)",
                        kind, listed),
            count, bowlBefore};
}

INSTANTIATE_TEST_SUITE_P(
    Counters, WayBackTest,
    testing::Values(
        // The cupcakes' counter: the flour sack and the sugar box go home past the ones between them and the bowl.
        Counter("Cupcakes", "MixingBowl", "AddIngredients",
                {{"Flour", "1 1/2", "CUP"},
                 {"Sugar", "3/4", "CUP"},
                 {"Butter", "1/2", "CUP"},
                 {"EGG", "2", "UNIT"},
                 {"Milk", "1/2", "CUP"}},
                6),
        // The brownie's counter: the sugar box stands at the back beside the eggs, which stand between it and the bowl.
        Counter("Brownies", "MixingBowl", "AddIngredients",
                {{"Sugar", "3/4", "CUP"},
                 {"EGG", "2", "UNIT"},
                 {"Milk", "1/4", "CUP"},
                 {"BrowniesFlour", "1", "CUP"},
                 {"Flour", "1/4", "CUP"}},
                6),
        // The smoothie's counter: the juice jug goes home past the milk carton that stands between it and the jar.
        Counter("Smoothie", "BlenderJar", "AddIngredients", {{"BerryJuice", "1", "CUP"}, {"Milk", "1/2", "CUP"}}, 2),
        // The slush machine, whose top stands high beside the bowl that the syrup jug pours into.
        Counter("Slush", "SlushMachineBowl", "SlushAddIngredients", {{"LemonSyrup", "1/2", "CUP"}}, 1, true)),
    [](const testing::TestParamInfo<WayBackCase>& info) { return info.param.Name; });

using Testing::FindDrawnFinger;

/// On a laptop's screen the eggs stand low, the hand's cuff near the bottom edge: the hand that shows them the way
/// once the butter is all in stays upright, as in its later showings, and is not hung from above for one showing.
TEST_F(AddIngredientsStepTest, OnceTheButterIsAllInTheHandShowsTheEggsWayUpright) {
    Boot(Testing::STEP_FLOW);
    ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("Cupcakes2"));
    WaitForFlow();
    Ref<AddIngredientsStepViewBase> view;
    ASSERT_TRUE(
        StepUntil([&] { return static_cast<bool>(view = GetStepView().As<AddIngredientsStepViewBase>()); }, 10));
    const std::vector<Ref<IngredientObject>> ingredients = WaitForIngredients(view->GetIngredientObjects().size());
    ASSERT_FALSE(ingredients.empty());
    for (const Ref<IngredientObject>& ingredient : ingredients) {
        if (ingredient->GetIngredientType() == "EGG" || ingredient->GetIngredientType() == "Milk") continue;
        ASSERT_TRUE(ingredient->GetBowl());
        ASSERT_NO_FATAL_FAILURE(
            UseIngredient(ingredient, Engine::Vector2(ingredient->GetBowl()->GetObject().GetPosition())));
        if (ingredient->GetIngredientType() == "Butter") break;
    }
    int shown = 0, turned = 0;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Step();
        if (!FindDrawnFinger(view->GetObject())) continue;
        for (const Ref<DoughvaleDragHint>& hint : view->GetObject().GetComponentsInChildren<DoughvaleDragHint>())
            if (const Ref<SceneObject> hand = hint->GetObject().FindChild("Hand");
                hand && hand->IsActiveInHierarchy()) {
                ++shown;
                if (hand->GetLocalScale().y < 0) {
                    if (turned++ == 0) Testing::Screenshot("egg-hand-turned");
                }
            }
    }
    EXPECT_GT(shown, 0) << "no hand showed the egg the way";
    EXPECT_EQ(turned, 0) << "the hand was drawn turned over in " << turned << " of " << shown << " frames";
}

class HandCarryTest : public AddIngredientsStepTest, public testing::WithParamInterface<const char*> {};

/// A picture of the hand on its way to the bowl reads as a drag: the ingredient's picture (the tart's flour sack, the
/// sundae's chocolate on its plate by the pan) goes with the hand, under its finger, while its touch area stays where
/// it stands, so that a child who reaches for it there takes it; once the hand has gone it is drawn back in its place.
TEST_P(HandCarryTest, TheHandCarriesThePictureOfTheIngredientItShowsTheWayAndLeavesItsTouchInPlace) {
    Ref<AddIngredientsStepViewBase> view;
    std::vector<Ref<IngredientObject>> ingredients;
    ASSERT_NO_FATAL_FAILURE(OpenFirstStep(GetParam(), view, ingredients));
    std::optional<Engine::Vector2> pressedAt;
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(pressedAt = FindDrawnFinger(view->GetObject())); }, 12))
        << "no hand showed the way";
    // The ingredient whose touch area the hand pressed first.
    const auto hinted = std::ranges::min_element(ingredients, {}, [&](const Ref<IngredientObject>& ingredient) {
        return glm::distance(Engine::Vector2(GetTouchPoint(ingredient->GetTouchableObject()->GetObject())), *pressedAt);
    });
    const SceneObject& touch = (*hinted)->GetTouchableObject()->GetObject();
    const Engine::Vector2 rest = Testing::GetDrawnCentre(touch);
    const Engine::Vector2 grip = rest - *pressedAt;
    const Engine::Vector2 place(touch.GetPosition());
    // The shadow lies beside the pictures, on the counter where the item stands.
    const Ref<Shadow> shadow = (*hinted)->GetShadow();
    ASSERT_TRUE(shadow);
    const auto shadowOpacity = [&] { return shadow->GetComponent<Engine::Renderer>()->GetMaterial()->GetColor().a; };
    float furthest = 0, offFinger = 0, touchMoved = 0, shadowThere = 0;
    Engine::Vector2 carriedTo = place;
    std::optional<std::vector<std::string>> letGoInAir;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        Step();
        const std::optional<Engine::Vector2> finger = FindDrawnFinger(view->GetObject());
        if (!finger) break;
        touchMoved = std::max(touchMoved, glm::distance(Engine::Vector2(touch.GetPosition()), place));
        const float travelled = glm::distance(*finger, *pressedAt);
        if (!letGoInAir && travelled > 100) letGoInAir = Testing::FindHandsLettingGoInAir();
        if (travelled > furthest) {
            furthest = travelled;
            offFinger = glm::distance(Testing::GetDrawnCentre(touch) - *finger, grip);
            shadowThere = shadowOpacity();
            carriedTo = place + *finger - *pressedAt;
        }
    }
    ASSERT_GT(furthest, 100) << "the hand did not carry anything to the jar";
    EXPECT_THAT(letGoInAir.value_or(std::vector<std::string>()), testing::IsEmpty());
    EXPECT_LT(offFinger, 6) << "the hand goes to the jar without the " << (*hinted)->GetIngredientType()
                            << ", its picture " << offFinger << " units off the finger";
    EXPECT_LT(touchMoved, 1) << "the touch area went with the hand";
    EXPECT_LT(shadowThere, 0.1f) << "the shadow stays on the empty counter while the hand carries the "
                                 << (*hinted)->GetIngredientType() << " to the bowl";
    ASSERT_TRUE(StepUntil([&] { return glm::distance(Testing::GetDrawnCentre(touch), rest) < 1; }, 1))
        << "the " << (*hinted)->GetIngredientType() << " is not drawn back in its place once the hand has gone";
    EXPECT_TRUE(StepUntil([&] { return shadowOpacity() >= 1; }, 1)) << "its shadow did not come back";
    // The hand sets the picture down where the item, carried there by a finger and let go, goes to wait over the
    // rim, and not down among what the bowl holds: over a tall jar, a finger's width lower, where a drop still counts.
    Press(rest);
    MoveTo(Engine::Vector2(GetTouchPoint((*hinted)->GetBowl()->GetObject())), 0.4f);
    Release();
    using enum IngredientObject::eIngredientObjectState;
    Engine::Vector2 waits = place;
    ASSERT_TRUE(StepUntil(
        [&] {
            if ((*hinted)->GetCurrentState() == MOVE_TO_CONTAINER_ANCHOR) waits = touch.GetPosition();
            return waits != place && (*hinted)->GetCurrentState() != MOVE_TO_CONTAINER_ANCHOR;
        },
        4))
        << "let go over the bowl, the " << (*hinted)->GetIngredientType() << " did not go to wait over it";
    EXPECT_LT(glm::distance(carriedTo, waits), 40)
        << "the hand sets the " << (*hinted)->GetIngredientType() << " down at " << carriedTo.x << ", " << carriedTo.y
        << ", where, let go, it waits at " << waits.x << ", " << waits.y;
}

/// The tart's first step adds to the processor's jar; the sundae's melts chocolate in a pan on the hob; the
/// doughnuts' flour sack waits over the far rim of a deep bowl.
INSTANTIATE_TEST_SUITE_P(FirstSteps, HandCarryTest,
                         testing::Values("PometteTarvelle2", "BrowniesSundae2", "BerryDoughnuts"));

/// The candy pot's butter waits on its plate with the plate's foot on the far side of the pot's rim, to be tipped in;
/// the hand sets the plate down on the rim, also while the puffs of the sugar poured before it still rise over the
/// pot. The same hand letting go higher up leaves the plate in the air over the pot, and the check says so.
TEST_F(AddIngredientsStepTest, TheHandSetsTheButterDownOnTheRimOfThePotAndNotInTheAirAboveIt) {
    Ref<AddIngredientsStepViewBase> view;
    std::vector<Ref<IngredientObject>> ingredients;
    ASSERT_NO_FATAL_FAILURE(OpenMelting("Sugar", "2", "CandyPot", view, ingredients));
    ASSERT_EQ(ingredients.front()->GetIngredientType(), "Sugar");
    ASSERT_NO_FATAL_FAILURE(
        UseIngredient(ingredients.front(), Testing::GetDrawnCentre(ingredients.front()->GetBowl()->GetObject())));
    std::optional<Engine::Vector2> pressedAt;
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(pressedAt = FindDrawnFinger(view->GetObject())); }, 12))
        << "no hand showed the butter the way";
    ASSERT_TRUE(StepUntil(
        [&] {
            const std::optional<Engine::Vector2> finger = FindDrawnFinger(view->GetObject());
            return finger && glm::distance(*finger, *pressedAt) > 100;
        },
        4))
        << "the hand did not carry the butter to the pot";
    EXPECT_THAT(Testing::FindHandsLettingGoInAir(), testing::IsEmpty());
    const std::vector<Ref<DoughvaleDragHint>> hands = view->GetObject().GetComponentsInChildren<DoughvaleDragHint>();
    const auto hand =
        std::ranges::find_if(hands, [](const Ref<DoughvaleDragHint>& hint) { return hint->IsAnimating(); });
    ASSERT_TRUE(hand != hands.end());
    (*hand)->SetDraggingPositions((*hand)->GetStartPosition(),
                                  {(*hand)->GetPositions().back() + Engine::Vector3(0, 40, 0)});
    EXPECT_THAT(Testing::FindHandsLettingGoInAir(), testing::SizeIs(1));
}

/// Whether the ingredient is on its way in or already in: neither in the finger, nor on its way home, nor back there.
/// The egg stays taken while it goes to knock on the rim.
bool IsGoingIn(const IngredientObject& ingredient) {
    using enum IngredientObject::eIngredientObjectState;
    const auto state = ingredient.GetCurrentState();
    if (const auto* egg = dynamic_cast<const IngredientEgg*>(&ingredient); egg && egg->IsCracking()) return true;
    return state != DRAGGED && state != MOVE_BACK_TO_START_ANCHOR && state != IDLE;
}

struct TakenWhereCarried {
    const char* Name;
    /// The recipe whose first adding step is played; none for a step of `Ingredient` alone.
    const char* Recipe;
    const char* Ingredient;
    /// How the finger that takes it goes on: moved on a little and let go, let go at once as a tap, or kept down.
    enum class eThen { MovedOn, Tapped, Held } Then;
    /// How many of it the step adds, as the sundae's two eggs.
    int Count = 1;
    /// Tapped first where it lies, as a child does before the hand has shown the way.
    bool TappedWhereItLies = false;
};

class TakenWhereCarriedTest : public AddIngredientsStepTest, public testing::WithParamInterface<TakenWhereCarried> {};

/// Pressed where the hand holds its picture over the bowl, the ingredient is taken there, under the finger, and goes in
/// as from where it lies, the egg to knock on the rim: let go there, tapped or moved on a little, or with the finger
/// kept down where the hand held it, as a child who copies the hand's press, which then pours while it stays down.
TEST_P(TakenWhereCarriedTest, TheIngredientTakenWhereTheHandCarriesItStaysUnderTheFingerAndGoesIn) {
    const TakenWhereCarried& taken = GetParam();
    if (taken.Recipe) {
        Boot(Testing::STEP_FLOW);
        ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe(taken.Recipe));
        WaitForFlow();
    } else {
        Play(fmt::format(
            R"(<AddIngredients stepNickName="Add" prefabPath="Ingredient"><components><component name="Bowl" /></components>
             <ingredients><ingredient name="{}"><quantity value="{}" type="UNIT" /></ingredient></ingredients>
           </AddIngredients>)",
            taken.Ingredient, taken.Count));
        RecipeManager::Instance()->GoToNextStep();
        WaitForFlow();
    }
    Ref<AddIngredientsStepViewBase> view;
    ASSERT_TRUE(
        StepUntil([&] { return static_cast<bool>(view = GetStepView().As<AddIngredientsStepViewBase>()); }, 10));
    const std::vector<Ref<IngredientObject>> ingredients = WaitForIngredients(view->GetIngredientObjects().size());
    ASSERT_FALSE(ingredients.empty());
    if (taken.TappedWhereItLies) {
        Tap(Testing::GetDrawnCentre(ingredients.front()->GetTouchableObject()->GetObject()));
        StepSeconds(0.5f);
    }
    std::optional<Engine::Vector2> pressedAt;
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(pressedAt = FindDrawnFinger(view->GetObject())); }, 12))
        << "no hand showed the way";
    const auto hinted = std::ranges::min_element(ingredients, {}, [&](const Ref<IngredientObject>& ingredient) {
        return glm::distance(Engine::Vector2(GetTouchPoint(ingredient->GetTouchableObject()->GetObject())), *pressedAt);
    });
    ASSERT_EQ((*hinted)->GetIngredientType(), taken.Ingredient) << "the hand shows another ingredient the way";
    const SceneObject& touch = (*hinted)->GetTouchableObject()->GetObject();
    const std::optional<Engine::Vector2> held = WaitUntilHeldStill(touch, 4);
    ASSERT_TRUE(held) << "the hand never carried the " << taken.Ingredient << " away";
    const Engine::Vector2 carried = *held;
    Press(carried);
    using enum IngredientObject::eIngredientObjectState;
    ASSERT_NE((*hinted)->GetCurrentState(), IDLE)
        << "the " << taken.Ingredient << " drawn under the hand takes no touch";
    EXPECT_LT(glm::distance(Testing::GetDrawnCentre(touch), carried), 6)
        << "taken, the " << taken.Ingredient << " is drawn " << glm::distance(Testing::GetDrawnCentre(touch), carried)
        << " units away from the finger";
    using enum TakenWhereCarried::eThen;
    if (taken.Then == MovedOn) MoveTo(carried + Engine::Vector2(0, -10), 0.2f);
    if (taken.Then == Held) {
        StepSeconds(0.2f);
        EXPECT_TRUE(IsGoingIn(**hinted)) << "held down where the hand held it, the " << taken.Ingredient
                                         << " waits in the finger, in state "
                                         << static_cast<int>((*hinted)->GetCurrentState().value_or(NONE));
    }
    Release();
    EXPECT_TRUE(StepUntil(
        [&] {
            const auto state = (*hinted)->GetCurrentState();
            return state != DRAGGED && state != MOVE_BACK_TO_START_ANCHOR && state != IDLE;
        },
        1))
        << "let go where the hand showed, the " << taken.Ingredient << " is left in state "
        << static_cast<int>((*hinted)->GetCurrentState().value_or(NONE));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TakenWhereCarriedTest,
    testing::Values(
        TakenWhereCarried{"TartFlourMovedOn", "PometteTarvelle2", "Flour", TakenWhereCarried::eThen::MovedOn},
        TakenWhereCarried{"EggTapped", nullptr, "EGG", TakenWhereCarried::eThen::Tapped},
        TakenWhereCarried{"OneOfTwoEggsTappedAgain", nullptr, "EGG", TakenWhereCarried::eThen::Tapped, 2, true},
        TakenWhereCarried{"MilkTapped", nullptr, "Milk", TakenWhereCarried::eThen::Tapped},
        TakenWhereCarried{"EggHeld", nullptr, "EGG", TakenWhereCarried::eThen::Held},
        TakenWhereCarried{"MilkHeld", nullptr, "Milk", TakenWhereCarried::eThen::Held},
        TakenWhereCarried{"ButterHeld", nullptr, "Butter", TakenWhereCarried::eThen::Held}),
    [](const testing::TestParamInfo<TakenWhereCarried>& info) { return info.param.Name; });

/// The butter's plate, carried over the bowl and let go, glides to where it then waits for its taps, and the hand
/// shows it set down there: it does not jump sideways as it arrives, away from where the hand held it.
TEST_F(AddIngredientsStepTest, TheButterWaitsWhereItGlidesAndWhereTheHandSetsItDown) {
    ASSERT_TRUE(Open(
        R"(<AddIngredients stepNickName="Add" prefabPath="Ingredient"><components><component name="Bowl" /></components>
              <ingredients><ingredient name="Butter"><quantity value="1/2" type="CUP" /></ingredient></ingredients>
            </AddIngredients>)"));
    const std::vector<Ref<IngredientObject>> ingredients = WaitForIngredients(1);
    ASSERT_EQ(ingredients.size(), 1u);
    const Ref<IngredientObject>& butter = ingredients.front();
    const SceneObject& touch = butter->GetTouchableObject()->GetObject();
    const Engine::Vector2 rest = Testing::GetDrawnCentre(touch);
    const std::optional<Engine::Vector2> shown = WaitUntilHeldStill(touch, 12);
    ASSERT_TRUE(shown) << "the hand never carried the butter over the bowl";
    ASSERT_TRUE(StepUntil([&] { return glm::distance(Testing::GetDrawnCentre(touch), rest) < 1; }, 3));
    Press(rest);
    MoveTo(Engine::Vector2(GetTouchPoint(butter->GetBowl()->GetObject())), 0.4f);
    Release();
    using enum IngredientObject::eIngredientObjectState;
    Engine::Vector2 glidedTo = rest;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (butter->GetCurrentState() == MOVE_TO_CONTAINER_ANCHOR) glidedTo = Testing::GetDrawnCentre(touch);
            return butter->GetCurrentState() == ADD_INGREDIENTS;
        },
        4))
        << "let go over the bowl, the butter does not wait there";
    const Engine::Vector2 waits = Testing::GetDrawnCentre(touch);
    EXPECT_LT(glm::distance(waits, glidedTo), 2) << "the butter glides to " << glidedTo.x << ", " << glidedTo.y
                                                 << " and jumps to " << waits.x << ", " << waits.y;
    EXPECT_LT(glm::distance(waits, *shown), 10) << "the hand sets the butter down at " << shown->x << ", " << shown->y
                                                << ", where, let go, it waits at " << waits.x << ", " << waits.y;
}

/// The crispy squares' saucepan on the stove: the butter's wide plate and the bag of marshmallows stand apart, where
/// the bag stood on the plate's rim.
TEST_F(AddIngredientsStepTest, TheButterPlateAndTheMarshmallowBagBesideThePanStandApart) {
    Boot(Testing::STEP_FLOW);
    ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("CrispySquares"));
    WaitForFlow();
    Ref<AddIngredientsStepViewBase> view;
    ASSERT_TRUE(
        StepUntil([&] { return static_cast<bool>(view = GetStepView().As<AddIngredientsStepViewBase>()); }, 10));
    const std::vector<Ref<IngredientObject>> ingredients = WaitForIngredients(view->GetIngredientObjects().size());
    ASSERT_EQ(ingredients.size(), 2u);
    const Engine::Bounds one = Testing::GetDrawnBounds(ingredients[0]->GetObject(), Testing::eDrawnParts::OwnPicture);
    const Engine::Bounds other = Testing::GetDrawnBounds(ingredients[1]->GetObject(), Testing::eDrawnParts::OwnPicture);
    const float width = std::min(one.GetMax().x, other.GetMax().x) - std::max(one.GetMin().x, other.GetMin().x);
    const float height = std::min(one.GetMax().y, other.GetMax().y) - std::max(one.GetMin().y, other.GetMin().y);
    EXPECT_FALSE(width > 0 && height > 0) << ingredients[0]->GetIngredientType() << " and "
                                          << ingredients[1]->GetIngredientType() << " overlap by " << width << " units";
}

/// A first adding step of a real recipe, seen at a screen size.
using RowCase = std::tuple<const char*, Engine::Vector2Int>;
class IngredientRowTest : public AddIngredientsStepTest, public testing::WithParamInterface<RowCase> {};

// The ingredients and the bowl come in as one row, keeping their spacing: none that stands apart from another once in
// its place passes over it on the way, where the butter bound for a place further in slid in over the sugar
// box, the marshmallow bag or the chocolate, and the bowl over the milk and the eggs.
TEST_P(IngredientRowTest, TheItemsComeInWithoutPassingOverOneAnother) {
    const auto& [recipe, screen] = GetParam();
    Options.WindowSize = screen;
    Boot(Testing::STEP_FLOW);
    ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe(recipe));
    Ref<AddIngredientsStepViewBase> view;
    ASSERT_TRUE(
        StepUntil([&] { return static_cast<bool>(view = GetStepView().As<AddIngredientsStepViewBase>()); }, 10));
    const auto items = [&] {
        std::vector<Ref<SceneObject>> all;
        for (const Ref<IngredientObject>& ingredient : view->GetIngredientObjects())
            if (ingredient) all.emplace_back(&ingredient->GetObject());
        if (const Ref<Bowl> bowl = view->BowlInView()) all.emplace_back(&bowl->GetObject());
        return all;
    };
    const auto overlap = [](const Ref<SceneObject>& one, const Ref<SceneObject>& other) {
        const Engine::Bounds a = Testing::GetDrawnBounds(*one, Testing::eDrawnParts::OwnPicture);
        const Engine::Bounds b = Testing::GetDrawnBounds(*other, Testing::eDrawnParts::OwnPicture);
        return std::min({a.GetMax().x - b.GetMin().x, b.GetMax().x - a.GetMin().x, a.GetMax().y - b.GetMin().y,
                         b.GetMax().y - a.GetMin().y});
    };
    // What any two show over each other as they come, the bowl's own first picture on, until all stand still.
    std::map<std::pair<std::string, std::string>, float> most;
    ASSERT_TRUE(StepUntil(
        [&] {
            const std::vector<Ref<SceneObject>> now = items();
            for (size_t one = 0; one < now.size(); ++one)
                for (size_t other = one + 1; other < now.size(); ++other) {
                    float& seen = most[{now[one]->GetName(), now[other]->GetName()}];
                    seen = std::max(seen, overlap(now[one], now[other]));
                }
            return view->GetStepState() == RecipeStepViewBase::eStepState::PLAYING;
        },
        10));
    StepSeconds(0.5f);
    const std::vector<Ref<SceneObject>> rest = items();
    ASSERT_GE(rest.size(), 3u);
    for (size_t one = 0; one < rest.size(); ++one)
        for (size_t other = one + 1; other < rest.size(); ++other) {
            const float atRest = overlap(rest[one], rest[other]);
            if (atRest > 0) continue;
            EXPECT_LT((most[{rest[one]->GetName(), rest[other]->GetName()}]), 10)
                << rest[one]->GetName() << " passes over " << rest[other]->GetName() << " as they come in";
        }
}

INSTANTIATE_TEST_SUITE_P(
    Recipes, IngredientRowTest,
    testing::Combine(testing::Values("Cupcakes2", "CrispySquares", "ChocolateCake2", "BrowniesSundae2"),
                     testing::Values(Engine::Vector2Int(1280, 720), Engine::Vector2Int(1560, 720))));

/// How long after the child saw the bar it presses where the bar was drawn: at once, as a test does, and as late as a
/// child's finger lands, by when the hand has carried the bar on past the butter.
class CarriedBarTest : public AddIngredientsStepTest, public testing::WithParamInterface<float> {};

/// The cake pops' chocolate and butter beside the pot: while the hand carries the bar's picture across the butter on
/// its way, a press on the middle of the bar as drawn takes the bar, drawn in front, and not the butter under it, and
/// it comes under the finger there.
TEST_P(CarriedBarTest, APressOnTheCarriedBarOverTheButterTakesTheBar) {
    Ref<AddIngredientsStepViewBase> view;
    std::vector<Ref<IngredientObject>> ingredients;
    ASSERT_NO_FATAL_FAILURE(OpenMelting("WhiteChocolate", "1", "ChocolatePot", view, ingredients));
    const auto find = [&](const char* type) {
        return *std::ranges::find_if(ingredients, [&](const Ref<IngredientObject>& ingredient) {
            return ingredient->GetIngredientType() == type;
        });
    };
    const Ref<IngredientObject> bar = find("WhiteChocolate"), butter = find("Butter");
    const SceneObject& barTouch = bar->GetTouchableObject()->GetObject();
    const Engine::Bounds under =
        Testing::GetDrawnBounds(butter->GetTouchableObject()->GetObject(), Testing::eDrawnParts::OwnPicture);
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(FindDrawnFinger(view->GetObject())); }, 12))
        << "no hand showed the way";
    ASSERT_TRUE(StepUntil(
        [&] {
            const Engine::Vector2 drawn = Testing::GetDrawnCentre(barTouch);
            return drawn.x > under.GetMin().x && drawn.x < under.GetMax().x;
        },
        4))
        << "the hand does not carry the bar across the butter";
    const Engine::Vector2 seen = Testing::GetDrawnCentre(barTouch);
    StepSeconds(GetParam());
    if (GetParam() > 0) {
        ASSERT_GT(glm::distance(Testing::GetDrawnCentre(barTouch), seen), 60)
            << "the hand has not carried the bar on by the time the finger lands";
    }
    Press(seen);
    Step();
    using enum IngredientObject::eIngredientObjectState;
    EXPECT_EQ(bar->GetCurrentState(), DRAGGED) << "the bar drawn under the finger takes no touch";
    EXPECT_NE(butter->GetCurrentState(), DRAGGED) << "the butter hidden behind the bar is taken instead";
    const Engine::Bounds taken = Testing::GetDrawnBounds(barTouch, Testing::eDrawnParts::OwnPicture);
    EXPECT_TRUE(taken.Contains({seen.x, seen.y, taken.Center.z}))
        << "the bar taken is drawn at " << taken.Center.x << ", " << taken.Center.y << ", not under the finger at "
        << seen.x << ", " << seen.y;
    Release();
}

INSTANTIATE_TEST_SUITE_P(Delays, CarriedBarTest, testing::Values(0.0f, 0.4f),
                         [](const testing::TestParamInfo<float>& info) {
                             return info.param > 0 ? std::string("AMomentLater") : std::string("AtOnce");
                         });

/// The doughnuts' counter: the hand carries the flour sack's picture across the sugar box and on towards the bowl.
/// A press on the sugar box a moment later, where the sack was drawn but the box shows again, takes the sugar, where
/// it took the flour and poured it.
TEST_F(AddIngredientsStepTest, APressOnTheSugarBoxThatTheCarriedFlourHasLeftTakesTheSugar) {
    Boot(Testing::STEP_FLOW);
    ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("BerryDoughnuts"));
    WaitForFlow();
    Ref<AddIngredientsStepViewBase> view;
    ASSERT_TRUE(
        StepUntil([&] { return static_cast<bool>(view = GetStepView().As<AddIngredientsStepViewBase>()); }, 10));
    const std::vector<Ref<IngredientObject>> ingredients = WaitForIngredients(view->GetIngredientObjects().size());
    const auto find = [&](const char* type) {
        const auto found = std::ranges::find_if(ingredients, [&](const Ref<IngredientObject>& ingredient) {
            return ingredient->GetIngredientType() == type;
        });
        return found == ingredients.end() ? Ref<IngredientObject>() : *found;
    };
    const Ref<IngredientObject> flour = find("Flour"), sugar = find("Sugar");
    ASSERT_TRUE(flour && sugar);
    const SceneObject& sack = flour->GetTouchableObject()->GetObject();
    const Engine::Bounds box =
        Testing::GetDrawnBounds(sugar->GetTouchableObject()->GetObject(), Testing::eDrawnParts::OwnPicture);
    const Engine::Vector2 middle(box.Center);
    const auto sackDrawn = [&] { return Testing::GetDrawnBounds(sack, Testing::eDrawnParts::OwnPicture); };
    ASSERT_TRUE(StepUntil(
        [&] {
            return sackDrawn().Contains({middle.x, middle.y, sackDrawn().Center.z});
        },
        14))
        << "the hand does not carry the flour across the sugar box";
    const float covered = Time::Now();
    ASSERT_TRUE(StepUntil([&] { return sackDrawn().GetMin().x > box.GetMax().x; }, 2))
        << "the hand does not carry the flour on past the sugar box";
    ASSERT_LT(Time::Now() - covered, HandCarriedPictures::REACH_TIME)
        << "the flour is carried past the box too slowly for the place it left to still take a press";
    Press(middle);
    Step();
    using enum IngredientObject::eIngredientObjectState;
    EXPECT_EQ(sugar->GetCurrentState(), DRAGGED) << "the sugar box under the finger takes no touch";
    EXPECT_NE(flour->GetCurrentState(), DRAGGED) << "the flour, drawn over the box a moment ago, is taken instead";
    Release();
}

/// The counters where the hand carries ingredients past others on its way to the bowl, as a row in front of a row.
class PassingCarryTest : public AddIngredientsStepTest, public testing::WithParamInterface<const char*> {};

/// Each ingredient in turn, as the hand carries it past the others to the bowl and as it flies home once the hand
/// has gone, is drawn in front of every one still standing on the counter that it passes. Before, the cupcakes' flour
/// sack flew home behind the sugar box and the butter plate, which stand nearer than it, drawn again at the depth
/// where it lies as soon as the hand let it go.
TEST_P(PassingCarryTest, EachIngredientIsDrawnInFrontOfThoseItPassesOnItsWayAndHome) {
    Ref<AddIngredientsStepViewBase> view;
    std::vector<Ref<IngredientObject>> ingredients;
    ASSERT_NO_FATAL_FAILURE(OpenFirstStep(GetParam(), view, ingredients));
    const Engine::Vector2 bowl = Testing::GetDrawnCentre(view->BowlInView()->GetObject());
    std::set<std::string> faults;
    const auto look = [&] {
        for (const std::string& fault : Testing::FindCarriedItemsInFront())
            faults.insert(fault);
    };
    // The hand shows the first one still waiting, in the order in which they stand.
    for (const Ref<IngredientObject>& item : ingredients) {
        const SceneObject& touch = item->GetTouchableObject()->GetObject();
        const std::optional<Testing::HandCarry> carry = Testing::WatchHandCarry(view->GetObject(), touch, [&] {
            Step();
            look();
        });
        ASSERT_TRUE(carry && carry->Furthest > 100) << "the hand does not carry the " << item->GetIngredientType();
        ASSERT_TRUE(StepUntil(
            [&] {
                look();
                return !Testing::IsDrawnCarriedFurtherThan(touch, 0);
            },
            2))
            << "the " << item->GetIngredientType() << " is not drawn home once the hand has gone";
        ASSERT_NO_FATAL_FAILURE(UseIngredient(item, bowl));
    }
    EXPECT_THAT(faults, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Counters, PassingCarryTest,
                         testing::Values("Cupcakes2", "ChocolateCake2", "BerryDoughnuts", "PrincessCake2",
                                         "PometteTarvelle2"));

void AddIngredientsStepTest::ExpectShownItsWayOnceBack(const Ref<AddIngredientsStepViewBase>& view,
                                                       const Ref<IngredientObject>& ingredient,
                                                       const std::function<void(Engine::Vector2)>& touch) {
    using enum IngredientObject::eIngredientObjectState;
    ASSERT_TRUE(StepUntil([&] { return ingredient->GetCurrentState() == IDLE && ingredient->IsActive(); }, 6));
    ASSERT_TRUE(StepUntil([&] { return FindDrawnFinger(view->GetObject()).has_value(); }, 8)) << "no hand at the start";
    const Engine::Vector2 place = Testing::GetDrawnCentre(ingredient->GetTouchableObject()->GetObject());
    touch(place);
    ASSERT_TRUE(StepUntil([&] { return ingredient->GetCurrentState() == IDLE; }, 6)) << "it never came back";
    std::optional<Engine::Vector2> finger;
    ASSERT_TRUE(StepUntil(
        [&] {
            finger = FindDrawnFinger(view->GetObject());
            return finger.has_value();
        },
        8))
        << "no hand shows the way again";
    EXPECT_LT(glm::distance(*finger, place), 80) << "the hand does not take it where it stands";
}

/// An ingredient alone on the counter, as the slush's bowl of ice and its jug of juice are.
class LoneIngredient : public AddIngredientsStepTest, public testing::WithParamInterface<const char*> {};

TEST_P(LoneIngredient, LetGoShortOfTheBowlItIsShownTheWayAgainOnceBack) {
    const Ref<AddIngredientsStepViewBase> view = Open(fmt::format(
        R"(<AddIngredients stepNickName="Add" prefabPath="Ingredient"><components><component name="Bowl" /></components>
             <ingredients><ingredient name="{}"><quantity value="1" type="CUP" /></ingredient></ingredients>
           </AddIngredients>)",
        GetParam()));
    ASSERT_TRUE(view);
    ASSERT_EQ(view->GetIngredientObjects().size(), 1u);
    // Lifted and let go in the air above its place, far from the bowl.
    ExpectShownItsWayOnceBack(view, view->GetIngredientObjects().front(), [this](Engine::Vector2 place) {
        Press(place);
        MoveTo(place + Engine::Vector2(0, 200), 0.4f);
        Release();
    });
}

// The last one used is set down in its place before the counter slides away with the step: the bowl of ice left
// from where it poured, across the wall's tiles.
TEST_P(LoneIngredient, UsedItLeavesWithTheStepFromWhereItStands) {
    Play(
        fmt::format(
            R"(<AddIngredients stepNickName="Add" prefabPath="Ingredient"><components><component name="Bowl" /></components>
             <ingredients><ingredient name="{}"><quantity value="1" type="CUP" /></ingredient></ingredients>
           </AddIngredients>)",
            GetParam()),
        R"(<Component name="Bowl" prefabName="BlenderJar" type="BOWL" />)");
    RecipeManager::Instance()->GoToNextStep();
    WaitForFlow();
    const std::vector<Ref<IngredientObject>> ingredients = WaitForIngredients(1);
    ASSERT_EQ(ingredients.size(), 1u);
    const Ref<SceneObject> item = &ingredients.front()->GetObject();
    const float stoodFoot = Testing::GetDrawnBounds(*item, Testing::eDrawnParts::OwnPicture).GetMin().y;
    UseIngredient(ingredients.front(), Testing::GetDrawnCentre(ingredients.front()->GetBowl()->GetObject()));
    if (HasFatalFailure()) return;
    // Its highest foot while it crosses the screen's edge.
    std::optional<float> leavingFoot;
    FollowUntilGone(item, [&](const Engine::Bounds& drawn) {
        if (drawn.GetMin().x < -Testing::SCREEN_HALF_WIDTH || drawn.GetMax().x > Testing::SCREEN_HALF_WIDTH)
            leavingFoot = std::max(leavingFoot.value_or(drawn.GetMin().y), drawn.GetMin().y);
    });
    ASSERT_TRUE(leavingFoot) << "it never slid out by the screen's side";
    EXPECT_LT(*leavingFoot, stoodFoot + 20) << "it leaves with the step from where it poured";
}

INSTANTIATE_TEST_SUITE_P(SlushIngredients, LoneIngredient, testing::Values("Ice", "StrawberryJuice"));

class BusyIngredient : public AddIngredientsStepTest, public testing::WithParamInterface<const char*> {};

/// A sack, carton, box or spoon tapped while it pours over the bowl springs under the finger with its sound, where it
/// was silent and still; the tap takes nothing and the pour goes on.
TEST_P(BusyIngredient, TappedWhilePouringItAnswers) {
    ASSERT_TRUE(Open(fmt::format(
        R"(<AddIngredients stepNickName="Add" prefabPath="Ingredient"><components><component name="Bowl" /></components>
              <ingredients><ingredient name="{}"><quantity value="1" type="CUP" /></ingredient>
                <ingredient name="EGG"><quantity value="1" type="UNIT" /></ingredient></ingredients>
            </AddIngredients>)",
        GetParam())));
    const std::vector<Ref<IngredientObject>> ingredients = WaitForIngredients(2);
    ASSERT_EQ(ingredients.size(), 2u);
    const Ref<IngredientObject>& item = ingredients.front();
    SceneObject& touch = item->GetTouchableObject()->GetObject();
    const Ref<SceneObject> tilt = touch.FindDescendant("Tilt");
    ASSERT_TRUE(tilt);
    Press(Testing::GetDrawnCentre(touch));
    MoveTo(Testing::GetDrawnCentre(item->GetBowl()->GetObject()), 0.3f);
    Release();
    using enum IngredientObject::eIngredientObjectState;
    ASSERT_TRUE(StepUntil([&] { return item->GetCurrentState() == ADD_INGREDIENTS; }, 2));
    const Engine::Vector3 rest = tilt->GetLocalScale();
    const Testing::HeardClips heard;
    Tap(Testing::GetDrawnCentre(touch));
    float sprung = 0;
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        sprung = std::max(sprung, glm::distance(tilt->GetLocalScale(), rest));
    }
    EXPECT_TRUE(heard.Has("PickUp")) << "the " << GetParam() << " tapped while it pours is not heard";
    EXPECT_GT(sprung, 0.01f) << "the " << GetParam() << " tapped while it pours does not spring";
    EXPECT_TRUE(StepUntil([&] { return item->GetCurrentState() == NONE; }, 6))
        << "the " << GetParam() << " tapped while it poured does not finish pouring";
}

INSTANTIATE_TEST_SUITE_P(Pouring, BusyIngredient,
                         testing::Values("Flour", "Sugar", "Milk", "BrowniesFlour", "Cereal", "Chocolate"));

// A child who taps an egg on the counter, rather than dragging it, is shown at once how that egg goes in, rather than
// another ingredient that waits before it.
TEST_F(AddIngredientsStepTest, TappedOnTheCounterAnIngredientAmongOthersIsShownItsWayOnceBack) {
    const Ref<AddIngredientsStepViewBase> view = Open(
        R"(<AddIngredients stepNickName="Add" prefabPath="Ingredient"><components><component name="Bowl" /></components>
             <ingredients><ingredient name="Flour"><quantity value="1" type="CUP" /></ingredient>
               <ingredient name="EGG"><quantity value="1" type="UNIT" /></ingredient></ingredients>
           </AddIngredients>)");
    ASSERT_TRUE(view);
    const std::vector<Ref<IngredientObject>> ingredients = WaitForIngredients(2);
    const auto egg = std::ranges::find_if(
        ingredients, [](const Ref<IngredientObject>& ingredient) { return ingredient->GetIngredientType() == "EGG"; });
    ASSERT_TRUE(egg != ingredients.end());
    ExpectShownItsWayOnceBack(view, *egg, [this](Engine::Vector2 place) { Tap(place); });
}

/// A step that pours into a tall jar as the recipe has it, on a screen of that width: the smoothie's berry juice and
/// milk, the slush's strawberry juice, each poured into the blender jar, and the tart's flour, sugar, butter, egg and
/// milk into the food processor's. `OnRim`: each is set down standing on the jar's rim.
struct JarPour {
    const char* Name;
    const char* Recipe;
    int Step;
    int Width;
    bool OnRim = true;
};

class JarPourTest : public AddIngredientsStepTest, public testing::WithParamInterface<JarPour> {};

/// The hand carries each jug and carton up beside the jar and over it, and sets it down standing on the rim, not down
/// in front of the jar's glass; taken as the hand showed and let go there, the real one waits to pour where the hand
/// set it, standing on or over the rim. Before, the hand set a jug down with its foot 32 below the rim, and the carton
/// waited 57 below it, in the air in front of the jar; the tart's flour, sugar and milk went down inside the food
/// processor's glass, over what it held, where each waits to pour over its rim.
TEST_P(JarPourTest, EachJugAndCartonIsSetDownAndWaitsStandingOnTheJarsRim) {
    constexpr float ON_RIM = 6;
    Options.WindowSize = {GetParam().Width, 768};
    Boot(Testing::STEP_FLOW);
    ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe(GetParam().Recipe));
    WaitForFlow();
    for (int step = 1; step < GetParam().Step; ++step) {
        RecipeManager::Instance()->GoToNextStep();
        WaitForFlow();
    }
    const Ref<AddIngredientsStepViewBase> view = GetStepView().As<AddIngredientsStepViewBase>();
    ASSERT_TRUE(view);
    const std::vector<Ref<IngredientObject>> ingredients = WaitForIngredients(view->GetIngredientObjects().size());
    ASSERT_FALSE(ingredients.empty());
    const Ref<SceneObject> front = view->BowlInView()->GetObject().FindDescendant("Front");
    ASSERT_TRUE(front);
    const float rim = Testing::GetDrawnBounds(*front).GetMax().y;
    using enum IngredientObject::eIngredientObjectState;
    for (size_t poured = 0; poured < ingredients.size(); ++poured) {
        // The one the hand shows: the first still waiting on the counter.
        const auto next = std::ranges::find_if(ingredients, [](const Ref<IngredientObject>& ingredient) {
            return ingredient && ingredient->GetCurrentState() == IDLE;
        });
        ASSERT_NE(next, ingredients.end());
        const Ref<IngredientObject> item = *next;
        const SceneObject& touch = item->GetTouchableObject()->GetObject();
        const Engine::Vector2 rest = Testing::GetDrawnCentre(touch);
        Engine::Bounds setDown;
        float furthest = 0;
        std::vector<std::string> faults;
        const std::optional<Testing::HandCarry> carry = Testing::WatchHandCarry(view->GetObject(), touch, [&] {
            Step();
            for (const std::string& fault : Testing::FindCarriedItemsInFront())
                if (std::ranges::find(faults, fault) == faults.end()) faults.push_back(fault);
            const Engine::Bounds drawn = Testing::GetDrawnBounds(touch, Testing::eDrawnParts::OwnPicture);
            const float away = glm::distance(Engine::Vector2(drawn.Center), rest);
            furthest = std::max(furthest, away);
            // Where the hand sets it down is where it holds it last, away from its place: it may lift it higher on
            // the way, over a jar's rim, than where it lowers it to wait.
            if (away > 100 && FindDrawnFinger(view->GetObject())) setDown = drawn;
        });
        ASSERT_TRUE(carry) << "no hand showed the " << item->GetIngredientType() << " the way";
        ASSERT_GT(furthest, 100) << "the hand did not carry the " << item->GetIngredientType();
        EXPECT_THAT(faults, testing::IsEmpty());
        if (GetParam().OnRim) {
            EXPECT_GE(setDown.GetMin().y, rim - ON_RIM)
                << "the hand sets the " << item->GetIngredientType() << " down with its foot below the jar's rim";
        }
        // Taken where it lies once the hand has gone, as the others along the counter may have moved up meanwhile.
        Engine::Vector2 lies = Testing::GetDrawnCentre(touch);
        ASSERT_TRUE(StepUntil(
            [&] {
                const Engine::Vector2 before = std::exchange(lies, Testing::GetDrawnCentre(touch));
                return !Testing::IsDrawnCarriedFurtherThan(touch, 0) && glm::distance(before, lies) < 0.1f;
            },
            4))
            << "the " << item->GetIngredientType() << " does not come to rest";
        Press(lies);
        MoveTo(Engine::Vector2(setDown.Center), 0.5f);
        Release();
        // An egg goes on to knock on the rim, and is tapped there until it cracks.
        const bool egg = static_cast<bool>(item.As<IngredientEgg>());
        ASSERT_TRUE(StepUntil(
            [&] {
                return item->GetCurrentState() == (egg ? MOVE_TO_CONTAINER_ANCHOR : ADD_INGREDIENTS) ||
                       (egg && item->GetCurrentState() != IDLE);
            },
            3))
            << "let go where the hand set it, the " << item->GetIngredientType() << " did not go to the jar";
        if (!egg) {
            const Engine::Bounds waits = Testing::GetDrawnBounds(touch, Testing::eDrawnParts::OwnPicture);
            EXPECT_THAT(Testing::FindPouringItemsOnJarRims(), testing::IsEmpty());
            EXPECT_NEAR(waits.GetMin().y, setDown.GetMin().y, 12)
                << "the " << item->GetIngredientType() << " waits elsewhere than where the hand set it";
        }
        // What waits to be tapped, as the butter and the egg, is tapped where it is drawn.
        if (egg || item.As<TappableIngredientObject>())
            for (int tap = 0; tap < 12 && item && item->GetCurrentState() != NONE && item->GetCurrentState() != EXIT;
                 ++tap) {
                StepSeconds(0.6f);
                if (item) Tap(Testing::GetDrawnCentre(touch));
            }
        ASSERT_TRUE(StepUntil([&] { return !item || item->GetCurrentState() != ADD_INGREDIENTS; }, 10))
            << "the " << item->GetIngredientType() << " never poured";
        StepSeconds(1.5f);
        if (!view) break;
    }
}

INSTANTIATE_TEST_SUITE_P(Drinks, JarPourTest,
                         testing::Values(JarPour{"Tart", "PometteTarvelle2", 1, 1024, false},
                                         JarPour{"TartWide", "PometteTarvelle2", 1, 1664, false},
                                         JarPour{"Smoothie", "BerrySmoothie", 2, 1024},
                                         JarPour{"SmoothieWide", "BerrySmoothie", 2, 1664},
                                         JarPour{"Slush", "RainbowSlush", 3, 1024},
                                         JarPour{"SlushWide", "RainbowSlush", 3, 1664}),
                         [](const testing::TestParamInfo<JarPour>& info) { return std::string(info.param.Name); });

class SyrupHandTest : public AddIngredientsStepTest, public testing::WithParamInterface<int> {};

/// The hand lifts each syrup jug beside the slush machine and carries it over the lids of its bowls to the one it
/// fills: on the straight way up it went through the bowls before that one, drawn over the slush in them below their
/// lids.
TEST_P(SyrupHandTest, TheHandCarriesEachSyrupOverTheMachinesOtherBowls) {
    Options.WindowSize = {GetParam(), 768};
    Boot(Testing::STEP_FLOW);
    ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("RainbowSlush"));
    WaitForFlow();
    while (GetNickName() != "Lemon" && RecipeManager::Instance()->GetRecipe()) {
        RecipeManager::Instance()->GoToNextStep();
        WaitForFlow();
    }
    for (const char* syrup : {"Lemon", "Blueberry"}) {
        ASSERT_TRUE(StepUntil([&] { return GetNickName() == syrup; }, 10)) << "no " << syrup << " step";
        const Ref<AddIngredientsStepViewBase> view = GetStepView().As<AddIngredientsStepViewBase>();
        ASSERT_TRUE(view);
        const std::vector<Ref<IngredientObject>> ingredients = WaitForIngredients(1);
        ASSERT_EQ(ingredients.size(), 1u) << syrup;
        const Ref<IngredientObject> jug = ingredients.front();
        const SceneObject& touch = jug->GetTouchableObject()->GetObject();
        const Engine::Vector2 rest = Testing::GetDrawnCentre(touch);
        std::set<std::string> crossed;
        Engine::Vector2 setDown = rest;
        float furthest = 0;
        const auto carry = Testing::WatchHandCarry(view->GetObject(), touch, [&] {
            Step();
            const Engine::Bounds drawn = Testing::GetDrawnBounds(touch, Testing::eDrawnParts::OwnPicture);
            if (const float away = glm::distance(Engine::Vector2(drawn.Center), rest); away >= furthest) {
                furthest = away;
                setDown = Engine::Vector2(drawn.Center);
            }
            for (const Ref<SlushFlavourBowl>& bowl : Engine::FindComponents<SlushFlavourBowl>()) {
                const Ref<SceneObject> front = bowl->GetObject().FindDescendant("Front");
                if (!front || bowl == jug->GetBowl() || drawn.Size.x <= 0) continue;
                const Engine::Bounds wall = Testing::GetDrawnBounds(*front);
                if (drawn.GetMin().x < wall.GetMax().x && drawn.GetMax().x > wall.GetMin().x &&
                    drawn.GetMin().y < wall.GetMax().y - 10)
                    crossed.insert(bowl->GetObject().GetName());
            }
        });
        ASSERT_TRUE(carry) << "no hand showed the " << syrup << " the way";
        EXPECT_THAT(crossed, testing::IsEmpty()) << "the " << syrup << " is carried through these bowls";
        // Poured as the hand showed, the next syrup's step comes.
        ASSERT_TRUE(StepUntil([&] { return glm::distance(Testing::GetDrawnCentre(touch), rest) < 1; }, 1));
        Press(rest);
        MoveTo(setDown, 0.5f);
        Release();
        ASSERT_TRUE(StepUntil([&] { return GetNickName() != syrup; }, 15)) << "the " << syrup << " never poured";
        WaitForFlow();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SyrupHandTest, testing::Values(1024, 1365, 1664));

/// The nearest and the farthest depth at which the picture of an item in the hand is drawn, its shadow on the counter
/// left out.
std::pair<float, float> DrawnDepths(const SceneObject& object) {
    std::pair<float, float> depths{std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    for (const Ref<Engine::Renderer>& renderer : object.GetComponentsInChildren<Engine::Renderer>())
        if (Testing::IsDrawnPartOf(*renderer, object, Testing::eDrawnParts::OwnPicture))
            depths = {std::min(depths.first, renderer->GetObject().GetPosition().z),
                      std::max(depths.second, renderer->GetObject().GetPosition().z)};
    return depths;
}

TEST_F(AddIngredientsStepTest, AnIngredientInTheHandIsDrawnInFrontOfTheCartonThatPoursOverTheBowl) {
    Play(
        R"(<AddIngredients stepNickName="Add" prefabPath="Ingredient"><components><component name="Bowl" /></components>
              <ingredients><ingredient name="Milk"><quantity value="1/2" type="CUP" /></ingredient>
                <ingredient name="EGG"><quantity value="1" type="UNIT" /></ingredient>
                <ingredient name="Sugar"><quantity value="1/2" type="CUP" /></ingredient></ingredients>
            </AddIngredients>)");
    RecipeManager::Instance()->GoToNextStep();
    WaitForFlow();
    const Ref<AddIngredientsStepViewBase> view = GetStepView().As<AddIngredientsStepViewBase>();
    ASSERT_TRUE(view);
    std::map<std::string, Ref<IngredientObject>> found;
    for (const Ref<IngredientObject>& ingredient : view->GetIngredientObjects())
        found[ingredient->GetIngredientType()] = ingredient;
    ASSERT_EQ(found.size(), 3u);
    using enum IngredientObject::eIngredientObjectState;
    ASSERT_TRUE(StepUntil(
        [&] {
            return std::ranges::all_of(found, [](const auto& one) { return one.second->GetCurrentState() == IDLE; });
        },
        6));
    const Ref<IngredientObject> milk = found.at("Milk");
    Press(Testing::GetDrawnCentre(milk->GetTouchableObject()->GetObject()));
    MoveTo(Testing::GetDrawnCentre(milk->GetBowl()->GetObject()), 0.4f);
    Release();
    ASSERT_TRUE(StepUntil([&] { return milk->GetCurrentState() == ADD_INGREDIENTS; }, 3));
    // The egg, taken, keeps the others waiting until it is back: it comes last.
    for (const char* other : {"Sugar", "EGG"}) {
        SCOPED_TRACE(other);
        const Ref<IngredientObject> held = found.at(other);
        Press(Testing::GetDrawnCentre(held->GetTouchableObject()->GetObject()));
        Step();
        ASSERT_EQ(milk->GetCurrentState(), ADD_INGREDIENTS) << "the milk has poured already";
        EXPECT_LT(DrawnDepths(held->GetTouchableObject()->GetObject()).second,
                  DrawnDepths(milk->GetTouchableObject()->GetObject()).first)
            << "lifted, it would pass behind the carton that pours";
        Release();
        Step(2);
    }
}

// As they come in along the counter one slides past another: each is drawn whole in front of or behind the other,
// never the juice of a jug over the carton that its glass passes behind.
TEST_P(WayBackTest, ComingInEachIngredientPassesWholeInFrontOfOrBehindTheOthers) {
    Play(GetParam().Step, GetParam().Components, GetParam().BowlBefore);
    RecipeManager::Instance()->GoToNextStep();
    const auto view = [] { return GetStepView().As<AddIngredientsStepViewBase>(); };
    ASSERT_TRUE(StepUntil([&] { return view() && view()->GetIngredientObjects().size() == GetParam().Count; }, 10));
    const std::vector<Ref<IngredientObject>> ingredients = view()->GetIngredientObjects();
    std::set<std::string> interleaved;
    using enum IngredientObject::eIngredientObjectState;
    const bool settled = StepUntil(
        [&] {
            for (const Ref<IngredientObject>& one : ingredients)
                for (const Ref<IngredientObject>& other : ingredients) {
                    if (one->GetIngredientType() >= other->GetIngredientType()) continue;
                    const Engine::Bounds a =
                        Testing::GetDrawnBounds(one->GetObject(), Testing::eDrawnParts::OwnPicture);
                    const Engine::Bounds b =
                        Testing::GetDrawnBounds(other->GetObject(), Testing::eDrawnParts::OwnPicture);
                    const float width = std::min(a.GetMax().x, b.GetMax().x) - std::max(a.GetMin().x, b.GetMin().x);
                    const float height = std::min(a.GetMax().y, b.GetMax().y) - std::max(a.GetMin().y, b.GetMin().y);
                    if (width < 10 || height < 10) continue;
                    const auto [oneNear, oneFar] = DrawnDepths(one->GetObject());
                    const auto [otherNear, otherFar] = DrawnDepths(other->GetObject());
                    if (oneFar >= otherNear && otherFar >= oneNear)
                        interleaved.insert(one->GetIngredientType() + " and " + other->GetIngredientType());
                }
            return std::ranges::all_of(ingredients, [](const auto& one) { return one->GetCurrentState() == IDLE; });
        },
        8);
    ASSERT_TRUE(settled) << "the ingredients never came to stand on the counter";
    EXPECT_TRUE(interleaved.empty()) << "drawn through each other as they come in: "
                                     << fmt::format("{}", fmt::join(interleaved, ", "));
}

}

namespace Kelto::Baking::AddIngredientsStepTests {

// The tart's sugar shaker alone in its step, carried over the bowl as a child does.
class SugarShakerTest : public AddIngredientsStepTest {
protected:
    Ref<IngredientObject> BringShakerOverTheBowl() {
        Play(
            R"(<AddIngredients stepNickName="Add" prefabPath="Ingredient/Shaker"><components><component name="Bowl" /></components>
              <ingredients><ingredient name="Sugar"><quantity value="1/4" type="CUP" /></ingredient></ingredients>
            </AddIngredients>)");
        RecipeManager::Instance()->GoToNextStep();
        WaitForFlow();
        const Ref<AddIngredientsStepViewBase> view = GetStepView().As<AddIngredientsStepViewBase>();
        if (!view) return nullptr;
        const Ref<IngredientObject> shaker = view->GetIngredientObjects().front();
        using enum IngredientObject::eIngredientObjectState;
        if (!StepUntil([&] { return shaker->GetCurrentState() == IDLE; }, 6)) return nullptr;
        Press(Engine::Vector2(shaker->GetTouchableObject()->GetObject().GetPosition()));
        MoveTo(Engine::Vector2(shaker->GetBowl()->GetObject().GetPosition()), 0.4f);
        Release();
        return shaker;
    }
};

// Brought over the bowl, then tapped where it is drawn.
TEST_F(SugarShakerTest, TheSugarShakerOverTheBowlShakesSugarInAtEachTapOnItsPicture) {
    const Ref<IngredientObject> shaker = BringShakerOverTheBowl();
    ASSERT_TRUE(shaker) << "the shaker never waited on the counter";
    using enum IngredientObject::eIngredientObjectState;
    // A hand shows the tap before long.
    const Ref<SceneObject> finger = shaker->GetObject().FindChild("Shaker/TapHint/Hand/Root/Finger");
    ASSERT_TRUE(finger);
    const auto handShows = [&] {
        const Ref<Engine::Renderer> renderer = finger->GetComponent<Engine::Renderer>();
        return renderer && Testing::IsDrawn(*renderer);
    };
    EXPECT_TRUE(StepUntil(handShows, 6)) << "no hand shows how to shake the sugar in";
    Testing::Screenshot("shaker-over-bowl");
    for (int tap = 0; tap < 6 && shaker->GetCurrentState() == ADD_INGREDIENTS; ++tap) {
        const Engine::Bounds drawn = Testing::GetDrawnBounds(shaker->GetTouchableObject()->GetObject());
        Tap(Engine::Vector2(drawn.Center));
        StepSeconds(0.8f);
    }
    EXPECT_TRUE(StepUntil([&] { return shaker->GetCurrentState() == NONE; }, 4)) << "still waiting";
}

// Tipping the tablet over the bowl, as for the cream beside it, shakes the sugar in too.
TEST_F(SugarShakerTest, TheSugarShakerOverTheBowlShakesSugarInWhileTheTabletIsTipped) {
    const Ref<IngredientObject> shaker = BringShakerOverTheBowl();
    ASSERT_TRUE(shaker) << "the shaker never waited on the counter";
    using enum IngredientObject::eIngredientObjectState;
    ASSERT_TRUE(StepUntil([&] { return shaker->GetCurrentState() == ADD_INGREDIENTS; }, 3));
    StepSeconds(1);
    SetTilted(true);
    EXPECT_TRUE(StepUntil([&] { return shaker->GetCurrentState() == NONE; }, 5))
        << "the tipped shaker shook nothing in";
    SetTilted(false);
}

// A child who does not tap shakes the waiting shaker with one finger, up and down or along: one touch that never lifts
// shakes the sugar in all the same.
class SugarShakerGesture : public SugarShakerTest, public testing::WithParamInterface<const char*> {};

TEST_P(SugarShakerGesture, OneTouchShakingOrDraggingTheShakerOverTheBowlShakesTheSugarIn) {
    const Ref<IngredientObject> shaker = BringShakerOverTheBowl();
    ASSERT_TRUE(shaker) << "the shaker never waited on the counter";
    using enum IngredientObject::eIngredientObjectState;
    ASSERT_TRUE(StepUntil([&] { return shaker->GetCurrentState() == ADD_INGREDIENTS; }, 3));
    StepSeconds(0.5f);
    const Engine::Vector2 middle(Testing::GetDrawnBounds(shaker->GetTouchableObject()->GetObject()).Center);
    Press(middle);
    const bool shaking = std::string(GetParam()) == "UpAndDown";
    for (int stroke = 0; stroke < 8 && shaker->GetCurrentState() == ADD_INGREDIENTS; ++stroke) {
        const Engine::Vector2 away =
            shaking ? Engine::Vector2(0, stroke % 2 ? -30 : 30) : Engine::Vector2(-120 + 30 * stroke, 0);
        MoveTo(middle + away, 0.35f);
    }
    Release();
    EXPECT_TRUE(StepUntil([&] { return shaker->GetCurrentState() == NONE; }, 4))
        << "one touch shook in " << shaker.As<TappableIngredientObject>()->GetTapCount() << " of 3";
}

INSTANTIATE_TEST_SUITE_P(Gestures, SugarShakerGesture, testing::Values("UpAndDown", "Along"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}

namespace Kelto::Baking::AddIngredientsStepTests {

/// The crispy squares' cereal step, reached from the recipe's start.
class CerealBoxTest : public Testing::StepRecipeTest {};

/// Every tap on the cereal box where a child sees it answers at once with a sound and a motion, from the moment it is
/// drawn on the counter: before it first came over the pot, taps on it there were silent and still.
TEST_F(CerealBoxTest, EveryTapOnTheBoxWhereItIsDrawnAnswers) {
    Boot(Testing::STEP_FLOW);
    ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("CrispySquares"));
    WaitForFlow();
    for (int step = 0; step < 2; ++step)
        NextStep();
    Ref<AddIngredientsStepViewBase> view;
    ASSERT_TRUE(StepUntil(
        [&] {
            view = GetFlow()->GetCurrentView().As<AddIngredientsStepViewBase>();
            return view && !view->GetIngredientObjects().empty();
        },
        10));
    const Ref<IngredientObject> box = view->GetIngredientObjects().front();
    ASSERT_TRUE(box && box->GetTouchableObject());
    const SceneObject& touch = box->GetTouchableObject()->GetObject();
    const auto drawn = [&] { return Testing::GetDrawnBounds(touch); };
    // The box is first drawn on the screen.
    ASSERT_TRUE(StepUntil(
        [&] {
            const Engine::Bounds at = drawn();
            return at.Size.x > 0 && std::abs(at.Center.x) < Testing::SCREEN_HALF_WIDTH - at.GetExtents().x;
        },
        5));
    for (int tap = 0; tap < 8; ++tap) {
        const Engine::Bounds before = drawn();
        Testing::HeardClips heard;
        Tap(Engine::Vector2(before.Center));
        float moved = 0;
        for (int frame = 0; frame < 12; ++frame) {
            Step();
            const Engine::Bounds now = drawn();
            moved = std::max({moved, glm::distance(Engine::Vector2(now.Center), Engine::Vector2(before.Center)),
                              glm::distance(Engine::Vector2(now.Size), Engine::Vector2(before.Size))});
        }
        EXPECT_TRUE(heard.Any()) << "tap " << tap + 1 << " on the cereal box made no sound";
        EXPECT_GT(moved, 1) << "tap " << tap + 1 << " on the cereal box moved nothing";
        StepSeconds(0.3f);
    }
}

}

namespace Kelto::Baking::AddIngredientsStepTests {

/// Whether a tap hand under `object` is drawn now.
bool IsTapHandDrawn(const SceneObject& object) {
    for (const Ref<DoughvaleTapHint>& hint : object.GetComponentsInChildren<DoughvaleTapHint>())
        for (const Ref<Renderer>& picture : hint->GetObject().GetComponentsInChildren<Renderer>())
            if (Testing::IsDrawn(*picture)) return true;
    return false;
}

struct EggsCase {
    const char* Name;
    /// What the step offers besides the milk that is poured first and the two eggs, left waiting on the counter.
    const char* Others;
};

class EggsTest : public AddIngredientsStepTest, public testing::WithParamInterface<EggsCase> {};

/// Eggs brought to either side of the bowl, as a child lets them go over its rim there: each cracked egg is shown its
/// tap by a hand before long, also while other ingredients still wait their turn, and what falls out lies on the
/// batter, inside the bowl's mouth, not on its rim.
TEST_P(EggsTest, EggsBroughtToEitherSideOfTheBowlAreShownTheirTapAndFallOntoTheBatter) {
    Play(fmt::format(
        R"(<AddIngredients stepNickName="Add" prefabPath="Ingredient"><components><component name="Bowl" /></components>
              <ingredients><ingredient name="Milk"><quantity value="1/2" type="CUP" /></ingredient>
                <ingredient name="EGG"><quantity value="2" type="UNIT" /></ingredient>{}</ingredients>
            </AddIngredients>)",
        GetParam().Others));
    RecipeManager::Instance()->GoToNextStep();
    WaitForFlow();
    const Ref<AddIngredientsStepViewBase> view = GetStepView().As<AddIngredientsStepViewBase>();
    ASSERT_TRUE(view);
    const std::vector<Ref<IngredientObject>> ingredients = WaitForIngredients(view->GetIngredientObjects().size());
    std::vector<Ref<IngredientEgg>> eggs;
    for (const Ref<IngredientObject>& ingredient : ingredients) {
        if (const Ref<IngredientEgg> egg = ingredient.As<IngredientEgg>()) {
            eggs.push_back(egg);
        } else if (ingredient->GetIngredientType() == "Milk") {
            ASSERT_NO_FATAL_FAILURE(
                UseIngredient(ingredient, Engine::Vector2(ingredient->GetBowl()->GetObject().GetPosition())));
        }
    }
    ASSERT_EQ(eggs.size(), 2u);
    SceneObject& bowl = eggs.front()->GetBowl()->GetObject();
    const Ref<SceneObject> batter = bowl.FindChild("Content/Liquid/Picture");
    ASSERT_TRUE(batter);
    const Engine::Bounds mouth = Testing::GetDrawnBounds(*batter);
    const Engine::Bounds drawn = Testing::GetDrawnBounds(bowl, Testing::eDrawnParts::OwnPicture);
    for (size_t k = 0; k < eggs.size(); ++k) {
        const Ref<IngredientEgg> egg = eggs[k];
        const float side = k == 0 ? 1.f : -1.f;
        ASSERT_TRUE(StepUntil([&] { return egg->IsActive(); }, 6));
        Press(Testing::GetDrawnCentre(egg->GetTouchableObject()->GetObject()));
        MoveTo({drawn.Center.x + side * (drawn.Size.x * 0.5f - 30), drawn.GetMax().y - 20}, 0.4f);
        Release();
        ASSERT_TRUE(StepUntil([&] { return egg->IsTapEnabled(); }, 4)) << "egg " << k << " never cracked";
        EXPECT_TRUE(StepUntil([&] { return IsTapHandDrawn(egg->GetObject()); }, 3))
            << "no hand showed egg " << k << " its tap";
        Testing::Screenshot(fmt::format("Adding/egg-{}-waits", k));
        Tap(Engine::Vector2(egg->GetTouchableObject()->GetObject().GetPosition()));
        ASSERT_TRUE(
            StepUntil([&] { return egg->GetCurrentState() == IngredientObject::eIngredientObjectState::NONE; }, 6));
        StepSeconds(1.5f);
    }
    Testing::Screenshot("Adding/eggs-in");
    int lying = 0;
    for (const Ref<EggSlideAnimation>& content : bowl.GetComponentsInChildren<EggSlideAnimation>()) {
        ++lying;
        const Engine::Bounds yolk = Testing::GetDrawnBounds(content->GetObject());
        EXPECT_GE(yolk.GetMin().x, mouth.GetMin().x - 4)
            << "an egg lies " << mouth.GetMin().x - yolk.GetMin().x << " units out over the bowl's left rim";
        EXPECT_LE(yolk.GetMax().x, mouth.GetMax().x + 4)
            << "an egg lies " << yolk.GetMax().x - mouth.GetMax().x << " units out over the bowl's right rim";
    }
    EXPECT_EQ(lying, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, EggsTest,
    testing::Values(EggsCase{"Alone", ""},
                    EggsCase{"BrowniesBatter",
                             R"(<ingredient name="Sugar"><quantity value="3/4" type="CUP" /></ingredient>
                                 <ingredient name="BrowniesFlour"><quantity value="1" type="CUP" /></ingredient>
                                 <ingredient name="Flour"><quantity value="1/4" type="CUP" /></ingredient>)"}),
    [](const testing::TestParamInfo<EggsCase>& info) { return info.param.Name; });

}

namespace Kelto::Baking::AddIngredientsStepTests {

struct FallingPiecesCase {
    const char* Ingredient;
    /// The steps of the crispy squares before the one that adds it.
    int Skipped;
};

class FallingPiecesTest : public AddIngredientsStepTest, public testing::WithParamInterface<FallingPiecesCase> {};

/// What tumbles out of a bag or a box over a pan falls in behind the pan's near wall, in front of what the pan holds,
/// so that the wall hides it once it drops under the rim: the marshmallows and the cereal were drawn over the pan's
/// front as they fell in.
TEST_P(FallingPiecesTest, PiecesTippedIntoAPanFallBehindItsNearWall) {
    const auto [type, skipped] = GetParam();
    Boot(Testing::STEP_FLOW);
    ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("CrispySquares"));
    WaitForFlow();
    for (int step = 0; step < skipped; ++step) {
        RecipeManager::Instance()->GoToNextStep();
        WaitForFlow();
    }
    Ref<AddIngredientsStepViewBase> view;
    ASSERT_TRUE(StepUntil(
        [&] {
            view = GetStepView().As<AddIngredientsStepViewBase>();
            return view && !view->GetIngredientObjects().empty();
        },
        10));
    const std::vector<Ref<IngredientObject>> ingredients = WaitForIngredients(view->GetIngredientObjects().size());
    const auto found = std::ranges::find_if(
        ingredients, [&](const Ref<IngredientObject>& ingredient) { return ingredient->GetIngredientType() == type; });
    ASSERT_NE(found, ingredients.end()) << type;
    const Ref<IngredientObject> ingredient = *found;
    ASSERT_TRUE(StepUntil([&] { return ingredient->IsActive(); }, 6));
    const Ref<Bowl> bowl = ingredient->GetBowl();
    ASSERT_TRUE(bowl);
    const Ref<SceneObject> front = bowl->GetObject().FindDescendant("Front");
    ASSERT_TRUE(front);
    const float wall = front->GetPosition().z;
    float behind = std::numeric_limits<float>::max();
    for (const Ref<Renderer>& picture : bowl->GetComponentsInChildren<Renderer>())
        if (const float depth = picture->GetObject().GetPosition().z; depth > wall) behind = std::min(behind, depth);
    Press(Testing::GetDrawnCentre(ingredient->GetTouchableObject()->GetObject()));
    MoveTo(Engine::Vector2(bowl->GetObject().GetPosition()) + Engine::Vector2(0, 150), 0.4f);
    Release();
    int seen = 0, inFront = 0;
    for (int frame = 0; frame < 180 && ingredient; ++frame) {
        Step();
        if (!ingredient) break;
        if (frame == 30) Testing::Screenshot(std::string("falling-") + type);
        for (const Ref<ParticleSystem>& pieces : ingredient->GetComponentsInChildren<ParticleSystem>())
            for (const Particle& piece : pieces->GetParticles()) {
                ++seen;
                inFront += !(piece.Position.z > wall && piece.Position.z < behind);
            }
    }
    EXPECT_GT(seen, 0) << type << " poured nothing";
    EXPECT_EQ(inFront, 0) << "of " << seen << " looks at the falling " << type << ", " << inFront
                          << " were not between the pan's near wall at " << wall << " and what lies behind it at "
                          << behind;
}

INSTANTIATE_TEST_SUITE_P(Crispy, FallingPiecesTest,
                         testing::Values(FallingPiecesCase{"Marshmallows", 0}, FallingPiecesCase{"Cereal", 2}),
                         [](const auto& info) { return std::string(info.param.Ingredient); });

}

namespace Kelto::Baking::AddIngredientsStepTests {

struct ReachedLate {
    const char* Ingredient;
    int Width;
    /// How long after the hand has lifted off it the finger lands where the hand last drew the ingredient.
    float Delay;
};

class ReachedLateTest : public AddIngredientsStepTest, public testing::WithParamInterface<ReachedLate> {};

/// A young child's finger lands on the ingredient where the hand held it over the bowl, from a moment to seconds after
/// the hand has let it go home, before the hand shows the way again: it is taken there, on the wide screen as on the
/// usual one, also where its picture went home at once from down in the bowl, as the egg's and the carton's do, where
/// that place took a finger only for a second and a half.
TEST_P(ReachedLateTest, TheIngredientIsTakenWhereTheHandHeldItAMomentAgo) {
    const ReachedLate& reached = GetParam();
    Options.WindowSize = {reached.Width, 720};
    Boot(Testing::STEP_FLOW);
    ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("ChocolateCake2"));
    WaitForFlow();
    Ref<AddIngredientsStepViewBase> view;
    ASSERT_TRUE(
        StepUntil([&] { return static_cast<bool>(view = GetStepView().As<AddIngredientsStepViewBase>()); }, 10));
    const std::vector<Ref<IngredientObject>> ingredients = WaitForIngredients(view->GetIngredientObjects().size());
    const auto found =
        std::ranges::find(ingredients, std::string(reached.Ingredient), &IngredientObject::GetIngredientType);
    ASSERT_NE(found, ingredients.end());
    // The ones before it go in first, as the hand shows them, so that the bowl holds what it holds by then.
    const Engine::Vector2 bowl = Testing::GetDrawnCentre(view->GetIngredientObjects().front()->GetBowl()->GetObject());
    for (auto before = ingredients.begin(); before != found; ++before)
        ASSERT_NO_FATAL_FAILURE(UseIngredient(*before, bowl));
    const Ref<IngredientObject>& item = *found;
    const SceneObject& touch = item->GetTouchableObject()->GetObject();
    // Where the hand last drew it carried away from its place, before it lifted off it.
    std::optional<Engine::Vector2> held;
    ASSERT_TRUE(StepUntil(
        [&] {
            const bool drawn = static_cast<bool>(FindDrawnFinger(view->GetObject()));
            const std::optional<Engine::Vector2> away = HandCarriedPictures::FindCarriedOffset(touch);
            if (drawn && away && glm::length(*away) > 100) held = Testing::GetDrawnCentre(touch);
            return held && !drawn;
        },
        20))
        << "the hand never carried the " << reached.Ingredient << " away";
    StepSeconds(reached.Delay);
    ASSERT_FALSE(FindDrawnFinger(view->GetObject())) << "the hand came again within " << reached.Delay << " s";
    Press(*held);
    using enum IngredientObject::eIngredientObjectState;
    EXPECT_NE(item->GetCurrentState(), IDLE) << "the " << reached.Ingredient << " is not taken " << reached.Delay
                                             << " s after the hand held it at " << held->x << ", " << held->y;
    Release();
    StepSeconds(0.2f);
    EXPECT_TRUE(IsGoingIn(*item)) << "taken where the hand held it, the " << reached.Ingredient
                                  << " does not go in, in state "
                                  << static_cast<int>(item->GetCurrentState().value_or(NONE));
}

INSTANTIATE_TEST_SUITE_P(Delays, ReachedLateTest,
                         testing::Values(ReachedLate{"Flour", 1560, 1.2f}, ReachedLate{"Flour", 1280, 3.0f},
                                         ReachedLate{"EGG", 1280, 0.4f}, ReachedLate{"EGG", 1560, 1.2f},
                                         ReachedLate{"EGG", 1560, 3.0f}, ReachedLate{"Milk", 1280, 0.4f},
                                         ReachedLate{"Milk", 1560, 1.2f}, ReachedLate{"Milk", 1280, 3.0f}),
                         [](const testing::TestParamInfo<ReachedLate>& info) {
                             return fmt::format("{}{}After{}", info.param.Ingredient, info.param.Width,
                                                static_cast<int>(info.param.Delay * 10));
                         });

}

namespace Kelto::Baking::AddIngredientsStepTests {

class TappedBowlTest : public AddIngredientsStepTest, public testing::WithParamInterface<const char*> {};

/// A finger on the mixing bowl, or the slush machine's jar, low on its front where no ingredient is drawn, is answered
/// at once: the bowl wobbles with its sound and comes back to rest, and nothing is taken, where it was silent and
/// still.
TEST_P(TappedBowlTest, AFingerOnTheBowlWobblesItWithASound) {
    Ref<AddIngredientsStepViewBase> view;
    std::vector<Ref<IngredientObject>> ingredients;
    ASSERT_NO_FATAL_FAILURE(OpenFirstStep(GetParam(), view, ingredients));
    SceneObject& bowl = ingredients.front()->GetBowl()->GetObject();
    const Engine::Bounds drawn = Testing::GetDrawnBounds(bowl, Testing::eDrawnParts::OwnPicture);
    const Engine::Vector3 rest = bowl.GetPosition();
    const Testing::HeardClips heard;
    Press({drawn.Center.x, drawn.GetMin().y + drawn.Size.y * 0.25f});
    float wobble = 0;
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        wobble = std::max(wobble, glm::distance(bowl.GetPosition(), rest));
    }
    Release();
    EXPECT_TRUE(heard.Has("Boing")) << "the bowl is not heard";
    EXPECT_GT(wobble, 3.f) << "the bowl did not move under the finger";
    StepSeconds(1);
    EXPECT_LT(glm::distance(bowl.GetPosition(), rest), 0.01f) << "the wobble did not come back to rest";
    using enum IngredientObject::eIngredientObjectState;
    for (const Ref<IngredientObject>& ingredient : ingredients)
        EXPECT_EQ(ingredient->GetCurrentState(), IDLE) << ingredient->GetIngredientType() << " was taken";
}

INSTANTIATE_TEST_SUITE_P(Bowls, TappedBowlTest, testing::Values("ChocolateCake2", "RainbowSlush"));

}
