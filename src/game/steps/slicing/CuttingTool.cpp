/*
 * Moves a knife along a straight cut as the child drags it, and tells observers how the cut goes.
 * StartSlicing fixes the start, the target and the flat distance between them, and progress is
 * then a ratio of that distance. Touches arrive through OnNotify: SetTargetRatio turns the
 * finger's travel into a target ratio, and MoveTowardsTarget places the knife, plays the cut's
 * sounds and sends the events. The regular knife catches up with the target ratio frame by frame
 * through AdvanceAt, while the fine knife jumps to it within the touch; an auto-completed cut
 * advances in EachFrame for both.
 */
#include "game/steps/slicing/CuttingTool.h"

#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/touch/components/TouchableComponent.h"
#include "game/presentation/audio/CustomAudioManager.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/presentation/prompts/InactivityObject.h"
#include "game/props/BakingTouchableObject.h"

namespace Kelto::Baking {

REGISTER_TYPE(CuttingTool, ApplianceTool);
REGISTER_TYPE(RegularKnife, CuttingTool);
REGISTER_TYPE(FineKnife, CuttingTool);

namespace {

// Cuts are measured in x and y alone, so a difference in depth between knife, finger and target
// does not count as travel.
Vector2 Flat(Vector3 v) { return {v.x, v.y}; }

}

void CuttingTool::Describe(Fields<CuttingTool>& fields) {
    fields.Optional("touchableObject", &CuttingTool::m_TouchableObject);
    fields.Optional("cuttingSFX", &CuttingTool::m_CuttingSFX);
    fields.Optional("slicingLoopSFX", &CuttingTool::m_SlicingLoopSFX);
    fields.Optional("touchBeganSFX", &CuttingTool::m_TouchBeganSFX);
    fields.Optional("wrongWaySFX", &CuttingTool::m_WrongWaySFX);
    fields.Optional("orderedEndOfCutSFX", &CuttingTool::m_OrderedEndOfCutSFX);
    fields.Optional("useSFXPerCut", &CuttingTool::m_UseSFXPerCut);
    fields.Optional("sFXPerCut", &CuttingTool::m_SFXPerCut);
    fields.Optional("randomizeSFX", &CuttingTool::m_RandomizeSFX);
    fields.Optional("autoCompleteRatio", &CuttingTool::m_AutoCompleteRatio);
    fields.Optional("autoCompleteSlicingVelocity", &CuttingTool::m_AutoCompleteSlicingVelocity);
    fields.Optional("bladeWidth", &CuttingTool::m_BladeWidth);
    fields.Optional("sprite", &CuttingTool::m_Sprite);
}

Ref<CuttingTool> CuttingTool::TakeOverFrom(const Ref<CuttingTool>& old, const Ref<ApplianceTool>& appliance,
                                           Ref<SceneObject> fallbackParent, SceneObject& screen) {
    Ref<SceneObject> parent = std::move(fallbackParent);
    // Without an old knife the new one goes to its parent's origin and takes no touches until it
    // is enabled, as StartSlicing does.
    Vector3 localPosition(0);
    bool touchable = false;
    if (old) {
        SceneObject& object = old->GetObject();
        if (object.GetParent()) parent = object.GetParent();
        // Read before the old knife moves to the screen's object: keeping its world pose under
        // another parent can change its local position.
        localPosition = object.GetLocalPosition();
        if (const Ref<BakingTouchableObject> target = old->GetTouchableObject()) touchable = target->IsActive();
        object.SetParent(&screen, eKeep::WORLD_POSE);
        object.Destroy();
    }
    // The old knife is already given up here, so a null result means that no knife is left in its
    // place.
    const Ref<CuttingTool> knife = appliance.As<CuttingTool>();
    if (!knife) return nullptr;
    knife->GetObject().SetParent(parent, eKeep::LOCAL_POSE);
    knife->GetObject().SetLocalPosition(localPosition);
    if (const Ref<BakingTouchableObject> target = knife->GetTouchableObject()) target->SetIsActive(touchable);
    return knife;
}

void CuttingTool::WhenStarted() {
    ApplianceTool::WhenStarted();
    if (m_TouchableObject) {
        m_TouchableObject->UnregisterObserver(this);
        m_TouchableObject->RegisterObserver(this);
    }
    InactivityManager::Instance()->AddInactivityObject(&GetObject());
    if (m_UseSFXPerCut) {
        // Spaces the sounds evenly inside the cut: three per cut give 1 / 4, so they fall due past
        // the ratios 0.25, 0.5 and 0.75, with none waiting for the very end.
        m_SFXIterator = 1.0f / static_cast<float>(m_SFXPerCut + 1);
    } else {
        m_SFXPerCut = 1;
        m_SFXIterator = SFX_RATIO_THRESHOLD;
    }
}

void CuttingTool::WhenDestroyed() {
    ApplianceTool::WhenDestroyed();
    if (m_TouchableObject) m_TouchableObject->UnregisterObserver(this);
    m_TouchableObject = nullptr;
    if (m_SlicingLoopSFX && !AudioManager::IsInstanceNull())
        AudioManager::Instance()->RemoveLoopingSFX(SLICING_LOOP_TAG);
}

// Clears the progress but not the start, target and distance, which StartSlicing has just set when
// it calls this.
void CuttingTool::Reset() {
    ApplianceTool::Reset();
    m_IsSlicing = false;
    m_CurrentRatio = 0;
    m_CurrentTargetRatio = 0;
    m_SFXPlayCount = 0;
    m_IsAutoCompleting = false;
}

void CuttingTool::EnableAppliance(bool enabled) {
    ApplianceTool::EnableAppliance(enabled);
    if (enabled)
        InactivityManager::Instance()->StartInactivityObject();
    else
        InactivityManager::Instance()->StopAllInactivityObjects();
    // BusyKnifeTouch reads this same flag: while it is off, its collider takes the finger in the
    // knife's place.
    if (m_TouchableObject) m_TouchableObject->SetIsActive(enabled);
}

void CuttingTool::StartSlicing(Vector3 target) {
    EnableAppliance(true);
    m_StartPosition = GetObject().GetPosition();
    m_TargetPosition = target;
    m_DistanceToTarget = glm::length(Flat(m_TargetPosition) - Flat(m_StartPosition));
    Reset();
}

float CuttingTool::DistanceToCuttingPoint() const {
    if (!m_Sprite) return 0;
    return glm::length(Flat(GetObject().GetPosition()) - Flat(m_Sprite->GetObject().GetPosition()));
}

void CuttingTool::OnNotify(Ref<ISubject> subject, const std::any& args) {
    ApplianceTool::OnNotify(subject, args);
    const auto* state = std::any_cast<TouchableComponentState>(&args);
    if (!state || !m_TouchableObject || subject.As<BakingTouchableObject>() != m_TouchableObject) return;
    switch (*state) {
    case TouchableComponentState::TouchBegan: OnToolTouchBegan(); break;
    case TouchableComponentState::TouchMoved:
        // Once the knife finishes by itself the finger no longer steers it; a move let through
        // could set m_IsSlicing again and have the regular knife advance twice in a frame.
        if (!m_IsAutoCompleting) OnToolTouchMoved();
        break;
    case TouchableComponentState::TouchEnded: OnToolTouchEnded(); break;
    case TouchableComponentState::TouchCancel: break;
    }
}

Vector3 CuttingTool::GetTouchPosition() const {
    return m_TouchableObject ? m_TouchableObject->GetLastTouchWorldPosition() : GetObject().GetPosition();
}

bool CuttingTool::IsMovingTowardsTarget(Vector3 position) const {
    const auto unit = [](Vector2 v) {
        const float length = glm::length(v);
        // A finger that has not moved gives a zero vector and a dot product of 0, which counts as
        // towards the target rather than against it.
        return length < 0.00001f ? Vector2(0) : v / length;
    };
    const Vector2 along = unit(Flat(m_ProjectedTargetPosition) - Flat(m_StartTouch));
    const Vector2 moved = unit(Flat(position) - Flat(m_StartTouch));
    return glm::dot(along, moved) >= 0;
}

void CuttingTool::OnToolTouchBegan() {
    // Taken while a hand draws its picture along the cut, the knife comes to where it is drawn before its blade is
    // measured.
    TakeWhereDrawn(HandCarriedPictures::TakeWhereDrawnUnder(GetObject(), GetTouchPosition()));
    DisableInactivityAnimation();
    m_StartTouch = GetTouchPosition();
    const Vector3 knife = GetObject().GetPosition();
    // The rest of the cut is laid out from the finger instead of the knife, so the knife can be
    // held anywhere. Held 40 units to the side with 200 left to cut, the finger still has 200 to
    // travel.
    m_ProjectedTargetPosition = Vector3(Flat(m_StartTouch) + (Flat(m_TargetPosition) - Flat(knife)), 0);
    DipUnderFinger();
    NotifyObservers(eCuttingEvents::ToolTouchBegan);
}

void CuttingTool::TakeWhereDrawn(Vector2 drawn) {
    const Vector2 along = Flat(m_TargetPosition) - Flat(m_StartPosition);
    if (drawn == Vector2(0) || m_DistanceToTarget <= 0) return;
    // Only its way along the cut counts: the hand may draw it a little to the side.
    const float share = glm::dot(drawn, along) / (m_DistanceToTarget * m_DistanceToTarget);
    // Drawn 60 units along a cut of 300, the share is 60 * 300 / 300² = 0.2, so a knife at 0.5
    // goes to 0.7. A picture drawn backwards gives no gain and leaves the knife where it is.
    const float ratio = std::min(m_CurrentRatio + share, MOST_TAKEN_RATIO);
    if (ratio <= m_CurrentRatio) return;
    // The target rises with the knife because AdvanceAt clamps to it: a regular knife still
    // catching up would otherwise be pulled back to the older, lower target.
    m_CurrentTargetRatio = std::max(m_CurrentTargetRatio, ratio);
    MoveTowardsTarget(ratio);
}

void CuttingTool::DipUnderFinger() {
    if (m_TouchBeganSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_TouchBeganSFX);
    DipAlongTheCut(TOUCH_DIP_SECONDS, 2);
}

void CuttingTool::AnswerTouchBeside(const std::shared_ptr<AudioClip>& sound) {
    if (sound && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(sound);
    DipAlongTheCut(BESIDE_NUDGE_SECONDS, BESIDE_NUDGES);
}

void CuttingTool::AnswerTouchWhileBusy() {
    if (m_TouchBeganSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_TouchBeganSFX);
    // Straight down in the world rather than along the cut, since a busy knife may have no cut
    // ahead of it to give a direction.
    PunchBlade({0, -TOUCH_DIP}, TOUCH_DIP_SECONDS, 2);
}

void CuttingTool::DipAlongTheCut(float seconds, int vibrato) {
    const Vector2 along = Flat(m_TargetPosition) - Flat(GetObject().GetPosition());
    // At the end of the cut, or before one is set, there may be no direction left, and normalizing
    // a zero vector would give an invalid offset.
    if (glm::length(along) < 0.001f) return;
    PunchBlade(glm::normalize(along) * TOUCH_DIP, seconds, vibrato);
}

void CuttingTool::RefuseWrongWay(Vector3 touch) {
    const Vector2 along = Flat(m_ProjectedTargetPosition) - Flat(m_StartTouch);
    if (glm::length(along) < 0.001f) return;
    const Vector2 direction = glm::normalize(along);
    // Just the part of the move against the cut counts. On a cut straight down, a finger 30 units
    // up and 10 aside gives 30, enough to refuse; 10 up and 30 aside gives 10, which is not.
    const float back = -glm::dot(Flat(touch) - Flat(m_StartTouch), direction);
    if (back < WRONG_WAY_DISTANCE || Time::SinceSceneLoad() - m_RefusedAt < WRONG_WAY_SECONDS) return;
    m_RefusedAt = Time::SinceSceneLoad();
    ++m_Refusals;
    if (m_WrongWaySFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_WrongWaySFX);
    PunchBlade(Vector2(-direction.y, direction.x) * WRONG_WAY_SHAKE, WRONG_WAY_SECONDS, 4);
}

void CuttingTool::PunchBlade(Vector2 offset, float seconds, int vibrato) {
    if (!m_Sprite) return;
    const Ref<SceneObject> blade(&m_Sprite->GetObject());
    // The push is in the knife's own space, which may be turned or scaled.
    const Vector3 at = GetObject().GetPosition();
    // Subtracting two transformed points drops the knife's position and keeps its turn and scale:
    // in a knife scaled by 2, a push of 14 world units becomes 7 local ones.
    const Vector3 local =
        GetObject().InverseTransformPoint(at + Vector3(offset, 0)) - GetObject().InverseTransformPoint(at);
    // During an earlier push the blade is away from its rest, so it is put back to the remembered
    // position. Reading the rest anew at that moment would store the displaced one, and repeated
    // taps would make the blade drift.
    const bool settling = Time::SinceSceneLoad() - m_PunchStartedAt < m_PunchSeconds;
    Tween::StopAll(blade);
    if (settling) {
        blade->SetLocalPosition(m_BladeRest);
    } else {
        m_BladeRest = blade->GetLocalPosition();
    }
    m_PunchStartedAt = Time::SinceSceneLoad();
    m_PunchSeconds = seconds;
    Tween::PunchPosition(blade, Vector3(local.x, local.y, 0), seconds, vibrato, 0.5f);
}

void CuttingTool::OnToolTouchMoved() {
    const Vector3 touch = GetTouchPosition();
    if (IsMovingTowardsTarget(touch)) {
        PlaySlicingSFX();
        // AfterFrame compares this with the current time and stops the slicing sound once a frame
        // passes without a move towards the target.
        m_LastMovedFrameTime = Time::SinceSceneLoad();
        return;
    }
    if (m_IsPlayingSLicingSFX) StopSlicingSFX();
    RefuseWrongWay(touch);
}

void CuttingTool::SetTargetRatio(Vector3 touch) {
    const Vector2 start = Flat(m_StartTouch);
    const Vector2 along = Flat(m_ProjectedTargetPosition) - start;
    const float span = glm::length(along);
    m_IsSlicing = true;
    // A cut of no length, or a finger already at the end of it: nothing is left to measure, and the cut is done.
    if (m_DistanceToTarget <= 0 || span <= 0) {
        m_CurrentTargetRatio = 1;
        return;
    }
    const Vector2 moved = Flat(touch) - start;
    const double lengths = static_cast<double>(span) * glm::length(moved);
    // Rounding can push the cosine slightly past 1, where acos gives NaN, hence the clamp; a
    // finger that has not moved has no angle and takes 0.
    const float angle =
        lengths < 1e-15 ? 0 : std::acos(std::clamp(glm::dot(along, moved) / static_cast<float>(lengths), -1.0f, 1.0f));
    const float travel = glm::length(moved) * std::cos(angle);
    // The travel adds to what the finger has already asked for: a knife that trails the finger has not got there yet,
    // and adding it to the knife's own progress would lose every stretch that the finger ran ahead.
    const float asked = std::max(m_CurrentRatio, m_CurrentTargetRatio);
    // On a cut of 300 with 0.2 already asked for, 30 more units along it give (30 + 60) / 300 =
    // 0.3. Movement across the cut adds nothing.
    const float ratio = std::clamp((travel + asked * m_DistanceToTarget) / m_DistanceToTarget, 0.0f, 1.0f);
    if (ratio > m_CurrentTargetRatio) m_CurrentTargetRatio = ratio;
    const float share = travel / span;
    // The next move is measured from here, so that the same travel is not added twice. The point
    // stays on the line of the cut, which also drops any sideways wander of the finger.
    m_StartTouch = Vector3(start + along * std::clamp(share, 0.0f, 1.0f), 0);
    if (share >= 1) m_CurrentTargetRatio = 1;
}

// Expects a ratio from 0 to 1: the position is clamped, but the ratio is stored as given. It is
// stored before the observers are told, so that they read the new progress.
void CuttingTool::MoveTowardsTarget(float ratio) {
    GetObject().SetPosition(m_StartPosition + (m_TargetPosition - m_StartPosition) * std::clamp(ratio, 0.0f, 1.0f));
    m_CurrentRatio = ratio;
    OnToolMoved();
    const Ref<AudioManager> audio = AudioManager::IsInstanceNull() ? nullptr : AudioManager::Instance();
    // The exact comparison holds because the callers clamp: the last step yields the target ratio
    // itself, which is set to exactly 1 at the end of a cut.
    if (ratio != 1) {
        NotifyObservers(eCuttingEvents::ToolMoved);
    } else {
        m_IsSlicing = false;
        m_IsAutoCompleting = false;
        NotifyObservers(eCuttingEvents::TargetReached);
        if (!m_OrderedEndOfCutSFX.empty()) {
            // Picks by the number of sounds already counted in this cut: after two, the third of
            // the list plays, and past its end the last one repeats.
            const size_t index = std::min(static_cast<size_t>(m_SFXPlayCount), m_OrderedEndOfCutSFX.size() - 1);
            if (audio && m_OrderedEndOfCutSFX[index]) audio->PlaySFX(m_OrderedEndOfCutSFX[index]);
            ++m_SFXPlayCount;
        }
    }
    // At most one of these sounds starts per call. A knife that jumps from 0 to 0.8 past several
    // thresholds plays the first now and the next on a later move.
    if (ratio > m_SFXIterator * static_cast<float>(m_SFXPlayCount + 1) && m_SFXPlayCount != m_SFXPerCut &&
        !m_CuttingSFX.empty()) {
        const size_t index = m_RandomizeSFX ? static_cast<size_t>(Random::Index(m_CuttingSFX.size()))
                                            : static_cast<size_t>(m_SFXPlayCount) % m_CuttingSFX.size();
        if (audio && m_CuttingSFX[index]) audio->PlaySFX(m_CuttingSFX[index]);
        ++m_SFXPlayCount;
    }
}

void CuttingTool::OnToolTouchEnded() {
    EnableInactivityAnimation(InactivityAnimation::SHAKE_ANIMATION);
    StopSlicingSFX();
    // The knife's own progress decides, not the ratio that the finger asked for. Below the
    // threshold m_IsSlicing stays set, so a regular knife still travels to where the finger left
    // off.
    if (m_CurrentRatio >= m_AutoCompleteRatio && !m_IsAutoCompleting) AutoCompleteCut();
    NotifyObservers(eCuttingEvents::ToolTouchEnded);
}

void CuttingTool::AutoCompleteCut() {
    // Cleared so that RegularKnife::EachFrame does not add its own step to the one that the base
    // class takes while auto-completing.
    m_IsSlicing = false;
    m_IsAutoCompleting = true;
    m_CurrentTargetRatio = 1;
    DisableInactivityAnimation();
}

void CuttingTool::AdvanceAt(float velocity) {
    // Turns a speed in world units into a share of the cut: 150 a second over a frame of 0.02
    // seconds is 3 units, or 0.01 of a cut of 300. A cut of no length is done in one step.
    const float step = m_DistanceToTarget > 0 ? velocity * Time::Delta() / m_DistanceToTarget : 1;
    const float ratio = std::clamp(m_CurrentRatio + step, 0.0f, m_CurrentTargetRatio);
    m_CurrentRatio = ratio;
    // CuttingStopped goes out before the knife is placed for this step, and so before
    // TargetReached; the ratio is already stored for observers that read it.
    if (ratio == m_CurrentTargetRatio) OnToolReachedTargetRatio();
    MoveTowardsTarget(ratio);
}

void CuttingTool::EachFrame() {
    ApplianceTool::EachFrame();
    if (PauseManager::Instance()->IsPaused() || !m_IsAutoCompleting) return;
    AdvanceAt(m_AutoCompleteSlicingVelocity);
}

void CuttingTool::AfterFrame() {
    ApplianceTool::AfterFrame();
    if (m_IsPlayingSLicingSFX && m_LastMovedFrameTime < Time::SinceSceneLoad()) StopSlicingSFX();
}

void CuttingTool::OnToolReachedTargetRatio() {
    m_IsSlicing = false;
    NotifyObservers(eCuttingEvents::CuttingStopped);
}

void CuttingTool::PlaySlicingSFX() {
    if (!m_SlicingLoopSFX || m_IsPlayingSLicingSFX) return;
    AudioManager::Instance()->PlayLoopingSFX(SLICING_LOOP_TAG, m_SlicingLoopSFX, 1, false);
    m_IsPlayingSLicingSFX = true;
}

void CuttingTool::StopSlicingSFX() {
    // Without a loop clip the base class never sets the playing flag, so there is nothing to undo.
    // The fine knife, which plays no loop, overrides both methods.
    if (!m_SlicingLoopSFX) return;
    if (!AudioManager::IsInstanceNull()) AudioManager::Instance()->StopLoopingSFX(SLICING_LOOP_TAG, false);
    m_IsPlayingSLicingSFX = false;
}

// The regular knife

void RegularKnife::Describe(Fields<RegularKnife>& fields) {
    fields.Optional("slicingVelocity", &RegularKnife::m_SlicingVelocity);
    fields.Optional("toolObject", &RegularKnife::m_ToolObject);
    fields.Optional("displacement", &RegularKnife::m_Displacement);
    fields.Optional("sideSlicingVelocity", &RegularKnife::m_SideSlicingVelocity);
}

void RegularKnife::OnToolTouchBegan() {
    CuttingTool::OnToolTouchBegan();
    // A finger put down ahead of the blade's tip, on the fruit that the knife answers through, has the tip saw down
    // to it and then under it, rather than keep the gap above the finger all the way down the cut.
    const Ref<Renderer> blade = m_Sprite ? m_Sprite->GetObject().GetComponent<Renderer>() : nullptr;
    const Vector2 knife = Flat(GetObject().GetPosition());
    const Vector2 along = Flat(m_TargetPosition) - knife;
    if (!blade || glm::length(along) < 0.001f) return;
    const Vector2 direction = glm::normalize(along);
    const Bounds bounds = blade->GetBounds();
    // The blade may be cut in any direction, so its tip is the corner of its bounds that lies
    // farthest along the cut, measured from the knife's position.
    float tip = std::numeric_limits<float>::lowest();
    for (const float x : {bounds.GetMin().x, bounds.GetMax().x})
        for (const float y : {bounds.GetMin().y, bounds.GetMax().y})
            tip = std::max(tip, glm::dot(Vector2(x, y) - knife, direction));
    const float gap = glm::dot(Flat(m_StartTouch) - knife, direction) - tip;
    if (gap <= 0) return;
    // Moving the start back makes the gap count as travel on the first drag. With the tip 80 units
    // ahead of the knife and the finger 110, the gap is 30, so a drag of 5 asks for 35 units.
    m_StartTouch = Vector3(Flat(m_StartTouch) - direction * gap, 0);
    // Shifted by the same gap, so that the finger's path keeps the length of the cut that is left.
    m_ProjectedTargetPosition = Vector3(Flat(m_StartTouch) + along, 0);
}

void RegularKnife::OnToolTouchMoved() {
    CuttingTool::OnToolTouchMoved();
    // Sets the target alone; the knife itself moves in EachFrame. It comes after the base method,
    // which must judge the move from the start touch before SetTargetRatio shifts it.
    if (IsMovingTowardsTarget(GetTouchPosition())) SetTargetRatio(GetTouchPosition());
}

void RegularKnife::EachFrame() {
    CuttingTool::EachFrame();
    if (PauseManager::Instance()->IsPaused() || !m_IsSlicing) return;
    AdvanceAt(m_SlicingVelocity);
}

void RegularKnife::OnToolMoved() {
    // The saw takes the blade over from a dip that a touch began.
    if (m_ToolObject) Tween::StopAll(m_ToolObject);
    // Grows as the knife moves and not while it stands, so the saw stops with the knife and goes
    // on from the same point of its stroke.
    m_SideSlicingTime += Time::Delta();
    const float stroke = 2 * glm::length(m_Displacement) / m_SideSlicingVelocity;
    if (!m_ToolObject || stroke <= 0) return;
    // A triangle wave from 0 to 1 and back. A displacement of 20 at speed 200 makes a stroke of
    // 0.2 seconds: at 0, 0.1, 0.2 and 0.3 seconds the wave is 0, 0.5, 1 and 0.5, and the blade
    // stands at -20, 0, 20 and 0.
    const float wave = Math::Clamp01(1 - std::abs(std::fmod(m_SideSlicingTime, 2 * stroke) - stroke) / stroke);
    const Vector3 local = m_ToolObject->GetLocalPosition();
    const Vector3 sawed = -m_Displacement + 2.0f * m_Displacement * wave;
    m_ToolObject->SetLocalPosition({sawed.x, sawed.y, local.z});
}

// The fine knife

void FineKnife::Describe(Fields<FineKnife>& fields) {
    fields.Optional("cuttingSequentialSFX", &FineKnife::m_CuttingSequentialSFX);
    fields.Optional("sFXDelay", &FineKnife::m_SFXDelay);
}

void FineKnife::WhenDestroyed() {
    // The base class removes just the looping sound, so the routine has to be stopped here.
    m_SequenceRoutine.Stop();
    CuttingTool::WhenDestroyed();
}

void FineKnife::OnToolTouchMoved() {
    CuttingTool::OnToolTouchMoved();
    if (!IsMovingTowardsTarget(GetTouchPosition())) return;
    SetTargetRatio(GetTouchPosition());
    // No trailing: the knife reaches the asked ratio within the touch event, and a drag to the end
    // sends TargetReached from here.
    MoveTowardsTarget(m_CurrentTargetRatio);
}

void FineKnife::OnToolTouchEnded() {
    CuttingTool::OnToolTouchEnded();
    // The knife is already where the finger took it: let go short of the end, it no longer cuts, and the cut's hand
    // comes back to show the rest of the way, where it waited for a cut that nothing would finish.
    if (!m_IsAutoCompleting) m_IsSlicing = false;
    // Sent here because this knife does not pass through AdvanceAt while it is dragged; it also
    // goes out on a release that starts the auto-complete.
    NotifyObservers(eCuttingEvents::CuttingStopped);
}

void FineKnife::PlaySlicingSFX() {
    if (m_IsPlayingSLicingSFX) return;
    // Set before the routine starts, since the routine's loop runs for as long as this flag holds.
    m_IsPlayingSLicingSFX = true;
    m_SequenceRoutine = StartStoppableRoutine(this, PlaySequence(), true);
}

void FineKnife::StopSlicingSFX() {
    m_SequenceRoutine.Stop();
    m_IsPlayingSLicingSFX = false;
}

Routine FineKnife::PlaySequence() {
    // A finger that rests before this delay is over stops the routine, so a very short drag can
    // pass without a beat.
    co_await WaitSeconds(m_SFXDelay);
    while (m_IsPlayingSLicingSFX) {
        PlaySequenceBeat(m_CuttingSequentialSFX, m_AnimSFXIndex);
        co_await WaitSeconds(DEFAULT_SFX_DELAY);
    }
}

}
