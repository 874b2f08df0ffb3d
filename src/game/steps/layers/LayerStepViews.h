#pragma once

#include "game/presentation/hints/GestureHints.h"
#include "game/props/layers/DessertLayerIngredient.h"
#include "game/recipe/RecipeItem.h"
#include "game/recipe/views/RecipeStepView.h"

#include <optional>

namespace Engine {
class AudioClip;
class ClipPlayer;
class Collider;
class Renderer;
}

namespace Kelto {
enum class TouchableComponentState;
}

namespace Kelto::Baking {

class AddDessertLayerSceneSetup;
class AssembleController;
class AssembleSceneSetup;
class CoulisLayer;
class Dessert;
class DessertPiece;
class DoughvaleTapHint;
class HintAnimation;

class LayeredDessert;

/// Finds the layer anchor `layerIndex` of piece `pieceIndex`; with none, it says so and gives the dessert itself, so
/// that what goes there is still shown and the step can end.
Ref<SceneObject> FindLayerAnchor(const Ref<LayeredDessert>& dessert, int pieceIndex, int layerIndex);

// Coulis

/// The child pours a spoonful of coulis on a layered dessert.
class AddCoulisLayerRecipeStep : public RecipeStep {
public:
    static constexpr const char* PIECE_INDEX_ATTRIBUTE = "pieceIndex";
    static constexpr const char* LAYER_INDEX_ATTRIBUTE = "layerIndex";

    void LoadStep(const XmlNode& element) override;

    int PieceIndex() const { return m_PieceIndex; }
    int LayerIndex() const { return m_LayerIndex; }

private:
    int m_PieceIndex = -1;
    int m_LayerIndex = -1;
};

/// The spoon of coulis that hovers above the dessert until the child touches it.
class CoulisSpoon : public RecipeItem {
public:
    static constexpr float FINAL_DROPPING_ANGLE = 60;

    static void Describe(Fields<CoulisSpoon>& fields);

    /// The coulis in the spoon fades and shrinks, and the spoon tips over.
    void SetDropRatio(float ratio);
    /// Whether it can be touched, and its hint runs.
    void SetActive(bool activeState);
    Ref<ClipPlayer> SpoonAnimation() const { return m_SpoonAnimation; }
    Ref<Collider> GetCollider() const { return m_Collider; }

protected:
    void WhenCreated() override;

private:
    Ref<Renderer> m_Coulis;
    Ref<SceneObject> m_Container;
    Ref<DoughvaleTapHint> m_DragHint;
    Ref<Collider> m_Collider;
    Ref<ClipPlayer> m_SpoonAnimation;
};

class AddCoulisLayerStepViewBase : public RecipeStepView<AddCoulisLayerRecipeStep> {
public:
    static constexpr Vector3 SPOON_OFFSET_FROM_COULIS{0, 100, 0};
    static constexpr Vector3 SPOON_CUP_LOCAL_POSITION{98.99997f, -55.89413f, 1};
    static constexpr Vector3 SPOON_RIGHT_OFFSET{100, 0, 0};
    static constexpr float DROPPING_TIME = 0.5f;
    static constexpr float MOVE_SPOON_RIGHT_TIME = 0.4f;
    static constexpr float MOVE_SPOON_IN_CUP_TIME = 0.4f;
    static constexpr const char* COULIS_TEMPLATE_PATH = "Coulis";
    static constexpr const char* COULIS_TEMPLATE_NAME = "ChocolateSundae";
    static constexpr const char* SPOON_HOVERING_CLIP = "SpoonHovering";
    /// How far in front of the dessert's back the spoon's farthest part stands once it is in the dessert.
    static constexpr float SPOON_BEFORE_BACK = 0.25f;

