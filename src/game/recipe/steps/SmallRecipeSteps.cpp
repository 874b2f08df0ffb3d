/*
 * Registers the tags "Payoff", "Empty" and "ApplianceSelection" and reads the attributes that
 * these steps add to those of the base class.
 */
#include "game/recipe/steps/SmallRecipeSteps.h"

#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/recipe/model/RecipeXml.h"

namespace Kelto::Baking {

REGISTER_STEP(PayoffRecipeStep);
REGISTER_STEP(EmptyRecipeStep);
REGISTER_STEP(ApplianceSelectionRecipeStep);

void PayoffRecipeStep::LoadStep(const XmlNode& element) {
    RecipeStep::LoadStep(element);
    // Stays true when the attribute is absent.
    RecipeXml::Read(element, "takeRecipePhotoInPayoff", m_TakeRecipePhotoInPayoff);
}

void EmptyRecipeStep::LoadStep(const XmlNode& element) {
    RecipeStep::LoadStep(element);
    // Left unset when absent, which keeps a missing text apart from an empty one.
    if (const XmlNode* text = element.FindAttribute("text")) m_SceneText = text->Text;
}

void ApplianceSelectionRecipeStep::LoadStep(const XmlNode& element) {
    RecipeStep::LoadStep(element);
    RecipeXml::Read(element, "addAsPersistentObject", m_AddAsPersistentObject);
    RecipeXml::Read(element, "hideApplianceAfterSelection", m_HideApplianceAfterSelection);
}

}
