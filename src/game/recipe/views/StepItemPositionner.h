#pragma once

#include "game/recipe/RecipeItem.h"

namespace Engine {
class AudioClip;
}

namespace Kelto::Baking {

/// Slides a step's items in from the screen's edges and out again, and tells its observers with an `eEvents`.
class StepItemPositionner : public SubjectObserver {
public:
    enum class eStates { IDLE, DISPLAYING, CHECK_HIDDING, HIDDING };
    enum class eEvents { ItemsDisplayed, ItemsHidden, ItemDisplayStarted };

    static constexpr float ITEM_HIDDEN_BUFFER = 10;
    static constexpr float ITEM_MOVEMENT_VELOCITY = 650;
    static constexpr float ITEM_DEFAULT_OFFSET = 200;

    static void Describe(Fields<StepItemPositionner>& fields);

    static float GetScreenEdge(bool isLeft);
    /// How far the item reaches from its pivot, away from that edge. None when it shows nothing solid.
    static std::optional<float> GetItemOffset(Ref<SceneObject> item, bool isToOrFromLeft);

    eStates GetCurrentState() const { return m_CurrentState; }
    float GetItemMovementVelocity() const { return m_ItemMovementVelocity; }
    void SetItemMovementVelocity(float velocity) { m_ItemMovementVelocity = velocity; }
    const std::vector<Ref<RecipeItem>>& GetRegisteredItems() const { return m_RegisteredItems; }
    void RegisterItem(Ref<RecipeItem> recipeItem);
    void UnregisterItem(Ref<RecipeItem> recipeItem);
    /// Only forgets them.
    void DestroyAllItems();
    void ClearRecipeItemDelegates(Ref<RecipeItem> recipeItem);

    void DisplayItems();
    /// Slides out the items that the next screen does not use.
    void OnStepChange(bool goingToNextStep);
    /// These two work only while idle, and tell no observer.
    void DisplaySingleItem(Ref<RecipeItem> recipeItem, RecipeItem::StateEventDelegate onCompleteCallback = {});
    void HideSingleItem(Ref<RecipeItem> recipeItem, RecipeItem::StateEventDelegate onCompleteCallback = {});

protected:
    void EachFrame() override;
    void WhenDestroyed() override;

private:
    float GetOffScreenX(const RecipeItem& item) const;
    /// Puts the items that come in from off screen where they wait, each side's as a row that keeps its spacing.
    void WaitAsARow();
    void DisplayItem(Ref<RecipeItem> item);
    void OnDisplayItemCompleted(Ref<RecipeItem> item);
    void HideAllMovingItems();
    void HideItem(Ref<RecipeItem> item);
    void OnHideItemCompleted(Ref<RecipeItem> hidingItem);

    std::shared_ptr<AudioClip> m_ItemAppearSFX;
    float m_ItemAppearSFXDelay = 0;
    std::shared_ptr<AudioClip> m_ItemDisappearSFX;
    float m_ItemDisappearSFXDelay = 0;
    float m_ItemMovementVelocity = ITEM_MOVEMENT_VELOCITY;
    float m_ItemOffset = ITEM_DEFAULT_OFFSET;
    float m_ItemHiddenBuffer = ITEM_HIDDEN_BUFFER;
    /// Items that come in from one side together travel as one row, so that none passes over another of its row.
    bool m_KeepSpacing = false;
    eStates m_CurrentState = eStates::IDLE;
    std::vector<Ref<RecipeItem>> m_RegisteredItems;
    std::vector<Ref<RecipeItem>> m_MovingItems;
};

}
