#include "engine/render/Renderer.h"
#include "framework/drawing/stickers/StickerOnStageManager.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "game/props/trays/BakingTrayController.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/recipe/RecipeItem.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStep.h"
#include "game/steps/finishing/DecoratingStepView.h"
#include "game/steps/finishing/DrinkStepView.h"
#include "game/steps/ingredients/AddStrawStepView.h"
#include "play/RecipePlayer.h"

#include <map>

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// The glass that a child dresses with a straw and treats and then drinks stands as large as a thing being worked on
/// does, a third of the view's height at least, whatever glass it is: also one made small to stand at a machine.
/// Treats tapped onto it go on its top, where they stuck to the front of the glass down to its foot.
class DrinkGlassPlayer : public RecipePlayer {
public:
    explicit DrinkGlassPlayer(std::string recipe) : RecipePlayer(std::move(recipe), false) {}

protected:
    static constexpr float LEAST_HEIGHT = 768.f / 3;

    std::string GetShotFolder() const override { return ""; }

    void PlayStep(const Ref<RecipeStepViewBase>& view, const std::string& name) override {
        if (const Ref<DoughvaleDecoratingStepView> decorating = view.As<DoughvaleDecoratingStepView>())
            TapTreats(decorating);
        if (HasFatalFailure()) return;
        RecipePlayer::PlayStep(view, name);
    }

    void TapTreats(const Ref<DoughvaleDecoratingStepView>& view) {
        // How far down the glass's front a tapped treat's middle may lie: within its rim and what is heaped on it.
        constexpr float TOP_SHARE = 0.3f;
        StepSeconds(1.5f);
        const Ref<Doughvale::ScrollItemController> scroller =
            view->GetTrayController()->GetTrayDataController()->GetScrollItemController();
        ASSERT_GT(scroller->GetContainerCount(), 1);
        const Ref<Engine::SceneObject> front = view->GetDecoratingTarget()->GetObject().FindChild("Front");
        const Ref<Engine::Renderer> picture = front ? front->GetComponent<Engine::Renderer>() : nullptr;
        ASSERT_TRUE(picture) << "the glass has no front";
        const Engine::Bounds glass = picture->GetBounds();
        for (int tap = 0; tap < 10; ++tap) {
            Tap(Vector2(scroller->GetItemContainer(tap % 2)->GetObject().GetPosition()));
            StepSeconds(0.2f);
        }
        const auto stickers = view->GetStage()->GetStickersOnStage();
        EXPECT_EQ(stickers.size(), 10u);
        for (const auto& sticker : stickers) {
            const Vector2 at(sticker->GetObject().GetPosition());
            EXPECT_GT(at.y, glass.GetMax().y - glass.Size.y * TOP_SHARE)
                << "a tapped treat at " << at.x << ", " << at.y << " on the glass's front (" << glass.GetMin().y
                << " to " << glass.GetMax().y << ")";
            EXPECT_TRUE(at.x > glass.GetMin().x && at.x < glass.GetMax().x)
                << "a tapped treat at " << at.x << ", " << at.y << " beside the glass";
        }
    }

    void StepFrame(float delta) override {
        RecipePlayer::StepFrame(delta);
        const Ref<RecipeStepViewBase> view = GetStepView();
        if (!view || !view->GetRecipeStep()) return;
        const char* kind = view.As<AddStrawStepViewBase>()          ? "straw"
                           : view.As<DoughvaleDecoratingStepView>() ? "treats"
                           : view.As<DrinkStepView>()               ? "drink"
                                                                    : nullptr;
        if (!kind) return;
        const RecipeStep& step = *view->GetRecipeStep();
        // The glass is the step's bowl, whatever the step calls it.
        for (const auto& [id, component] : step.GetStepComponents()) {
            const RecipeManager::ItemTable& bowls = RecipeManager::Instance()->GetBowlsInRecipe();
            const auto glass = bowls.find(id);
            const Ref<Engine::SceneObject> front =
                glass != bowls.end() && glass->second ? glass->second->GetObject().FindChild("Front") : nullptr;
            const Ref<Engine::Renderer> picture = front ? front->GetComponent<Engine::Renderer>() : nullptr;
            if (!picture || !front->IsActiveInHierarchy()) continue;
            float& tallest = m_Tallest[kind];
            tallest = std::max(tallest, picture->GetBounds().Size.y);
            break;
        }
    }

    void TestBody() override {
        RecipePlayer::TestBody();
        for (const char* kind : {"straw", "treats", "drink"}) {
            ASSERT_TRUE(m_Tallest.contains(kind)) << "no glass seen in the " << kind << " step";
            EXPECT_GE(m_Tallest[kind], LEAST_HEIGHT) << "the glass stands small in the " << kind << " step";
        }
    }

private:
    std::map<std::string, float> m_Tallest;
};

const bool s_Registered = [] {
    for (const std::string recipe : {"BerrySmoothie", "RainbowSlush"})
        testing::RegisterTest("DrinkGlassPlay", recipe.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                              [recipe]() -> RecipePlayer* { return new DrinkGlassPlayer(recipe); });
    return true;
}();

}

}
