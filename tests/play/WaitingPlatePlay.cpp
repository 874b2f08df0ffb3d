#include "engine/physics/BoxCollider.h"
#include "game/items/IngredientObject.h"
#include "game/items/TiltableIngredientObject.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/pouring/PouringTilt.h"
#include "game/props/BakingTouchableObject.h"
#include "game/steps/ingredients/AddDynamicIngredientsStepView.h"
#include "play/DrawnPlacement.h"
#include "play/RecipePlayer.h"
#include "play/TouchAnswers.h"
#include "play/scripts/TiltTouch.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// A child who taps the plate that waits over the saucepan to be tipped, again and again, and puts what else lies on
/// the counter into the pan before it finds the pouring button: each tap is heard at once, and all the while one hand
/// at most shows the way. A plate that pours by itself must tip once let go over the pan, with no tap at all.
class WaitingPlatePlayer : public RecipePlayer {
public:
    explicit WaitingPlatePlayer(std::string recipe) : RecipePlayer(std::move(recipe), false) {}

protected:
    TouchAnswers m_Answers;
    bool m_TappedPlate = false;
    bool m_OnStove = false;

    void StepFrame(float delta) override {
        RecipePlayer::StepFrame(delta);
        if (!m_OnStove) return;
        for (const std::string& silence : m_Answers.AfterFrame(GetViewKey()))
            ADD_FAILURE() << silence;
        for (const std::string& fault : FindHiddenOrDoubleHands())
            if (m_Faults.insert(fault).second) ADD_FAILURE() << GetViewKey() << ", hand: " << fault;
    }

    std::string GetShotFolder() const override { return ""; }

    void PlayStep(const Ref<RecipeStepViewBase>& view, const std::string& name) override {
        const Ref<AddIngredientsStepViewBase> adding = view.As<AddIngredientsStepViewBase>();
        const bool melts = adding && !adding.As<AddDynamicIngredientsStepViewBase>() &&
                           std::ranges::any_of(adding->GetIngredientObjects(), [](const Ref<IngredientObject>& item) {
                               return static_cast<bool>(item.As<MeltingTiltableIngredientObject>());
                           });
        if (!melts) return RecipePlayer::PlayStep(view, name);
        const Vector2 pan(adding->BowlInView()->GetDraggingZone()->GetObject().GetPosition());
        using enum IngredientObject::eIngredientObjectState;
        m_OnStove = true;
        for (const Ref<IngredientObject>& item : adding->GetIngredientObjects()) {
            // One taken into the pan while the plate waited has gone in already.
            if (!item || item->GetCurrentState() == NONE) continue;
            ASSERT_TRUE(StepUntil([&] { return !item || item->IsActive(); }, 5)) << name << ": an ingredient waits";
            Drag(Vector2(item->GetTouchableObject()->GetObject().GetPosition()), pan, 0.5f);
            const Ref<MeltingTiltableIngredientObject> plate = item.As<MeltingTiltableIngredientObject>();
            if (plate && plate->GetTilt() && plate->GetTilt()->GetPourType() == PouringTilt::ePourType::AUTO_POUR) {
                // Let go over the pan, a plate that pours by itself tips there with no tap, tilt or button.
                EXPECT_TRUE(
                    StepUntil([&] { return !plate || plate->IsPouring() || plate->GetCurrentState() == NONE; }, 4))
                    << name << ": the plate let go over the pan never poured by itself";
                m_TappedPlate = true;
            } else if (plate) {
                ASSERT_TRUE(StepUntil([&] { return !plate || plate->GetCurrentState() == ADD_INGREDIENTS; }, 4));
                StepSeconds(1);
                m_Answers.SetPressesOnItems(true);
                for (int tap = 0; plate && tap < 4; ++tap) {
                    Tap(Vector2(plate->GetTouchableObject()->GetObject().GetPosition()));
                    StepSeconds(0.4f);
                }
                m_Answers.SetPressesOnItems(false);
                EXPECT_TRUE(plate && plate->GetCurrentState() == ADD_INGREDIENTS && !plate->IsPouring())
                    << "a tap on the plate poured it";
                m_TappedPlate = true;
                // Left alone a while, the plate still shows one hand, also once what still lay on the counter has
                // gone into the pan beside it.
                StepSeconds(4);
                for (const Ref<IngredientObject>& other : adding->GetIngredientObjects())
                    if (other && other != item && other->GetCurrentState() == IDLE) {
                        Drag(Vector2(other->GetTouchableObject()->GetObject().GetPosition()), pan, 0.5f);
                        EXPECT_TRUE(StepUntil([&] { return !other || other->GetCurrentState() == NONE; }, 8));
                        StepSeconds(3);
                    }
            }
            PressTiltWhileWaiting(*this, item, view);
            const std::string type = item ? item->GetIngredientType() : std::string();
            ASSERT_TRUE(StepUntil([&] { return !item || !view || item->GetCurrentState() == NONE; }, 8))
                << name << ": " << type << " never went in";
        }
        m_OnStove = false;
    }

    void TestBody() override {
        RecipePlayer::TestBody();
        EXPECT_TRUE(m_TappedPlate) << GetRecipe() << " has no plate to tip";
    }

private:
    std::set<std::string> m_Faults;
};

const bool s_Registered = [] {
    for (const std::string recipe : {"BrowniesSundae2", "CrispySquares"})
        testing::RegisterTest("WaitingPlatePlay", recipe.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                              [recipe]() -> RecipePlayer* { return new WaitingPlatePlayer(recipe); });
    return true;
}();

}

}
