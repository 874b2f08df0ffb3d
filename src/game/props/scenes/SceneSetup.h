#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"
#include "game/props/anchors/RecipeItemAnchor.h"

namespace Engine {
class Collider;
class Renderer;
}

namespace Kelto::Gameplay::Stickers {
class StickerOnStageManager;
}

namespace Kelto::Baking {

/// One arrangement of a step scene: its background and the places where the step puts its bowl, ingredients,
/// dessert, tools and buttons. The step switches on the one that its recipe file names.
class SceneSetup : public Component {
public:
    static void Describe(Fields<SceneSetup>& fields);

    virtual void EnableBackground(bool enabled);

protected:
    void WhenEnabled() override { EnableBackground(true); }
    void WhenDisabled() override { EnableBackground(false); }

    Ref<SceneObject> m_Background;
};

class AddIngredientsSceneSetup : public SceneSetup {
public:
    static void Describe(Fields<AddIngredientsSceneSetup>& fields);

    Ref<SceneObject> GetBowlAnchor() const { return m_BowlAnchor; }
    bool GetSlideBowlInOut() const { return m_SlideBowlInOut; }
    const std::vector<Ref<SceneObject>>& GetIngredientAnchors() const { return m_IngredientAnchors; }
    /// Where the counter's wood ends at the back, before the wall: what stands at an anchor stands in front of it.
    Ref<SceneObject> GetCounterBackEdge() const { return m_CounterBackEdge; }

protected:
    /// The mean of the ingredient anchors' places, where the drag hint starts.
    Vector3 MeanOfIngredientAnchors() const;

    Ref<SceneObject> m_BowlAnchor;
    bool m_SlideBowlInOut = true;
    std::vector<Ref<SceneObject>> m_IngredientAnchors;
    Ref<SceneObject> m_CounterBackEdge;
};

/// The game's add-ingredients arrangement, with a heat glow under the pan for the steps that cook.
class DoughvaleAddIngredientSceneSetup : public AddIngredientsSceneSetup {
public:
    static void Describe(Fields<DoughvaleAddIngredientSceneSetup>& fields);

    Vector3 GetIngredientHintPosition() const { return m_MiddlePosition; }
    void InitializeHeat();
    void UpdateHeatState();

protected:
    void WhenStarted() override { m_MiddlePosition = MeanOfIngredientAnchors(); }

private:
    Ref<Renderer> m_HeatRenderer;
    bool m_HeatRendererActive = false;
    Vector3 m_MiddlePosition{0};
};

class AddToAnchorsSceneSetup : public SceneSetup {
public:
    static void Describe(Fields<AddToAnchorsSceneSetup>& fields);

    Ref<SceneObject> GetAnchorContainerAnchor() const { return m_AnchorContainerAnchor; }

private:
    Ref<SceneObject> m_AnchorContainerAnchor;
};

class AddDessertLayerSceneSetup : public SceneSetup {
public:
    static void Describe(Fields<AddDessertLayerSceneSetup>& fields);

    Ref<SceneObject> GetDessertAnchor() const { return m_DessertAnchor; }
    const std::vector<Ref<SceneObject>>& GetIngredientAnchors() const { return m_IngredientAnchors; }
    Vector3 GetIngredientHintPosition() const { return m_MiddlePosition; }

protected:
    void WhenStarted() override;

private:
    Ref<SceneObject> m_DessertAnchor;
    std::vector<Ref<SceneObject>> m_IngredientAnchors;
    Vector3 m_MiddlePosition{0};
};

/// The set-ups that only name where the bowl goes.
class BowlSceneSetup : public SceneSetup {
public:
    static void Describe(Fields<BowlSceneSetup>& fields);

    Ref<SceneObject> GetBowlAnchor() const { return m_BowlAnchor; }

protected:
    Ref<SceneObject> m_BowlAnchor;
};

class AddFoodColoringSceneSetup : public BowlSceneSetup {
public:
    static void Describe(Fields<AddFoodColoringSceneSetup>& /*fields*/) {}
};

class AddGlassSceneSetup : public BowlSceneSetup {
public:
    static void Describe(Fields<AddGlassSceneSetup>& /*fields*/) {}
};

class AssembleSceneSetup : public SceneSetup {
public:
    static void Describe(Fields<AssembleSceneSetup>& fields);

    Ref<SceneObject> GetDessertAnchor() const { return m_DessertAnchor; }

private:
    Ref<SceneObject> m_DessertAnchor;
};

class BakingConventionnalSceneSetup : public SceneSetup {
public:
    static void Describe(Fields<BakingConventionnalSceneSetup>& fields);

