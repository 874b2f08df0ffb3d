#include "engine/render/Renderer.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/mixtures/MixtureLayer.h"
#include "game/items/mixtures/ScalableMixture.h"
#include "game/items/mixtures/Volume.h"
#include "game/props/BakingTouchableObject.h"
#include "game/steps/processing/MixingStepView.h"
#include "game/steps/processing/MixingTool.h"
#include "play/RecipePlayer.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// Beaten egg streaks the batter exactly when eggs went into the bowl.
void ExpectEggFilmWithEggs(const Ref<MixingStepView>& view, const ScalableMixture& mixture, const std::string& name) {
    const Ref<Bowl> bowl = view ? view->GetBowl() : nullptr;
    if (!bowl) return;
    const bool hasEggs = bowl->GetCurrentIngredientsInBowl().contains(ScalableMixture::EGG_INGREDIENT_NAME);
    const Ref<MixtureLayer> film = mixture.GetEggLayer();
    const bool shows =
        film && film->GetRenderer() && film->GetRenderer()->IsEnabled() && mixture.GetVortexOpacity() > 0;
    EXPECT_EQ(shows, hasEggs) << (hasEggs ? "no egg film while stirring eggs in " : "an egg film without eggs in ")
                              << name;
}

/// Takes the tool once it is in the bowl and stirs round until the bowl is mixed, then lets go.
bool PlayMixing(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    const Ref<MixingStepView> view = step.As<MixingStepView>();
    if (!view) return false;
    const Ref<MixingTool> tool = view->GetMixingTool();
    if (!tool) {
        ADD_FAILURE() << "no mixing tool on " << name;
        return true;
    }
    const Ref<BakingTouchableObject> handle = tool->GetTouchableObject();
    if (!player.StepUntil([&] { return handle && handle->GetObject().IsActiveInHierarchy(); }, 8)) {
        ADD_FAILURE() << "the tool never came down into the bowl";
        return true;
    }
    const Vector2 grip = Vector2(handle->GetObject().GetPosition());
    const Vector2 centre = Vector2(tool->GetScalableMixture()->GetLiquidVolume()->GetPicture()->GetPosition());
    player.Press(grip);
    player.MoveTo(centre + Vector2(110, 0), 0.2f);
    for (int turn = 0; turn < 16 && view && view->GetStepState() == RecipeStepViewBase::eStepState::PLAYING; ++turn) {
        for (int degrees = 15; degrees <= 360; degrees += 15) {
            const float radians = glm::radians(static_cast<float>(degrees));
            player.MoveTo(centre + Vector2(std::cos(radians) * 110, std::sin(radians) * 40), 1.0f / 30);
        }
        if (turn == 4) {
            player.Shot(name, "2-middle");
            ExpectEggFilmWithEggs(view, *tool->GetScalableMixture(), name);
        }
        if (tool && tool->MixedRatio() >= 1) break;
    }
    player.Release();
    player.StepSeconds(0.3f);
    player.Shot(name, "3-end");
    return true;
}

const bool s_Added = AddTouchScript(PlayMixing);

}

}
