#pragma once

#include "game/props/trays/DoughvaleTrayController.h"
#include "game/steps/revealing/IcingScrollDataItem.h"
#include "game/steps/revealing/IcingStepView.h"
#include "game/steps/revealing/IcingTool.h"

namespace Engine {
class Material;
class Shader;
}

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Baking {

class RecipeItemLayerSetup;

/// The game's icing arrangement: the spatula tip's material, and the layer of a layered dessert to ice.
class DoughvaleIcingSceneSetup : public IcingSceneSetup {
public:
    static void Describe(Fields<DoughvaleIcingSceneSetup>& fields);

    const std::shared_ptr<Material>& IcingTipMaterial() const { return m_IcingTipMaterial; }
    Ref<RecipeItemLayerSetup> LayerSetup() const { return m_LayerSetup; }

protected:
    std::shared_ptr<Material> m_IcingTipMaterial;
    Ref<RecipeItemLayerSetup> m_LayerSetup;
};

/// The game's icing screen: one tray tab per tool, the first colour chosen as the tray opens, each custom cue
/// played once, and a layered dessert opened on the layer to ice.
class DoughvaleIcingStepViewBase : public IcingStepViewBase {
public:
    Ref<DoughvaleIcingSceneSetup> CustomSceneSetup() const { return GetSceneSetup().As<DoughvaleIcingSceneSetup>(); }

    /// Switches to the tool at that place of the step's tool list, and starts the step again with it.
    virtual void SetIcingTool(int toolID);
    bool PlayCustomVO(const std::string& customVOKey) override;
    void SetInitialCanvasColor(Ref<ApplianceTool> tool) override;
    void SetCanvasColor(Ref<UI::Scrollers::ScrollDataItem> dataItem) override;

protected:
    Ref<ApplianceTool> LoadApplianceTool(const std::string& applianceName) override;
    void OnDisplayCompleted() override;
    /// Lays the coverage out over the dessert, but not again for another tool: the icing painted so far stays on
    /// the dessert, and so do its colours and its coverage.
    void GenerateCheckpoints() override;

private:
    bool m_IsSwappingTool = false;
};

/// The icing screen of the game's scenes.
class DoughvaleIcingStepView : public DoughvaleIcingStepViewBase {};

/// The icing tray: a tab per tool, and its first colour chosen whenever it opens.
class IcingTrayController : public DoughvaleTrayController {
public:
    static void Describe(Fields<IcingTrayController>& fields);

    IcingTrayController();

    Ref<DoughvaleIcingStepViewBase> GetView() const { return m_View; }

    void OpenTray() override;
    void OnTabSelected(int tabIndex) override;

protected:
    void WhenStarted() override;

    Ref<DoughvaleIcingStepViewBase> m_View;
};

/// A spatula whose tip takes the chosen icing's colours.
class DoughvaleIcingTool : public IcingTool {
public:
    static constexpr const char* GRAY_SCALE_SPATULA_CREME = "Spatulla_CremeGray";

    static void Describe(Fields<DoughvaleIcingTool>& fields);

    const std::shared_ptr<Material>& GetIcingMaterial() const { return m_IcingMaterial; }

    void UpdateIcingTipColors(Color inlineColor, Color outlineColor, Color highlightColor);

protected:
    void WhenDestroyed() override;

    std::shared_ptr<Shader> m_IcingShader;
    Ref<Sprites::KeltoSprite> m_IcingTip;
    std::shared_ptr<Material> m_IcingMaterial;
};

/// An icing colour of the game's trays.
class DoughvaleIcingScrollDataItem : public DoughvaleScrollDataItem, public IIcingDataItem {
public:
    static void Describe(Fields<DoughvaleIcingScrollDataItem>& fields);

    Color GetInlineColor() const override { return m_InlineColor; }
    Color GetOutlineColor() const override { return m_OutlineColor; }
    Color GetHighlightColor() const override { return m_HighlightColor; }
    void HighlightItem(bool enable) override;

protected:
    Color m_HighlightColor = Color::White();
    Color m_InlineColor = Color::White();
    Color m_OutlineColor = Color::White();
};

}