    Ref<SceneObject> GetToolAnchor() const { return m_ToolAnchor; }

private:
    Ref<SceneObject> m_ToolAnchor;
};

class BlendSceneSetup : public BowlSceneSetup {
public:
    static void Describe(Fields<BlendSceneSetup>& fields);

    bool GetMoveBlenderBaseFromLeftSide() const { return m_MoveBlenderBaseFromLeftSide; }

private:
    bool m_MoveBlenderBaseFromLeftSide = true;
};

class FoodProcessingSceneSetup : public BlendSceneSetup {
public:
    static void Describe(Fields<FoodProcessingSceneSetup>& fields);

    bool GetHideBowlOnExit() const { return m_HideBowlOnExit; }

private:
    bool m_HideBowlOnExit = true;
};

class BowlTransferSceneSetup : public SceneSetup {
public:
    static void Describe(Fields<BowlTransferSceneSetup>& fields);

    Ref<SceneObject> GetBowlFromAnchor() const { return m_BowlFromAnchor; }
    Ref<SceneObject> GetBowlToAnchor() const { return m_BowlToAnchor; }

private:
    Ref<SceneObject> m_BowlFromAnchor;
    Ref<SceneObject> m_BowlToAnchor;
};

class ChooseIngredientSceneSetup : public SceneSetup {
public:
    static void Describe(Fields<ChooseIngredientSceneSetup>& fields);

    const std::vector<Ref<SceneObject>>& GetIngredientAnchors() const { return m_IngredientAnchors; }
    Ref<SceneObject> GetBowlAnchor() const { return m_BowlAnchor; }

private:
    std::vector<Ref<SceneObject>> m_IngredientAnchors;
    Ref<SceneObject> m_BowlAnchor;
};

class DecoratingSceneSetup : public SceneSetup {
public:
    static void Describe(Fields<DecoratingSceneSetup>& fields);

    Ref<SceneObject> GetButtonAnchor() const { return m_ButtonAnchor; }
    Ref<SceneObject> GetDessertAnchor() const { return m_DessertAnchor; }
    Ref<SceneObject> GetDefaultStickerPosition() const { return m_DefaultStickerPosition; }
    Ref<Gameplay::Stickers::StickerOnStageManager> GetOnStageManager() const { return m_OnStageManager; }
    /// Fits the sticker stage to the dessert, and puts it at its depth.
    void InitScale();

protected:
    Ref<SceneObject> m_ButtonAnchor;
    Ref<SceneObject> m_DessertAnchor;
    Ref<SceneObject> m_DefaultStickerPosition;
    Ref<Gameplay::Stickers::StickerOnStageManager> m_OnStageManager;
    Vector3 m_OverrideAnchorScale{1};
    bool m_AdjustStickerManagerDepth = false;
    float m_StickerManagerDepth = 0;
};

/// The game's decorating arrangement: a tapped sticker lands somewhere near the middle of the dessert.
class DoughvaleDecoratingSceneSetup : public DecoratingSceneSetup {
public:
    static void Describe(Fields<DoughvaleDecoratingSceneSetup>& fields);

    /// Moves the sticker anchor to a new place around its default one, and gives it.
    Ref<SceneObject> GetAnchor();
    /// Whether the dessert's pieces stand apart seen from the front, each with a top over a front face, as crispy
    /// squares: a tapped treat stands on a piece's top, where on a doughnut of a tray it lies across the middle.
    bool HasPiecesWithTops() const { return m_PiecesHaveTops; }
    /// How much of the dessert's height, from its top down, takes the tapped treats; nought leaves them the middle
    /// and upper half of the dessert. A drink in a tall glass takes them on its top and rim: lower down they would
    /// stick to the glass's front.
    float GetTreatsTopShare() const { return m_TreatsTopShare; }

protected:
    void WhenCreated() override;

private:
    float m_StickerPlacementRadius = 150;
    bool m_PiecesHaveTops = false;
    float m_TreatsTopShare = 0;
    Vector3 m_DefaultPosition{0};
};

/// One cup place of the cupcake tray.
class FinalAnchor : public Component {
public:
    static void Describe(Fields<FinalAnchor>& fields);

    bool GetAnchorBusy() const { return m_IsAnchorBusy; }
    void SetAnchorBusy(bool isBusy) { m_IsAnchorBusy = isBusy; }
    Ref<Collider> GetCollider() const { return m_Collider; }

protected:
    void WhenCreated() override;

private:
    bool m_IsAnchorBusy = false;
    Ref<Collider> m_Collider;
};

/// Where a straw goes: it stands at the anchor's own slant.
class StrawAnchor : public RecipeItemAnchor {
public:
    void PlaceItem(Ref<SceneObject> item) override;
};

}