    static void Describe(Fields<AddCoulisLayerStepViewBase>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void StartOpeningSequence() override;

    Ref<CoulisSpoon> GetSpoon() const { return m_Spoon; }
    Ref<CoulisLayer> GetCoulisLayer() const { return m_CoulisLayer; }
    bool IsDropping() const { return m_IsDropping; }

protected:
    void WhenStarted() override;
    void EachFrame() override;
    void WhenDestroyed() override;
    void LoadStep() override;
    void OnDisplayCompleted() override;

    void OnMoveSpoonRightCompleted();
    void OnMoveSpoonInCupCompleted();
    /// Whether the dessert's top layer waits held apart above the rest, as a cake's top sponge over its filling.
    bool WaitsWithALayerHeldApart() const;

    Ref<SceneObject> m_DessertAnchor;
    /// Where a dessert whose top layer waits held apart stands instead: lower, so that the layer waits in front of
    /// the tiles rather than over the window.
    Ref<SceneObject> m_HeldApartDessertAnchor;
    /// The place on the dessert where the sauce goes.
    Ref<SceneObject> m_LayerAnchor;
    /// Where the spoon hovers over the sauce's place on a dessert whose top layer is put aside, as a cake's filling:
    /// low over the sponge, so that it is seen over the cake rather than over the wall behind it.
    Vector3 m_FillingSpoonOffset = SPOON_OFFSET_FROM_COULIS;
    /// A top layer held apart is put aside while the sauce goes on, so that nothing hangs over the filling and the
    /// spoon pours onto it; it waits apart again once the step is left, for the stacking.
    Ref<SceneObject> m_LayerPutAside;
    Ref<SceneObject> m_ShadowPutAside;
    Ref<CoulisSpoon> m_Spoon;
    Ref<CoulisLayer> m_CoulisLayer;
    bool m_IsDropping = false;
    float m_DroppingTimer = 0;
    std::shared_ptr<AudioClip> m_CoulisSFX;
    Ref<LayeredDessert> m_Dessert;
};

class AddCoulisLayerStepView : public AddCoulisLayerStepViewBase {};

// Dessert layers

/// The child chooses a layer (ice cream, brownie pieces...) and drags it onto a layered dessert.
class AddDessertLayerRecipeStep : public RecipeStep, public IDessertLayerStep {
public:
    static constexpr const char* PIECE_INDEX_ATTRIBUTE = "pieceIndex";
    static constexpr const char* LAYER_INDEX_ATTRIBUTE = "layerIndex";
    static constexpr const char* AMMOUNT_ATTRIBUTE = "amount";
    static constexpr const char* ADD_RECIPE_INGREDIENTS_ATTRIBUTE = "addToRecipeIngredientList";
    static constexpr const char* LAYER_INGREDIENT_ATTRIBUTE = "LayerIngredient";
    static constexpr const char* NAME_ATTRIBUTE = "name";
    static constexpr const char* LOCALIZATION_KEY_ATTRIBUTE = "localizationKey";

    void LoadStep(const XmlNode& element) override;
    std::string GetInstruction() const override;

    /// Template name to the key of its display name, in the file's order.
    const OrderedMap<std::string, std::string>& IngredientTypes() const { return m_IngredientTypes; }
    int PieceIndex() const { return m_PieceIndex; }
    int LayerIndex() const { return m_LayerIndex; }
    int Amount() const { return m_Amount; }
    int GetAmount() const override { return m_Amount; }
    bool GetAddToRecipeIngredientList() const { return m_AddToRecipeIngredientList; }
    const std::string& SelectedLayerIngredientType() const { return m_SelectedLayerIngredientType; }
    /// Kept only when the choice names the card's text.
    void SetSelectedLayerIngredientType(std::string type);

private:
    int m_PieceIndex = 0;
    int m_LayerIndex = 0;
    int m_Amount = 1;
    bool m_AddToRecipeIngredientList = true;
    OrderedMap<std::string, std::string> m_IngredientTypes;
    std::string m_SelectedLayerIngredientType;
};

class AddDessertLayerStepViewBase : public RecipeStepView<AddDessertLayerRecipeStep> {
public:
    static constexpr const char* ADDING = "ADDING";
    static constexpr const char* DESSERT_LAYER_TEMPLATE_PATH = "DessertLayerIngredients";

