#include "game/props/PropsInitializer.h"

#include "framework/ui/components/panels/UIPanel.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/props/trays/BakingTrayController.h"
#include "game/props/trays/BakingTrayData.h"
#include "game/recipe/RecipeAssetsLoader.h"
#include "game/recipe/RecipeHooks.h"
#include "game/recipe/model/RecipeStep.h"
#include "game/recipe/views/RecipeStepViewBase.h"

namespace Kelto::Baking {

namespace {

Ref<BakingTrayController> LoadTray(const BakingTrayData& trayData) {
    return RecipeAssetsLoader::LoadAsset<BakingTrayController>(trayData.GetTrayPrefab(),
                                                               BakingTrayController::TRAY_FOLDER);
}

void PlaceTray(Ref<BakingTrayController> tray, Ref<SceneObject> anchor) {
    if (!tray || !anchor) return;
    tray->GetObject().SetParent(anchor, eKeep::LOCAL_POSE);
    tray->GetObject().SetLocalPosition(Vector3(0));
    // A tray shown smaller beside what it serves slides as far out of sight as a tray of its full size, where it
    // stopped with its shelf still showing at the bottom of the screen.
    const Ref<UI::Components::UIPanel> panel = tray->GetObject().GetComponent<UI::Components::UIPanel>();
    const float scale = anchor->GetWorldScale().y;
    if (panel && panel->IsLocal && scale > 0 && scale < 1) panel->HiddenPositionDiff /= scale;
    // Put where it opens, a tray that waits for its step to open it goes straight back out of sight, where it showed
    // there over the dessert and slid down from it as the step came in.
    if (panel && panel->IsLocal && panel->IsHidden()) panel->HideImmediate(false);
}

void CloseTray(Ref<RecipeStepViewBase> view) {
    if (view && view->GetTrayController()) view->GetTrayController()->CloseTray();
}

void ChooseSceneSetup(const std::vector<Ref<SceneSetup>>& setups, Ref<SceneSetup> chosen) {
    for (const Ref<SceneSetup>& setup : setups)
        if (setup) setup->GetObject().SetActive(false);
    if (chosen) chosen->GetObject().SetActive(true);
}

}

REGISTER_TYPE(PropsInitializer, ModuleInitializer);

void PropsInitializer::InstallHooks() {
    RecipeStep::ReadTrayData = [](const XmlNode& element) { return std::make_shared<BakingTrayData>(element); };
    RecipeHooks::LoadTray = &LoadTray;
    RecipeHooks::TrayPlaced.Add(&PlaceTray);
    RecipeHooks::TrayClosing.Add(&CloseTray);
    RecipeHooks::SceneSetupChosen.Add(&ChooseSceneSetup);
    s_IsInstalled = true;
}

void PropsInitializer::InitializeModule() {
    if (!s_IsInstalled) InstallHooks();
    OnSuccess();
}

}
