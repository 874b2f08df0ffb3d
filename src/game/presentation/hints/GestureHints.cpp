#include "game/presentation/hints/GestureHints.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/presentation/animation/KeltoAnimator.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "framework/ui/components/scrollers/draggable/DraggableItemContainer.h"
#include "framework/ui/components/scrollers/draggable/DraggableItemContainerManager.h"
#include "game/props/trays/BakingTrayDataController.h"

#include <algorithm>
#include <cfloat>
#include <iterator>
#include <numbers>
#include <optional>

namespace Kelto::Baking {

REGISTER_TYPE(DoughvaleTapHint, HintAnimation);
REGISTER_TYPE(DoughvaleHoldHint, DoughvaleTapHint);
REGISTER_TYPE(DoughvaleDragHint, DoughvaleTapHint);
REGISTER_TYPE(DoughvaleMultipleTapsHint, DoughvaleTapHint);
REGISTER_TYPE(DoughvaleCircularHintAnimation, HintAnimation);
REGISTER_TYPE(DoughvaleFigureEightHintAnimation, HintAnimation);
REGISTER_TYPE(DoughvaleTiltHint, TiltHint);
REGISTER_TYPE(Hint, Component);
REGISTER_TYPE(CircleHint, Hint);

Vector3 GetTouchPoint(const SceneObject& object) {
    if (const Ref<BoxCollider> area = object.GetComponent<BoxCollider>()) return area->GetBounds().Center;
    return object.GetPosition();
}

Vector3 GetPicturePoint(const SceneObject& object) {
    if (const Ref<Renderer> picture = object.GetComponentInChildren<Renderer>()) return picture->GetBounds().Center;
    return object.GetPosition();
}

Ref<UI::Scrollers::ItemContainer> FindItemNearestTrayMiddle(const BakingTrayDataController& data,
                                                            const SceneObject& tray) {
    const Ref<UI::Scrollers::ScrollItemController> scroller = data.GetScrollItemController();
    if (!scroller) return nullptr;
    const Vector3 middle =
        scroller->BeginClippingPoint && scroller->EndClippingPoint
            ? (scroller->BeginClippingPoint->GetPosition() + scroller->EndClippingPoint->GetPosition()) * 0.5f
            : tray.GetPosition();
    Ref<UI::Scrollers::ItemContainer> nearest;
    float distance = FLT_MAX;
    for (int index = 0; index < scroller->GetContainerCount(); ++index) {
        const Ref<UI::Scrollers::ItemContainer> container = scroller->GetItemContainer(index);
        if (!container || !data.IsScrollDataVisible(container->GetScrollDataItem())) continue;
        const float off = std::abs(GetPicturePoint(container->GetObject()).x - middle.x);
        if (off < distance) {
            distance = off;
            nearest = container;
        }
    }
    return nearest;
}

std::optional<Vector3> GetPictureNearestTrayMiddle(const BakingTrayDataController& data, const SceneObject& tray) {
    const Ref<UI::Scrollers::ItemContainer> item = FindItemNearestTrayMiddle(data, tray);
    if (!item) return std::nullopt;
    return GetPicturePoint(item->GetObject());
}

// The tap

void DoughvaleTapHint::Describe(Fields<DoughvaleTapHint>& fields) {
    fields.Required("animator", &DoughvaleTapHint::m_Animator);
    fields.Optional("clipName", &DoughvaleTapHint::m_ClipName);
    fields.Optional("numberOfTaps", &DoughvaleTapHint::m_NumberOfTaps);
    fields.Optional("wrapMode", &DoughvaleTapHint::m_WrapMode);
    fields.Optional("addDurationToClipTime", &DoughvaleTapHint::m_AddDurationToClipTime);
    fields.Optional("inactivityHidden", &DoughvaleTapHint::m_InactivityHidden);
    fields.Optional("loopsVisible", &DoughvaleTapHint::m_LoopsVisible);
    fields.Optional("reachesFromBelow", &DoughvaleTapHint::m_ReachesFromBelow);
}

void DoughvaleTapHint::WhenCreated() {
    HintAnimation::WhenCreated();
    m_AnimationParameters.WrapMode = m_WrapMode;
    const float clipTime = m_Animator ? m_Animator->GetAnimationClipLength(m_ClipName) : 0;
    m_AnimationDuration = (m_AddDurationToClipTime ? m_AnimationDuration : 0) + clipTime * m_NumberOfTaps;
}

void DoughvaleTapHint::ShowItems() {
    HintAnimation::ShowItems();
    if (!m_Animator) return;
    m_Animator->GetObject().SetActive(true);
    m_Animator->Play(m_ClipName, m_AnimationParameters);
    KeepHandOnScreen();
}

void DoughvaleTapHint::KeepHandOnScreen() {
    if (!m_Animator) return;
    SceneObject& hand = m_Animator->GetObject();
    if (!m_UprightScale) m_UprightScale = hand.GetLocalScale();
    if (!m_UprightRotation) m_UprightRotation = hand.GetLocalRotation();
    hand.SetLocalScale(*m_UprightScale);
    hand.SetLocalRotation(*m_UprightRotation);
    m_IsTurnToDecide = true;
}

bool DoughvaleTapHint::LeanToShowWhole() {
    const std::optional<float> screenBottom = GetScreenBottom();
    const Ref<Camera> camera = CameraManager::IsInstanceNull() ? nullptr : CameraManager::Instance()->GetMainCamera();
    if (!screenBottom || !camera || !m_UprightRotation) return false;
    const float screenRight = camera->GetObject().GetPosition().x + camera->GetOrthographicSize() * camera->GetAspect();
    SceneObject& hand = m_Animator->GetObject();
    // Its cuff swings out to the right and up, the finger pointing in from the side, never down.
    for (float lean = LEAN_STEP; lean <= 90; lean += LEAN_STEP) {
        hand.SetLocalRotation(*m_UprightRotation * Math::FromEuler({0, 0, lean}));
        const std::optional<Bounds> drawn = GetDrawnHand();
        if (drawn && drawn->GetMin().y >= *screenBottom && drawn->GetMax().x <= screenRight) return true;
    }
    hand.SetLocalRotation(*m_UprightRotation);
    return false;
}

std::optional<float> DoughvaleTapHint::GetScreenBottom() {
    const Ref<Camera> camera = CameraManager::IsInstanceNull() ? nullptr : CameraManager::Instance()->GetMainCamera();
    if (!camera || !camera->IsOrthographic()) return std::nullopt;
    return camera->GetObject().GetPosition().y - camera->GetOrthographicSize();
}

std::optional<Bounds> DoughvaleTapHint::GetDrawnHand() const {
    std::optional<Bounds> drawn;
    if (!m_Animator) return drawn;
    for (const Ref<Renderer>& picture : m_Animator->GetObject().GetComponentsInChildren<Renderer>()) {
        if (!picture->IsEnabled() || !picture->GetObject().IsActiveInHierarchy()) continue;
        if (drawn)
            drawn->Encapsulate(picture->GetBounds());
        else
            drawn = picture->GetBounds();
    }
    return drawn;
}

bool DoughvaleTapHint::IsTurnedOver() const {
    if (!m_Animator || !m_UprightScale || !m_UprightRotation) return false;
    const SceneObject& hand = m_Animator->GetObject();
    return hand.GetLocalScale().y * m_UprightScale->y < 0 || hand.GetLocalRotation() != *m_UprightRotation;
}

bool DoughvaleTapHint::StandUpWhereLeant() {
    if (!m_Animator || !m_UprightRotation) return false;
    SceneObject& hand = m_Animator->GetObject();
    if (hand.GetLocalRotation() == *m_UprightRotation) return false;
    const std::optional<float> screenBottom = GetScreenBottom();
    if (!screenBottom) return true;
    // Leant over, it is looked at upright, and stays so once it has room, also with its finger back up from a press,
    // which shrinks it toward its fingertip at the top.
    const Quaternion leant = hand.GetLocalRotation();
    hand.SetLocalRotation(*m_UprightRotation);
    const std::optional<Bounds> upright = GetDrawnHand();
    const float pressed = upright ? std::max(m_RestHeight - upright->Size.y, 0.0f) : 0;
    if (!upright || upright->GetMin().y - pressed < *screenBottom) hand.SetLocalRotation(leant);
    return true;
}

void DoughvaleTapHint::AfterFrame() {
    HintAnimation::AfterFrame();
    if (!m_Animator || !m_Animator->GetObject().IsActiveInHierarchy()) return;
    // A tray that was still rising when the hand leant over gives it the room to stand up.
    if (m_ReachesFromBelow && !m_IsTurnToDecide) StandUpWhereLeant();
    if (!m_IsTurnToDecide) return;
    m_IsTurnToDecide = false;
    const std::optional<float> screenBottom = GetScreenBottom();
    const std::optional<Bounds> drawn = GetDrawnHand();
    if (drawn) m_RestHeight = drawn->Size.y;
    // A hand reaching up to the foot of the screen leans in only as far as it must to be seen whole, cuff and all; it
    // is never hung from above there.
    if (m_ReachesFromBelow) {
        if (screenBottom && drawn && drawn->GetMin().y < *screenBottom) LeanToShowWhole();
        return;
    }
    // The cuff grazing the edge while the finger goes down is no reason to hang the hand from above.
    if (!screenBottom || !drawn || drawn->GetMin().y >= *screenBottom - HIDDEN_SHARE_BEFORE_TURNING * drawn->Size.y)
        return;
    if (LeanToShowWhole()) return;
    // Half a turn about the fingertip: a hand turned over, never a mirrored one.
    const Vector3 upright = *m_UprightScale;
    m_Animator->GetObject().SetLocalScale(Vector3(-upright.x, -upright.y, upright.z));
}

void DoughvaleTapHint::HideItems() {
    if (!m_Animator) return;
    m_Animator->Stop();
    m_Animator->GetObject().SetActive(false);
}

void DoughvaleTapHint::OnAnimationComplete() {
    if (m_InactivityHidden && m_CurrentLoops >= m_LoopsVisible) {
        m_CurrentLoops = 0;
        Reset();
        return;
    }
    // The hand stays in view between the showings of a group.
    m_AnimTimer = 0;
    m_Animating = false;
    m_StartAnimation = true;
    if (m_InactivityHidden) {
        ++m_CurrentLoops;
        m_NextInactivityPrompt = Time::Now() + 1;
    } else {
        m_NextInactivityPrompt = Time::Now() + m_InactivityDelay;
    }
}

// The hold

void DoughvaleHoldHint::Describe(Fields<DoughvaleHoldHint>& fields) {
    fields.Required("finger", &DoughvaleHoldHint::m_Finger);
    fields.Required("ring", &DoughvaleHoldHint::m_Ring);
    fields.Optional("fillRing", &DoughvaleHoldHint::m_FillRing);
    fields.Optional("drawsRing", &DoughvaleHoldHint::m_DrawsRing);
    fields.Optional("holdDuration", &DoughvaleHoldHint::m_HoldDuration);
    fields.Optional("ringStartScale", &DoughvaleHoldHint::m_RingStartScale);
    fields.Optional("ringEndScale", &DoughvaleHoldHint::m_RingEndScale);
}

void DoughvaleHoldHint::WhenCreated() {
    DoughvaleTapHint::WhenCreated();
    SetHoldDuration(m_HoldDuration);
}

void DoughvaleHoldHint::WhenDestroyed() {
    DoughvaleTapHint::WhenDestroyed();
    m_HoldSource = nullptr;
    m_HoldShare = nullptr;
}

void DoughvaleHoldHint::HideItems() {
    DoughvaleTapHint::HideItems();
    if (const Ref<Renderer> fill = m_FillRing ? m_FillRing->GetObject().GetComponent<Renderer>() : nullptr)
        fill->SetEnabled(false);
    if (m_HoldShare) m_HoldShare(std::nullopt);
}

void DoughvaleHoldHint::SetHoldDuration(float seconds) {
    m_HoldDuration = std::max(seconds, 0.0f);
    m_AnimationDuration = PRESS_TIME + m_HoldDuration + LIFT_TIME;
}

void DoughvaleHoldHint::ShowItems() {
    // The hand is drawn frame by frame here, so that its finger stays down exactly as long as the hold it shows.
    if (m_HoldSource) SetHoldDuration(m_HoldSource());
    HintAnimation::ShowItems();
    if (m_Animator) {
        m_Animator->Stop();
        m_Animator->GetObject().SetActive(true);
    }
    Draw(0);
}

void DoughvaleHoldHint::UpdateAnimation() {
    DoughvaleTapHint::UpdateAnimation();
    if (m_Animating) Draw(m_AnimTimer);
}

void DoughvaleHoldHint::Draw(float time) {
    const bool down = time >= PRESS_TIME && time < PRESS_TIME + m_HoldDuration;
    if (m_Finger) {
        m_Finger->SetCurrentSprite(down ? "HandPressed" : "Hand");
        const float pressing = time < PRESS_TIME ? time / PRESS_TIME : 0;
        m_Finger->GetObject().SetLocalScale(Vector3(down ? 0.9f : 1 - 0.1f * pressing));
    }
    const float held = m_HoldDuration > 0 ? Math::Clamp01((time - PRESS_TIME) / m_HoldDuration) : 1;
    const float lifted = Math::Clamp01((time - PRESS_TIME - m_HoldDuration) / LIFT_TIME);
    if (m_HoldShare) m_HoldShare(held);
    const bool shown = m_DrawsRing && time >= PRESS_TIME && lifted < 1;
    if (m_FillRing) {
        // The clock fills all the while the finger is down, full as it lifts, and fades with the lift. The tap's
        // ring stays away: whole at once, it reads as a tap in any one picture of the hold.
        if (m_Ring) m_Ring->GetObject().SetActive(false);
        if (const Ref<Renderer> fill = m_FillRing->GetObject().GetComponent<Renderer>()) {
            fill->SetEnabled(shown);
            if (const std::shared_ptr<Material>& material = fill->GetMaterial())
                material->SetFloat(FILL_CUTOFF_PROPERTY, 1 - held);
        }
        m_FillRing->SetAlpha(1 - lifted);
        m_FillRing->GetObject().SetLocalScale(Vector3(Math::Lerp(m_RingStartScale, m_RingEndScale, held)));
        return;
    }
    if (!m_Ring) return;
    SceneObject& ring = m_Ring->GetObject();
    // The ring widens all the while the finger is down, and fades as the finger lifts.
    ring.SetActive(shown);
    ring.SetLocalScale(Vector3(Math::Lerp(m_RingStartScale, m_RingEndScale, held)));
    m_Ring->SetAlpha(1 - lifted);
}

// The drag

void DoughvaleDragHint::Describe(Fields<DoughvaleDragHint>& fields) {
    fields.Optional("startPosition", &DoughvaleDragHint::m_StartPosition);
    fields.Optional("positions", &DoughvaleDragHint::m_Positions);
    fields.Optional("useLocalPositions", &DoughvaleDragHint::m_UseLocalPositions);
    fields.Optional("initialTapDuration", &DoughvaleDragHint::m_InitialTapDuration);
    fields.Optional("stayOnTargetDuration", &DoughvaleDragHint::m_StayOnTargetDuration);
    fields.Optional("keepsOwnSize", &DoughvaleDragHint::m_KeepsOwnSize);
}

void DoughvaleDragHint::AfterFrame() {
    DoughvaleTapHint::AfterFrame();
    RightHandWithRoom();
    if (m_KeepsOwnSize) GetObject().SetWorldScale(Vector3(1));
}

void DoughvaleDragHint::RightHandWithRoom() {
    if (!IsTurnedOver() || !m_Animator->GetObject().IsActiveInHierarchy()) return;
    const std::optional<float> screenBottom = GetScreenBottom();
    const std::optional<Bounds> drawn = GetDrawnHand();
    if (!screenBottom || !drawn) return;
    if (StandUpWhereLeant()) return;
    SceneObject& hand = m_Animator->GetObject();
    // Turned over, the hand lies above its fingertip as far as it would lie below it upright.
    const float fingertip = hand.GetPosition().y;
    const float uprightBottom = 2 * fingertip - drawn->GetMax().y;
    if (uprightBottom < *screenBottom) return;
    // Risen out of a tray along the bottom edge, it is seen whole upright again, as every other hand is.
    hand.SetLocalScale(*m_UprightScale);
}

void DoughvaleDragHint::WhenCreated() {
    // A hand given no path yet waits where the scene put it, in front of what it will point at, until its step
    // aims it.
    if (m_Positions.empty() && m_StartPosition == Vector3(0))
        m_StartPosition = m_UseLocalPositions ? GetObject().GetLocalPosition() : GetObject().GetPosition();
    DoughvaleTapHint::WhenCreated();
    SetAnimationDuration(m_AnimationDuration);
}

void DoughvaleDragHint::WhenDestroyed() {
    DoughvaleTapHint::WhenDestroyed();
    m_DragSequence.Stop();
    m_PathSource = nullptr;
}

void DoughvaleDragHint::SetDraggingPositions(Vector3 startPosition, const std::vector<Vector3>& positions) {
    m_StartPosition = startPosition;
    m_Positions = positions;
}

void DoughvaleDragHint::SetAnimationDuration(float duration) {
    m_MovementDuration = duration;
    m_AnimationDuration = m_InitialTapDuration + duration + m_StayOnTargetDuration;
}

void DoughvaleDragHint::SetStayOnTargetDuration(float duration) {
    m_StayOnTargetDuration = duration;
    SetAnimationDuration(m_MovementDuration);
}

void DoughvaleDragHint::PlaceAt(Vector3 position) {
    if (m_UseLocalPositions)
        GetObject().SetLocalPosition(position);
    else
        GetObject().SetPosition(position);
}

void DoughvaleDragHint::ShowItems() {
    m_PathSource();
    DoughvaleTapHint::ShowItems();
    PlaceAt(m_StartPosition);
    KeepHandOnScreen();
    CreateSequence();
}

void DoughvaleDragHint::HideItems() {
    DoughvaleTapHint::HideItems();
    PlaceAt(m_StartPosition);
    m_DragSequence.Stop();
}

namespace {

/// How far along its leg the hand is at this share of the leg's time, leaving its start at `leaving` and reaching its
/// end at `reaching` times the leg's mean speed: a hand at rest at both ends eases out as every other glide does, and
/// one that carries on round a corner keeps its pace through it.
float AlongLeg(float ratio, float leaving, float reaching) {
    const float u = ratio, uu = u * u, uuu = uu * u;
    return (3 * uu - 2 * uuu) + leaving * (uuu - 2 * uu + u) + reaching * (uuu - uu);
}

}

void DoughvaleDragHint::CreateSequence() {
    m_DragSequence.Stop();
    const auto flat = [](Vector3 a, Vector3 b) { return Vector2(b.x - a.x, b.y - a.y); };
    float length = 0;
    Vector3 previous = m_StartPosition;
    for (const Vector3& point : m_Positions) {
        length += glm::length(flat(previous, point));
        previous = point;
    }
    m_DragSequence = Tween::Series(&GetObject()).Wait(m_InitialTapDuration);
    // A path without length has no glide to time: the hand only waits on its start.
    if (length > 0) {
        // Each leg takes its share of the time. The hand sets off as a glide does, fast and slowing, and comes to
        // rest only at the end and where the path turns back; round a corner it keeps going, where a hand that
        // stopped there was taken for one that had arrived.
        const auto turnsBack = [&](size_t leg) {
            const Vector3 from = leg == 0 ? m_StartPosition : m_Positions[leg - 1];
            const Vector2 way = flat(from, m_Positions[leg]);
            for (size_t next = leg + 1; next < m_Positions.size(); ++next)
                if (const Vector2 on = flat(m_Positions[next - 1], m_Positions[next]); on != Vector2(0))
                    return glm::dot(way, on) < 0;
            return true;
        };
        constexpr float SETTING_OFF = 2;
        float leaving = SETTING_OFF;
        previous = m_StartPosition;
        const Ref<SceneObject> self = &GetObject();
        for (size_t leg = 0; leg < m_Positions.size(); ++leg) {
            const Vector3 from = previous, to = m_Positions[leg];
            const float legLength = glm::length(flat(from, to));
            const float reaching = (legLength > 0 && !turnsBack(leg)) ? 1 : 0;
            const float seconds = m_MovementDuration * legLength / length;
            const float setOff = leaving;
            m_DragSequence.Add(Tween::Value(self, 0, 1, seconds, [this, from, to, setOff, reaching](float ratio) {
                                   PlaceAt(glm::mix(from, to, AlongLeg(ratio, setOff, reaching)));
                               }).Ease(eEase::LINEAR));
            if (legLength > 0) leaving = reaching > 0 ? 1 : SETTING_OFF;
            previous = to;
        }
    }
    m_DragSequence.Wait(m_StayOnTargetDuration);
}

// Pictures carried by a hand

namespace {

/// Whether `object` is `above` or lies under it.
bool IsUnder(const SceneObject& object, const SceneObject& above) {
    for (const SceneObject* at = &object; at; at = at->GetParent().Get())
        if (at == &above) return true;
    return false;
}

/// The depth of the nearest picture drawn under an object, or of the object itself when it draws nothing.
float NearestDepth(const SceneObject& object) {
    float nearest = object.GetPosition().z;
    for (const Ref<Renderer>& picture : object.GetComponentsInChildren<Renderer>())
        nearest = std::min(nearest, picture->GetObject().GetPosition().z);
    return nearest;
}

/// Each carried part back where it lies.
void PlaceAtRest(const HandCarriedPictures::Parts& parts) {
    for (const auto& [part, rest] : parts)
        if (part) {
            part->SetLocalPosition(rest.Position);
            part->SetLocalRotation(rest.Rotation);
        }
}

float NearestDepth(const HandCarriedPictures::Parts& parts) {
    PlaceAtRest(parts);
    float nearest = FLT_MAX;
    for (const auto& [part, rest] : parts)
        if (part) nearest = std::min(nearest, NearestDepth(*part));
    return nearest;
}

/// The depth of the nearest picture that the parts draw, where they lie.
std::optional<float> NearestDrawnDepth(const HandCarriedPictures::Parts& parts) {
    PlaceAtRest(parts);
    std::optional<float> nearest;
    for (const auto& [part, rest] : parts)
        if (part) {
            for (const Ref<Renderer>& picture : part->GetComponentsInChildren<Renderer>())
                nearest = std::min(nearest.value_or(FLT_MAX), picture->GetObject().GetPosition().z);
        }
    return nearest;
}

/// The carries under way now.
std::vector<HandCarriedPictures*>& Carriers() {
    static std::vector<HandCarriedPictures*> carriers;
    return carriers;
}

}

HandCarriedPictures::eCarry HandCarriedPictures::Follow(const DoughvaleDragHint* hand, const Ref<SceneObject>& pictures,
                                                        float lift, SceneObject* answering, bool withTouchAreas) {
    ForgetOldPlaces(false);
    eCarry done = eCarry::CARRYING;
    if (hand && hand->IsAnimating() && pictures) {
        if (m_Root != pictures) PutBack();
        if (m_Pictures.empty()) {
            // A part that takes touches of its own stays with the touch area, and the hand, when it rides on the
            // item, moves by itself.
            for (const Ref<SceneObject>& part : pictures->GetChildren())
                if (part && (withTouchAreas || !part->GetComponent<BoxCollider>()) &&
                    !IsUnder(hand->GetObject(), *part))
                    m_Pictures.emplace_back(part, Rest{part->GetLocalPosition(), part->GetLocalRotation()});
            m_Root = pictures;
            if (std::ranges::find(Carriers(), this) == Carriers().end()) Carriers().push_back(this);
            done = eCarry::STARTED;
        }
        Vector3 start = hand->GetStartPosition();
        if (const Ref<SceneObject> parent = hand->HasLocalPositions() ? hand->GetObject().GetParent() : nullptr)
            start = parent->TransformPoint(start);
        m_Offset = Vector2(hand->GetObject().GetPosition() - start);
        // Lifted, but never over the hand that carries them.
        const std::optional<float> drawn = m_DrawnAt ? NearestDrawnDepth(m_Pictures) : std::nullopt;
        m_Lift = drawn        ? *drawn - *m_DrawnAt
                 : m_DeeperBy ? -*m_DeeperBy
                              : std::clamp(NearestDepth(m_Pictures) - NearestDepth(hand->GetObject()) - 1, 0.0f, lift);
    } else if (m_Pictures.empty()) {
        return eCarry::NONE;
    } else {
        const float step = RETURN_SPEED * Time::Delta();
        m_Offset = glm::length(m_Offset) > step ? m_Offset - glm::normalize(m_Offset) * step : Vector2(0);
        if (m_Offset == Vector2(0)) {
            PutPicturesBack();
            return eCarry::BACK;
        }
        done = eCarry::RETURNING;
        // Flying home they lie at their own depth, unless a depth is given for the way.
        const std::optional<float> drawn = m_DrawnAt ? NearestDrawnDepth(m_Pictures) : std::nullopt;
        m_Lift = drawn ? *drawn - *m_DrawnAt : 0;
    }
    // Turned about the fingertip, so that the hand keeps its hold on the item as it turns it over.
    const bool turned = m_Turn != 0 && done != eCarry::RETURNING;
    m_Turned = turned ? m_Turn : 0;
    const Quaternion turn = Math::AngleAxis(m_Turned, {0, 0, 1});
    const Vector2 fingertip = turned ? Vector2(hand->GetObject().GetPosition()) : Vector2(0);
    m_Fingertip = fingertip;
    PlaceAtRest(m_Pictures);
    for (const auto& [part, rest] : m_Pictures) {
        if (!part) continue;
        Vector3 at = part->GetPosition();
        at = {at.x + m_Offset.x, at.y + m_Offset.y, at.z - m_Lift};
        if (turned) {
            const Vector2 around = fingertip + Vector2(turn * Vector3(Vector2(at) - fingertip, 0));
            at = {around.x, around.y, at.z};
            part->SetRotation(turn * part->GetRotation());
        }
        part->SetPosition(at);
    }
    // Flying home, the pictures are gone before a child could reach for them there.
    const bool isReturning = done == eCarry::RETURNING;
    FollowWithTouchArea(answering ? *answering : *pictures, isReturning ? 0 : m_Lift, !isReturning);
    return done;
}

void HandCarriedPictures::FollowWithTouchArea(SceneObject& item, float lift, bool isKept) {
    if (!m_OwnArea || &m_OwnArea->GetObject() != &item) {
        ForgetOldPlaces(true);
        m_SpareAreas.clear();
        if (m_CarriedArea) m_CarriedArea->SetEnabled(false);
        m_OwnArea = item.GetComponent<BoxCollider>();
        m_CarriedArea = m_OwnArea ? item.AddComponent<BoxCollider>() : nullptr;
    }
    if (!m_OwnArea || !m_CarriedArea) return;
    m_CarriedArea->SetSize(m_OwnArea->GetSize());
    const Vector3 own = item.TransformPoint(m_OwnArea->GetCenter());
    // As near as the pictures are drawn: carried in front of another item, it takes the touch rather than that one.
    m_CarriedArea->SetCenter(item.InverseTransformPoint({own.x + m_Offset.x, own.y + m_Offset.y, own.z - lift}));
    // An item that takes no touch now takes none where it is drawn either.
    m_CarriedArea->SetEnabled(m_OwnArea->IsEnabled());
    for (const Seen& seen : m_Trail)
        if (seen.Area) seen.Area->SetEnabled(m_OwnArea->IsEnabled());
    if (!isKept || (!m_Trail.empty() && Time::Now() - m_Trail.back().Time < TRAIL_STEP)) return;
    Ref<BoxCollider> area;
    while (!area && !m_SpareAreas.empty()) {
        area = m_SpareAreas.back();
        m_SpareAreas.pop_back();
    }
    if (!area) area = item.AddComponent<BoxCollider>();
    area->SetSize(m_CarriedArea->GetSize());
    area->SetCenter(m_CarriedArea->GetCenter());
    area->SetEnabled(m_CarriedArea->IsEnabled());
    m_Trail.push_back({Time::Now(), m_Offset, m_Turned, m_Fingertip, area});
}

void HandCarriedPictures::ForgetOldPlaces(bool all) {
    // Once the pictures are home, the newest place is where the hand let the item go.
    const size_t kept = !all && m_KeepsLastPlace && m_Pictures.empty() ? m_Trail.size() - 1 : m_Trail.size();
    const auto old = [&](size_t index) {
        return index != kept && (all || Time::Now() - m_Trail[index].Time > REACH_TIME);
    };
    std::vector<Seen> trail;
    for (size_t index = 0; index < m_Trail.size(); ++index) {
        Seen& seen = m_Trail[index];
        if (!old(index)) {
            trail.push_back(std::move(seen));
        } else if (seen.Area) {
            seen.Area->SetEnabled(false);
            m_SpareAreas.push_back(seen.Area);
        }
    }
    m_Trail = std::move(trail);
    if (m_Trail.empty() && m_Pictures.empty()) {
        std::erase(Carriers(), this);
        m_Root = nullptr;
    }
}

Vector2 HandCarriedPictures::MoveUnder(Vector3 touchedAt, Vector2 by, float turned, Vector2 fingertip) {
    if (turned == 0) return by;
    const Vector2 held = Vector2(touchedAt) - fingertip;
    const Vector2 unturned(glm::inverse(Math::AngleAxis(turned, {0, 0, 1})) * Vector3(held, 0));
    return by + held - unturned;
}

Vector2 HandCarriedPictures::TakeWhereDrawn(Vector3 touchedAt) {
    Vector2 moved{0};
    const auto inside = [&](const Ref<BoxCollider>& area) {
        if (!area || !area->IsEnabled()) return false;
        const Bounds bounds = area->GetBounds();
        return bounds.Contains({touchedAt.x, touchedAt.y, bounds.Center.z});
    };
    if (m_OwnArea && IsCarrying() && inside(m_CarriedArea)) {
        // Where the item is drawn is where the child reached for it, also where that overlaps where it lies.
        moved = MoveUnder(touchedAt, m_Offset, m_Turned, m_Fingertip);
    } else if (m_OwnArea && (IsCarrying() || !inside(m_OwnArea))) {
        // Or where it was drawn a moment ago, unless it is drawn back where it lies: of the places the finger is in,
        // the one whose middle is nearest, as a child reaches for the middle of what it saw.
        const Seen* nearest = nullptr;
        float distance = FLT_MAX;
        for (const Seen& seen : m_Trail)
            if (inside(seen.Area)) {
                const float off = glm::distance(Vector2(seen.Area->GetBounds().Center), Vector2(touchedAt));
                if (off < distance) {
                    distance = off;
                    nearest = &seen;
                }
            }
        if (nearest) moved = MoveUnder(touchedAt, nearest->Offset, nearest->Turned, nearest->Fingertip);
    }
    PutBack();
    return moved;
}

void HandCarriedPictures::PutPicturesBack() {
    PlaceAtRest(m_Pictures);
    m_Pictures.clear();
    m_Offset = Vector2(0);
    m_Turned = 0;
    m_DrawnAt = std::nullopt;
    m_DeeperBy = std::nullopt;
    if (m_CarriedArea) m_CarriedArea->SetEnabled(false);
    ForgetOldPlaces(false);
}

void HandCarriedPictures::PutBack() {
    PutPicturesBack();
    ForgetOldPlaces(true);
}

bool HandCarriedPictures::IsCarrying(const SceneObject& object) const {
    for (Ref<SceneObject> at = m_Root; at; at = at->GetParent())
        if (at.Get() == &object) return true;
    return false;
}

bool HandCarriedPictures::IsCarried(const SceneObject& object) {
    return std::ranges::any_of(
        Carriers(), [&](const HandCarriedPictures* carry) { return carry->IsCarrying() && carry->IsCarrying(object); });
}

std::optional<Vector2> HandCarriedPictures::FindCarriedOffset(const SceneObject& object) {
    for (const HandCarriedPictures* carry : Carriers())
        if (carry->IsCarrying() && carry->IsCarrying(object)) return carry->m_Offset;
    return std::nullopt;
}

void HandCarriedPictures::PutBackUnder(const SceneObject& item) {
    // Each carry put back takes itself off the list.
    std::vector<HandCarriedPictures*> carrying;
    std::ranges::copy_if(Carriers(), std::back_inserter(carrying),
                         [&](const HandCarriedPictures* carry) { return carry->IsCarrying(item); });
    for (HandCarriedPictures* carry : carrying)
        carry->PutBack();
}

Vector2 HandCarriedPictures::TakeWhereDrawnUnder(const SceneObject& item, Vector3 touchedAt) {
    // Each carry taken puts itself back and so takes itself off the list.
    std::vector<HandCarriedPictures*> carrying;
    std::ranges::copy_if(Carriers(), std::back_inserter(carrying),
                         [&](const HandCarriedPictures* carry) { return carry->IsCarrying(item); });
    Vector2 moved{0};
    for (HandCarriedPictures* carry : carrying)
        if (const Vector2 by = carry->TakeWhereDrawn(touchedAt); by != Vector2(0)) moved = by;
    return moved;
}

// A tray's item carried by a hand

std::optional<Vector3> HandCarriedTrayItem::Aim(Ref<BakingTrayDataController> data, const SceneObject& tray) {
    const Ref<UI::Scrollers::ItemContainer> item = data ? FindItemNearestTrayMiddle(*data, tray) : nullptr;
    if (item != m_Item) PutBack();
    m_Item = item;
    m_Data = data;
    if (!item) return std::nullopt;
    // Measured where it lies, whatever the hand draws of it now.
    if (!m_Carry.IsCarrying()) m_Grip = GetPicturePoint(item->GetObject()) - item->GetObject().GetPosition();
    return item->GetObject().GetPosition() + m_Grip;
}

void HandCarriedTrayItem::Follow(const DoughvaleDragHint* hand, const std::function<std::optional<float>()>& depth) {
    using UI::Scrollers::ItemContainerTouchStates;
    const auto draggable = m_Item.As<UI::Scrollers::DraggableItemContainer>();
    // Under a child's finger, or pulled out by one, it is the child's to draw: the strip copies it as it is when it
    // leaves, and the copy would keep a picture drawn away from its slot.
    if (!m_Item || m_Item->TouchState == ItemContainerTouchStates::TouchStart ||
        m_Item->TouchState == ItemContainerTouchStates::TouchMove || (draggable && draggable->HasBeenCloned)) {
        PutBack();
        return;
    }
    using enum HandCarriedPictures::eCarry;
    // Its picture is its own touch area, which goes with it, so that the picture takes a touch where it is drawn; it
    // is drawn as near as the one a child pulls out.
    const HandCarriedPictures::eCarry carry =
        m_Carry.Follow(hand, &m_Item->GetObject(),
                       UI::Scrollers::DraggableItemContainerManager::DraggableItemContainerZoffset, nullptr, true);
    if (carry == NONE || carry == BACK) {
        ClipAgain();
        return;
    }
    // Flying home on its own once the hand has gone, a stick or a topper reads as one left standing in the air beside
    // the dessert: it is back in its slot at once instead.
    if (carry == RETURNING) {
        PutBack();
        return;
    }
    if (!m_Unclipped && m_Data) {
        m_Unclipped = &m_Item->GetObject();
        m_Data->ClipToTray(*m_Unclipped, false);
    }
    if (!depth) return;
    if (const std::optional<float> drawn = depth(); drawn != m_Carry.GetDrawnAt()) {
        m_Carry.SetDrawnAt(drawn);
        m_Carry.Follow(hand, &m_Item->GetObject(),
                       UI::Scrollers::DraggableItemContainerManager::DraggableItemContainerZoffset, nullptr, true);
    }
}

void HandCarriedTrayItem::PutBack() {
    m_Carry.PutBack();
    ClipAgain();
}

void HandCarriedTrayItem::ClipAgain() {
    const Ref<SceneObject> item = std::exchange(m_Unclipped, nullptr);
    const auto draggable = item ? item->GetComponent<UI::Scrollers::DraggableItemContainer>() : nullptr;
    // One that a child has pulled out of the tray stays drawn past its ends.
    if (item && m_Data && !(draggable && draggable->HasBeenCloned)) m_Data->ClipToTray(*item, true);
}

// Several taps in turn

void DoughvaleMultipleTapsHint::Describe(Fields<DoughvaleMultipleTapsHint>& fields) {
    fields.Optional("tapAnchors", &DoughvaleMultipleTapsHint::m_TapAnchors);
}

void DoughvaleMultipleTapsHint::WhenCreated() {
    DoughvaleTapHint::WhenCreated();
    if (!m_TapAnchors.empty() && m_TapAnchors[0]) GetObject().SetPosition(m_TapAnchors[0]->GetPosition());
}

void DoughvaleMultipleTapsHint::StartAnimation() {
    if (m_Animating) return;
    DoughvaleTapHint::StartAnimation();
}

void DoughvaleMultipleTapsHint::OnAnimationComplete() {
    if (!m_TapAnchors.empty()) {
        m_TapLocationIndex = (m_TapLocationIndex + 1) % static_cast<int>(m_TapAnchors.size());
        if (const Ref<SceneObject>& anchor = m_TapAnchors[m_TapLocationIndex])
            GetObject().SetPosition(anchor->GetPosition());
    }
    DoughvaleTapHint::OnAnimationComplete();
}

// The circle

void DoughvaleCircularHintAnimation::Describe(Fields<DoughvaleCircularHintAnimation>& fields) {
    fields.Required("animator", &DoughvaleCircularHintAnimation::m_Animator);
    fields.Optional("clipName", &DoughvaleCircularHintAnimation::m_ClipName);
    fields.Optional("speed", &DoughvaleCircularHintAnimation::m_Speed);
    fields.Optional("radius", &DoughvaleCircularHintAnimation::m_Radius);
    fields.Optional("initialTapDuration", &DoughvaleCircularHintAnimation::m_InitialTapDuration);
    fields.Optional("startingAngle", &DoughvaleCircularHintAnimation::m_StartingAngle);
    fields.Optional("endHintIdleTime", &DoughvaleCircularHintAnimation::m_EndHintIdleTime);
    fields.Optional("animationCenter", &DoughvaleCircularHintAnimation::m_AnimationCenter);
}

void DoughvaleCircularHintAnimation::WhenCreated() {
    HintAnimation::WhenCreated();
    m_AnimationParameters.WrapMode = eWrapMode::Once;
    if (m_Animator) m_CurrentPosition.z = m_Animator->GetObject().GetPosition().z;
    m_AnimationDuration += m_InitialTapDuration;
    if (!m_AnimationCenter) m_AnimationCenter = &GetObject();
}

void DoughvaleCircularHintAnimation::AimAround(Vector2 centre, float startingAngle, float radius, float flatness) {
    const Ref<SceneObject> moved = m_AnimationCenter ? m_AnimationCenter : Ref<SceneObject>(&GetObject());
    moved->SetPosition(Vector3(centre, moved->GetPosition().z));
    m_StartingAngle = startingAngle;
    m_Radius = radius;
    m_Flatness = flatness;
}

Vector3 DoughvaleCircularHintAnimation::GetHandPosition() const {
    return m_Animator ? m_Animator->GetObject().GetPosition() : GetObject().GetPosition();
}

bool DoughvaleCircularHintAnimation::IsHandShown() const {
    return m_Animator && m_Animator->GetObject().IsActiveInHierarchy();
}

void DoughvaleCircularHintAnimation::SetTurn(float degrees) {
    if (m_Speed > 0) SetAnimationDuration(m_InitialTapDuration + glm::radians(std::abs(degrees)) / m_Speed);
}

void DoughvaleCircularHintAnimation::WhenDestroyed() {
    HintAnimation::WhenDestroyed();
    m_TurnSource = nullptr;
}

void DoughvaleCircularHintAnimation::ShowItems() {
    if (m_TurnSource) SetTurn(m_TurnSource());
    HintAnimation::ShowItems();
    m_CurrentAngle = m_StartingAngle;
    if (!m_Animator) return;
    m_CurrentPosition.z = m_Animator->GetObject().GetPosition().z;
    // The hand shows first where it starts, not where it last stopped.
    if (m_AnimationCenter) {
        const Vector3 centre = m_AnimationCenter->GetPosition();
        m_CurrentPosition.x = centre.x + m_Radius * std::cos(m_CurrentAngle);
        m_CurrentPosition.y = centre.y + m_Radius * m_Flatness * std::sin(m_CurrentAngle);
        m_Animator->GetObject().SetPosition(m_CurrentPosition);
    }
    m_Animator->GetObject().SetActive(true);
    m_Animator->Play(m_ClipName, m_AnimationParameters);
}

void DoughvaleCircularHintAnimation::HideItems() {
    if (!m_Animator) return;
    m_Animator->Stop();
    m_Animator->GetObject().SetActive(false);
}

void DoughvaleCircularHintAnimation::UpdateAnimation() {
    // The hand first presses where it starts, on what it takes hold of, then goes round.
    if (m_AnimTimer >= m_InitialTapDuration) m_CurrentAngle -= m_Speed * Time::Delta();
    if (m_Animator && m_AnimationCenter) {
        const Vector3 centre = m_AnimationCenter->GetPosition();
        m_CurrentPosition.x = centre.x + m_Radius * std::cos(m_CurrentAngle);
        m_CurrentPosition.y = centre.y + m_Radius * m_Flatness * std::sin(m_CurrentAngle);
        m_Animator->GetObject().SetPosition(m_CurrentPosition);
    }
    HintAnimation::UpdateAnimation();
}

void DoughvaleCircularHintAnimation::OnAnimationComplete() {
    if (m_EndHintIdleTime <= 0) {
        HintAnimation::OnAnimationComplete();
        return;
    }
    m_AnimTimer = 0;
    m_Animating = false;
    m_AnimationComplete = true;
}

void DoughvaleCircularHintAnimation::EachFrame() {
    HintAnimation::EachFrame();
    if (!m_AnimationComplete) return;
    m_CurrentIdleTime += Time::Delta();
    if (m_CurrentIdleTime > m_EndHintIdleTime) Reset();
}

void DoughvaleCircularHintAnimation::Reset() {
    HintAnimation::Reset();
    m_CurrentIdleTime = 0;
    m_AnimationComplete = false;
}

// The figure eight

void DoughvaleFigureEightHintAnimation::Describe(Fields<DoughvaleFigureEightHintAnimation>& fields) {
    fields.Required("animator", &DoughvaleFigureEightHintAnimation::m_Animator);
    fields.Optional("clipName", &DoughvaleFigureEightHintAnimation::m_ClipName);
    fields.Optional("speed", &DoughvaleFigureEightHintAnimation::m_Speed);
    fields.Optional("xScale", &DoughvaleFigureEightHintAnimation::m_XScale);
    fields.Optional("yScale", &DoughvaleFigureEightHintAnimation::m_YScale);
}

void DoughvaleFigureEightHintAnimation::WhenCreated() {
    HintAnimation::WhenCreated();
    m_AnimationParameters.WrapMode = eWrapMode::Once;
    m_Depth = m_Animator ? m_Animator->GetObject().GetLocalPosition().z : 0;
    const Vector3 own = GetObject().GetLocalPosition();
    m_PivotPosition = {own.x, own.y, m_Depth};
    m_InitialPhase = m_Phase = -std::numbers::pi_v<float> / 2;
}

void DoughvaleFigureEightHintAnimation::StartAnimation() {
    if (m_Animating) return;
    HintAnimation::StartAnimation();
    m_Animating = true;
    if (!m_Animator) return;
    m_Animator->GetObject().SetActive(true);
    m_Animator->Play(m_ClipName, m_AnimationParameters);
}

void DoughvaleFigureEightHintAnimation::StopAnimation() {
    HintAnimation::StopAnimation();
    m_Animating = false;
    if (!m_Animator) return;
    m_Animator->Stop();
    m_Animator->GetObject().SetActive(false);
}

void DoughvaleFigureEightHintAnimation::EachFrame() {
    if (!m_Animating || !m_Animator) return;
    constexpr float turn = 2 * std::numbers::pi_v<float>;
    m_PivotOffset = {-2 * m_XScale, 0, 0};
    m_Phase += m_Speed * Time::Delta();
    if (m_Phase > turn + m_InitialPhase) {
        m_Invert = !m_Invert;
        m_Phase -= turn;
    }
    const float x =
        m_PivotPosition.x + (m_Invert ? m_PivotOffset.x : 0) + m_XScale * std::sin(m_Phase) * (m_Invert ? -1.0f : 1.0f);
    const float y = m_PivotPosition.y + m_YScale * std::cos(m_Phase);
    m_Animator->GetObject().SetLocalPosition({x, y, m_Depth});
}

// The tilt button's hand

void DoughvaleTiltHint::Describe(Fields<DoughvaleTiltHint>& fields) {
    fields.Optional("uiButton", &DoughvaleTiltHint::m_UIButton);
    fields.Optional("animator", &DoughvaleTiltHint::m_Animator);
    fields.Optional("tiltAnimation", &DoughvaleTiltHint::m_TiltAnimation);
    fields.Optional("pressedAnimation", &DoughvaleTiltHint::m_PressedAnimation);
}

void DoughvaleTiltHint::WhenCreated() {
    if (m_Animator) m_TiltAnimationTime = m_Animator->GetAnimationClipLength(m_TiltAnimation);
    m_AnimationParameters.WrapMode = eWrapMode::Loop;
    if (m_UIButton) m_UIButton->ButtonDownResponse.Add(this, &DoughvaleTiltHint::ButtonPushed);
}

void DoughvaleTiltHint::WhenDestroyed() {
    TiltHint::WhenDestroyed();
    m_HintSequence.Stop();
    if (m_UIButton) m_UIButton->ButtonDownResponse.Remove(this, &DoughvaleTiltHint::ButtonPushed);
}

void DoughvaleTiltHint::StartAnimation() {
    if (!m_Animator) return;
    m_DisplayPosition = m_Animator->GetObject().GetPosition();
    StartAnimator();
    m_IsPlaceToDecide = true;
    m_HintSequence.Stop();
    m_HintSequence =
        Tween::Series(this).Wait(m_TiltAnimationTime).Call({this, &DoughvaleTiltHint::StartAnimationSequence});
}

void DoughvaleTiltHint::StartAnimator() {
    m_Animator->GetObject().SetActive(true);
    m_Animator->GetObject().SetPosition(m_DisplayPosition);
    m_AnimationParameters = {};
    m_AnimationParameters.WrapMode = eWrapMode::PingPong;
    m_Animator->Play(m_TiltAnimation, m_AnimationParameters);
}

void DoughvaleTiltHint::StartAnimationSequence() {
    m_HintSequence.Stop();
    m_HintSequence = Tween::Series(this)
                         .Call({this, &DoughvaleTiltHint::PauseHand})
                         .Wait(1)
                         .Call({this, &DoughvaleTiltHint::ResumeHand})
                         .Wait(2 * m_TiltAnimationTime)
                         .Forever();
}

void DoughvaleTiltHint::AfterFrame() {
    TiltHint::AfterFrame();
    if (!m_IsPlaceToDecide || !m_Animator || !m_Animator->GetObject().IsActiveInHierarchy()) return;
    m_IsPlaceToDecide = false;
    KeepHandOnScreen();
}

void DoughvaleTiltHint::KeepHandOnScreen() {
    // The hand reaches down and to the side from its fingertip: on a button near the bottom edge, its wrist would lie
    // below the screen, and on one near a side edge its cuff beyond it. It presses higher on the button instead, or
    // further in, by as much as that takes.
    const Ref<Camera> camera = CameraManager::IsInstanceNull() ? nullptr : CameraManager::Instance()->GetMainCamera();
    if (!camera || !camera->IsOrthographic()) return;
    const Vector3 middle = camera->GetObject().GetPosition();
    const float halfHeight = camera->GetOrthographicSize();
    const float halfWidth = halfHeight * camera->GetAspect();
    std::optional<Bounds> drawn;
    for (const Ref<Renderer>& picture : m_Animator->GetObject().GetComponentsInChildren<Renderer>()) {
        if (!picture->IsEnabled() || !picture->GetObject().IsActiveInHierarchy()) continue;
        if (drawn)
            drawn->Encapsulate(picture->GetBounds());
        else
            drawn = picture->GetBounds();
    }
    if (!drawn) return;
    const float lift = std::clamp(middle.y - halfHeight + SCREEN_MARGIN - drawn->GetMin().y, 0.0f, MOST_LIFT);
    const float fromLeft = std::max(middle.x - halfWidth + SCREEN_MARGIN - drawn->GetMin().x, 0.0f);
    const float fromRight = std::max(drawn->GetMax().x - (middle.x + halfWidth - SCREEN_MARGIN), 0.0f);
    const float along = std::clamp(fromLeft - fromRight, -MOST_ALONG, MOST_ALONG);
    if (lift <= 0 && along == 0) return;
    m_DisplayPosition += Vector3(along, lift, 0);
    m_Animator->GetObject().SetPosition(m_DisplayPosition);
}

void DoughvaleTiltHint::PauseHand() {
    if (m_Animator) m_Animator->PauseAnimation();
}

void DoughvaleTiltHint::ResumeHand() {
    if (m_Animator) m_Animator->ResumeAnimation();
}

void DoughvaleTiltHint::StopAnimation() {
    if (m_Animator) m_Animator->Stop();
}

void DoughvaleTiltHint::ButtonPushed() {
    if (!m_Animator) return;
    m_AnimationParameters.WrapMode = eWrapMode::ClampForever;
    m_Animator->Play(m_PressedAnimation, m_AnimationParameters);
}

// The placed hint

void Hint::Describe(Fields<Hint>& fields) {
    fields.Optional("repetitions", &Hint::m_Repetitions);
    fields.Optional("repetitionDelay", &Hint::m_RepetitionDelay);
}

void Hint::InitHint(std::string id, Vector3 position, int repetitions, float repetitionDelay, Callback<> onHintDone,
                    float zDepth) {
    m_HintID = std::move(id);
    position.z = zDepth == NO_DEPTH ? HINT_Z_DEPTH : zDepth;
    GetObject().SetPosition(position);
    m_HintStartPos = position;
    m_Repetitions = repetitions;
    m_RepetitionDelay = repetitionDelay;
    m_OnHintDone = std::move(onHintDone);
    m_DelayTimer.OnDone.Clear();
    m_DelayTimer.OnDone.Add(this, &Hint::PlayHint);
}

void Hint::OnHintDone() {
    // Without a number of repetitions it repeats until stopped, which clears the count.
    if ((m_Repetitions == 0 && m_CurrentRepetitions != 0) || m_CurrentRepetitions < m_Repetitions) {
        ++m_CurrentRepetitions;
        m_DelayTimer.Start(m_RepetitionDelay);
        return;
    }
    m_CurrentRepetitions = 1;
    m_IsPlayingHint = false;
    GetObject().SetPosition(OFFSCREEN_POSITION);
    m_HintID.clear();
    if (const Callback<> done = std::exchange(m_OnHintDone, {})) done();
}

void Hint::ForceStopHint() {
    m_CurrentRepetitions = m_Repetitions;
    OnHintDone();
    m_DelayTimer.Stop();
}

using ::Doughvale::Transitions::CircleTransitionManager;

Ref<CircleTransitionManager> CircleHint::Transition() { return CircleTransitionManager::Instance(); }

void CircleHint::EachFrame() {
    Hint::EachFrame();
    m_TransitionTimer.Update();
}

void CircleHint::SetupParameters(TransitionParameters& parameters, Vector2 origin, float targetRadius,
                                 float transitionTime) {
    parameters = TransitionParameters{};
    parameters.Origin = origin;
    parameters.Radius = targetRadius;
    parameters.TotalFadeTime = transitionTime;
    parameters.Alpha = HINT_ALPHA;
}

void CircleHint::StoreFirstCircle(std::string id, const TransitionParameters& parameters, Callback<> onHintDone,
                                  Callback<> onFirstCircleClosed) {
    Hint::InitHint(std::move(id), Vector3(0), 1, 0, std::move(onHintDone));
    m_Parameters = parameters;
    m_OnFirstCircleDone = std::move(onFirstCircleClosed);
}

void CircleHint::InitHint(std::string id, const TransitionParameters& parameters, float delayTime, Vector2 secondOrigin,
                          float secondRadius, float secondDelayTime, Callback<> onHintDone,
                          Callback<> onFirstCircleClosed) {
    StoreFirstCircle(std::move(id), parameters, std::move(onHintDone), std::move(onFirstCircleClosed));
    m_CanPlaySecondCircle = glm::dot(secondOrigin, secondOrigin) >= 1e-10f;
    m_SecondOrigin = m_CanPlaySecondCircle ? secondOrigin : parameters.Origin;
    m_SecondRadius = m_CanPlaySecondCircle ? secondRadius : parameters.Radius;
    m_DelayTime = delayTime;
    m_DelayTime2 = secondDelayTime;
    m_TransitionTimer.OnDone.AddOnce(this, &CircleHint::PlayFirstHint);
    m_TransitionTimer.Start(m_DelayTime);
}

void CircleHint::InitHint(std::string id, const TransitionParameters& parameters, float delayTime,
                          Callback<> onHintDone, int /*layer*/, Callback<> onFirstCircleClosed) {
    StoreFirstCircle(std::move(id), parameters, std::move(onHintDone), std::move(onFirstCircleClosed));
    m_CanPlaySecondCircle = false;
    m_DelayTime = delayTime;
    m_TransitionTimer.OnDone.AddOnce(this, &CircleHint::PlayFirstHintOnly);
    m_TransitionTimer.Start(m_DelayTime);
}

void CircleHint::Init2ndHint(const std::string& /*id*/, Vector2 secondPosition, float secondRadius, float delayTime,
                             Callback<> onSecondCircleClosed, int /*layer*/) {
    m_DelayTime2 = delayTime;
    m_SecondOrigin = secondPosition;
    m_SecondRadius = secondRadius;
    m_OnSecondCircleDone = std::move(onSecondCircleClosed);
    m_CanPlaySecondCircle = true;
    PlaySecondDelay();
}

void CircleHint::PlayFirstHint() {
    m_TransitionTimer.OnDone.Remove(this, &CircleHint::PlayFirstHint);
    Transition()->HideScreen(m_Parameters, Callback<>(this, &CircleHint::OnFirstCircleDoneWithSecondCircle));
}

void CircleHint::PlayFirstHintOnly() {
    m_TransitionTimer.OnDone.Remove(this, &CircleHint::PlayFirstHintOnly);
    Transition()->HideScreen(m_Parameters, Callback<>(this, [this] {
                                 if (const Callback<> closed = std::exchange(m_OnFirstCircleDone, {})) closed();
                             }));
}

void CircleHint::OnFirstCircleDoneWithSecondCircle() {
    if (const Callback<> closed = std::exchange(m_OnFirstCircleDone, {})) closed();
    PlaySecondDelay();
}

void CircleHint::PlaySecondDelay() {
    // Armed only for a second circle, so that a hint without one leaves nothing behind for its next use.
    if (!m_CanPlaySecondCircle) return OnHintDone();
    m_TransitionTimer.OnDone.AddOnce(this, &CircleHint::PlaySecondHint);
    m_TransitionTimer.Start(m_DelayTime2);
}

void CircleHint::PlaySecondHint() {
    m_TransitionTimer.OnDone.Remove(this, &CircleHint::PlaySecondHint);
    m_Parameters.SecondOrigin = m_SecondOrigin;
    m_Parameters.SecondRadius = m_SecondRadius;
    m_Parameters.PlaySecondCircle = true;
    m_Parameters.Continue = true;
    Transition()->HideScreen(m_Parameters, Callback<>(this, [this] {
                                 if (const Callback<> closed = std::exchange(m_OnSecondCircleDone, {})) closed();
                             }));
}

void CircleHint::OnHintDone() {
    Transition()->ShowScreen(m_Parameters, nullptr);
    Hint::OnHintDone();
}

void CircleHint::ForceStopHint() {
    m_TransitionTimer.Stop();
    // A circle that had not started yet must not start on the hint's next use.
    m_TransitionTimer.OnDone.Clear();
    OnHintDone();
}

}
