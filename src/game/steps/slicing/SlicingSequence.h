#pragma once

#include "engine/tween/Tween.h"
#include "framework/foundation/patterns/SubjectObserver.h"
#include "game/presentation/hints/GestureHints.h"

#include <optional>

namespace Engine {
class Renderer;
}

namespace Kelto::Tweening {
class TweenPath;
}

namespace Kelto::Baking {

class CuttingTool;

/// One straight cut of a dessert between two tips, along x or along y. While it waits, a hint shows the way; the part
/// still to cut is drawn by an overlay whose clip bounds follow the knife. Its observers hear, without a value, that
/// it is cut.
class SliceSection : public SubjectObserver {
public:
    static constexpr const char* HORIZONTAL_CLIP_SHADER = "Kelto Studios/Generic Clip Width Color";
    static constexpr const char* VERTICAL_CLIP_SHADER = "Kelto Studios/Generic Clip Height Color";
    static constexpr const char* HINT_ARROW_PATH = "Prefabs/GameScene/Hints/HintArrow";
    static constexpr float HINT_VELOCITY = 300;
    static constexpr float CUT_DISPLACEMENT_TIME = 0.5f;
    static constexpr float HINT_RESET_TIME = 1.0f;
    /// Past every coordinate: an upper bound there hides the overlay.
    static constexpr float NO_BOUND = std::numeric_limits<float>::lowest();

    static void Describe(Fields<SliceSection>& fields);

    bool IsEnabled() const { return m_IsEnabled; }
    void SetIsEnabled(bool isEnabled);
    bool IsHorizontal() const { return m_IsHorizontal; }
    Ref<SceneObject> GetCurrentTip() const { return m_StartTip; }
    Ref<SceneObject> GetEndTip() const { return m_EndTip; }
    Ref<SceneObject> GetDepthTransform() const { return m_DepthTransform; }
    Ref<SceneObject> GetMinTip() const { return m_MinTip; }
    Ref<SceneObject> GetMaxTip() const { return m_MaxTip; }
    Ref<Engine::Renderer> GetOverlayLayer() const { return m_OverlayLayer; }
    bool MoveOnCut() const { return m_MoveOnCut; }
    bool IsAnimating() const { return m_Animating; }
    void SetAnimating(bool animating) { m_Animating = animating; }
    bool IsHintPlaying() const { return m_HintPlaying; }
    bool IsRestartingTimer() const { return m_IsRestartingTimer; }
    Ref<CuttingTool> GetCuttingTool() const { return m_CuttingTool; }
    void SetInterpolationCompleteDelegate(Callback<> callback) {
        m_InterpolationCompleteDelegate = std::move(callback);
    }
    static Ref<SceneObject> GetHintArrow() { return s_HintArrow; }

    virtual void Reset();
    virtual void Init(Ref<CuttingTool> cuttingTool, bool activateCuttingTool);
    virtual void UpdateClipping();
    virtual void OnToolMoved() { UpdateClipping(); }
    virtual void OnSliceSectionFinished();
    virtual void AutoCompleteSliceSection();
    virtual void StartHint(bool force);
    virtual void RestartHint();
    /// The hint shows from its start on the next frame, without its wait.
    virtual void ShowHintNow() { StartHint(true); }
    virtual void StopHint();
    virtual void SetClipTransform();
    virtual void MoveCutSection();
    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void EachFrame() override;
    void AfterFrame() override;
    void WhenDestroyed() override;

    virtual void OnHintUpdated();
    virtual void OnHintCompleted();
    /// The shader of this direction, for the line and the overlay.
    virtual const char* ClipShader() const;

    float Along(const Ref<SceneObject>& object) const;
    /// Once a frame, after the hand's own move: while the knife waits for the finger, its pictures go along the cut
    /// with `hand`, as a child draws the knife; it answers a touch where it waits and where it is drawn.
    void CarryKnifeWith(const DoughvaleDragHint* hand);
    void SetBounds(float lower, float upper);
    void SetLineBound(const char* property, float value);
    void ForgetCuttingTool();