    static void Describe(Fields<AddDessertLayerStepViewBase>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void StartOpeningSequence() override;
    void StartClosingSequence() override;

    const std::vector<Ref<DessertLayerIngredient>>& GetLayerIngredients() const { return m_LayerIngredients; }
    Ref<SceneObject> GetCurrentDessertPieceAnchor() const { return m_CurrentDessertPieceAnchor; }
    Ref<AddDessertLayerSceneSetup> CustomSceneSetup() const;

protected:
    void WhenDestroyed() override;
    void WhenAppFocused(bool isFocused) override;
    void LoadStep() override;
    void OnStepStarted() override;
    void OnDisplayCompleted() override;
    void OnSpecialOrderHintHidden(Ref<SceneObject> specialOrderItemObj) override;
    void AfterFrame() override;

    void LoadIngredients(const std::string& ingredientName, const std::string& ingredientType);
    void ChooseLayerIngredient(Ref<DessertLayerIngredient> layerIngredient);
    void OnPour(Ref<DessertLayerIngredient> layerIngredient);
    void StartHandHint();
    void OnSpoonTouched(TouchableComponentState phase);
    /// Before a tub is chosen, a picture of the scoop that pressing the tub where the hand presses brings out, for the
    /// hand to carry to the dessert: it takes no touch and pours nothing. None where no tub lies there.
    Ref<SceneObject> ShowScoopPicture();
    void HideScoopPicture();

    std::vector<Ref<DessertLayerIngredient>> m_LayerIngredients;
    /// The scoop that the chosen ice cream brings out: the hand shows it carried to the dessert.
    Ref<IceCreamSpoon> m_Spoon;
    HandCarriedPictures m_SpoonCarry;
    Ref<SceneObject> m_ScoopPicture;
    std::vector<Ref<IngredientObject>> m_IngredientObjects;
    Ref<DoughvaleDragHint> m_DragHint;
    Ref<SceneObject> m_CurrentDessertPieceAnchor;
    Ref<LayeredDessert> m_Dessert;
};

class AddDessertLayerStepView : public AddDessertLayerStepViewBase {};

// Assembling

/// The child puts the separate top layers of a dessert onto it.
class AssemblingRecipeStep : public RecipeStep {
public:
    static constexpr const char* ASSEMBLING_TYPE_TAG = "assemblingType";

    void LoadStep(const XmlNode& element) override;

    const std::string& AssemblingType() const { return m_AssemblingType; }

private:
    std::string m_AssemblingType;
};

class AssemblingStepViewBase : public RecipeStepView<AssemblingRecipeStep> {
public:
    static constexpr const char* EVENT_ASSEMBLE_COMPLETE = "ASSEMBLE_COMPLETE";
    /// How far under the top of a waiting layer's picture the hand takes it.
    static constexpr float HINT_GRIP_BELOW_TOP = 20;

    static void Describe(Fields<AssemblingStepViewBase>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void StartOpeningSequence() override;

    const std::vector<Ref<AssembleController>>& GetAssembleControllers() const { return m_AssembleControllers; }
    int GetAssembledCount() const { return m_AssembledCount; }
    Ref<AssembleSceneSetup> CustomSceneSetup() const;

protected:
    void WhenDestroyed() override;
    void WhenAppPaused(bool isPaused) override;
    void LoadStep() override;
    void OnPreviousStep() override;
    void OnDisplayCompleted() override;

    virtual void ResetAssembling();
    virtual void OnAssembleControllerAssembled();
    virtual void OnAssembleControllerAssembling();
    virtual void SetAssembleControllersActive(bool enabled);
    virtual void SetHintActive(bool enabled);
    virtual std::vector<Ref<AssembleController>> GetAssembleControllers(const Ref<Dessert>& dessert) const;
    void AfterFrame() override;
    /// The first layer still to be put on, none when all are on.
    Ref<AssembleController> GetWaitingLayer() const;
    /// Points a drag hand from where the waiting layer is taken down to where it goes.
    void AimHint();

    Ref<HintAnimation> m_Hint;
    /// The waiting layer's pictures go with the hand down to their place.
    HandCarriedPictures m_LayerCarry;
    Ref<Dessert> m_Dessert;
    std::vector<Ref<AssembleController>> m_AssembleControllers;
    int m_AssembledCount = 0;
    bool m_IsComplete = false;
};

class AssemblingStepView : public AssemblingStepViewBase {};

}
