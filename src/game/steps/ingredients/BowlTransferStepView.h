#pragma once

#include "game/items/IBowlTransferStep.h"
#include "game/items/mixtures/Volume.h"
#include "game/recipe/views/RecipeStepView.h"

namespace Engine {
class ParticleSystem;
class Renderer;
class Texture2D;
}

namespace Kelto::UI::Components {
class UIButton;
}

namespace Kelto::Baking {

class Bowl;
class BowlTransferController;
class BowlTransferSceneSetup;
class DoughvaleDragHint;
class DoughvalePowderMixAnimation;
class WorldSpaceMask;

/// The child pours one bowl into another. The step records what the pour moved, so that going back can undo it.
class BowlTransferRecipeStep : public RecipeStep, public IBowlTransferStep {
public:
    void LoadStep(const XmlNode& element) override;
    void AddIngredient(eTable table, const std::string& ingredientType, float quantity) override;

    const std::string& GetBowlFrom() const { return m_BowlFrom; }
    const std::string& GetBowlTo() const { return m_BowlTo; }
    IngredientQuantities& GetAddedIngredientsToBowl() { return m_AddedIngredientsToBowl; }
    IngredientQuantities& GetRemovedIngredientsFromBowl() { return m_RemovedIngredientsFromBowl; }
    IngredientQuantities& GetAddedFoodColoringToBowl() { return m_AddedFoodColoringToBowl; }
    float GetTransferPercentage() const { return m_TransferPercentage; }
    float GetBowlTo_BeforeFill() const { return m_BowlTo_BeforeFill; }
    float GetBowlFrom_BeforeFill() const { return m_BowlFrom_BeforeFill; }
    float GetBowlTo_AfterFill() const { return m_BowlTo_AfterFill; }
    bool GetMoveToPouringAnchor() const { return m_MoveToPouringAnchor; }
    const std::string& GetTransferSpecialIngredientsDroppablePath() const {
        return m_TransferSpecialIngredientsDroppablePath;
    }
    bool GetFinalBowlTransferInStep() const { return m_FinalBowlTransferInStep; }

private:
    std::string m_BowlFrom;
    std::string m_BowlTo;
    IngredientQuantities m_AddedIngredientsToBowl;
    IngredientQuantities m_RemovedIngredientsFromBowl;
    IngredientQuantities m_AddedFoodColoringToBowl;
    float m_TransferPercentage = 1;
    float m_BowlTo_BeforeFill = -1;
    float m_BowlFrom_BeforeFill = -1;
    float m_BowlTo_AfterFill = -1;
    bool m_MoveToPouringAnchor = false;
    std::string m_TransferSpecialIngredientsDroppablePath;
    bool m_FinalBowlTransferInStep = false;
};

/// A pour into a bowl of several sub-containers, such as the cups of a cupcake tray, filled one after another.
class CupcakeBowlTransferRecipeStep : public BowlTransferRecipeStep {};

/// A pour from a blender or glass whose liquid is clipped by masks.
class SmoothieTransferRecipeStep : public BowlTransferRecipeStep {};

/// The source bowl and the destination stand on the counter; the child drags the source over the destination, or
/// presses the transfer button, and the source pours. The destination's level rises as the source empties, and the
/// step ends once the pour is complete.
class BowlTransferStepViewBase : public RecipeStepView<BowlTransferRecipeStep> {
public:
    static constexpr const char* DRAG = "DRAG";
    static constexpr const char* TILT = "TILT";
    static constexpr float DROPPABLES_RATIO = 0.9f;

