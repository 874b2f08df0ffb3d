#pragma once

#include "game/items/IngredientObject.h"
#include "game/items/mixtures/SpecialIngredient.h"

namespace Engine {
class AudioClip;
class Collider;
}

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Baking {

class BrowniePiece;
class Dessert;
class IceCreamSpoon;

/// What a layer ingredient asks of the step that offers it.
class IDessertLayerStep {
public:
    virtual ~IDessertLayerStep() = default;

    /// Pours that the layer takes.
    virtual int GetAmount() const = 0;
};

/// One choice of layer for a layered dessert (ice cream, brownie pieces, fruit). Observers hear its
/// `eLayerIngredientState` each time the step must act: chosen, poured, done.
class DessertLayerIngredient : public IngredientObject {
public:
    enum class eLayerIngredientState { CHOOSING, DRAGGING, POURING, DONE };

    static void Describe(Fields<DessertLayerIngredient>& fields);

    const std::string& LayerIngredientType() const { return m_LayerIngredientType; }
    void SetLayerIngredientType(std::string type) { m_LayerIngredientType = std::move(type); }
    eLayerIngredientState CurrentLayerState() const { return m_CurrentLayerState; }
    int GetCurrentAmount() const { return m_CurrentAmount; }

    virtual void OnIngredientSelected(std::shared_ptr<IDessertLayerStep> step, Ref<SceneObject> anchor);
    virtual void OnPour(Ref<SceneObject> anchor);
    virtual void OnPourDone();
    virtual bool IsDone() const;

    void OnItemHidden() override;

protected:
    void WhenCreated() override;
    void OnValidTouchBegan() override;
    void SetLayerState(eLayerIngredientState state, bool notify);
    /// Finds the layered dessert of the current step and lets it take drops.
    void TakeDessert();
    /// Whether a point, at the dessert's depth, lies over the dessert.
    bool IsOverDessert(Vector3 point) const;

    std::shared_ptr<IDessertLayerStep> m_Step;
    Ref<Collider> m_Collider;
    std::string m_LayerIngredientType;
    eLayerIngredientState m_CurrentLayerState = eLayerIngredientState::CHOOSING;
    int m_CurrentAmount = 0;
    Ref<Dessert> m_Dessert;
    Ref<Collider> m_DessertCollider;
};

/// Brownie pieces broken off a slab: each one the child drops on the dessert flies to the next piece anchor.
class BrowniePiecesDessertLayerIngredient : public DessertLayerIngredient {
public:
    static void Describe(Fields<BrowniePiecesDessertLayerIngredient>& fields);

    void OnIngredientSelected(std::shared_ptr<IDessertLayerStep> step, Ref<SceneObject> anchor) override;
    void OnPour(Ref<SceneObject> anchor) override;
    void OnPourDone() override;
    bool IsDone() const override;
    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

    /// The next place for a piece; once they are used up, the last one again.
    Ref<SceneObject> GetPieceAnchor();
    int GetDroppingPieceCount() const { return m_DroppingPieceCount; }
    Ref<BrowniePiece> GetSelectedPiece() const { return m_SelectedPiece; }

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    int m_CurrentPieceAnchorIndex = 0;
    Ref<BrowniePiece> m_SelectedPiece;
    std::vector<Ref<SceneObject>> m_PieceAnchors;
    Ref<SceneObject> m_PiecesParentAnchor;
    int m_DroppingPieceCount = 0;
};

/// A tub of ice cream: the first touch chooses it and shows its spoon, which the child carries to the dessert.
class IceCreamDessertLayerIngredient : public DessertLayerIngredient {
public:
    static void Describe(Fields<IceCreamDessertLayerIngredient>& fields);

    void OnIngredientSelected(std::shared_ptr<IDessertLayerStep> step, Ref<SceneObject> anchor) override;
    void OnPour(Ref<SceneObject> anchor) override;
    void OnPourDone() override;
    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

    Ref<IceCreamSpoon> GetSpoon() const { return m_Spoon; }

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    /// The press that chooses the tub takes its scoop: the finger carries the scoop on from there.
    void OnValidTouchBegan() override;

private:
    Ref<IceCreamSpoon> m_Spoon;
    std::shared_ptr<AudioClip> m_IceCreamSFX;
    /// Heard as the tub is chosen and as the full scoop is lifted, so that both touches answer at once.
    std::shared_ptr<AudioClip> m_ChooseSFX;
    std::shared_ptr<AudioClip> m_PickUpSFX;
};

/// The sauce poured on a sundae: it fades in and grows with the pour.
class CoulisLayer : public SubjectObserver {
public:
    static void Describe(Fields<CoulisLayer>& fields);

    void SetDropRatio(float ratio);

protected:
    void WhenStarted() override;

private:
    Ref<Sprites::KeltoSprite> m_Coulis;
    Ref<SceneObject> m_Container;
};

/// Butter in a bowl whose layers show one after another once it has landed, and fade as it is stirred in.
class DoughvaleButterLayer : public MeltingSpecialIngredient {
public:
    static void Describe(Fields<DoughvaleButterLayer>& fields);

    void Reset() override;
    void OnDropped() override;
    void OnMixed(float ratio) override;
    void OnMixingEnded() override;
    virtual void EnableLayer(bool enabled);

    bool IsRevealing() const { return m_IsRevealing; }
    int GetLayerIndex() const { return m_LayerIndex; }

protected:
    void WhenCreated() override;
    void EachFrame() override;
    void WhenDestroyed() override;

private:
    float m_TimeBetweenReveal = 0.5f;
    std::vector<Ref<Sprites::KeltoSprite>> m_LayerSprites;
    float m_RevealStartDelay = 0;
    bool m_IsRevealing = false;
    float m_Timer = 0;
    int m_LayerIndex = 0;
    bool m_DelayComplete = true;
};

ENUM_NAMES(DessertLayerIngredient::eLayerIngredientState, CHOOSING, DRAGGING, POURING, DONE)

}
