#pragma once

#include "game/recipe/model/RecipeStep.h"

namespace Kelto::Baking {

class IBakingOrder;

/// Shows the finished dessert. Going back passes over it.
class PayoffRecipeStep : public RecipeStep {
public:
    void LoadStep(const XmlNode& element) override;
    bool ShouldSkipStepOnPrevious() const override { return true; }

    bool GetTakeRecipePhotoInPayoff() const { return m_TakeRecipePhotoInPayoff; }
    /// A special order that this step counted as completed; going back takes it back.
    const std::shared_ptr<IBakingOrder>& GetCompletedSpecialOrder() const { return m_CompletedSpecialOrder; }
    void SetCompletedSpecialOrder(std::shared_ptr<IBakingOrder> order) { m_CompletedSpecialOrder = std::move(order); }

private:
    std::shared_ptr<IBakingOrder> m_CompletedSpecialOrder;
    bool m_TakeRecipePhotoInPayoff = true;
};

/// A line of text from the recipe file, shown as it is, and the next button.
class EmptyRecipeStep : public RecipeStep {
public:
    void LoadStep(const XmlNode& element) override;

    const std::optional<std::string>& GetSceneText() const { return m_SceneText; }

private:
    std::optional<std::string> m_SceneText;
};

/// The child picks an appliance, which later steps of its type reuse.
class ApplianceSelectionRecipeStep : public RecipeStep {
public:
    void LoadStep(const XmlNode& element) override;

    bool GetAddAsPersistentObject() const { return m_AddAsPersistentObject; }
    bool GetHideApplianceAfterSelection() const { return m_HideApplianceAfterSelection; }

private:
    bool m_AddAsPersistentObject = false;
    bool m_HideApplianceAfterSelection = false;
};

}