    static void Describe(Fields<BowlTransferStepViewBase>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void StartClosingSequence() override;

    Ref<BowlTransferController> GetBowlFrom() const { return m_BowlFrom; }
    Ref<BowlTransferController> GetBowlTo() const { return m_BowlTo; }
    Ref<UIButton> GetTransferButton() const { return m_TransferButton; }
    float GetBowlToFullRatioBeforeFill() const { return m_BowlTo_FullRatioBeforeFill; }
    float GetBowlToFullRatioAfterFill() const { return m_BowlTo_FullRatioAfterFill; }
    const std::vector<Ref<ParticleSystem>>& GetSpecialIngredientDroppables() const {
        return m_SpecialIngredientDroppables;
    }
    /// The view's set-up, when it is a bowl-transfer one.
    Ref<BowlTransferSceneSetup> CustomSceneSetup() const;

protected:
    void WhenDestroyed() override;
    void WhenCreated() override;
    void LoadStep() override;
    void OnStepStarted() override;
    void Reset() override;

    virtual void ResgisterBowlTo();
    virtual void ResgisterBowlFrom();
    virtual void HandleBowlTransferEvent(int event);
    /// The source's content becomes a copy of the destination's.
    virtual void CopyBowlContent();
    virtual void OnTransferOver();
    virtual void RetrieveBowl(const std::string& bowlId);
    virtual void UpdateBowlTo_FullRatio();

    void SetInitialRatios();
    void CreateSpecialIngredientDroppables();
    void DestroySpecialIngredientDroppables();
    Ref<Bowl> BowlOf(const Ref<BowlTransferController>& controller) const;

    Ref<UIButton> m_TransferButton;
    Ref<BowlTransferController> m_BowlTo;
    Ref<BowlTransferController> m_BowlFrom;
    float m_BowlTo_FullRatioBeforeFill = 0;
    float m_BowlTo_FullRatioAfterFill = 0;
    bool m_RegisterBowlToAsRecipeItem = true;
    bool m_RegisterBowlFromAsRecipeItem = true;
    std::vector<Ref<ParticleSystem>> m_SpecialIngredientDroppables;
    bool m_DroppablesPlayed = false;
    /// A pour is over once a visit: the source reports again when it is back on its anchor.
    bool m_TransferOverHandled = false;
};

/// The screen of transfer steps of class `T`.
template <class T>
class TypedBowlTransferStepView : public BowlTransferStepViewBase {
public:
    Ref<T> GetTypedStep() const { return static_cast<T*>(m_RecipeStep.get()); }

protected:
    bool AcceptsStep(const RecipeStep& step) const override { return dynamic_cast<const T*>(&step) != nullptr; }
};

/// The screen of the plain transfer step.
class BowlTransferStepView : public TypedBowlTransferStepView<BowlTransferRecipeStep> {};

/// The cupcake tray's transfer: the source shares its pour evenly between the cups.
class CupcakeBowlTransferStepView : public TypedBowlTransferStepView<CupcakeBowlTransferRecipeStep> {
protected:
    void RetrieveBowl(const std::string& bowlId) override;
};

/// A pour from a masked blender or glass, with a hand that shows the way.
class SmoothieTransferStepView : public TypedBowlTransferStepView<SmoothieTransferRecipeStep> {
public:
    static constexpr const char* CLIP_SHADER = "Kelto Studios/Liquid Clip Height";
    static constexpr const char* MASK_SHADER = "Kelto Studios/Blender Mask";
    static constexpr const char* POSITION_MAX = "_PositionMax";
    static constexpr const char* MASK_TEXTURE = "_MaskTex";

    static void Describe(Fields<SmoothieTransferStepView>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

protected:
    void WhenDestroyed() override;
    void OnStepStarted() override;
    void OnItemDisplayStarted() override;
    void OnPreviousStep() override;

    virtual void SetWorldSpaceShader();
    virtual void SetClipShader();
    virtual void RetrieveMasks();
    void StartHandHint();
    /// Aims the step's hand, before each showing, from where the jar waits to where it pours.
    void AimHandHint();

private:
    Ref<DoughvaleDragHint> m_DragHint;
    std::shared_ptr<Texture2D> m_Texture;
    float m_LiquidHeight = 0;
    std::vector<Ref<WorldSpaceMask>> m_WorldMasks;
};

/// A mixing bowl's fill whose powder puffs up once the bowl is well filled, unless its liquid shows.
class PowderVolumeMixingBowl : public VolumeMixingBowl {
public:
    static constexpr float POWDER_ANIMATION_RATIO = 0.6f;

    static void Describe(Fields<PowderVolumeMixingBowl>& fields);

protected:
    void UpdateRatio() override;

private:
    Ref<Renderer> m_LiquidRenderer;
    Ref<DoughvalePowderMixAnimation> m_PowderMixture;
};

}
