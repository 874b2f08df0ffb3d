#pragma once

#include "framework/foundation/Kelto.h"
#include "game/items/BakingEnums.h"

namespace Engine {
class AudioClip;
}

namespace Kelto::Baking {

class Bowl;
class BowlContent;
class Ingredient;
class SpecialIngredient;

/// Shows what a bowl holds: one content per sub-container, of which the current one is filled and tinted, and the
/// pieces that solid ingredients leave, one per unit added. The sub-containers fill in turns, by default in the order
/// of the contents; the sub-container index counts the turns.
class BowlContentController : public Component {
public:
    using SpecialIngredientTable = OrderedMap<std::string, std::vector<Ref<SpecialIngredient>>>;

    static constexpr const char* SIMMERING_TAG = "Simmering";
    static constexpr const char* DEFAULT_LAYER_PATH = "SpecialIngredient";

    static void Describe(Fields<BowlContentController>& fields);

    Ref<BowlContent> CurrentBowlContent() const;
    /// The content that fills at a turn; the first for a turn outside the contents.
    Ref<BowlContent> GetBowlContentAtTurn(int turn) const;
    /// The turns still to come are taken from the sub-container nearest the point, each next by the nearest of those
    /// left to the last, so that a pour let go over one of them fills that one first and then its neighbours.
    void FillFromNearest(Vector2 point);
    const std::vector<Ref<BowlContent>>& GetBowlContents() const { return m_BowlContents; }
    int GetSubContainerCount() const { return static_cast<int>(m_BowlContents.size()); }
    int GetSubContainerIndex() const { return m_CurrentSubContainerIndex; }
    /// An index outside the contents selects the first.
    void SetSubContainerIndex(int index);
    Ref<SceneObject> GetTransferAnchor() const;
    const SpecialIngredientTable& GetSpecialIngredients() const { return m_SpecialIngredients; }

    virtual void ClearSpecialIngredients();
    virtual void Reset();
    virtual void OnTransfer(bool enabled);
    virtual void OnMixingAction(float ratio);
    virtual void OnMixingEnded();
    virtual void ResetSpecialIngredient(const std::string& ingredientType);
    /// Solids make or take away one piece per unit, rounded up; a transfer moves no pieces.
    virtual void OnIngredientAdded(const Ingredient& ingredient, float quantity, bool isTransfer);
    virtual Ref<SpecialIngredient> GetLastAddedSpecialIngredient(const std::string& ingredientType) const;
    virtual void ResetSpecialIngredientsFromPreviousStep();
    virtual bool ContainsMeltingIngredientUnmelt() const;
    /// The bowl's liquid ratio is shared out evenly between the sub-containers, in order.
    virtual void UpdateContentAverageTint(float liquidRatio, float solidRatio, Color averageTint);
    virtual Vector3 GetBottomPosition() const;
    /// Where the pieces added to the bowl lie, if the bowl names a place for them.
    Ref<SceneObject> GetSpecialIngredientAnchor() const { return m_SpecialIngredientAnchor; }
    virtual float GetBowlMinWidth() const;
    virtual void AddSpecialIngredientObject(const std::string& ingredientType, Ref<SpecialIngredient> instance);
    /// Every piece, key after key, each key's in order of arrival.
    virtual std::vector<Ref<SpecialIngredient>> GetAllSpecialIngredients() const;
    virtual void AddSpecialIngredient(const Ingredient& ingredient);
    virtual void PositionSpecialIngredient(Ref<SpecialIngredient> instance);
    virtual Ref<SpecialIngredient> LoadSpecialIngredient(const std::string& ingredientType);
    virtual void OnSpecialIngredientAdded(Ref<SpecialIngredient> instance);
    virtual void OnSpecialIngredientRemoved(Ref<SpecialIngredient> instance);
    virtual void RemoveSpecialIngredient(const std::string& ingredientType);
    virtual Ref<SpecialIngredient> RemoveSpecialIngredientObject(const std::string& ingredientType);

    void PlaySimmeringSFXLoop();
    void StopSimmeringSFXLoop();

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

    std::vector<Ref<BowlContent>> m_BowlContents;
    std::shared_ptr<AudioClip> m_SimmeringSFXLoop;
    std::string m_LayerPath;
    SpecialIngredientTable m_SpecialIngredients;
    int m_CurrentSubContainerIndex = 0;
    /// The index of the content that fills at each turn; empty for the contents' own order.
    std::vector<size_t> m_FillOrder;
    Ref<Bowl> m_Bowl;
    float m_NewIngredientZDifference = -0.1f;
    Ref<SpecialIngredient> m_PreviouslyAddedSpecialIngredient;
    Ref<SceneObject> m_SpecialIngredientAnchor;
};

/// A saucepan's ingredients land on its fixed bottom.
class SaucerPanContentController : public BowlContentController {
public:
    static void Describe(Fields<SaucerPanContentController>& fields);

    Vector3 GetBottomPosition() const override;

private:
    Ref<SceneObject> m_BottomTransform;
};

}
