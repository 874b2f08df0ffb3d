#pragma once

#include "engine/tween/Tween.h"
#include "framework/foundation/patterns/Subject.h"
#include "framework/presentation/touch/components/BaseTouchComponent.h"

#include <optional>

namespace Engine {
class AudioClip;
class Collider;
class Renderer;
}

namespace Kelto {
class DraggableComponent;
}

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Baking {

class Dessert;

/// The dessert that the current step names first; none outside a recipe.
Ref<Dessert> FindCurrentStepDessert();

/// Something the child carries to a layered dessert with a finger (a brownie slab, an ice-cream spoon). Its load then
/// flies along a short arc to a layer anchor of the dessert. Observers hear each touch as a `TouchableComponentState`.
class DessertLayerItem : public Subject, public ITouchable {
public:
    using OnPourCompletedDelegate = Callback<>;

    struct DroppingParams {
        Vector3 StartPosition{0};
        Vector3 Position{0};
        Ref<SceneObject> Item;
    };

    static constexpr float FLIGHT_TIME = 0.7f;
    /// How far above its start the load rises at the least on its way.
    static constexpr float FLIGHT_RISE = 100;

    static void Describe(Fields<DessertLayerItem>& fields);

    DessertLayerItem();
    ~DessertLayerItem() override;

    Vector3 LastPosition() const { return m_LastPosition; }
    Ref<Dessert> GetDessert() const { return m_Dessert; }
    Ref<Collider> GetDessertCollider() const { return m_DessertCollider; }

    bool OnTouchBegan(const TouchEvent& evt) override;
    void OnTouchEnded(const TouchEvent& evt) override;
    void OnTouchMoved(const TouchEvent& evt) override;

    virtual void OnPour(Ref<SceneObject> pourAnchor, OnPourCompletedDelegate onPourCompleted);
    /// Flies the item through a point above both ends to `dropPosition`, turning it upright on the way when asked.
    void DropToPosition(Ref<SceneObject> item, Vector3 dropPosition, bool rotate);
    /// The middle point of that flight.
    Vector3 FlightTop(Vector3 start, Vector3 dropPosition) const;
    /// Keeps the object inside the main camera's view.
    void CheckBounds();
    /// Ends every finger that holds the item.
    void CancelAllTouches();
    /// Just taken, the item moves by this much and goes on from there under the finger.
    void MoveTaken(Vector2 by);
    /// Takes a finger that began on something else, as the press on a tub that brings its spoon out: the finger
    /// carries the item on from where it stands. Answers whether it took the finger.
    bool TakeTouch(const TouchEvent& touch);

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenAppPaused(bool isPaused) override;
    void WhenDestroyed() override;

    virtual void OnPourCompleted();
    virtual void OnDropToAnchorCompleted() {}
    virtual void OnDropToAnchorUpdated(const DroppingParams& params);
    /// Finds the dessert of the current step, and its collider.
    void FindDessert();
    void UpdateLastPosition(const TouchEvent& evt);

    Ref<Renderer> m_IngredientRenderer;
    Vector3 m_LastPosition{0};
    std::unique_ptr<DraggableComponent> m_DraggableComponent;
    OnPourCompletedDelegate m_OnPourCompleted;
    Ref<Dessert> m_Dessert;
    Ref<Collider> m_DessertCollider;
    /// The dessert's area as the finger let go over it, before its collider may be switched off for the fall.
    std::optional<Bounds> m_DessertAreaAtLetGo;
    Tween m_Flight;
    Tween m_FlightTurn;
};

/// A brownie slab from which the child breaks pieces: each touch takes a new piece under the finger, and letting go
/// over the dessert lets the ingredient pour it; let go elsewhere, the piece flies back to the slab and is gone.
class BrowniePiece : public DessertLayerItem {
public:
    /// World units per second of a piece going back to the slab.
    static constexpr float BACK_TO_BOWL_SPEED = 800;
    /// How much nearer than where it lies the slab is drawn while a finger holds it: in front of the glass it is
    /// carried over, never down inside it.
    static constexpr float HELD_LIFT = 40;

    static void Describe(Fields<BrowniePiece>& fields);

    bool OnTouchBegan(const TouchEvent& evt) override;
    void OnTouchEnded(const TouchEvent& evt) override;
    void OnPour(Ref<SceneObject> pourAnchor, OnPourCompletedDelegate onPourCompleted) override;

    Ref<SceneObject> GetCurrentInstance() const { return m_CurrentInstance; }
    const std::vector<Ref<SceneObject>>& GetPiecesGoingBack() const { return m_PiecesGoingBackToBowl; }

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnDropToAnchorCompleted() override { OnPourCompleted(); }

private:
    void OnBackToBowlCompleted(Ref<SceneObject> piece);

    std::vector<std::shared_ptr<AudioClip>> m_BrowniePieceSFX;
    /// Heard as a touch breaks a piece off.
    std::shared_ptr<AudioClip> m_BreakSFX;
    Ref<SceneObject> m_PieceTemplate;
    Vector3 m_StartLocalPosition{0};
    Ref<SceneObject> m_CurrentInstance;
    std::vector<Ref<SceneObject>> m_PiecesGoingBackToBowl;
    int m_SfxIndex = 0;
};

/// A scoop of ice cream that cross-fades from its scooped look to its dropped look as it falls.
class IceCreamBall : public Component {
public:
    static void Describe(Fields<IceCreamBall>& fields);

    void SetDroppedRatio(float ratio);
    void SaveLocalScale();
    void SetAlpha(float alpha);
    Ref<Sprites::KeltoSprite> GetScooped() const { return m_Scooped; }
    Ref<Sprites::KeltoSprite> GetDropped() const { return m_Dropped; }

protected:
    void WhenStarted() override { SetDroppedRatio(0); }
    void WhenDestroyed() override;

private:
    Ref<Sprites::KeltoSprite> m_Scooped;
    Ref<Sprites::KeltoSprite> m_Dropped;
    Vector3 m_SavedLocalScale{0};
};

/// The spoon that carries one scoop of ice cream to the dessert.
class IceCreamSpoon : public DessertLayerItem {
public:
    /// Below this ratio the scoop fades with its size.
    static constexpr float ALPHA_LERP = 0.2f;
    /// How long the spoon, let go, takes to glide back into its tub.
    static constexpr float BACK_TO_TUB_SECONDS = 0.35f;

    static void Describe(Fields<IceCreamSpoon>& fields);

    void OnPour(Ref<SceneObject> pourAnchor, OnPourCompletedDelegate onPourCompleted) override;
    void UpdateRatio(float ratio);
    Ref<IceCreamBall> GetIceCreamBall() const { return m_IceCreamBall; }

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    /// Let go, over the dessert or not, the spoon glides back into its tub, empty once its scoop has dropped, rather
    /// than hang in the air where the finger left it and slide away from there with the step.
    void OnTouchEnded(const TouchEvent& evt) override;
    void OnDropToAnchorCompleted() override { OnPourCompleted(); }
    void OnDropToAnchorUpdated(const DroppingParams& params) override;

private:
    Ref<IceCreamBall> m_IceCreamBall;
    float m_DroppingTimer = 0;
    Vector3 m_StartLocalPosition{0};
};

}
