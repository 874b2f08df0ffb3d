#pragma once

#include "game/items/IngredientObject.h"

namespace Engine {
class AudioClip;
}

namespace Kelto::Baking {

class CupcakesBowl;
class FinalAnchor;

/// A paper cup that the child drags onto a free place of the cupcake tray. It is judged when the finger lifts: over
/// a free place it rises above it, drops in and stays; tapped, it does the same over the first free place; anywhere
/// else it glides back. It never pours.
class PaperCupIngredientObject : public IngredientObject {
public:
    static constexpr float HEIGHT_ABOVE_TARGET = 100;
    static constexpr float ALIGN_DURATION = 0.35f;
    /// How far a finger may slide on a cup and still have tapped it.
    static constexpr float TAP_DISTANCE = 24;

    static void Describe(Fields<PaperCupIngredientObject>& fields);

    bool HasAnchor() const { return static_cast<bool>(m_FinalAnchor); }
    Ref<FinalAnchor> GetFinalAnchor() const { return m_FinalAnchor; }
    /// Written by the tray when the cup takes a place.
    void SetFinalAnchor(Ref<FinalAnchor> anchor) { m_FinalAnchor = anchor; }
    /// Where the child holds the cup.
    Vector3 GetDraggedPosition() const;
    /// Sends the cup from where it waits into the free place under that point, as a drop there does; false when it
    /// is not waiting or no free place lies there.
    bool GoInto(Vector2 point);

protected:
    void WhenDestroyed() override;
    void OnTouchMoved() override {}
    void OnTouchEnd() override;
    void UpdateToNextState(std::optional<eIngredientObjectState> nextState = std::nullopt) override;
    void OnStateChanged(std::optional<eIngredientObjectState> previousState) override;
    void MoveToContainerAnchor() override;
    void OnAnimationSequenceCompleted(Ref<IngredientObject> ingredientObject) override;
    bool IsInDraggingZone() override;

private:
    void AlignAboveTarget();
    /// The cup is to settle into `place`, which it holds.
    void AimAt(const Ref<SceneObject>& place);
    Ref<CupcakesBowl> FindCupcakesBowl() const;

    std::shared_ptr<AudioClip> m_PlacementSFX;
    Ref<FinalAnchor> m_FinalAnchor;
    Ref<CupcakesBowl> m_CupcakesBowl;
    Vector3 m_PositionAboveTarget{0};
};

}
