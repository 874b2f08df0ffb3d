#pragma once

#include "game/props/scenes/SceneSetup.h"
#include "game/recipe/model/RecipeStep.h"

namespace Engine {
class BoxCollider;
}

namespace Kelto::Baking {

/// A step in which the child paints over a dessert to reveal a layer of it: icing, grease.
class RevealingRecipeStep : public RecipeStep {
public:
    static constexpr const char* REVEALING_COMPLETION_THRESHOLD_KEY = "completionThreshold";
    static constexpr const char* CANVAS_PARENT_KEY = "canvasParent";
    static constexpr const char* MUST_FILL_ALL_CANVAS_KEY = "mustFillAllCanvas";

    void LoadStep(const XmlNode& element) override;

    /// Read from the recipe, for the recipes that state it; completion follows the canvases' own ratios.
    float CompletionThreshold() const { return m_CompletionThreshold; }
    /// The dessert's descendant that holds the canvases; empty for the whole dessert.
    const std::string& CanvasParent() const { return m_CanvasParent; }
    /// True: every canvas must be covered; false: one is enough.
    bool CompleteOnAllCanvasFilled() const { return m_CompleteOnAllCanvasFilled; }
    void SetCompleteOnAllCanvasFilled(bool all) { m_CompleteOnAllCanvasFilled = all; }

protected:
    float m_CompletionThreshold = 0;
    std::string m_CanvasParent;
    bool m_CompleteOnAllCanvasFilled = false;
};

/// Where a revealing step shows its tool, its tool buttons and its dessert.
class RevealingSceneSetup : public SceneSetup {
public:
    static void Describe(Fields<RevealingSceneSetup>& fields);

    Ref<SceneObject> GetToolAnchor() const { return m_ToolAnchor; }
    /// The box in which the tool buttons are stacked, top down.
    Ref<BoxCollider> GetApplianceButtonsAnchor() const { return m_ApplianceButtonsAnchor; }
    /// Its position and local scale are the dessert's on screen.
    Ref<SceneObject> GetRecipeItemAnchor() const { return m_RecipeItemAnchor; }

protected:
    Ref<SceneObject> m_ToolAnchor;
    Ref<BoxCollider> m_ApplianceButtonsAnchor;
    Ref<SceneObject> m_RecipeItemAnchor;
};

}
