/*
 * Drives a knife through a list of cuts on a dessert, one cut at a time. The sequence tweens the
 * knife to the current section's tip, then enables that section, which observes the knife and
 * narrows a shader range on its overlay as the blade moves. When the knife reports its target
 * reached, the section notifies the sequence, which moves the index on and carries the knife to
 * the next cut or announces the end. Reset drops the knife, so SetTool has to follow it. The pan
 * variant lifts the knife between cuts and swaps the dessert's drawings.
 */
#include "game/steps/slicing/SlicingSequence.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/animation/tweening/TweenPath.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/props/BakingTouchableObject.h"
#include "game/recipe/RecipeAssetsLoader.h"
#include "game/steps/slicing/CuttingTool.h"

#include <numbers>

namespace Kelto::Baking {

REGISTER_TYPE(SliceSection, SubjectObserver);
REGISTER_TYPE(DoughvaleSliceSection, SliceSection);
REGISTER_TYPE(PanSliceSection, SliceSection);
REGISTER_TYPE(SlicingSequence, SubjectObserver);
REGISTER_TYPE(PanSlicingSequence, SlicingSequence);

using eCuttingEvents = CuttingTool::eCuttingEvents;

namespace {

// With no pause manager alive the game counts as running, so hints and clipping still work in a
// scene without one.
bool IsPaused() { return !PauseManager::IsInstanceNull() && PauseManager::Instance()->IsPaused(); }

// The sprite may sit away from the knife's own object, so its position wins whenever there is one.
Vector3 CuttingPoint(const CuttingTool& knife) {
    return knife.GetSprite() ? knife.GetSprite()->GetObject().GetPosition() : knife.GetObject().GetPosition();
}

}

// One cut

void SliceSection::Describe(Fields<SliceSection>& fields) {
    fields.Required("startTip", &SliceSection::m_StartTip);
    fields.Required("endTip", &SliceSection::m_EndTip);
    fields.Optional("lineLayer", &SliceSection::m_LineLayer);
    fields.Optional("overlayLayer", &SliceSection::m_OverlayLayer);
    fields.Optional("depthTransform", &SliceSection::m_DepthTransform);
    fields.Optional("slicePiece", &SliceSection::m_SlicePiece);
    fields.Optional("bladeWidth", &SliceSection::m_BladeWidth);
    fields.Optional("isHorizontal", &SliceSection::m_IsHorizontal);
    fields.Optional("moveOnCut", &SliceSection::m_MoveOnCut);
    fields.Optional("cutDisplacement", &SliceSection::m_CutDisplacement);
}

const char* SliceSection::ClipShader() const { return m_IsHorizontal ? HORIZONTAL_CLIP_SHADER : VERTICAL_CLIP_SHADER; }

// ClipShader is virtual, so a subclass picks the shader here. A layer without a material, or a
// shader that is not found, leaves that layer as it was.
void SliceSection::WhenCreated() {
    SubjectObserver::WhenCreated();
    m_HintPath = GetObject().GetComponentInChildren<Tweening::TweenPath>(eSearch::INCLUDE_INACTIVE);
    SetClipTransform();
    const std::shared_ptr<Shader> shader = Shader::Find(ClipShader());
    for (const Ref<Renderer>& layer : {m_LineLayer, m_OverlayLayer})
        if (layer && layer->GetMaterial() && shader) layer->GetMaterial()->SetShader(shader);
}

void SliceSection::WhenStarted() {
    SubjectObserver::WhenStarted();
    Reset();
    m_Animating = true;
}

// World coordinate along the cut: x for a horizontal cut, y for a vertical one. A missing object
// counts as 0.
float SliceSection::Along(const Ref<SceneObject>& object) const {
    if (!object) return 0;
    const Vector3 position = object->GetPosition();
    return m_IsHorizontal ? position.x : position.y;
}

// Sorts the tips by coordinate, because a cut may run towards smaller values. A vertical cut from
// y = 3 down to y = -1 gets the end tip as its minimum and the start tip as its maximum.
void SliceSection::SetClipTransform() {
    const bool startFirst = Along(m_StartTip) < Along(m_EndTip);
    m_MinTip = startFirst ? m_StartTip : m_EndTip;
    m_MaxTip = startFirst ? m_EndTip : m_StartTip;
}

// The material may name its range Min/Max or Bottom/Top. Each bound is looked up by itself, Min
// and Max first, and a bound that the material has under neither name is skipped.
void SliceSection::SetBounds(float lower, float upper) {
    const std::shared_ptr<Material> material = m_OverlayLayer ? m_OverlayLayer->GetMaterial() : nullptr;
    if (!material) return;
    if (material->HasProperty("_PositionMin"))
        material->SetFloat("_PositionMin", lower);
    else if (material->HasProperty("_PositionBottom"))
        material->SetFloat("_PositionBottom", lower);
    if (material->HasProperty("_PositionMax"))
        material->SetFloat("_PositionMax", upper);
    else if (material->HasProperty("_PositionTop"))
        material->SetFloat("_PositionTop", upper);
}

// Opens the range to the whole span between the tips, as it is before the knife has cut anything.
void SliceSection::Reset() { SetBounds(Along(m_MinTip), Along(m_MaxTip)); }

// The range shrinks from the side that the knife comes from. A horizontal cut raises the lower
// bound: with the knife at x = 2, a blade of 0.1 and the far tip at 5, the range is 2.1 to 5.1. A
// vertical cut lowers the upper bound instead, so the range left is the part below the blade.
void SliceSection::UpdateClipping() {
    if (!m_OverlayLayer || !m_CuttingTool) return;
    const Vector3 knife = CuttingPoint(*m_CuttingTool);
    if (m_IsHorizontal)
        SetBounds(knife.x + m_BladeWidth, Along(m_MaxTip) + m_BladeWidth);
    else
        SetBounds(Along(m_MinTip) - m_BladeWidth, knife.y - m_BladeWidth);
}

// The lower bound is read back and written unchanged, so only the upper one moves to NO_BOUND. It
// is read from whichever of the two property names the material has.
void SliceSection::AutoCompleteSliceSection() {
    const std::shared_ptr<Material> material = m_OverlayLayer ? m_OverlayLayer->GetMaterial() : nullptr;
    if (!material) return;
    SetBounds(material->HasProperty("_PositionMin") ? material->GetFloat("_PositionMin")
                                                    : material->GetFloat("_PositionBottom"),
              NO_BOUND);
}

// Disabling also lets go of the knife, so its later events no longer reach this section. Enabling
// does not bring the knife back: that takes a call to Init.
void SliceSection::SetIsEnabled(bool isEnabled) {
    m_IsEnabled = isEnabled;
    if (isEnabled) {
        StartHint(false);
        return;
    }
    ForgetCuttingTool();
    StopHint();
}

void SliceSection::ForgetCuttingTool() {
    if (m_CuttingTool) m_CuttingTool->UnregisterObserver(this);
    m_CuttingTool = nullptr;
}

// May be called repeatedly with the same knife, as the pan's sequence does. A different knife, or
// null, first releases the one held before.
void SliceSection::Init(Ref<CuttingTool> cuttingTool, bool activateCuttingTool) {
    if (m_CuttingTool != cuttingTool) ForgetCuttingTool();
    m_CuttingTool = cuttingTool;
    if (!cuttingTool) return;
    if (const Ref<BakingTouchableObject> touchable = cuttingTool->GetTouchableObject())
        touchable->SetIsActive(activateCuttingTool);
    // A width from the scene data wins. Otherwise the first knife's width is taken and then kept
    // for later knives too, since it is no longer zero.
    if (m_BladeWidth <= 0) m_BladeWidth = cuttingTool->GetBladeWidth();
    // Unregistering first keeps a repeated Init from registering this section twice and handling
    // each event twice.
    cuttingTool->UnregisterObserver(this);
    cuttingTool->RegisterObserver(this);
    // The knife may already stand inside the span, so the range is matched to it before its first
    // move.
    UpdateClipping();
}

void SliceSection::OnNotify(Ref<ISubject> subject, const std::any& args) {
    SubjectObserver::OnNotify(subject, args);
    // The pointer form of any_cast gives null for another payload type instead of throwing, so
    // foreign notifications fall through to the return below, as do events from a knife that is
    // not this section's.
    const auto* event = std::any_cast<eCuttingEvents>(&args);
    if (!event || !m_CuttingTool || subject.As<CuttingTool>() != m_CuttingTool) return;
    switch (*event) {
    case eCuttingEvents::ToolTouchBegan: StopHint(); break;
    case eCuttingEvents::ToolMoved: OnToolMoved(); break;
    case eCuttingEvents::ToolTouchEnded:
    case eCuttingEvents::CuttingStopped:
        // A finger lifted before the cut is under way starts the idle countdown to the hint. While
        // the knife slices or completes by itself, the hint stays hidden.
        if (!m_CuttingTool->IsSlicing() && !m_CuttingTool->IsAutoCompleting())
            RestartHint();
        else
            StopHint();
        break;
    case eCuttingEvents::TargetReached: OnSliceSectionFinished(); break;
    }
}

// Closes the cut in a fixed order: the overlay is finished and the piece starts to slide, then the
// knife is made untouchable, and the observers hear of it last. The sequence answers that notice
// by disabling this section, which clears m_CuttingTool, and by sending the knife on.
void SliceSection::OnSliceSectionFinished() {
    AutoCompleteSliceSection();
    const Ref<CuttingTool> knife = m_CuttingTool;
    if (knife) knife->EnableAppliance(false);
    if (m_MoveOnCut) MoveCutSection();
    if (knife)
        if (const Ref<BakingTouchableObject> touchable = knife->GetTouchableObject()) {
            // A finger still on the knife would go on dragging it while the sequence tweens it
            // away, so running touches are cancelled as well. The next section's Init makes the
            // knife touchable again.
            touchable->SetIsActive(false);
            touchable->CancelAllTouches();
        }
    StopHint();
    NotifyObservers();
}

void SliceSection::MoveCutSection() {
    if (!m_SlicePiece) {
        // Nothing slides, but whoever waits for the slide still hears of its end.
        if (m_InterpolationCompleteDelegate)
            m_DisplacementAnimation = Tween::After(CUT_DISPLACEMENT_TIME, m_InterpolationCompleteDelegate);
        return;
    }
    // A slide still running is stopped first, since the target is counted from where the piece is
    // now.
    m_DisplacementAnimation.Stop();
    m_DisplacementAnimation =
        Tween::Move(m_SlicePiece, m_SlicePiece->GetPosition() + m_CutDisplacement, CUT_DISPLACEMENT_TIME)
            .Ease(eEase::IN_OUT_QUAD);
    // The handle is replaced by the chained one, so that stopping m_DisplacementAnimation covers
    // the callback too.
    if (m_InterpolationCompleteDelegate)
        m_DisplacementAnimation = m_DisplacementAnimation.Then(m_InterpolationCompleteDelegate);
}

// Shows the cut line and sends an arrow along the hint path, over and over. Without force, a hint
// already playing is left alone, so it does not jump back to its start.
void SliceSection::StartHint(bool force) {
    if (!force && m_HintPlaying) return;
    if (m_LineLayer) m_LineLayer->SetEnabled(true);
    m_IsRestartingTimer = false;
    // The arrow is loaded on first need and loaded again after WhenDestroyed has cleared it. If
    // loading fails, m_HintPlaying stays false, so a later call tries again.
    if (!s_HintArrow) s_HintArrow = RecipeAssetsLoader::LoadAsset("HintArrow", "Hints");
    if (!s_HintArrow) {
        Log::Error("The cut's hint has no arrow: {} is missing", HINT_ARROW_PATH);
        return;
    }
    s_HintArrow->SetParent(&GetObject());
    const std::vector<Vector3> nodes = m_HintPath ? m_HintPath->GetWorldSpaceNodes() : std::vector<Vector3>{};
    if (!nodes.empty()) s_HintArrow->SetPosition(nodes.front());
    if (nodes.size() > 1) {
        const Vector3 way = nodes.back() - nodes.front();
        // Turns the arrow from the first node towards the last, in degrees: a path straight down,
        // such as (0, -2), gives -90, and one to the right gives 0. Nodes in between do not change
        // the angle.
        s_HintArrow->SetLocalEulerAngles({0, 0, std::atan2(way.y, way.x) * 180 / std::numbers::pi_v<float>});
    }
    m_HintPlaying = true;
    s_HintArrow->SetActive(true);
    SetLineBound("_PositionMin", NO_BOUND);
    _moveTween.Stop();
    if (nodes.size() > 1)
        _moveTween = Tween::Follow(s_HintArrow, nodes, PerSecond(HINT_VELOCITY))
                         .Ease(eEase::LINEAR)
                         .EachStep({this, &SliceSection::OnHintUpdated})
                         .Then({this, &SliceSection::OnHintCompleted});
    // Sets the line's upper bound at once, without waiting for the first tween step. With fewer
    // than two nodes there is no tween, and this is the only update.
    OnHintUpdated();
}

void SliceSection::SetLineBound(const char* property, float value) {
    if (m_LineLayer && m_LineLayer->GetMaterial()) m_LineLayer->GetMaterial()->SetFloat(property, value);
}

// The line's upper bound follows the arrow, so the line and the arrow advance together.
void SliceSection::OnHintUpdated() {
    if (s_HintArrow) SetLineBound("_PositionMax", Along(s_HintArrow));
}

// m_HintPlaying is still true at the end of a pass, so the loop needs force to get past the guard
// in StartHint.
void SliceSection::OnHintCompleted() { StartHint(true); }

// Only starts the countdown that EachFrame runs. Clearing m_HintPlaying is what lets the unforced
// StartHint through once the time is up.
void SliceSection::RestartHint() {
    m_HintTimer = 0;
    m_IsRestartingTimer = true;
    m_HintPlaying = false;
}

void SliceSection::StopHint() {
    m_HintPlaying = false;
    if (m_LineLayer) m_LineLayer->SetEnabled(false);
    m_IsRestartingTimer = false;
    m_HintTimer = 0;
    _moveTween.Stop();
    if (s_HintArrow) {
        s_HintArrow->SetActive(false);
        Tween::StopAll(s_HintArrow);
    }
}

void SliceSection::EachFrame() {
    SubjectObserver::EachFrame();
    // Time spent in a pause does not count towards the hint. StartHint clears m_IsRestartingTimer,
    // so the countdown fires once for each RestartHint.
    if (!m_IsRestartingTimer || IsPaused()) return;
    m_HintTimer += Time::Delta();
    if (m_HintTimer >= HINT_RESET_TIME) StartHint(false);
}

void SliceSection::AfterFrame() {
    SubjectObserver::AfterFrame();
    // While m_Animating is set the tips may be moving with the dessert, so they are sorted and the
    // full range is written again every frame. That would also overwrite what UpdateClipping has
    // set, so the flag has to be off before a cut can show.
    if (!m_Animating || IsPaused()) return;
    SetClipTransform();
    Reset();
}

void SliceSection::CarryKnifeWith(const DoughvaleDragHint* hand) {
    // A knife that the finger holds, that cuts by itself, or whose cut is another's, is drawn where it is.
    if (!m_CuttingTool || !m_IsEnabled || m_CuttingTool->IsSlicing() || m_CuttingTool->IsAutoCompleting()) {
        m_KnifeCarry.PutBack();
        return;
    }
    // It is taken where it waits, where the hand takes it, and also where the hand draws it along the way.
    m_KnifeCarry.Follow(hand, &m_CuttingTool->GetObject());
}

void SliceSection::WhenDestroyed() {
    // The knife is put back first, while the references to it are still held.
    m_KnifeCarry.PutBack();
    SubjectObserver::WhenDestroyed();
    _moveTween.Stop();
    if (s_HintArrow) s_HintArrow->DestroyNow();
    s_HintArrow = nullptr;
    ForgetCuttingTool();
    m_DisplacementAnimation.Stop();
    m_InterpolationCompleteDelegate = {};
    m_StartTip = m_EndTip = m_MinTip = m_MaxTip = m_DepthTransform = m_SlicePiece = nullptr;
    m_LineLayer = m_OverlayLayer = nullptr;
}

// The game's cut

void DoughvaleSliceSection::Describe(Fields<DoughvaleSliceSection>& fields) {
    fields.Optional("handHint", &DoughvaleSliceSection::m_HandHint);
}

// The hand takes the place of the arrow and the line. The base method is not called, so this
// section loads no arrow.
void DoughvaleSliceSection::StartHint(bool force) {
    if (!force && m_HintPlaying) return;
    m_IsRestartingTimer = false;
    m_HintPlaying = true;
    if (m_HandHint) m_HandHint->StartAnimation();
}

// Force is needed because the hint may already count as playing while the hand is still waiting to
// appear.
void DoughvaleSliceSection::ShowHintNow() {
    StartHint(true);
    if (m_HandHint) m_HandHint->ShowNow();
}

void DoughvaleSliceSection::StopHint() {
    m_HintTimer = 0;
    m_IsRestartingTimer = false;
    m_HintPlaying = false;
    if (m_HandHint) m_HandHint->StopAnimation();
}

void DoughvaleSliceSection::AfterFrame() {
    // The base class settles the clip range first, then the knife is placed with the hand, which
    // works on the knife's object and not on the range.
    SliceSection::AfterFrame();
    CarryKnifeWith(m_HandHint.Get());
}

void DoughvaleSliceSection::WhenDestroyed() {
    SliceSection::WhenDestroyed();
    m_HandHint = nullptr;
}

// The cut of a pan

void PanSliceSection::Describe(Fields<PanSliceSection>& fields) {
    fields.Optional("insertionAnchor", &PanSliceSection::m_InsertionAnchor);
    fields.Optional("initialOverlays", &PanSliceSection::m_InitialOverlays);
    fields.Optional("handHint", &PanSliceSection::m_HandHint);
    fields.Optional("isColorRamped", &PanSliceSection::m_IsColorRamped);
    fields.Optional("knifeScale", &PanSliceSection::m_KnifeScale);
}

const char* PanSliceSection::ClipShader() const {
    if (!m_IsColorRamped) return SliceSection::ClipShader();
    return m_IsHorizontal ? HORIZONTAL_COLOR_RAMP_CLIP_SHADER : VERTICAL_COLOR_RAMP_CLIP_SHADER;
}

// Like the base version, but a vertical cut also allows for the blade's length. With a width of
// 0.3 and a cutting point 0.8 away at 60 degrees, reach is 0.4 and m_AngleLength is 0.5, so the
// upper bound lies 0.8 below the knife. A horizontal cut computes the length but does not use it
// for its range.
void PanSliceSection::UpdateClipping() {
    if (!m_OverlayLayer || !m_CuttingTool) return;
    // The blade reaches below the knife's sprite by as much as it leans: its angle is in degrees.
    const float radians = m_CuttingTool->GetObject().GetLocalEulerAngles().z * std::numbers::pi_v<float> / 180;
    const float reach = m_CuttingTool->DistanceToCuttingPoint() * std::cos(radians);
    m_AngleLength = std::sqrt(m_BladeWidth * m_BladeWidth + reach * reach);
    const Vector3 knife = CuttingPoint(*m_CuttingTool);
    if (m_IsHorizontal)
        SetBounds(knife.x + m_BladeWidth, Along(m_MaxTip) + m_BladeWidth);
    else
        SetBounds(Along(m_MinTip) - m_BladeWidth, knife.y - m_AngleLength - m_BladeWidth);
}

void PanSliceSection::StartHint(bool force) {
    if (!force && m_HintPlaying) return;
    m_IsRestartingTimer = false;
    m_HintPlaying = true;
    if (m_HandHint) m_HandHint->StartAnimation();
}

void PanSliceSection::StopHint() {
    m_HintTimer = 0;
    m_IsRestartingTimer = false;
    if (m_HandHint) m_HandHint->StopAnimation();
}

void PanSliceSection::AfterFrame() {
    SliceSection::AfterFrame();
    CarryKnifeWith(m_HandHint.Get());
}

void PanSliceSection::WhenDestroyed() {
    SliceSection::WhenDestroyed();
    m_InitialOverlays.clear();
    m_InsertionAnchor = nullptr;
    m_HandHint = nullptr;
}

// The sequence of cuts

void SlicingSequence::Describe(Fields<SlicingSequence>& fields) {
    fields.Optional("sliceSections", &SlicingSequence::m_SliceSections);
    fields.Optional("horizontalAngle", &SlicingSequence::m_HorizontalAngle);
    fields.Optional("verticalAngle", &SlicingSequence::m_VerticalAngle);
    fields.Optional("positionOffset", &SlicingSequence::m_PositionOffset);
}

// Sections may be listed twice or already be registered, so each is unregistered first: a double
// notice would advance the sequence by two cuts.
void SlicingSequence::WhenStarted() {
    SubjectObserver::WhenStarted();
    for (const Ref<SliceSection>& section : m_SliceSections)
        if (section) {
            section->UnregisterObserver(this);
            section->RegisterObserver(this);
        }
}

void SlicingSequence::WhenDestroyed() {
    SubjectObserver::WhenDestroyed();
    for (const Ref<SliceSection>& section : m_SliceSections)
        if (section) section->UnregisterObserver(this);
    m_CuttingTool = nullptr;
    m_CurrentTip = nullptr;
    m_SizedKnife = nullptr;
}

// Null before the first cut is set up and after the last one is done, so callers have to check it.
Ref<SliceSection> SlicingSequence::GetCurrentSliceSection() const {
    return m_CurrentIndex >= 0 && !IsSequenceDone() ? m_SliceSections[static_cast<size_t>(m_CurrentIndex)] : nullptr;
}

// The index is clamped, so at index 0 this gives the first section itself, and after the last of
// three cuts, at index 3, it gives the third. An empty list gives null.
Ref<SliceSection> SlicingSequence::GetPreviousSliceSection() const {
    if (m_SliceSections.empty()) return nullptr;
    const int index = std::clamp(m_CurrentIndex - 1, 0, static_cast<int>(m_SliceSections.size()) - 1);
    return m_SliceSections[static_cast<size_t>(index)];
}

// Enables the first section alone, which starts its hint before any knife has arrived, and opens
// every section's range again.
void SlicingSequence::Reset() {
    for (size_t i = 0; i < m_SliceSections.size(); ++i)
        if (const Ref<SliceSection>& section = m_SliceSections[i]) {
            section->SetIsEnabled(i == 0);
            section->Reset();
        }
    m_CurrentIndex = 0;
    m_CurrentTip = nullptr;
    m_CuttingTool = nullptr;
}

void SlicingSequence::Disable() {
    for (const Ref<SliceSection>& section : m_SliceSections)
        if (section) section->SetIsEnabled(false);
}

// Ends the per-frame rewriting of the ranges in AfterFrame, so that the knife's own clipping can
// hold.
void SlicingSequence::DisplayCompleted() {
    for (const Ref<SliceSection>& section : m_SliceSections)
        if (section) section->SetAnimating(false);
}

void SlicingSequence::SetTool(Ref<CuttingTool> knife) {
    m_CuttingTool = knife;
    // Everything is cut: the knife is kept, and goes nowhere.
    if (IsSequenceDone()) return;
    AppendToolToSliceSection();
}

void SlicingSequence::SetKnifeDepth(float z) const {
    if (!m_CuttingTool) return;
    SceneObject& knife = m_CuttingTool->GetObject();
    const Vector3 position = knife.GetPosition();
    knife.SetPosition({position.x, position.y, z});
}

float SlicingSequence::KnifeAngle(const SliceSection& section) const {
    return section.IsHorizontal() ? m_HorizontalAngle : m_VerticalAngle;
}

Tween SlicingSequence::MoveKnife(Vector3 target, Tween::Pace pace, eEase ease) const {
    return Tween::Move(&m_CuttingTool->GetObject(), target, pace).Ease(ease);
}

void SlicingSequence::AppendToolToSliceSection() {
    AppendToolToSliceSection(GetCurrentSliceSection(), Vector3(0),
                             {this, &SlicingSequence::OnAppendToolToSliceSectionCompleted}, {}, true);
}

// Moves, turns and sizes the knife for a section. It does nothing without a knife, a section or a
// current tip, and then the completed callback is not called either.
void SlicingSequence::AppendToolToSliceSection(const Ref<SliceSection>& section, Vector3 offset, Callback<> completed,
                                               Callback<> updated, bool repositionAtTheEnd) {
    if (!m_CuttingTool || !section || !section->GetCurrentTip()) return;
    m_CurrentTip = section->GetCurrentTip();
    SceneObject& knife = m_CuttingTool->GetObject();
    const Ref<SliceSection> current = GetCurrentSliceSection();
    const Vector3 tip = m_CurrentTip->GetPosition();
    // A knife that takes its place at the end travels at the depth of a knife on its way, in front of the board and
    // of what lies on it, whatever the depth of the rest that it comes from.
    const float depth = repositionAtTheEnd                        ? KNIFE_TWEEN_Z_DEPTH
                        : current && current->GetDepthTransform() ? current->GetDepthTransform()->GetPosition().z
                                                                  : tip.z;
    SetKnifeDepth(KNIFE_TWEEN_Z_DEPTH);
    // The knife hangs from the previous cut's tip by now, so that parent's scale is divided out.
    // The scale of the knife's first parent is remembered for each new knife: if it was 1 and the
    // parent now has 2, a tip scale of 1 gives a local scale of 0.5 and the knife looks the same
    // size. A zero in the parent's scale would divide by zero, so the tip's scale is then used as
    // it is.
    const Vector3 held = knife.GetParent() ? knife.GetParent()->GetWorldScale() : Vector3(1);
    if (m_SizedKnife != m_CuttingTool) {
        m_SizedKnife = m_CuttingTool;
        m_KnifeFrameScale = held;
    }
    knife.SetLocalScale(held.x != 0 && held.y != 0 && held.z != 0
                            ? m_CurrentTip->GetLocalScale() * m_KnifeFrameScale / held
                            : m_CurrentTip->GetLocalScale());
    Tween move = MoveKnife(Vector3(tip.x, tip.y, depth) + offset, APPEND_KNIFE_TO_SLICER_DURATION, eEase::IN_OUT_QUAD);
    if (updated) move = move.EachStep(updated);
    if (completed) move.Then(completed);
    // Runs for as long as the move does, so the knife arrives already turned.
    Tween::TurnLocal(&knife, {0, 0, KnifeAngle(*section)}, APPEND_KNIFE_TO_SLICER_DURATION).Ease(eEase::IN_OUT_QUAD);
}

// The knife has arrived: it is set to the tip's depth and hung from the tip before the section
// looks at its position.
void SlicingSequence::OnAppendToolToSliceSectionCompleted() {
    const Ref<SliceSection> section = GetCurrentSliceSection();
    if (!m_CuttingTool || !section) return;
    SceneObject& knife = m_CuttingTool->GetObject();
    if (m_CurrentTip) {
        SetKnifeDepth(m_CurrentTip->GetPosition().z);
        knife.SetParent(m_CurrentTip);
    }
    section->SetIsEnabled(true);
    // Init comes before StartSlicing, so the section is already listening when the knife begins to
    // send events.
    section->Init(m_CuttingTool, true);
    // Only the last section reports the end of its slide. OnSliceSectionCompleted relies on this
    // when it returns without ending the sequence.
    if (m_CurrentIndex == std::ssize(m_SliceSections) - 1 && section->MoveOnCut())
        section->SetInterpolationCompleteDelegate({this, &SlicingSequence::OnSlicingSequenceDone});
    m_CuttingTool->StartSlicing(section->GetEndTip() ? section->GetEndTip()->GetPosition() : knife.GetPosition());
    OnSlicingSectionStarted();
}

void SlicingSequence::OnSlicingSectionStarted() { NotifyObservers(eSlicingEvent::SECTION_STARTED); }

void SlicingSequence::OnNotify(Ref<ISubject> subject, const std::any& args) {
    SubjectObserver::OnNotify(subject, args);
    // Whatever a section sends counts as its cut being finished, since the payload is not looked
    // at. A section must therefore not notify for anything else.
    if (const Ref<SliceSection> section = subject.As<SliceSection>()) OnSliceSectionCompleted(section);
}

// Completes the current section, whichever one sent the notice. It is fetched before the index
// moves on, because afterwards GetCurrentSliceSection gives the next one, or null.
void SlicingSequence::OnSliceSectionCompleted(const Ref<SliceSection>& /*section*/) {
    if (IsSequenceDone()) return;
    const Ref<SliceSection> done = GetCurrentSliceSection();
    if (done) done->SetIsEnabled(false);
    ++m_CurrentIndex;
    if (!IsSequenceDone()) {
        OnSlicingSectionFinished();
        return;
    }
    // The last piece's slide ends the sequence.
    if (done && done->MoveOnCut()) return;
    OnSlicingSequenceDone();
}

void SlicingSequence::OnSlicingSectionFinished() {
    // The index has already moved on, so an observer that asks for the current section here gets
    // the one about to be cut.
    NotifyObservers(eSlicingEvent::SECTION_FINISHED);
    AppendToolToSliceSection();
}

void SlicingSequence::OnSlicingSequenceDone() { NotifyObservers(eSlicingEvent::SEQUENCE_FINISHED); }

// The pan's sequence

void PanSlicingSequence::Describe(Fields<PanSlicingSequence>& fields) {
    fields.Optional("wholeDessert", &PanSlicingSequence::m_WholeDessert);
    fields.Optional("horizontalDessert", &PanSlicingSequence::m_HorizontalDessert);
    fields.Optional("verticalDessert", &PanSlicingSequence::m_VerticalDessert);
}

// Needs both drawings: with either one missing, nothing is switched and the whole dessert stays as
// it is.
void PanSlicingSequence::ShowDrawings(bool horizontal) {
    if (!m_HorizontalDessert || !m_VerticalDessert) return;
    if (m_WholeDessert) m_WholeDessert->SetActive(false);
    m_HorizontalDessert->SetActive(horizontal);
    m_VerticalDessert->SetActive(!horizontal);
}

// A dessert without a whole drawing starts with the horizontal one.
void PanSlicingSequence::ShowWhole() {
    if (!m_WholeDessert) {
        ShowDrawings(true);
        return;
    }
    m_WholeDessert->SetActive(true);
    if (m_HorizontalDessert) m_HorizontalDessert->SetActive(false);
    if (m_VerticalDessert) m_VerticalDessert->SetActive(false);
}

void PanSlicingSequence::WhenStarted() {
    SlicingSequence::WhenStarted();
    if (!m_HorizontalDessert || !m_VerticalDessert) return;
    // Pieces lie side by side, so there is one cut fewer than there are children: four strips take
    // three cuts.
    m_TotalHorizontalSlicesCount = m_HorizontalDessert->GetChildCount() - 1;
    m_TotalVerticalSlicesCount = m_VerticalDessert->GetChildCount() - 1;
    ShowWhole();
}

void PanSlicingSequence::Reset() {
    ShowWhole();
    m_CurrentHorizontalSlicesCount = 0;
    m_Leaving = false;
    // A delayed Init left over from the run before would otherwise reach the first section of the
    // new one.
    m_InitSectionCall.Stop();
    SlicingSequence::Reset();
}

void PanSlicingSequence::SetTool(Ref<CuttingTool> knife) {
    m_CuttingTool = knife;
    if (IsSequenceDone()) return;
    MoveToSliceInsertionAnchor();
}

// Starts the way to the next cut: the turn and the change of size run alongside the move, first to
// the anchor if there is one, then into the dessert.
void PanSlicingSequence::MoveToSliceInsertionAnchor() {
    const Ref<SliceSection> section = GetCurrentSliceSection();
    if (m_CurrentIndex > 0 && section && section->GetDepthTransform())
        SetKnifeDepth(section->GetDepthTransform()->GetPosition().z);
    if (!m_CuttingTool || !section) return;
    Tween::TurnLocal(&m_CuttingTool->GetObject(), {0, 0, KnifeAngle(*section)}, APPEND_KNIFE_TO_SLICER_DURATION)
        .Ease(eEase::IN_OUT_QUAD);
    const Ref<PanSliceSection> pan = section.As<PanSliceSection>();
    SceneObject& knife = m_CuttingTool->GetObject();
    // The world scale is taken once for each knife, before any resizing, so the sizes of
    // successive cuts do not multiply. With a world scale of 1, a knife scale of 0.8 and a parent
    // scaled by 2, the local x and y become 0.4, which shows as 0.8.
    if (m_ScaledKnife != m_CuttingTool) {
        m_ScaledKnife = m_CuttingTool;
        m_KnifeWorldScale = knife.GetWorldScale();
    }
    // The knife grows or shrinks to this cut's size on its way to it.
    const Vector3 parentScale = knife.GetParent() ? knife.GetParent()->GetWorldScale() : Vector3(1);
    const float size = pan ? pan->GetKnifeScale() : 1;
    if (m_KnifeWorldScale && parentScale.x != 0 && parentScale.y != 0 && parentScale.z != 0)
        Tween::Scale(&knife, *m_KnifeWorldScale * Vector3(size, size, 1) / parentScale, APPEND_KNIFE_TO_SLICER_DURATION)
            .Ease(eEase::IN_OUT_QUAD);
    if (!pan || !pan->GetInsertionAnchor()) {
        // Straight into the dessert, turning on the way.
        InsertKnifeInDessert();
        return;
    }
    const Vector3 anchor = pan->GetInsertionAnchor()->GetPosition();
    MoveKnife({anchor.x, anchor.y, KNIFE_TRAVEL_DEPTH}, APPEND_KNIFE_TO_SLICER_DURATION, eEase::IN_OUT_QUAD)
        .Then({this, &PanSlicingSequence::OnMovedToInsertionAnchor});
}

void PanSlicingSequence::OnMovedToInsertionAnchor() { InsertKnifeInDessert(); }

// Starts the move to the tip and, beside it, a delayed Init that can bring in the section before
// the knife has arrived. Either may finish first: an early Init keeps the knife untouchable until
// the arrival makes it touchable, and a late one finds m_ToolInserted set and leaves it touchable.
void PanSlicingSequence::InsertKnifeInDessert() {
    const Ref<SliceSection> section = GetCurrentSliceSection();
    if (!m_CuttingTool || !section || !section->GetCurrentTip()) return;
    m_CurrentTip = section->GetCurrentTip();
    const Vector3 tip = m_CurrentTip->GetPosition();
    SetKnifeDepth(tip.z);
    MoveKnife(tip, PerSecond(KNIFE_INSERTION_VELOCITY), eEase::IN_OUT_QUAD)
        .Then({this, &PanSlicingSequence::OnInsertKnifeInDessertCompleted});
    m_ToolInserted = false;
    m_InitSectionCall.Stop();
    m_InitSectionCall = Tween::After(INIT_SECTION_DELAY, {this, &PanSlicingSequence::InitSliceSection});
}

void PanSlicingSequence::OnInsertKnifeInDessertCompleted() {
    OnAppendToolToSliceSectionCompleted();
    m_ToolInserted = true;
}

void PanSlicingSequence::InitSliceSection() {
    if (const Ref<SliceSection> section = GetCurrentSliceSection()) section->Init(m_CuttingTool, m_ToolInserted);
}

void PanSlicingSequence::OnSlicingSectionFinished() {
    // The first cut is where the slab parts into its strips.
    if (m_WholeDessert && m_WholeDessert->IsActiveSelf()) ShowDrawings(true);
    NotifyObservers(eSlicingEvent::SECTION_FINISHED);
    MoveKnifeOutOfDessert();
}

void PanSlicingSequence::MoveKnifeOutOfDessert() {
    // Without a knife there is nothing to lift, but the cut still has to be counted and the next
    // one prepared.
    if (!m_CuttingTool) {
        OnMoveKnifeOutOfDessertCompleted();
        return;
    }
    const Vector3 knife = m_CuttingTool->GetObject().GetPosition();
    MoveKnife(knife + Vector3(0, KNIFE_OUT_HEIGHT, 0), PerSecond(KNIFE_INSERTION_VELOCITY), eEase::LINEAR)
        .Then({this, &PanSlicingSequence::OnMoveKnifeOutOfDessertCompleted});
}

// The knife rises and changes depth first. Observers hear SEQUENCE_FINISHED when it has left, or
// at once if there is no knife.
void PanSlicingSequence::OnSlicingSequenceDone() {
    if (!m_CuttingTool) {
        SlicingSequence::OnSlicingSequenceDone();
        return;
    }
    const Vector3 knife = m_CuttingTool->GetObject().GetPosition();
    MoveKnife({knife.x, knife.y + KNIFE_LEAVING_HEIGHT, KNIFE_LEAVING_DEPTH}, KNIFE_LEAVING_TIME, eEase::IN_OUT_QUAD)
        .Then({this, &PanSlicingSequence::OnMoveKnifeOutOfDessertCompleted});
}

// Ends both the lift between cuts and the final exit, told apart by whether the sequence is done.
void PanSlicingSequence::OnMoveKnifeOutOfDessertCompleted() {
    if (IsSequenceDone()) {
        SlicingSequence::OnSlicingSequenceDone();
        return;
    }
    if (m_CuttingTool)
        if (const Ref<BakingTouchableObject> touchable = m_CuttingTool->GetTouchableObject())
            touchable->SetIsActive(false);
    // The index has moved on, so the previous section is the one just cut. With four horizontal
    // strips the third horizontal cut brings the count to the total, and the vertical drawing
    // takes over before the knife sets out again.
    if (const Ref<SliceSection> previous = GetPreviousSliceSection(); previous && previous->IsHorizontal()) {
        ++m_CurrentHorizontalSlicesCount;
        if (m_CurrentHorizontalSlicesCount == m_TotalHorizontalSlicesCount) ShowDrawings(false);
    }
    MoveToSliceInsertionAnchor();
}

}