    Ref<SceneObject> m_StartTip;
    Ref<SceneObject> m_EndTip;
    Ref<Engine::Renderer> m_LineLayer;
    Ref<Engine::Renderer> m_OverlayLayer;
    Ref<SceneObject> m_DepthTransform;
    Ref<SceneObject> m_SlicePiece;
    float m_BladeWidth = 0;
    bool m_IsHorizontal = false;
    bool m_IsEnabled = false;
    static inline Ref<SceneObject> s_HintArrow;
    Ref<Tweening::TweenPath> m_HintPath;
    Ref<CuttingTool> m_CuttingTool;
    Ref<SceneObject> m_MinTip;
    Ref<SceneObject> m_MaxTip;
    bool m_MoveOnCut = false;
    Vector3 m_CutDisplacement{0};
    Tween m_DisplacementAnimation;
    float m_HintTimer = 0;
    bool m_IsRestartingTimer = false;
    bool m_HintPlaying = false;
    bool m_Animating = false;
    Tween _moveTween;
    Callback<> m_InterpolationCompleteDelegate;
    HandCarriedPictures m_KnifeCarry;
};

/// The game's cut: a hand shows the way instead of the line and the arrow.
class DoughvaleSliceSection : public SliceSection {
public:
    static void Describe(Fields<DoughvaleSliceSection>& fields);

    void StartHint(bool force) override;
    void ShowHintNow() override;
    void StopHint() override;

protected:
    void AfterFrame() override;
    void WhenDestroyed() override;

    Ref<DoughvaleDragHint> m_HandHint;
};

/// The cuts of a dessert, made one after another with one knife: the knife glides to each cut's start, the child
/// drags it along, and the next cut follows until all are done.
class SlicingSequence : public SubjectObserver {
public:
    enum class eSlicingEvent { SEQUENCE_FINISHED, SECTION_FINISHED, SECTION_STARTED };

    static constexpr float APPEND_KNIFE_TO_SLICER_DURATION = 0.2f;
    static constexpr float KNIFE_TWEEN_Z_DEPTH = -20;

    static void Describe(Fields<SlicingSequence>& fields);

    const std::vector<Ref<SliceSection>>& GetSliceSections() const { return m_SliceSections; }
    Ref<SliceSection> GetCurrentSliceSection() const;
    Ref<SliceSection> GetPreviousSliceSection() const;
    bool IsSequenceDone() const { return m_CurrentIndex >= std::ssize(m_SliceSections); }
    int GetCurrentIndex() const { return m_CurrentIndex; }
    Vector3 GetPositionOffset() const { return m_PositionOffset; }
    Ref<CuttingTool> GetCuttingTool() const { return m_CuttingTool; }

    virtual void Reset();
    virtual void SetTool(Ref<CuttingTool> knife);
    virtual void AppendToolToSliceSection();
    virtual void AppendToolToSliceSection(const Ref<SliceSection>& section, Vector3 offset, Callback<> completed,
                                          Callback<> updated, bool repositionAtTheEnd);
    virtual void OnAppendToolToSliceSectionCompleted();
    virtual void OnSliceSectionCompleted(const Ref<SliceSection>& section);
    virtual void OnSlicingSectionStarted();
    virtual void OnSlicingSectionFinished();
    virtual void OnSlicingSequenceDone();
    void Disable();
    void DisplayCompleted();
    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

    /// The knife sits at that depth, keeping x and y.
    void SetKnifeDepth(float z) const;
    /// Moves and turns the knife in `seconds` with the quadratic in-out ease.
    Tween MoveKnife(Vector3 target, Tween::Pace pace, eEase ease) const;
    float KnifeAngle(const SliceSection& section) const;

    std::vector<Ref<SliceSection>> m_SliceSections;
    float m_HorizontalAngle = 270;
    float m_VerticalAngle = 180;
    Vector3 m_PositionOffset{0};
    int m_CurrentIndex = 0;
    Ref<CuttingTool> m_CuttingTool;
    Ref<SceneObject> m_CurrentTip;
    /// The scale in the world of what held the knife when it came to its first cut: each tip's size for the knife is
    /// taken in that frame, also once the knife lies under an earlier cut's tip, so that it keeps its size from cut to
    /// cut.
    Vector3 m_KnifeFrameScale{1};
    Ref<CuttingTool> m_SizedKnife;
};

ENUM_NAMES(SlicingSequence::eSlicingEvent, SEQUENCE_FINISHED, SECTION_FINISHED, SECTION_STARTED)

/// Cuts a sheet dessert in its pan in two passes, the horizontal cuts and then the vertical ones. The knife waits
/// beside the pan, goes into the dessert at each cut's start, and comes out again after each cut.
class PanSlicingSequence : public SlicingSequence {
public:
    static constexpr float HORIZONTAL_KNIFE_INSERTION_OFFSET = 50;
    static constexpr float VERTICAL_KNIFE_INSERTION_OFFSET = 50;
    static constexpr float KNIFE_INSERTION_VELOCITY = 550;
    static constexpr float KNIFE_TRAVEL_DEPTH = -19;
    static constexpr float INIT_SECTION_DELAY = 0.175f;
    static constexpr float KNIFE_OUT_HEIGHT = 50;
    static constexpr float KNIFE_LEAVING_HEIGHT = 200;
    static constexpr float KNIFE_LEAVING_DEPTH = -30;
    static constexpr float KNIFE_LEAVING_TIME = 0.5f;

