#pragma once

#include "game/presentation/hints/GestureHints.h"
#include "game/props/trays/BakingTrayController.h"
#include "game/recipe/views/RecipeStepView.h"
#include "game/steps/revealing/RevealingRecipeStep.h"

#include <optional>
#include <vector>

namespace Engine {
class AudioClip;
}

namespace Kelto::Animations::Interpolation {
class InterpolationAnimation;
}

namespace Kelto::UI::Scrollers {
class ScrollDataItem;
}

namespace Kelto::Baking {

class ApplianceButton;
class DoughvaleDragHint;
class RevealingCanvas;
class RevealingTool;

/// The child paints over the dessert with the chosen tool until its canvases are covered; the colours used become
/// the step's added items. With several tools, a column of buttons switches between them.
class RevealingStepViewBase : public RecipeStepView<RevealingRecipeStep>, public IBakingTrayListener {
public:
    /// In world units, between two tool buttons.
    static constexpr float PADDING_BETWEEN_BUTTONS = 50;
    static constexpr float BUTTON_PLACEMENT_DURATION = 1;
    /// Tags the screen's painting sound.
    static constexpr const char* LOOP_SFX_TAG = "Revealing";
    /// How far the hand's strokes reach to each side of a canvas's middle, and its rows above and below it, as shares
    /// of the canvas's width and height.
    static constexpr float HAND_STROKE_REACH = 0.42f;
    static constexpr float HAND_ROW_REACH = 0.3f;
    /// How long the hand of a tool held still keeps pressing over the canvas, and how long it takes to carry it
    /// there: a child who watches the whole showing sees the tool taken, carried and held.
    static constexpr float HAND_HOLD_DURATION = 3;
    static constexpr float HAND_CARRY_DURATION = 1.5f;

    static void Describe(Fields<RevealingStepViewBase>& fields);

    Ref<RevealingSceneSetup> CustomSceneSetup() const { return GetSceneSetup().As<RevealingSceneSetup>(); }
    const std::vector<Ref<RevealingCanvas>>& GetCanvas() const { return m_Canvas; }
    Ref<RevealingTool> GetRevealingTool() const { return m_RevealingTool; }
    Ref<DoughvaleDragHint> GetHandHint() const { return m_HandHint; }
    Ref<RecipeItem> GetTargetItem() const { return m_TargetItem; }
    const std::vector<Ref<ApplianceButton>>& GetApplianceButtons() const { return m_ApplianceButtons; }
    const std::string& GetCurrentRevealColor() const { return m_CurrentRevealColor; }
    const std::string& GetItemTag() const { return m_ItemTag; }
    bool IsSFXPlaying() const { return m_IsSFXPlaying; }

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

    // The tray

    void OnItemTouchTap(Ref<UI::Scrollers::ItemContainer> container) override;
    void OnItemTouchDrag(Ref<UI::Scrollers::ItemContainer> /*container*/) override {}
    void OnItemTouchDrop(Ref<UI::Scrollers::ItemContainer> /*container*/) override {}

    // The tool

    virtual void PlaceTool();
    virtual void LoadAndPlaceButtons();
    virtual void SetRevealingMode();
    /// Swaps in the named tool unless it is the one in use, and marks its button.
    virtual void SetTool(const std::string& applianceName);
    virtual void SetRevealingToolExitPath();

    // The canvases, each in turn

    virtual void ClearCanvas();
    virtual void GenerateCheckpoints();
    virtual void StartCanvasHint();
    /// Only a forced stop stops the hints.
    virtual void StopCanvasHint(bool force);
    virtual void SetCanvasEnabled(bool enabled);
    virtual void FindCanvas();
    /// The icing screens give the canvases the item's colours; this one has none.
    virtual void SetCanvasColor(Ref<UI::Scrollers::ScrollDataItem> /*dataItem*/) {}

    // Painting and completion

    virtual void OnRevealingCompleted();
    virtual void CheckCompletion();
    virtual void OnCanvasTouched(Ref<RevealingCanvas> canvas);
    virtual void OnCanvasTouchEnded(Ref<RevealingCanvas> canvas);
    /// Records the colours used, at the end of a touch.
    virtual void EvaluateColors(Ref<RevealingCanvas> canvas);

protected:
    void WhenDestroyed() override;

    void OnStepViewLoaded(const FlowParameters& parameters) override;
    void LoadTray() override;
    void LoadApplianceMenu() override;
    void InitAppliance(Ref<ApplianceTool> tool) override;
    void OnStepStarted() override;
    void OnItemDisplayStarted() override;
    void OnPreviousStep() override;
    void OnStepChanged() override;

