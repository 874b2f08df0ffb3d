#pragma once

#include "framework/ui/components/scrollers/ItemContainer.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "game/props/trays/BakingTrayController.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "play/RecipePlayer.h"

namespace Testing {

/// Waits for the step's tray to open, then taps the item of that id, or the item at that place counted from the
/// left when the id is empty. False, touching nothing, when there is no such item.
inline bool TapTrayItem(RecipePlayer& player, const Engine::Ref<Kelto::Baking::RecipeStepViewBase>& view,
                        const std::string& itemId, size_t fromLeft = 0) {
    using Kelto::Baking::BakingTrayController;
    const Engine::Ref<BakingTrayController> tray = view->GetTrayController();
    if (!tray) return false;
    if (!player.StepUntil([&] { return tray->GetTrayState() == BakingTrayController::eState::OPENED; }, 5))
        return false;
    player.StepSeconds(0.6f);
    const auto scroller = tray->GetTrayDataController()->GetScrollItemController();
    std::vector<std::pair<float, std::string>> shown;
    for (int i = 0; i < scroller->GetContainerCount(); ++i)
        if (const auto container = scroller->GetItemContainer(i);
            container && container->GetObject().IsActiveInHierarchy() && !container->ItemID.empty())
            shown.emplace_back(container->GetObject().GetPosition().x, container->ItemID);
    std::ranges::sort(shown);
    for (size_t index = 0; index < shown.size(); ++index) {
        if (itemId.empty() ? index != fromLeft : shown[index].second != itemId) continue;
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            if (const auto container = scroller->GetItemContainer(i);
                container && container->ItemID == shown[index].second) {
                player.Tap(Engine::Vector2(container->GetObject().GetPosition()));
                player.Step();
                return true;
            }
    }
    return false;
}

}
