/*
 * Shows hint visuals and hides them again, many in a loop of waiting and showing that EachFrame
 * drives. In HintAnimation, m_StartAnimation means armed and waiting, m_Animating means showing,
 * and Reset joins the two: it hides the visual, clears the timer and arms the next wait.
 * Subclasses fill in ShowItems, HideItems and UpdateAnimation; HintArrowPointing also brings its
 * own EachFrame. TiltHint has a similar loop without that base class, while NumberHintAnimation is
 * started by a call and ended by its tween, and FadingHint runs until it is stopped.
 */
#include "game/presentation/hints/HintAnimation.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/animation/interpolation/InterpolationAnimation.h"

#include <numbers>

namespace Kelto::Baking {

REGISTER_TYPE(HintAnimation, Component);
REGISTER_TYPE(CircularHintAnimation, HintAnimation);
REGISTER_TYPE(CurveHint, HintAnimation);
REGISTER_TYPE(LineHintAnimation, HintAnimation);
REGISTER_TYPE(PulsingHintAnimation, HintAnimation);
REGISTER_TYPE(HintArrowPointing, HintAnimation);
REGISTER_TYPE(NumberHintAnimation, Component);
REGISTER_TYPE(TiltHint, Component);
REGISTER_TYPE(FadingHint, Component);

void HintAnimation::Describe(Fields<HintAnimation>& fields) {
    fields.Optional("animationDuration", &HintAnimation::m_AnimationDuration);
    fields.Optional("inactivityDelay", &HintAnimation::m_InactivityDelay);
    fields.Optional("firstInactivityDelay", &HintAnimation::m_FirstInactivityDelay);
    fields.Method("StartAnimation", &HintAnimation::StartAnimation);
    fields.Method("StopAnimation", &HintAnimation::StopAnimation);
}

bool HintAnimation::IsGamePaused() { return PauseManager::Instance()->IsPaused(); }

// StopAnimation is virtual, so the subclass's own HideItems puts the visual away, and the hint
// stays disarmed until StartAnimation or ShowNow.
void HintAnimation::WhenCreated() { StopAnimation(); }

void HintAnimation::WhenDestroyed() { m_StartAnimation = false; }

// Leaves the hint armed with the inactivity delay, whatever its state was. StartAnimation then
// replaces the delay, and StopAnimation takes the arming back.
void HintAnimation::Reset() {
    m_AnimTimer = 0;
    m_Animating = false;
    HideItems();
    m_StartAnimation = true;
    m_NextInactivityPrompt = Time::Now() + m_InactivityDelay;
}

// With the default times, a start at second 10 shows the hint at about 10.1, hides it at about
// 12.1 and shows it again at about 17.1. A call during a showing hides the visual and begins the
// first wait again.
void HintAnimation::StartAnimation() {
    Reset();
    m_StartAnimation = true;
    m_NextInactivityPrompt = Time::Now() + m_FirstInactivityDelay;
}

// Arms a stopped hint too, so the loop goes on after this showing until StopAnimation.
void HintAnimation::ShowNow() {
    if (m_Animating) return;
    m_StartAnimation = true;
    m_NextInactivityPrompt = Time::Now();
}

void HintAnimation::StopAnimation() {
    Reset();
    // Has to follow Reset, which arms the hint; in the other order the hint would come back after
    // m_InactivityDelay.
    m_StartAnimation = false;
}

void HintAnimation::EachFrame() {
    // A pause freezes m_AnimTimer, but m_NextInactivityPrompt is a point in time and is not pushed
    // back.
    if (IsGamePaused()) return;
    if (m_StartAnimation && Time::Now() > m_NextInactivityPrompt && !m_Animating) {
        // IsArmed is false during a showing, until Reset arms the hint again. ShowItems must set
        // m_Animating, or neither condition below would hold again and the loop would stand still.
        m_StartAnimation = false;
        ShowItems();
    }
    if (m_Animating) UpdateAnimation();
}

// Past the duration this ends the showing, and Reset puts m_AnimTimer back to 0. An override that
// calls it first therefore does the rest of that frame with a timer of 0.
void HintAnimation::UpdateAnimation() {
    m_AnimTimer += Time::Delta();
    if (m_AnimTimer > m_AnimationDuration) OnAnimationComplete();
}

void HintAnimation::OnAnimationComplete() { Reset(); }

// The turning plane

void CircularHintAnimation::Describe(Fields<CircularHintAnimation>& fields) {
    fields.Required("hintPlane", &CircularHintAnimation::m_HintPlane);
    fields.Optional("numberOfTurns", &CircularHintAnimation::m_NumberOfTurns);
    fields.Optional("fadeTime", &CircularHintAnimation::m_FadeTime);
    fields.Optional("eulerAngle", &CircularHintAnimation::m_EulerAngle);
    fields.Optional("clockwise", &CircularHintAnimation::m_Clockwise);
}

// Spreads the turns over one showing: 2 turns in 2 seconds give 2 * 360 / 2 = 360 degrees per
// second. It is worked out once, so a later SetAnimationDuration changes the length but not the
// speed.
void CircularHintAnimation::WhenStarted() { m_DegPerSec = m_NumberOfTurns * 360 / m_AnimationDuration; }

void CircularHintAnimation::Reset() {
    HintAnimation::Reset();
    m_Angle = 0;
}

void CircularHintAnimation::HideItems() {
    if (m_HintPlane) m_HintPlane->SetActive(false);
}

void CircularHintAnimation::ShowItems() {
    HintAnimation::ShowItems();
    if (m_HintPlane) m_HintPlane->SetActive(true);
}

void CircularHintAnimation::UpdateAnimation() {
    // If the base ends the showing here, t below is 0, so with a positive fade time the hidden
    // plane is left at alpha 0 and the next showing begins transparent.
    HintAnimation::UpdateAnimation();
    if (!m_HintPlane) return;
    const float t = m_AnimTimer;
    const float f = m_FadeTime;
    // Alpha rises over the first f seconds and falls over the last f. With a duration of 2 and a
    // fade of 1, t = 0.5 gives 0.5, and t = 1.5 gives 1 - (1.5 - 1) / 1 = 0.5.
    if (t < f) {
        ChangeShaderMainColorAlpha(m_HintPlane, t / f);
        m_IsFaded = true;
    } else if (t > m_AnimationDuration - f) {
        ChangeShaderMainColorAlpha(m_HintPlane, 1 - (t - (m_AnimationDuration - f)) / f);
        m_IsFaded = true;
    } else if (m_IsFaded) {
        // Full alpha is written once after a fade; m_IsFaded saves walking the object tree on the
        // other middle frames.
        ChangeShaderMainColorAlpha(m_HintPlane, 1);
        m_IsFaded = false;
    }
    m_Angle += (m_Clockwise ? -1.0f : 1.0f) * m_DegPerSec * Time::Delta();
    // Only z turns; x and y keep the values of the eulerAngle field.
    m_EulerAngle.z = m_Angle;
    m_HintPlane->SetLocalEulerAngles(m_EulerAngle);
}

// Recurses into the children before the object's own renderers. Red, green and blue are kept, and
// a renderer without a material or without "_Color" is skipped. A null object throws, so
// UpdateAnimation checks the plane first.
void CircularHintAnimation::ChangeShaderMainColorAlpha(Ref<SceneObject> objectToChange, float alpha) {
    if (!objectToChange) throw std::invalid_argument("objectToChange");
    for (const Ref<SceneObject>& child : objectToChange->GetChildren())
        ChangeShaderMainColorAlpha(child, alpha);
    for (const Ref<Renderer>& renderer : objectToChange->GetComponents<Renderer>()) {
        const std::shared_ptr<Material>& material = renderer->GetMaterial();
        if (!material || !material->HasProperty("_Color")) continue;
        Color color = material->GetColor("_Color");
        color.a = alpha;
        material->SetColor("_Color", color);
    }
}

// The curve

void CurveHint::Describe(Fields<CurveHint>& fields) {
    fields.Optional("hintAnimationName", &CurveHint::m_HintAnimationName);
    fields.Optional("animation", &CurveHint::m_Animation);
    fields.Optional("sprite", &CurveHint::m_Sprite);
}

// The m_IsActiveHint flags are how the curves know of each other. Inactive objects are searched
// too, so a hint holds its claim even while its object is switched off.
std::vector<Ref<CurveHint>> CurveHint::CurveHintsInScene() {
    std::vector<Ref<CurveHint>> active;
    for (const Ref<CurveHint>& hint : FindComponents<CurveHint>(eSearch::INCLUDE_INACTIVE))
        if (hint->m_IsActiveHint) active.push_back(hint);
    return active;
}

void CurveHint::WhenCreated() {
    HintAnimation::WhenCreated();
    m_IsActiveHint = false;
}

void CurveHint::WhenDestroyed() {
    HintAnimation::WhenDestroyed();
    m_IsActiveHint = false;
    m_Animation = nullptr;
    m_Sprite = nullptr;
}

// m_Sprite must be set; both callers check it.
void CurveHint::FadeSprite(float alpha) {
    if (const std::shared_ptr<Material>& material = m_Sprite->GetMaterial())
        Tween::Fade(material, alpha, HINT_APPEAR_TIME).Ease(eEase::LINEAR);
}

void CurveHint::ShowItems() {
    // Sets m_Animating even if another curve is showing. This hint then spends its duration
    // unseen, and Reset gives it a new wait before it tries again.
    HintAnimation::ShowItems();
    if (!m_Sprite) return;
    if (!CurveHintsInScene().empty()) return;
    // Claimed only after the search, which would otherwise find this very hint and keep it from
    // fading in.
    m_IsActiveHint = true;
    FadeSprite(1);
    if (m_Animation) m_Animation->Play(m_HintAnimationName);
}

// Only starts a fade of HINT_APPEAR_TIME; the clip is not stopped and the object stays active.
void CurveHint::HideItems() {
    if (m_Sprite) FadeSprite(0);
}

void CurveHint::StopAnimation() {
    m_IsActiveHint = false;
    HintAnimation::StopAnimation();
}

void CurveHint::OnAnimationComplete() {
    // Gives up the claim, so another curve can show while this one waits.
    m_IsActiveHint = false;
    Reset();
}

// The growing arrow

void LineHintAnimation::Describe(Fields<LineHintAnimation>& fields) {
    fields.Optional("horizontalLine", &LineHintAnimation::m_HorizontalLine);
    fields.Optional("diagonalLine", &LineHintAnimation::m_DiagonalLine);
    fields.Required("arrow", &LineHintAnimation::m_Arrow);
    fields.Required("arrowTail", &LineHintAnimation::m_ArrowTail);
    fields.Required("arrowTailRenderer", &LineHintAnimation::m_ArrowTailRenderer);
    fields.Required("endPosition", &LineHintAnimation::m_EndPosition);
}

void LineHintAnimation::HideItems() {
    if (m_Arrow) m_Arrow->SetActive(false);
}

void LineHintAnimation::ShowItems() {
    HintAnimation::ShowItems();
    if (m_Arrow) m_Arrow->SetActive(true);
}

void LineHintAnimation::UpdateAnimation() {
    HintAnimation::UpdateAnimation();
    if (!m_Arrow || !m_ArrowTail || !m_ArrowTailRenderer || !m_EndPosition) return;
    // a is the part of the showing that has passed. When the base has just ended it, a is 0, which
    // returns the arrow and tail to their start.
    const float a = m_AnimTimer / m_AnimationDuration;
    const float b = 1 - a;
    // Read in the end point's parent space but written below in the arrow's, so the arrow meets
    // the end point only if the two spaces match.
    const Vector3 e = m_EndPosition->GetLocalPosition();
    const Ref<SceneObject> stretched = m_ArrowTail->GetParent();
    const std::shared_ptr<Material>& material = m_ArrowTailRenderer->GetMaterial();
    Vector3 scale{1, 1, 1};
    Vector2 textureScale{1, 1};
    Vector2 textureOffset{0, 0};
    Vector3 arrow{0};
    // Tested first because m_HorizontalLine is true by default. With both flags false the line is
    // vertical.
    if (m_DiagonalLine) {
        textureScale = {a, a};
        textureOffset = {b, b};
        arrow = {a * e.x, a * e.y, 0};
    } else if (m_HorizontalLine) {
        // With a quarter of the time gone and the end at x = 100, a is 0.25 and b is 0.75: the
        // arrow stands at x = 25, and the tail has a quarter of its length and shows the texture
        // from 0.75 to 1, so the pattern is cut and not squeezed.
        scale = {a, 1, 1};
        textureScale = {a, 1};
        textureOffset = {b, 0};
        arrow = {a * e.x, 0, 0};
    } else {
        scale = {1, a, 1};
        textureScale = {1, a};
        textureOffset = {0, b};
        arrow = {0, a * e.y, 0};
    }
    if (stretched) stretched->SetLocalScale(scale);
    if (material) {
        material->SetMainTextureScale(textureScale);
        material->SetMainTextureOffset(textureOffset);
    }
    m_Arrow->SetLocalPosition(arrow);
}

// The pulsing clip

void PulsingHintAnimation::Describe(Fields<PulsingHintAnimation>& fields) {
    fields.Required("animation", &PulsingHintAnimation::m_Animation);
}

// The clip's length replaces the value in m_AnimationDuration, so the base loop hides the object
// after one pass. Without a player or default clip that value stays.
void PulsingHintAnimation::WhenCreated() {
    HintAnimation::WhenCreated();
    if (!m_Animation) return;
    if (const std::shared_ptr<AnimationClip> clip = m_Animation->GetDefaultClip())
        m_AnimationDuration = clip->GetLength();
}

void PulsingHintAnimation::ShowItems() {
    HintAnimation::ShowItems();
    if (!m_Animation) return;
    m_Animation->GetObject().SetActive(true);
    m_Animation->Play();
}

void PulsingHintAnimation::HideItems() {
    if (!m_Animation) return;
    m_Animation->Stop();
    m_Animation->GetObject().SetActive(false);
}

// The oven dial's arrow

void HintArrowPointing::Describe(Fields<HintArrowPointing>& fields) {
    fields.Required("anglePositions", &HintArrowPointing::m_AnglePositions);
    fields.Optional("pointingArrow", &HintArrowPointing::m_PointingArrow);
    fields.Optional("maxAngle", &HintArrowPointing::m_MaxAngle);
}

void HintArrowPointing::WhenStarted() {
    m_NextInactivityPrompt = Time::Now();
    // Read before LocateArrowAnimation turns the object, since that method falls back on this
    // rotation.
    m_StartingRotation = GetObject().GetLocalEulerAngles();
}

void HintArrowPointing::SetMaxAngle(float angle) {
    float wrapped = InterpolationAnimation::GetUniversalAngle(angle);
    // LocateArrowAnimation knows the full turn as 360 and has no place for 0. The arrow itself
    // moves only when that method next runs.
    if (wrapped == 0) wrapped = 360;
    m_MaxAngle = wrapped;
}

void HintArrowPointing::StartAnimation() {
    Reset();
    // Replaces the delay set by Reset, so m_FirstInactivityDelay plays no part and the arrow
    // appears without a wait.
    m_NextInactivityPrompt = Time::Now();
    m_StartAnimation = true;
    LocateArrowAnimation();
}

void HintArrowPointing::StopAnimation() {
    Reset();
    m_NextInactivityPrompt = Time::Now();
    m_StartAnimation = false;
}

// An angle without a place leaves the object at its local origin, with its rotation and bobbing
// direction unchanged.
void HintArrowPointing::LocateArrowAnimation() {
    GetObject().SetLocalPosition(Vector3(0));
    struct Place {
        int Angle;
        size_t Anchor;
        std::optional<Vector3> Rotation;
        Vector3 Direction;
    };
    // Anchor is an index into m_AnglePositions, so that list must be ordered 90, 180, 270, 330,
    // 360. A place without a rotation takes m_StartingRotation.
    static const Place places[] = {
        {90, 0, Vector3(0, 0, 90), {-1, 0, 0}},   {180, 1, std::nullopt, {0, 1, 0}},
        {270, 2, Vector3(0, 0, -90), {1, 0, 0}},  {330, 3, Vector3(0, 0, -145.5f), {0, -1, 0}},
        {360, 4, Vector3(0, 0, 180), {0, -1, 0}},
    };
    // The fraction is cut off: 90.7 matches 90, while 89.9 matches nothing.
    const int angle = static_cast<int>(m_MaxAngle);
    for (const Place& place : places) {
        if (place.Angle != angle) continue;
        if (place.Anchor < m_AnglePositions.size() && m_AnglePositions[place.Anchor])
            GetObject().SetLocalPosition(m_AnglePositions[place.Anchor]->GetPosition());
        GetObject().SetLocalEulerAngles(place.Rotation.value_or(m_StartingRotation));
        m_AnimationVector = place.Direction;
    }
}

// Replaces the base loop, so m_AnimationDuration has no effect here. m_CurrentDurationTime grows
// only in UpdateArrow, which keeps the wait out of it; past the limit, Reset clears it and arms
// the next wait.
void HintArrowPointing::EachFrame() {
    if (IsGamePaused()) return;
    if (m_StartAnimation && m_PointingArrow && m_CurrentDurationTime <= MAX_ANIMATION_DURATION) {
        if (Time::Now() > m_NextInactivityPrompt) UpdateArrow();
    } else if (m_CurrentDurationTime > MAX_ANIMATION_DURATION) {
        OnAnimationComplete();
    }
}

void HintArrowPointing::UpdateArrow() {
    ShowItems();
    m_CurrentDurationTime += Time::Delta();
    // The sine below repeats when this value grows by 2, so wrapping there causes no jump. At a
    // speed of 3 one bob takes 2/3 of a second, and a value of 0.5 gives the peak, 0.8 *
    // m_AnimationVector.
    m_HoveringValue = std::fmod(m_HoveringValue + SIN_SPEED * Time::Delta(), 2.0f);
    if (m_PointingArrow)
        m_PointingArrow->Move(SIN_SCALE * std::sin(std::numbers::pi_v<float> * m_HoveringValue) * m_AnimationVector);
}

void HintArrowPointing::Reset() {
    HideItems();
    m_CurrentDurationTime = 0;
    m_StartAnimation = true;
    m_NextInactivityPrompt = Time::Now() + m_InactivityDelay;
}

// Runs on each frame of a showing, hence the check. m_Animating is left alone because this class's
// EachFrame does not read it.
void HintArrowPointing::ShowItems() {
    if (m_PointingArrow && !m_PointingArrow->IsActiveInHierarchy()) m_PointingArrow->SetActive(true);
}

void HintArrowPointing::HideItems() {
    if (m_PointingArrow && m_PointingArrow->IsActiveInHierarchy()) m_PointingArrow->SetActive(false);
}

// The dial's number

void NumberHintAnimation::Describe(Fields<NumberHintAnimation>& fields) {
    fields.Required("numbers", &NumberHintAnimation::m_Numbers);
    fields.Required("sparkles", &NumberHintAnimation::m_Sparkles);
    fields.Optional("fifteenDegreesPosition", &NumberHintAnimation::m_FifteenDegreesPosition);
    fields.Optional("fortyFiveDegreesPosition", &NumberHintAnimation::m_FortyFiveDegreesPosition);
    fields.Optional("thirtyDegreesPosition", &NumberHintAnimation::m_ThirtyDegreesPosition);
    fields.Optional("sixtyDegreesPosition", &NumberHintAnimation::m_SixtyDegreesPosition);
}

void NumberHintAnimation::ShowAnimation(float angle, bool activate) {
    // The row is also the index into m_Numbers, so that list must run 15, 30, 45, 60. For 330,
    // which has no row, no number is switched and the sparkles stay where they last were.
    const std::pair<int, Vector3> places[] = {{90, m_FifteenDegreesPosition},
                                              {180, m_ThirtyDegreesPosition},
                                              {270, m_FortyFiveDegreesPosition},
                                              {360, m_SixtyDegreesPosition}};
    const int whole = static_cast<int>(angle);
    for (size_t i = 0; i < std::size(places); ++i) {
        if (places[i].first != whole) continue;
        if (i < m_Numbers.size() && m_Numbers[i]) m_Numbers[i]->SetActive(activate);
        if (m_Sparkles) m_Sparkles->SetLocalPosition(places[i].second);
    }
    if (m_Sparkles) m_Sparkles->SetActive(activate);
    PunchScale(0.6f);
}

void NumberHintAnimation::PunchScale(float duration) {
    // Without sparkles no tween starts, so OnPunchDone does not follow and a number stays up until
    // HideItems is called.
    if (!m_Sparkles) return;
    Tween::PunchScale(m_Sparkles, Vector3(PUNCH_AMOUNT, PUNCH_AMOUNT, 0), duration, 5, 0.5f)
        .Ease(eEase::LINEAR)
        .Then({this, &NumberHintAnimation::OnPunchDone});
}

void NumberHintAnimation::OnPunchDone() {
    // Called before hiding, so the number is still up while the handler runs.
    if (m_OnNumberAnimationOver) m_OnNumberAnimationOver();
    HideItems();
}

void NumberHintAnimation::HideItems() {
    for (const Ref<SceneObject>& number : m_Numbers)
        if (number && number->IsActiveInHierarchy()) number->SetActive(false);
    if (m_Sparkles) m_Sparkles->SetActive(false);
}

// The rocking tilt

void TiltHint::Describe(Fields<TiltHint>& fields) {
    fields.Optional("tiltObject", &TiltHint::m_TiltObject);
    fields.Optional("firstWaitDelay", &TiltHint::m_FirstWaitDelay);
    fields.Optional("onPausedDelay", &TiltHint::m_OnPausedDelay);
    fields.Optional("inactivityDelay", &TiltHint::m_InactivityDelay);
}

void TiltHint::WhenStarted() {
    // Holds the seconds left, not a point in time as in HintAnimation. EachFrame counts it down,
    // so this wait does stand still during a pause.
    m_NextInactivityPrompt = m_FirstWaitDelay;
    m_AnimationVector = {0, 0, 1};
    if (m_TiltObject) m_StartingRotation = m_TiltObject->GetLocalEulerAngles();
}

void TiltHint::EachFrame() {
    if (PauseManager::Instance()->IsPaused()) return;
    if (m_StartAnimation && m_TiltObject && m_CurrentDurationTime <= MAX_ANIMATION_DURATION) {
        if (m_NextInactivityPrompt <= 0)
            UpdateAnimation();
        else
            m_NextInactivityPrompt -= Time::Delta();
    } else if (m_CurrentDurationTime > MAX_ANIMATION_DURATION) {
        Reset();
    }
}

void TiltHint::UpdateAnimation() {
    ShowItems();
    m_CurrentDurationTime += Time::Delta();
    m_HoveringValue = std::fmod(m_HoveringValue + SIN_SPEED * Time::Delta(), 2.0f);
    // The sine is added to the current angles, so the tilt is a running sum; at a value of 0.5
    // this frame adds 0.8 to z. Reset writes m_StartingRotation back to clear the sum.
    if (m_TiltObject)
        m_TiltObject->SetLocalEulerAngles(m_TiltObject->GetLocalEulerAngles() +
                                          SIN_SCALE * std::sin(std::numbers::pi_v<float> * m_HoveringValue) *
                                              m_AnimationVector);
}

void TiltHint::Reset() {
    HideItems();
    m_StartAnimation = true;
    m_NextInactivityPrompt = m_InactivityDelay;
    m_CurrentDurationTime = 0;
    if (m_TiltObject) m_TiltObject->SetLocalEulerAngles(m_StartingRotation);
}

void TiltHint::StartAnimation() {
    Reset();
    m_StartAnimation = true;
    // Replaces the inactivity delay from Reset; the default of 0 starts the rocking on the next
    // frame that is not paused.
    m_NextInactivityPrompt = m_OnPausedDelay;
    m_AnimationVector = {0, 0, 1};
}

void TiltHint::StopAnimation() {
    Reset();
    m_StartAnimation = false;
}

void TiltHint::ShowItems() {
    if (m_TiltObject && !m_TiltObject->IsActiveSelf()) m_TiltObject->SetActive(true);
}

void TiltHint::HideItems() {
    if (m_TiltObject && m_TiltObject->IsActiveSelf()) m_TiltObject->SetActive(false);
}

// The breathing overlay

void FadingHint::Describe(Fields<FadingHint>& fields) {
    fields.Optional("hint", &FadingHint::m_Hint);
    fields.Method("StartHint", &FadingHint::StartHint);
    fields.Method("StopHint", &FadingHint::StopHint);
}

void FadingHint::StartHint() {
    if (!m_Hint) return;
    // The sine of 0 is 0, so the overlay begins transparent.
    m_HintTimer = 0;
    m_IsHintActive = true;
}

void FadingHint::StopHint() {
    if (!m_Hint) return;
    // EachFrame stops writing the color once the flag is off, so without this the overlay would
    // keep its last opacity.
    if (const std::shared_ptr<Material>& material = m_Hint->GetMaterial()) material->SetColor(Color(0, 0, 0, 0));
    m_IsHintActive = false;
}

void FadingHint::EachFrame() {
    if (PauseManager::Instance()->IsPaused() || !m_IsHintActive || !m_Hint) return;
    // Alpha follows the absolute sine of this time: it peaks at 100/255, about 0.39, after some
    // 1.57 seconds and is back at 0 after 3.14.
    m_HintTimer += Time::Delta();
    if (const std::shared_ptr<Material>& material = m_Hint->GetMaterial())
        material->SetColor(Color(0, 0, 0, std::abs(std::sin(m_HintTimer)) * HINT_MAX_ALPHA_VALUE));
}

}