    void StartPaintingSound();
    void StopPaintingSound();
    /// The hand takes the tool where it rests and rubs it to and fro over the first canvas still to cover; it is put
    /// away while the child paints, and shows again when the child lets go before the end.
    void ShowHandHint();
    /// Sets the hand's way from the tool over the first canvas still to cover; false when there is none.
    bool AimHandHint();
    void AimHandHintAgain();
    /// The point still to cover nearest the middle of all that is left of the canvas, in front of it. With a reach,
    /// the point still to cover that has the most of what is left within that distance, so that a tool held there
    /// covers as much as it can.
    static std::optional<Vector3> GetMiddleOfUncovered(const RevealingCanvas& canvas, float reach = 0);
    void StopHandHint();
    /// Whether the tool works where it is held still rather than where it is rubbed, so that its hand carries it to
    /// the middle of the canvas and keeps pressing there.
    virtual bool IsHeldStillOverCanvas() const { return false; }
    /// How far, in world units, from where it is held still the tool covers the canvas once it is spread out; 0 when
    /// it is not known.
    virtual float GetHeldStillReach(const RevealingCanvas& /*canvas*/) const { return 0; }
    /// The way a rubbed tool goes over a canvas still to cover, in front of it: to and fro in three rows, from the top
    /// of the canvas down, so that the strokes cover it.
    virtual std::vector<Vector3> GetRubbingStrokes(const RevealingCanvas& canvas) const;
    /// To and fro along the rows of what is still to cover, a tool's width apart, from the top down, at most
    /// `MOST_STROKE_ROWS` rows; none when the canvas knows nothing of what is left.
    static std::vector<Vector3> GetStrokesOverWhatIsLeft(const RevealingCanvas& canvas);
    static constexpr int MOST_STROKE_ROWS = 4;
    /// While the hand shows the way, the tool is drawn going with it, under its finger, as a child carries it; once
    /// the hand has gone, it glides back to where it lies, unless the child takes it. Carried, it answers a touch where
    /// it is drawn as well as where it lies.
    void CarryToolWithHand();
    /// While the child chooses a tool, a frame at a time once the choice shows: readies the memory of the canvases'
    /// read-backs where the screen reads them back, reads the template of each tool offered, and readies each canvas's
    /// brush drawing with the tool's brush, so that the frame in which the chosen tool comes takes a copy and draws
    /// with what is ready.
    Routine ReadyToolsWhileChoosing();
    /// Whether the canvases are read back once they count as covered, to paint their see-through coat solid.
    virtual bool IsReadBackOnceCovered() const { return false; }
    /// Gives the tool the canvases found.
    void HandCanvasToTool();
    void ObserveCanvas(const std::vector<Ref<RevealingCanvas>>& canvas);

    std::shared_ptr<AudioClip> m_LoopSFXStart;
    std::shared_ptr<AudioClip> m_LoopSFXLoop;
    std::shared_ptr<AudioClip> m_LoopSFXEnd;
    /// The share of a canvas's checkpoints above which a colour counts as used; 0 counts every touch.
    float m_PercentageConsideredColorUsed = 0;
    bool m_SetBrushOnContainerSelectionOnly = false;
    std::string m_ItemTag = "RevealingObject";
    std::vector<Ref<RevealingCanvas>> m_Canvas;
    std::string m_CurrentRevealColor;
    Ref<RevealingTool> m_RevealingTool;
    std::vector<Ref<ApplianceButton>> m_ApplianceButtons;
    std::vector<Ref<Kelto::Animations::Interpolation::InterpolationAnimation>> m_ApplianceButtonAnimations;
    Ref<RecipeItem> m_TargetItem;
    Ref<DoughvaleDragHint> m_HandHint;
    /// The hand's glide over the canvas as the scene sets it, for the tools that are rubbed.
    std::optional<float> m_HandRubbingDuration;
    bool m_IsSFXPlaying = false;
    /// The parts of the tool's picture that the hand carries.
    HandCarriedPictures m_CarriedPictures;
};

/// The revealing screen of steps of class `T`, for the kinds that read more of their step.
template <class T>
class TypedRevealingStepView : public RevealingStepViewBase {
public:
    Ref<T> GetStep() const { return static_cast<T*>(m_RecipeStep.get()); }

protected:
    bool AcceptsStep(const RecipeStep& step) const override { return dynamic_cast<const T*>(&step) != nullptr; }
};

/// The revealing screen of the scenes: the hand that shows the way carries the tool, as a child does, so that it
/// shows the tool worked over the dessert and never a bare hand pressing it beside the tool.
class RevealingStepView : public RevealingStepViewBase {
protected:
    void AfterFrame() override;
};

}
