#pragma once

#include "game/items/BakingEnums.h"
#include "game/recipe/RecipeItem.h"

namespace Engine {
class BoxCollider;
}

namespace Kelto::Baking {

class BowlContentController;
class BowlTransferController;
class BakingTouchableObject;

/// Any container of a recipe.
class GenericBowl : public RecipeItem {
public:
    static void Describe(Fields<GenericBowl>&) {}

    virtual bool IsTransfering() const { return m_IsTransfering; }
    virtual void SetIsTransfering(bool isTransfering) { m_IsTransfering = isTransfering; }
    Ref<BowlContentController> GetBowlContentController() const { return m_BowlContentController; }
    Ref<BowlTransferController> GetBowlTransferController() const { return m_BowlTransferController; }

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

    bool m_IsTransfering = false;
    Ref<BowlContentController> m_BowlContentController;
    Ref<BowlTransferController> m_BowlTransferController;
};

/// Keeps count of what a container holds, in millilitres per ingredient and in drops per food colouring, and tells
/// its content controller, which shows it.
class Bowl : public GenericBowl {
public:
    static constexpr float FULL_COLORING_DROPS = 3;
    static constexpr float FULL_COLORING_STRENGTH = 0.8f;

    static void Describe(Fields<Bowl>& fields);

    const IngredientQuantities& GetCurrentIngredientsInBowl() const { return m_CurrentIngredientsInBowl; }
    const IngredientQuantities& GetFoodColoringIngredients() const { return m_FoodColoring; }
    Ref<SceneObject> GetAddIngredientAnchor() const { return m_AddIngredientAnchor; }
    /// On a bowl closed by a lid, the point just above the lid where a drop poured in from above comes to its end;
    /// none on an open bowl.
    Ref<SceneObject> GetLid() const { return m_Lid; }
    Ref<BoxCollider> GetDraggingZone() const { return m_DraggingZone; }
    Ref<BoxCollider> GetTopEdgeDraggingZone() const { return m_TopEdgeDraggingZone; }
    Ref<SceneObject> GetTransferAnchor() const;
    int GetSubContainerCount() const;
    int GetSubContainerIndex() const;
    void SetSubContainerIndex(int index);

    void SetIsTransfering(bool isTransfering) override;
    void OnStepChange() override;
    bool IsReadyToExit() override;
    void Copy() override;
    void Reset() override;

    virtual bool ContainsIngredient(const std::string& ingredientType) const;
    /// A transfer's quantity is in millilitres already; any other is in the recipe's unit of that ingredient.
    virtual void AddIngredient(const std::string& ingredientType, float quantity, bool isTransfer = false);
    /// Also takes the drops out of the recipe's totals.
    virtual void ClearFoodColoring();
    virtual void AddFoodColoring(const std::string& foodColoringType, float quantity);
    /// This bowl's content becomes a copy of the other's.
    virtual void CopyContentFrom(const Bowl& bowl);
    /// Gives the bowl the liquid that melted pieces made in the bowl copied from.
    void CopyMeltedContentFrom(const BowlContentController& theirs);
    virtual void AddSpecialIngredient(const std::string& ingredientType, int count, bool isTransfer);
    virtual void ShowSpecialIngredients();
    virtual void HideSpecialIngredients();
    virtual Color GetAverageTint() const;
    /// The colour of this bowl's ingredients of one category, as if nothing else were in it.
    Color GetCategoryAverageTint(eIngredientCategory category) const;
    virtual void UpdateAverageTint();
    virtual void ResetMixingIngredient(const std::string& ingredientType);
    virtual void AddIngredientToBowl(const std::string& ingredientType, float quantity, eIngredientUnit unit,
                                     IngredientQuantities& ingredients, bool isTransfer);
    virtual void OnIngredientRemoved(const std::string& /*ingredientType*/) {}
    /// In millilitres.
    virtual float GetCategoryCurrentQuantity(eIngredientCategory category) const;
    /// Against the whole recipe's quantity of that category, 0..1.
    virtual float GetRatio(eIngredientCategory category) const;
    /// The tint moved toward the food colouring's, the further the more drops there are.
    Color BlendFoodColoring(Color tint) const;

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;
    /// The recipe's unit of an ingredient. A key that the recipe does not list counts in millilitres.
    static eIngredientUnit GetRecipeUnit(const std::string& ingredientType);
    void SwitchSpecialIngredients(bool isVisible);

    Ref<SceneObject> m_AddIngredientAnchor;
    Ref<SceneObject> m_Lid;
    Ref<BoxCollider> m_DraggingZone;
    Ref<BoxCollider> m_TopEdgeDraggingZone;
    IngredientQuantities m_CurrentIngredientsInBowl;
    IngredientQuantities m_FoodColoring;
    bool m_ShowSpecialIngredientsAfterCopyOrTransfer = false;
    bool m_UpdateTintOnStart = true;
};

/// A blender's glass: colourings play no part, and a mix of fruit never turns grey.
class SmoothieBowl : public Bowl {
public:
    static void Describe(Fields<SmoothieBowl>&) {}

    Color GetAverageTint() const override;
};

/// A mould filled with powder only.
class PowderMold : public Bowl {
public:
    static void Describe(Fields<PowderMold>&) {}

    void UpdateAverageTint() override;
};

/// A glass with an icing rim, drunk from in the finishing steps.
class GlassBowl : public SmoothieBowl {
public:
    static void Describe(Fields<GlassBowl>& fields);

    Ref<BakingTouchableObject> GetTouchableObject() const { return m_TouchableObject; }
    Ref<SceneObject> GetIcing() const { return m_Icing; }
    void SetIcing(Ref<SceneObject> icing) { m_Icing = icing; }
    /// The point at the middle of the drink's surface.
    Ref<SceneObject> GetMixtureTop() const { return m_MixtureTop; }

protected:
    void WhenCreated() override;
    void EachFrame() override;
    void WhenDestroyed() override;

private:
    Ref<BakingTouchableObject> m_TouchableObject;
    Ref<SceneObject> m_Icing;
    bool m_ForceCenterPositionWhileDrinking = false;
    Ref<SceneObject> m_MixtureTop;
};

}
