#pragma once

#include "game/items/TappableIngredientObject.h"

namespace Engine {
class Collider;
class Renderer;
}

namespace Kelto::Baking {

class MeltingFallingBaseAnimation;

/// Pieces that fall one per tap into the bowl, where they melt as it is stirred; the last tap adds the ingredient.
class MeltingIngredientObject : public TappableIngredientObject {
public:
    static void Describe(Fields<MeltingIngredientObject>& fields);

    void OnStepChange() override;

protected:
    void WhenStarted() override;
    void EachFrame() override;
    void WhenDestroyed() override;
    void OnTap() override;
    void OnAllIngredientTapped() override;

    virtual bool CheckAllPartsAnimationDone(const std::string& animationName) const;
    virtual void OnAllPartsFell();
    virtual void AttachAnimationsToSpecialIngredient();
    /// Leaving the step with taps missing: what is left goes in at once and the object glides back.
    virtual void ExitOnPrevious();
    void AddToRecipeTotals();

    std::vector<Ref<MeltingFallingBaseAnimation>> m_FallingAnimations;
    std::string m_FallingAnimationName;
    std::string m_FellIdleAnimationName;
    bool m_IsGreyScale = false;
    std::vector<std::shared_ptr<AudioClip>> m_SequentialTappedSFX;
    bool m_UseExtraFalling = false;
    float m_ExtraFallingBaseDepth = 0;
    float m_ExtraFallingDepthIncrement = 0;
    float m_FallingAnimationExtraDistance = 0;
    float m_FallingAnimationExtraTime = 0;
    bool m_CheckForAllPartsFell = false;
};

/// Pieces that stay whole: each landed piece is swapped for its resting copy in the bowl, and the first tap adds the
/// ingredient.
class NonMeltingTappableIngredientObject : public MeltingIngredientObject {
public:
    static void Describe(Fields<NonMeltingTappableIngredientObject>& fields);

protected:
    void EachFrame() override;
    void OnTap() override;
    void OnAllIngredientTapped() override;
    bool CheckAllPartsAnimationDone(const std::string& animationName) const override;
    void OnAllPartsFell() override;
    void ExitOnPrevious() override;
    virtual void AttachAnimationToSpecialIngredient(Ref<MeltingFallingBaseAnimation> piece);

    std::vector<Ref<MeltingFallingBaseAnimation>> m_CurrentlyFallingAnimation;
    bool m_AddIngredientOnFirstTap = true;
};

/// The game's block of butter: every tap cuts a piece that falls into the bowl, while the block shrinks away.
class DoughvaleButter : public NonMeltingTappableIngredientObject {
public:
    static constexpr float SMALLEST_BLOCK_SCALE = 0.25f;
    static constexpr float PIECE_FALL_TIME = 0.5f;
    /// How far above the bottom the pieces land, at most, and how far under the rim of the near wall they stay.
    static constexpr float PIECE_LANDING_SPREAD = 100;
    static constexpr float PIECE_RIM_MARGIN = 40;
    /// How far below the far side of the bowl's rim, or the top of the heap over it, the plate's foot lies while it
    /// waits for its taps: its outline over the rim's, so that it is seen lying there rather than hanging above it.
    static constexpr float PLATE_INTO_RIM = 4;
    /// How far in front of the bowl's near wall the waiting plate stands, its block drawn over the rim.
    static constexpr float PLATE_BEFORE_NEAR_WALL = 2;

    static void Describe(Fields<DoughvaleButter>& fields);

    /// On the far rim, where the plate glides to once let go.
    std::optional<Vector3> FindWaitingPlaceOverBowl() const override;

protected:
    void WhenCreated() override;
    /// The plate glides to lie on the far rim of the bowl or jar, found from the drawn picture, so that it waits
    /// over the mouth whatever the bowl's size and place on the screen.
    void MoveToContainerAnchor() override;
    void OnMovedToContainerAnchor(Ref<SceneObject> object) override;
    void OnTap() override;
    /// Gives the piece's share of the quantity to the bowl, and the piece to the butter lying there.
    virtual void AttachContentToSpecialIngredient(Ref<SceneObject> piece);
    Routine MovePiece(Ref<SceneObject> piece, Vector3 target);

private:
    /// Where the plate's pivot is to lie for its foot to rest on the far rim, or on the heap that rises over it.
    std::optional<float> FindHeightOnRim() const;

    Ref<SceneObject> m_Asset;
    Ref<SceneObject> m_SmallAssetTemplate;
    Ref<Renderer> m_Overlay;
    /// Heard as the child lets the plate go over the bowl, before it glides there to wait for its taps.
    std::shared_ptr<AudioClip> m_DropSFX;
    Vector3 m_StartingScale{1};
    Ref<SceneObject> m_Transform;
    Ref<Collider> m_Collider;
    float m_ScaleDownRatio = 1;
    float m_ScaleDownRatioPart = 1;
    int m_PiecesAdded = 0;
};

}
