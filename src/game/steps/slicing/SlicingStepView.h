#pragma once

#include "game/props/desserts/Dessert.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/recipe/views/RecipeStepView.h"

#include <optional>
#include <utility>

namespace Kelto::Baking {

class CuttingTool;
class SlicingSequence;

/// The child cuts the finished dessert into portions, one cut after another. The step names the dessert and the
/// knives on offer.
class SlicingRecipeStep : public RecipeStep {
public:
    static constexpr const char* USE_FLIPPED_KNIFES_ATTRIBUTE = "useFlippedKnifes";
    static constexpr const char* DESSERT_TAG = "SlicingObject";

    void LoadStep(const XmlNode& element) override;

    bool UseFlippedKnifes() const { return m_UseFlippedKnifes; }

protected:
    bool m_UseFlippedKnifes = false;
};

/// Where the dessert to slice is shown.
class SlicingSceneSetup : public SceneSetup {
public:
    static void Describe(Fields<SlicingSceneSetup>& fields);

    Ref<SceneObject> GetDessertAnchor() const { return m_DessertAnchor; }

private:
    Ref<SceneObject> m_DessertAnchor;
};

/// A dessert of pieces that can be restacked so that one of them can be taken out.
class SliceableDessert : public Dessert {
public:
    static constexpr float UNSTACK_OFFSET = 200;
    static constexpr float STACKING_VELOCITY = 350;

    static void Describe(Fields<SliceableDessert>& fields);

    const std::vector<Ref<DessertPiece>>& GetPieces() const { return m_Pieces; }

    /// Lifts every piece above that one.
    virtual void PreparePiece(int pieceIndex);
    void CancelPiecePreparation();

protected:
    void WhenDestroyed() override;

    std::vector<Ref<DessertPiece>> m_Pieces;
};

/// The slicing screen: the dessert slides in, the knife waits beside it, and once the step starts the knife goes to
/// the first cut. The step ends by itself when the last cut is done.
class SlicingStepView : public RecipeStepView<SlicingRecipeStep> {
public:
    static constexpr float CUTTING_TOOL_INITIAL_DEPTH = -25;

    static void Describe(Fields<SlicingStepView>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

    Ref<SlicingSequence> GetSlicingSequence() const { return m_SlicingSequence; }
    Ref<CuttingTool> GetCuttingTool() const { return m_CuttingTool; }
    Ref<RecipeItem> GetSliceable() const { return m_Sliceable; }
    Ref<SlicingSceneSetup> GetCustomSceneSetup() const { return GetSceneSetup().As<SlicingSceneSetup>(); }

protected:
    void WhenDestroyed() override;
    void LoadStep() override;
    void OnPreviousStep() override;
    void InitAppliance(Ref<ApplianceTool> appliance) override;
    void OnDisplayCompleted() override;
    void OnStepStarted() override;
    void OnStepChanged() override;
    void OnQuit() override;
    void ReplaceAppliance(Ref<ApplianceTool> appliance) override;

    virtual void OnSequenceFinished();
    virtual void OnToolTouchBegan() {}

    /// The knife stays with this screen when the dessert goes on.
    void KeepKnife();
    /// Takes the knife out of the cut dessert and off the screen.
    void PutKnifeAway();
    /// Whether the knife is on the dessert's last cut, or has done it.
    bool IsLastCut() const;

    Ref<SlicingSequence> m_SlicingSequence;
    Ref<CuttingTool> m_CuttingTool;
    Ref<RecipeItem> m_Sliceable;
    bool m_KnifePutAway = false;
};

}
