/*
 * Reads a painting step's settings from its recipe element, and names the scene anchors that a
 * setup may supply for the tool, its buttons and the dessert.
 */
#include "game/steps/revealing/RevealingRecipeStep.h"

#include "engine/physics/BoxCollider.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/recipe/model/RecipeXml.h"

namespace Kelto::Baking {

REGISTER_STEP(RevealingRecipeStep);
REGISTER_TYPE(RevealingSceneSetup, SceneSetup);

void RevealingRecipeStep::LoadStep(const XmlNode& element) {
    RecipeStep::LoadStep(element);
    RecipeXml::Read(element, REVEALING_COMPLETION_THRESHOLD_KEY, m_CompletionThreshold);
    RecipeXml::Read(element, CANVAS_PARENT_KEY, m_CanvasParent);
    // Case is ignored, so "TRUE" and "True" both set the flag. Other text clears it; without the
    // attribute it keeps its earlier value, false by default.
    if (const auto all = element.GetAttribute(MUST_FILL_ALL_CANVAS_KEY)) {
        std::string lower = *all;
        std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
        m_CompleteOnAllCanvasFilled = lower == "true";
    }
}

void RevealingSceneSetup::Describe(Fields<RevealingSceneSetup>& fields) {
    fields.Optional("toolAnchor", &RevealingSceneSetup::m_ToolAnchor);
    fields.Optional("applianceButtonsAnchor", &RevealingSceneSetup::m_ApplianceButtonsAnchor);
    fields.Optional("recipeItemAnchor", &RevealingSceneSetup::m_RecipeItemAnchor);
}

}
