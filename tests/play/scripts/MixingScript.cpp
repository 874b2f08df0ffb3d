#include "engine/render/Renderer.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/mixtures/MixtureLayer.h"
#include "game/items/mixtures/ScalableMixture.h"
#include "game/items/mixtures/Volume.h"
#include "game/props/BakingTouchableObject.h"
#include "game/steps/processing/MixingStepView.h"
#include "game/steps/processing/MixingTool.h"
#include "play/DrawnPlacement.h"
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
    const Ref<Engine::SceneObject> picture = tool->GetObject().FindDescendant("Picture");
    const Engine::Vector3 size = picture ? picture->GetWorldScale() : Engine::Vector3(1);
    const Vector2 grip = Vector2(handle->GetObject().GetPosition());
    const Vector2 centre = Vector2(tool->GetScalableMixture()->GetLiquidVolume()->GetPicture()->GetPosition());
    player.Press(grip);
    // A child pushes it right down first, pulls it up, and takes it to either side: it stands on the bottom of the
    // pan and does not show through it, nor float out over its rim, nor lean out past its walls.
    for (const Vector2& push : {Vector2(0, -400), Vector2(0, 400), Vector2(-400, 40), Vector2(400, 40)}) {
        player.MoveTo(centre + push, 0.3f);
        for (const std::string& fault : FindToolsOutOfContainers())
            ADD_FAILURE() << name << ": " << fault;
    }
    // Then round and round above the middle, near the far rim, as a child who stirs by the handle where it shows:
    // the loops go round a point beside the middle rather than round it, and each still counts as a turn. Ten turns
    // mix the bowl.
    constexpr int TURNS_TO_MIX = 10;
    constexpr float RADIUS = 50;
    const Vector2 beside = centre + Vector2(0, 90);
    player.MoveTo(beside + Vector2(RADIUS, 0), 0.2f);
    int turns = 0;
    const auto isPlaying = [&] { return view && view->GetStepState() == RecipeStepViewBase::eStepState::PLAYING; };
    for (; turns < 16 && isPlaying(); ++turns) {
        // Once on the way, and past the turns that mix it, the child goes round the middle itself, which the
        // swirl shows best.
        const bool isRoundTheMiddle = turns == 4 || turns > TURNS_TO_MIX;
        const Vector2 middle = isRoundTheMiddle ? centre : beside;
        const Vector2 radii = isRoundTheMiddle ? Vector2(110, 40) : Vector2(RADIUS);
        for (int degrees = 15; degrees <= 360; degrees += 15) {
            const float radians = glm::radians(static_cast<float>(degrees));
            player.MoveTo(middle + Vector2(std::cos(radians) * radii.x, std::sin(radians) * radii.y), 1.0f / 30);
        }
        if (turns == 4) {
            player.Shot(name, "2-middle");
            ExpectEggFilmWithEggs(view, *tool->GetScalableMixture(), name);
        }
        if (tool && tool->MixedRatio() >= 1) break;
    }
    EXPECT_LT(turns, TURNS_TO_MIX + 1) << name << " took more than " << TURNS_TO_MIX
                                       << " turns stirred beside the middle to mix";
    // What is in the bowl melts or rises as it is mixed; the tool that stands in it keeps its size.
    if (picture) {
        const Engine::Vector3 mixed = picture->GetWorldScale();
        EXPECT_NEAR(mixed.x, size.x, size.x * 0.02f)
            << name << ": the tool grew from " << size.x << " to " << mixed.x << " wide as it mixed";
        EXPECT_NEAR(mixed.y, size.y, size.y * 0.02f)
            << name << ": the tool grew from " << size.y << " to " << mixed.y << " high as it mixed";
    }
    player.Release();
    player.StepSeconds(0.3f);
    player.Shot(name, "3-end");
    return true;
}

const bool s_Added = AddTouchScript(PlayMixing);

}

}
