/*
 * Lets the player ice with several tools and colours picked from a tray. Choosing a tab makes the
 * tray controller call SetIcingTool on the view, which swaps the appliance while keeping the
 * checkpoints as they are. A colour travels from the tray's data item through the view to the
 * tool's brush, the tip's material and the base view's canvas colour. Tabs and tools share one
 * numbering, the order of the recipe step's appliance list, so that list and the tabs must stay in
 * step.
 */
#include "game/steps/revealing/DoughvaleIcingStepView.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "framework/flow/FlowManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/ui/components/panels/UIPanel.h"
#include "framework/ui/components/scrollers/ScrollData.h"
#include "game/presentation/rendering/Outline.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/props/trays/TabButtonGroup.h"
#include "game/recipe/RecipeItemLayerSetup.h"
#include "game/recipe/voice/BakingVOController.h"

namespace Kelto::Baking {

using UI::Scrollers::ScrollData;
using UI::Scrollers::ScrollDataItem;

REGISTER_TYPE(DoughvaleIcingSceneSetup, IcingSceneSetup);
REGISTER_TYPE(DoughvaleIcingStepViewBase, IcingStepViewBase);
REGISTER_TYPE(DoughvaleIcingStepView, DoughvaleIcingStepViewBase);
REGISTER_TYPE(IcingTrayController, DoughvaleTrayController);
REGISTER_TYPE(DoughvaleIcingTool, IcingTool);
REGISTER_TYPE(DoughvaleIcingScrollDataItem, DoughvaleScrollDataItem);

void DoughvaleIcingSceneSetup::Describe(Fields<DoughvaleIcingSceneSetup>& fields) {
    fields.Optional("icingTipMaterial", &DoughvaleIcingSceneSetup::m_IcingTipMaterial);
    fields.Optional("layerSetup", &DoughvaleIcingSceneSetup::m_LayerSetup);
}

// The screen

void DoughvaleIcingStepViewBase::SetIcingTool(int toolID) {
    // An ID outside the appliance list leaves the current tool in place, yet the canvas lookup and
    // the setup below still run.
    if (m_RecipeStep && toolID >= 0 && toolID < std::ssize(m_RecipeStep->GetAppliances()))
        SetTool(m_RecipeStep->GetAppliances()[toolID]);
    FindCanvas();
    // While this is set, GenerateCheckpoints does nothing, so setting up the new tool cannot
    // rebuild the checkpoints through it. It must be cleared afterwards or later calls would be
    // skipped too.
    m_IsSwappingTool = true;
    InitAppliance(m_RevealingTool);
    m_IsSwappingTool = false;
}

void DoughvaleIcingStepViewBase::GenerateCheckpoints() {
    if (!m_IsSwappingTool) IcingStepViewBase::GenerateCheckpoints();
}

// The reverse of SetIcingTool: the name's place in the step's appliance list becomes the tab to
// show, so the third appliance selects tab 2. A name not in the list leaves the tab alone, and
// loading goes on in either case.
Ref<ApplianceTool> DoughvaleIcingStepViewBase::LoadApplianceTool(const std::string& applianceName) {
    if (m_RecipeStep && m_TrayController) {
        const std::vector<std::string>& appliances = m_RecipeStep->GetAppliances();
        if (const auto found = std::ranges::find(appliances, applianceName); found != appliances.end())
            m_TrayController->SetTabOption(static_cast<int>(found - appliances.begin()));
    }
    return IcingStepViewBase::LoadApplianceTool(applianceName);
}

// Colours the tool from the tray item at the requested position, before the player has to choose
// one. Without a tray, a current list or an icing item at that position, nothing is coloured.
void DoughvaleIcingStepViewBase::SetInitialCanvasColor(Ref<ApplianceTool> tool) {
    if (!m_TrayController) return;
    const Ref<DoughvaleTrayController> tray = m_TrayController.As<DoughvaleTrayController>();
    const Ref<ScrollData> list = m_TrayController->GetTrayDataController()
                                     ? m_TrayController->GetTrayDataController()->GetCurrentScrollData()
                                     : nullptr;
    // A tray of another type has no requested position to read here, so the first item is used.
    const int position = tray ? tray->GetRequestPosition() : 0;
    // Covers an empty list as well, where even position 0 is out of range.
    if (!list || position < 0 || position >= std::ssize(list->ComponentList)) return;
    const Ref<ScrollDataItem> item = list->ComponentList[position];
    const Ref<IIcingDataItem> icing = item.As<IIcingDataItem>();
    if (!icing) return;
    if (const Ref<IcingTool> icingTool = tool.As<IcingTool>())
        icingTool->SetBrushColor(icing->GetInlineColor(), icing->GetOutlineColor(), icing->GetHighlightColor());
    // The brush colours above go to the tool passed in, while this call recolours the tip of
    // m_RevealingTool.
    SetCanvasColor(item);
}

// An item that carries no icing colours is ignored entirely, so the base view isn't told of it
// either. A tool of another type skips the tip but still gets the canvas colour.
void DoughvaleIcingStepViewBase::SetCanvasColor(Ref<ScrollDataItem> dataItem) {
    const Ref<IIcingDataItem> icing = dataItem.As<IIcingDataItem>();
    if (!icing) return;
    if (const Ref<DoughvaleIcingTool> tool = m_RevealingTool.As<DoughvaleIcingTool>())
        tool->UpdateIcingTipColors(icing->GetInlineColor(), icing->GetOutlineColor(), icing->GetHighlightColor());
    IcingStepViewBase::SetCanvasColor(dataItem);
}

bool DoughvaleIcingStepViewBase::PlayCustomVO(const std::string& customVOKey) {
    if (!IcingStepViewBase::PlayCustomVO(customVOKey)) return false;
    // A key is erased once the base reports that it played; one that failed stays in the step's
    // set.
    m_RecipeStep->GetCustomVOs().erase(customVOKey);
    return true;
}

void DoughvaleIcingStepViewBase::OnDisplayCompleted() {
    IcingStepViewBase::OnDisplayCompleted();
    // The dessert's preparation receives GenerateCheckpoints as a callback, and that call passes
    // through the same swap guard as any other.
    if (const Ref<DoughvaleIcingSceneSetup> setup = CustomSceneSetup(); setup && setup->LayerSetup())
        setup->LayerSetup()->PrepareDessert({this, &DoughvaleIcingStepViewBase::GenerateCheckpoints});
}

// The tray

void IcingTrayController::Describe(Fields<IcingTrayController>& /*fields*/) {}

IcingTrayController::IcingTrayController() { m_SelectItemOnTrayOpen = true; }

void IcingTrayController::WhenStarted() {
    DoughvaleTrayController::WhenStarted();
    // The view is looked up once and kept. It is null when there is no flow manager or the current
    // view is of another type, and OnTabSelected then does nothing.
    m_View = FlowManager::IsInstanceNull() ? nullptr
                                           : FlowManager::Instance()->GetCurrentView().As<DoughvaleIcingStepViewBase>();
}

void IcingTrayController::OpenTray() {
    if (m_CurrentState != eState::OPENED) MarkOpened();
    // Every colour is there to choose, so the first one is.
    m_RequestPosition = 0;
    // The requested position is put back to 0 first, so that SetInitialCanvasColor, which reads
    // it, agrees with the item highlighted here.
    HighlightFirstItem();
    InitialTrayMovement();
}

void IcingTrayController::OnTabSelected(int tabIndex) {
    // Choosing the current tab again is ignored, which spares the tool a needless new setup.
    if (tabIndex == m_SelectedTabIndex || !m_View) return;
    m_View->SetIcingTool(tabIndex);
    if (m_TrayButtonGroup) m_TrayButtonGroup->SetActiveButton(tabIndex);
    m_SelectedTabIndex = tabIndex;
}

// The spatula

void DoughvaleIcingTool::Describe(Fields<DoughvaleIcingTool>& fields) {
    fields.Optional("icingShader", &DoughvaleIcingTool::m_IcingShader);
    fields.Optional("icingTip", &DoughvaleIcingTool::m_IcingTip);
}

// The first call switches the tip to its grey sprite and gives it a material of its own; later
// calls just set the colours on that material. If the renderer or its material is missing, nothing
// is stored, so the next call tries the setup again.
void DoughvaleIcingTool::UpdateIcingTipColors(Color inlineColor, Color outlineColor, Color highlightColor) {
    if (!m_IcingTip) return;
    const Ref<Renderer> renderer = m_IcingTip->GetObject().GetComponent<Renderer>();
    if (!m_IcingMaterial) {
        m_IcingTip->SwitchSprite(GRAY_SCALE_SPATULA_CREME);
        if (!renderer || !renderer->GetSharedMaterial()) return;
        // Copied because the shared material may serve other renderers, which would otherwise
        // change colour with this tip.
        m_IcingMaterial = std::make_shared<Material>(*renderer->GetSharedMaterial());
        if (m_IcingShader) m_IcingMaterial->SetShader(m_IcingShader);
        renderer->SetSharedMaterial(m_IcingMaterial);
    }
    const auto apply = [this](const char* property, Color color) {
        // A shader lacking one of these properties simply goes without that colour.
        if (m_IcingMaterial->HasProperty(property)) m_IcingMaterial->SetColor(property, color);
    };
    apply("_HighlightColor", highlightColor);
    apply("_BaseColor", inlineColor);
    apply("_OutlineColor", outlineColor);
}

void DoughvaleIcingTool::WhenDestroyed() {
    IcingTool::WhenDestroyed();
    m_IcingMaterial = nullptr;
}

// The tray's colours

void DoughvaleIcingScrollDataItem::Describe(Fields<DoughvaleIcingScrollDataItem>& fields) {
    fields.Optional("highlightColor", &DoughvaleIcingScrollDataItem::m_HighlightColor);
    fields.Optional("inlineColor", &DoughvaleIcingScrollDataItem::m_InlineColor);
    fields.Optional("outlineColor", &DoughvaleIcingScrollDataItem::m_OutlineColor);
}

void DoughvaleIcingScrollDataItem::HighlightItem(bool enable) {
    // The search includes inactive children, so an outline that is switched off still gets its
    // colour before the base class changes the highlight.
    if (const Ref<SpriteOutline> outline = GetObject().GetComponentInChildren<SpriteOutline>(eSearch::INCLUDE_INACTIVE))
        outline->SetOutlineColor(m_HighlightColor);
    DoughvaleScrollDataItem::HighlightItem(enable);
}

}