    static void Describe(Fields<PanSlicingSequence>& fields);

    int GetTotalHorizontalSlicesCount() const { return m_TotalHorizontalSlicesCount; }
    /// The strips that the cuts across leave; a slab drawn whole shows none of them until its first cut.
    Ref<SceneObject> GetHorizontalDessert() const { return m_HorizontalDessert; }
    Ref<SceneObject> GetWholeDessert() const { return m_WholeDessert; }
    int GetCurrentHorizontalSlicesCount() const { return m_CurrentHorizontalSlicesCount; }
    bool IsToolInserted() const { return m_ToolInserted; }

    void Reset() override;
    void SetTool(Ref<CuttingTool> knife) override;
    void OnSlicingSectionFinished() override;
    void OnSlicingSequenceDone() override;
    virtual void MoveToSliceInsertionAnchor();
    virtual void OnMovedToInsertionAnchor();
    void InsertKnifeInDessert();
    void InitSliceSection();
    void OnInsertKnifeInDessertCompleted();
    void MoveKnifeOutOfDessert();
    void OnMoveKnifeOutOfDessertCompleted();

protected:
    void WhenStarted() override;

    void ShowDrawings(bool horizontal);
    /// The dessert in one piece, with no line between the strips it is yet to be cut into.
    void ShowWhole();

    Ref<SceneObject> m_WholeDessert;
    Ref<SceneObject> m_HorizontalDessert;
    Ref<SceneObject> m_VerticalDessert;
    int m_TotalHorizontalSlicesCount = 0;
    int m_TotalVerticalSlicesCount = 0;
    int m_CurrentHorizontalSlicesCount = 0;
    int m_CurrentVerticalSlicesCount = 0;
    bool m_ToolInserted = false;
    bool m_Leaving = false;
    Tween m_InitSectionCall;
    /// The knife's size in the world when it came, which each cut's own knife size is taken against.
    std::optional<Vector3> m_KnifeWorldScale;
    Ref<CuttingTool> m_ScaledKnife;
};

/// A cut of the pan: it may draw what is still to cut with the colour-ramp materials, shows a hand, and clips the
/// upper bound of a vertical cut by the knife's reach below its sprite.
class PanSliceSection : public SliceSection {
public:
    static constexpr const char* HORIZONTAL_COLOR_RAMP_CLIP_SHADER = "KeltoSprite/Color Ramp Alpha Multi Clip Width";
    static constexpr const char* VERTICAL_COLOR_RAMP_CLIP_SHADER = "KeltoSprite/Color Ramp Alpha Multi Clip Height";

    static void Describe(Fields<PanSliceSection>& fields);

    Ref<SceneObject> GetInsertionAnchor() const { return m_InsertionAnchor; }
    float GetAngleLength() const { return m_AngleLength; }
    /// How large the knife is drawn in this cut, against its size when it came: a cut toward the child that starts
    /// at the pan's back wall has the knife shorter, so that it lies whole on the counter, handle and all.
    float GetKnifeScale() const { return m_KnifeScale; }

    void UpdateClipping() override;
    void StartHint(bool force) override;
    void StopHint() override;

protected:
    void AfterFrame() override;
    void WhenDestroyed() override;
    const char* ClipShader() const override;

    Ref<SceneObject> m_InsertionAnchor;
    std::vector<Ref<Engine::Renderer>> m_InitialOverlays;
    Ref<DoughvaleDragHint> m_HandHint;
    bool m_IsColorRamped = false;
    float m_AngleLength = NO_BOUND;
    float m_KnifeScale = 1;
};

}
