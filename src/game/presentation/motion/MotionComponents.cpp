/*
 * Moves, scales, turns and colours scene objects by small independent helpers, and picks a
 * particle system by the window's shape. The bounce and the hover compute their state from their
 * own clocks in EachFrame, while the rotator and the curved flight hand the motion to tweens.
 * Timers used here advance only when their owner's EachFrame updates them, so a delay stands still
 * whenever that update is skipped. PathCurve isn't registered as a component; it works when a
 * caller starts a path.
 */
#include "game/presentation/motion/MotionComponents.h"

#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Window.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "game/items/mixtures/BowlTransferAnimation.h"

#include <numbers>

namespace Kelto::Baking {

REGISTER_TYPE(BouncyScale, Component);
REGISTER_TYPE(Hover, Component);
REGISTER_TYPE(ObjectRotator, Component);
REGISTER_TYPE(RandomColorParticles, Component);
REGISTER_TYPE(DynamicMixtureParticleDeviceController, Component);

// The bounce

void BouncyScale::BounceValue::Describe(Fields<BounceValue>& fields) {
    fields.Optional("scale", &BounceValue::Scale);
    fields.Optional("timeToBounce", &BounceValue::TimeToBounce);
    fields.Optional("easing", &BounceValue::Easing);
}

void BouncyScale::Describe(Fields<BouncyScale>& fields) {
    fields.Optional("itemToScale", &BouncyScale::m_ItemToScale);
    fields.Optional("startScale", &BouncyScale::m_StartScale);
    fields.Optional("defaultDelay", &BouncyScale::m_DefaultDelay);
    fields.Optional("bounceValues", &BouncyScale::m_BounceValues);
    fields.Optional("is2D", &BouncyScale::m_Is2D);
    fields.Optional("isHandlingPauseManager", &BouncyScale::m_IsHandlingPauseManager);
}

void BouncyScale::Initialize(bool initializeScale) {
    // In 2D the start and each step get a z scale of 1, so interpolating between them never
    // changes the depth.
    if (m_Is2D) {
        m_StartScale.z = 1;
        for (BounceValue& value : m_BounceValues)
            value.Scale.z = 1;
    }
    if (m_ItemToScale && initializeScale) m_ItemToScale->SetLocalScale(m_StartScale);
}

void BouncyScale::StartBounce(Callback<> onDone, Callback<> onStart) {
    StartBounce(m_DefaultDelay, std::move(onDone), std::move(onStart));
}

void BouncyScale::StartBounce(float delay, Callback<> onDone, Callback<> onStart) {
    m_OnBounceDone = std::move(onDone);
    m_OnBounceStart = std::move(onStart);
    if (m_ItemToScale) m_ItemToScale->SetLocalScale(m_StartScale);
    // Without a delay the bounce starts inside this call, so onStart runs before StartBounce
    // returns.
    if (delay <= 0) {
        DoStartBounce();
        return;
    }
    // The timer is reused, so the earlier subscription is cleared first; otherwise each delayed
    // start would add one more call of DoStartBounce.
    m_Timer.OnDone.Clear();
    m_Timer.OnDone.Add(this, &BouncyScale::DoStartBounce);
    m_Timer.Start(delay);
}

void BouncyScale::DoStartBounce() {
    if (m_OnBounceStart) m_OnBounceStart();
    m_Time = 0;
    m_IsUpdatingBounce = true;
}

void BouncyScale::EachFrame() {
    // Returning before the timer's update makes a pause hold the delay as well as the bounce
    // itself.
    if (m_IsHandlingPauseManager && PauseManager::Instance()->IsPaused()) return;
    m_Timer.Update();
    if (!m_IsUpdatingBounce) return;
    m_Time += Time::Delta();
    UpdateScale();
}

// Finds the step that m_Time falls in and blends from the previous step's scale. With a start
// scale of 0 and linear steps to 1.2 in 0.2 s and to 1.0 in 0.1 s, a time of 0.25 lies 0.05 into
// the second step, so the ratio is 0.5 and the scale 1.1. A step of zero length is never entered,
// so its time is not divided by; its scale only serves as the start of the next one.
void BouncyScale::UpdateScale() {
    float start = 0;
    Vector3 previous = m_StartScale;
    for (const BounceValue& value : m_BounceValues) {
        if (m_Time < start + value.TimeToBounce) {
            const float ratio = Math::Clamp01(
                InterpolationAnimation::GetInterpolationRatio(0, value.TimeToBounce, m_Time - start, value.Easing));
            if (m_ItemToScale) m_ItemToScale->SetLocalScale(previous + (value.Scale - previous) * ratio);
            return;
        }
        previous = value.Scale;
        start += value.TimeToBounce;
    }
    BounceDone();
}

void BouncyScale::BounceDone() {
    // The last frame usually oversteps the end, so the final scale is set exactly here.
    if (!m_BounceValues.empty() && m_ItemToScale) m_ItemToScale->SetLocalScale(m_BounceValues.back().Scale);
    m_IsUpdatingBounce = false;
    // The callback is taken out before it is called, so it runs once and may start a new bounce
    // whose own onDone stays in place.
    if (const Callback<> done = std::exchange(m_OnBounceDone, {})) done();
}

// Both callbacks are dropped, so whoever waits for onDone isn't told of a bounce stopped this way.
void BouncyScale::StopBounce(bool forceToFinalScale) {
    m_Timer.Stop();
    m_IsUpdatingBounce = false;
    m_OnBounceDone = {};
    m_OnBounceStart = {};
    if (forceToFinalScale && !m_BounceValues.empty() && m_ItemToScale)
        m_ItemToScale->SetLocalScale(m_BounceValues.back().Scale);
}

// Adds up the steps only; the delay before the bounce isn't included.
float BouncyScale::GetTotalTime() const {
    float total = 0;
    for (const BounceValue& value : m_BounceValues)
        total += value.TimeToBounce;
    return total;
}

// The hover

void Hover::Describe(Fields<Hover>& fields) {
    fields.Optional("horizontalFloatDistance", &Hover::m_HorizontalFloatDistance);
    fields.Optional("horizontalFloatSpeed", &Hover::m_HorizontalFloatSpeed);
    fields.Optional("horizontalTimeOffset", &Hover::m_HorizontalTimeOffset);
    fields.Optional("verticalFloatDistance", &Hover::m_VerticalFloatDistance);
    fields.Optional("verticalFloatSpeed", &Hover::m_VerticalFloatSpeed);
    fields.Optional("verticalTimeOffset", &Hover::m_VerticalTimeOffset);
    fields.Optional("playOnAwake", &Hover::m_PlayOnAwake);
    fields.Optional("useLocalPosition", &Hover::m_UseLocalPosition);
    fields.Optional("revertToInitialPositionOnStop", &Hover::m_RevertToInitialPositionOnStop);
    fields.Optional("useRandom", &Hover::m_UseRandom);
}

Vector3 Hover::ReadPosition() const {
    return m_UseLocalPosition ? GetObject().GetLocalPosition() : GetObject().GetPosition();
}

void Hover::WritePosition(Vector3 position) {
    if (m_UseLocalPosition)
        GetObject().SetLocalPosition(position);
    else
        GetObject().SetPosition(position);
}

void Hover::WhenCreated() {
    m_InitialPosition = ReadPosition();
    // Gives a factor from -1 to 1 in thousandths: a draw of -500 becomes -0.5, half the swing and
    // mirrored. It must be drawn before SetHovering, which already takes a first step.
    if (m_UseRandom) m_Randomness = static_cast<float>(Random::Range(-1000, 1001)) / 1000;
    if (m_PlayOnAwake) SetHovering(true);
}

void Hover::SetHovering(bool isHovering) {
    // Only a real start takes a new centre and resets the phases, so a repeated start doesn't make
    // the object jump.
    if (isHovering && !m_IsHovering) {
        m_StartPosition = ReadPosition();
        // The horizontal swing uses a cosine, which is 0 at a quarter turn. With zero offsets both
        // axes therefore begin at the centre.
        m_HorizontalFloatTimer = m_HorizontalTimeOffset + std::numbers::pi_v<float> / 2;
        m_VerticalFloatTimer = m_VerticalTimeOffset;
        HoverStep();
    } else if (!isHovering && m_RevertToInitialPositionOnStop) {
        // Goes back to the position read at creation, which may differ from the centre of the
        // latest hover. Without this option the object stays where it stopped, and the next start
        // swings around that point.
        WritePosition(m_InitialPosition);
    }
    m_IsHovering = isHovering;
}

void Hover::EachFrame() {
    if (PauseManager::Instance()->IsPaused() || !m_IsHovering) return;
    HoverStep();
}

void Hover::HoverStep() {
    constexpr float turn = 2 * std::numbers::pi_v<float>;
    // The remainder keeps one frame's advance under a full turn without changing the angle
    // reached: a speed of 10 over 1 s is 10 radians, added as about 3.717.
    m_HorizontalFloatTimer += std::fmod(Time::Delta() * m_HorizontalFloatSpeed, turn);
    m_VerticalFloatTimer += std::fmod(Time::Delta() * m_VerticalFloatSpeed, turn);
    float dx = std::cos(m_HorizontalFloatTimer) * m_HorizontalFloatDistance;
    float dy = std::sin(m_VerticalFloatTimer) * m_VerticalFloatDistance;
    // The random factor varies the swing; applied to the whole coordinates it would throw the object away.
    if (m_UseRandom) {
        dx *= m_Randomness;
        dy *= m_Randomness;
    }
    // The swing is added to the stored centre, not to the current position, so it doesn't build up
    // from frame to frame. Only z is read back, so other code may move the object in depth while x
    // and y are overwritten.
    const Vector3 current = ReadPosition();
    WritePosition({m_StartPosition.x + dx, m_StartPosition.y + dy, current.z});
}

// The rotator

void ObjectRotator::Describe(Fields<ObjectRotator>& fields) {
    fields.Optional("targets", &ObjectRotator::m_Targets);
    fields.Optional("rotateLength", &ObjectRotator::m_RotateLength);
    fields.Optional("delay", &ObjectRotator::m_Delay);
    fields.Optional("playOnAwake", &ObjectRotator::m_PlayOnAwake);
    fields.Optional("rotationAxis", &ObjectRotator::m_RotationAxis);
    fields.Optional("easeType", &ObjectRotator::m_EaseType);
    fields.Method("StartRotation", &ObjectRotator::StartRotation);
}

void ObjectRotator::WhenCreated() {
    // Normalizing a zero vector would divide by zero, so a near-zero axis becomes exactly zero and
    // the targets get zero angles. An axis of (0, 0, 2) becomes (0, 0, 1), so 360 means 360
    // degrees about z.
    m_RotationAxis = glm::length(m_RotationAxis) < 0.00001f ? Vector3(0) : glm::normalize(m_RotationAxis);
    if (m_PlayOnAwake) StartRotation();
}

void ObjectRotator::StartRotation() {
    // A rotator turns from its first start on; once stopped, it stays still.
    if (m_HasTurned) return;
    if (m_Timer && m_Timer->IsStarted()) return;
    Turn();
}

// Each turn runs from 360 down to 0, which is the same orientation, so the next one starts without
// a visible jump. The tween's end starts the wait, and the end of the wait calls Turn again, until
// StopRotation breaks the chain.
void ObjectRotator::Turn() {
    m_HasTurned = true;
    m_CurRotation = 360;
    m_ActiveTween = Tween::Value(this, 360.0f, 0.0f, m_RotateLength, [this](float value) { ShowRotation(value); })
                        .Ease(m_EaseType)
                        .Then({this, [this] {
                                   // The timer is made at the end of the first turn and subscribed
                                   // only then, so later turns restart it without adding another
                                   // call of Turn. Until then it is null, which the other methods
                                   // test for.
                                   if (!m_Timer) {
                                       m_Timer = std::make_unique<Timer>(m_Delay);
                                       m_Timer->OnDone.Add(this, &ObjectRotator::Turn);
                                   }
                                   m_Timer->Restart();
                               }});
}

void ObjectRotator::ShowRotation(float value) {
    m_CurRotation = value;
    for (const Ref<SceneObject>& target : m_Targets)
        if (target) target->SetLocalEulerAngles(value * m_RotationAxis);
}

void ObjectRotator::StopRotation(bool complete) {
    // Finishing calls the tween's end, which would start the wait: the wait is stopped after it.
    if (complete)
        m_ActiveTween.Finish();
    else
        m_ActiveTween.Stop();
    m_ActiveTween = {};
    if (m_Timer) m_Timer->Stop();
}

void ObjectRotator::EachFrame() {
    if (m_Timer) m_Timer->Update();
}

void ObjectRotator::WhenDestroyed() {
    // The tween's callbacks hold this object, so the tween must not outlive it. Stopping is used
    // rather than finishing, since the tween's end would start the wait again.
    m_ActiveTween.Stop();
    m_Timer.reset();
}

// The curved flight

void PathCurve::StartPath(Ref<SceneObject> target, Vector3 start, Vector3 end, int samples, Curve curve, float time) {
    // With no height given, the difference between the two ends is used.
    StartPath(std::move(target), start, end, end.y - start.y, samples, std::move(curve), time);
}

void PathCurve::StartPath(Ref<SceneObject> target, Vector3 start, Vector3 end, float height, int samples, Curve curve,
                          float time) {
    m_Height = height;
    m_Width = end.x - start.x;
    m_Curve = std::move(curve);
    m_StartPosition = start;
    m_EndPosition = end;
    Run(std::move(target), samples, time);
}

// Builds samples + 1 points, both ends included. With 4 samples t is 0, 0.25, 0.5, 0.75 and 1, and
// from x = 1 over a width of 2 the points lie at 1, 1.5, 2, 2.5 and 3. The height comes from
// GetYValue alone, and z stays that of the start.
bool PathCurve::BuildPath(int samples) {
    m_Path.clear();
    if (samples < 1) {
        Log::Warning("Cannot send a nbTimes smaller than 1.");
        return false;
    }
    for (int i = 0; i <= samples; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(samples);
        m_Path.push_back({m_StartPosition.x + t * m_Width, m_StartPosition.y + GetYValue(t), m_StartPosition.z});
    }
    return true;
}

void PathCurve::Run(Ref<SceneObject> target, int samples, float time) {
    // The flight in progress ends even if the new one can't start. A failed build leaves the path
    // empty, so returning also guards the front() below.
    m_Flight.Stop();
    if (!BuildPath(samples) || !target) return;
    target->SetPosition(m_Path.front());
    m_Flight = Tween::Follow(target, m_Path, time, ePathShape::SMOOTH).Ease(eEase::IN_OUT_QUAD);
}

// Coloured particles

void RandomColorParticles::Describe(Fields<RandomColorParticles>& fields) {
    fields.Optional("randomColors", &RandomColorParticles::m_RandomColors);
}

void RandomColorParticles::AfterFrame() {
    const Ref<ParticleSystem> system = GetComponent<ParticleSystem>();
    if (!system || m_RandomColors.empty()) return;
    for (Particle& particle : system->GetParticles()) {
        const Color c = particle.StartColor;
        // White marks a particle not coloured yet; once painted in another colour it is skipped
        // and keeps it. Channels are compared after rounding to 0-255, so 0.999 still counts as
        // 255 while 0.99 gives 252 and doesn't.
        if (std::lround(c.r * 255) != 255 || std::lround(c.g * 255) != 255 || std::lround(c.b * 255) != 255) continue;
        Color picked = m_RandomColors[Random::Index(m_RandomColors.size())];
        // Only the colour is replaced; the particle keeps its own alpha.
        picked.a = c.a;
        particle.StartColor = picked;
    }
}

// The system for the screen's shape

void DynamicMixtureParticleDeviceController::Describe(Fields<DynamicMixtureParticleDeviceController>& fields) {
    fields.Optional("iPhone_16_9", &DynamicMixtureParticleDeviceController::m_iPhone_16_9);
    fields.Optional("iPhone_3_2", &DynamicMixtureParticleDeviceController::m_iPhone_3_2);
    fields.Optional("iPad_4_3", &DynamicMixtureParticleDeviceController::m_iPad_4_3);
}

void DynamicMixtureParticleDeviceController::WhenCreated() {
    const Vector2Int size = Window::GetSize();
    // A height of 0 is raised to 1 so that the division stays valid.
    const float aspect = static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1));
    // Tested from the widest down: 1920 by 1080 gives about 1.778 and takes the first, 960 by 640
    // gives 1.5 and takes the second, 1024 by 768 gives about 1.333 and takes the third. A window
    // taller than wide also falls to the third.
    m_Chosen = aspect >= 1.775f ? m_iPhone_16_9 : aspect >= 1.5f ? m_iPhone_3_2 : m_iPad_4_3;
    // Comparing with the chosen system, not with its slot, keeps a system active that fills two
    // slots. If the chosen slot is empty, the other systems are all switched off.
    for (const Ref<ParticleSystem>& system : {m_iPhone_16_9, m_iPhone_3_2, m_iPad_4_3})
        if (system) system->GetObject().SetActive(system == m_Chosen);
    if (const Ref<ParticleTransferAnimation> stream = GetObject().GetComponent<ParticleTransferAnimation>())
        stream->SetParticleSystem(m_Chosen);
}

}
