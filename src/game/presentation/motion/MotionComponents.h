#pragma once

#include "engine/animation/Curve.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "framework/foundation/Kelto.h"
#include "framework/foundation/time/Timer.h"
#include "framework/presentation/animation/interpolation/InterpolationAnimation.h"

namespace Engine {
class ParticleSystem;
struct Particle;
}

namespace Kelto::Baking {

/// A scale bounce made of keyed steps, each eased from the previous step's scale.
class BouncyScale : public Component {
public:
    struct BounceValue {
        static void Describe(Fields<BounceValue>& fields);

        Vector3 Scale{0};
        float TimeToBounce = 0;
        InterpolationEaseInOutType Easing = InterpolationEaseInOutType::Quad;
    };

    static void Describe(Fields<BouncyScale>& fields);

    Callback<> m_OnBounceStart;
    Callback<> m_OnBounceDone;

    virtual void Initialize(bool initializeScale);
    /// After the default delay.
    virtual void StartBounce(Callback<> onDone = {}, Callback<> onStart = {});
    virtual void StartBounce(float delay, Callback<> onDone, Callback<> onStart);
    void StopBounce(bool forceToFinalScale);

    float GetTotalTime() const;
    Ref<SceneObject> GetItemToScale() const { return m_ItemToScale; }
    void SetItemToScale(Ref<SceneObject> item) { m_ItemToScale = std::move(item); }
    Vector3 GetStartScale() const { return m_StartScale; }
    bool IsUpdating() const { return m_IsUpdatingBounce; }
    float GetDefaultDelay() const { return m_DefaultDelay; }
    std::vector<BounceValue>& GetBounceValues() { return m_BounceValues; }

protected:
    void EachFrame() override;
    virtual void DoStartBounce();

private:
    void UpdateScale();
    void BounceDone();

    Timer m_Timer{0};
    Ref<SceneObject> m_ItemToScale;
    Vector3 m_StartScale{1};
    float m_DefaultDelay = 0;
    std::vector<BounceValue> m_BounceValues;
    bool m_Is2D = true;
    bool m_IsHandlingPauseManager = true;
    float m_Time = 0;
    bool m_IsUpdatingBounce = false;
};

/// A gentle floating motion around where the object stood when hovering began.
class Hover : public Component {
public:
    static void Describe(Fields<Hover>& fields);

    float GetHorizontalFloatDistance() const { return m_HorizontalFloatDistance; }
    void SetHorizontalFloatDistance(float distance) { m_HorizontalFloatDistance = distance; }
    float GetHorizontalFloatSpeed() const { return m_HorizontalFloatSpeed; }
    void SetHorizontalFloatSpeed(float speed) { m_HorizontalFloatSpeed = speed; }
    float GetVerticalFloatDistance() const { return m_VerticalFloatDistance; }
    void SetVerticalFloatDistance(float distance) { m_VerticalFloatDistance = distance; }
    float GetVerticalFloatSpeed() const { return m_VerticalFloatSpeed; }
    void SetVerticalFloatSpeed(float speed) { m_VerticalFloatSpeed = speed; }
    bool IsHovering() const { return m_IsHovering; }
    /// Stopping returns the object to where it was created, when so set.
    void SetHovering(bool isHovering);

protected:
    void WhenCreated() override;
    void EachFrame() override;

private:
    Vector3 ReadPosition() const;
    void WritePosition(Vector3 position);
    void HoverStep();

    float m_HorizontalFloatDistance = 0.05f;
    float m_HorizontalFloatSpeed = 1;
    float m_HorizontalTimeOffset = 0;
    float m_VerticalFloatDistance = 0.05f;
    float m_VerticalFloatSpeed = 1;
    float m_VerticalTimeOffset = 0;
    bool m_PlayOnAwake = false;
    bool m_UseLocalPosition = true;
    bool m_RevertToInitialPositionOnStop = true;
    bool m_UseRandom = false;
    Vector3 m_InitialPosition{0};
    Vector3 m_StartPosition{0};
    float m_HorizontalFloatTimer = 0;
    float m_VerticalFloatTimer = 0;
    bool m_IsHovering = false;
    float m_Randomness = 1;
};

/// Turns its targets a full turn, waits, and turns again.
class ObjectRotator : public Component {
public:
    static void Describe(Fields<ObjectRotator>& fields);

    /// Starts the first turn; nothing once a turn has begun, even after a stop.
    void StartRotation();
    /// Ends the turn and the wait, so that no further turn follows.
    void StopRotation(bool complete);
    bool IsRotating() const { return m_ActiveTween.IsRunning(); }

protected:
    void WhenCreated() override;
    void EachFrame() override;
    void WhenDestroyed() override;

private:
    void Turn();
    void ShowRotation(float value);

    std::vector<Ref<SceneObject>> m_Targets;
    float m_RotateLength = 1;
    float m_Delay = 0;
    bool m_PlayOnAwake = false;
    Vector3 m_RotationAxis{0, 0, 1};
    eEase m_EaseType = eEase::IN_OUT_CUBIC;
    Tween m_ActiveTween;
    bool m_HasTurned = false;
    std::unique_ptr<Timer> m_Timer;
    float m_CurRotation = 0;
};

/// A curved flight from one point to another, its height given by a curve over the way.
class PathCurve : public Tracked {
public:
    const Curve& GetCurve() const { return m_Curve; }
    const std::vector<Vector3>& GetPath() const { return m_Path; }

    void StartPath(Ref<SceneObject> target, Vector3 start, Vector3 end, int samples, Curve curve, float time);
    void StartPath(Ref<SceneObject> target, Vector3 start, Vector3 end, float height, int samples, Curve curve,
                   float time);
    float GetXValue(float t) const { return m_Width * t; }
    float GetYValue(float t) const { return m_Curve.Evaluate(Math::Clamp01(t)) * m_Height; }
    Vector3 GetPosition(float t) const { return {GetXValue(t), GetYValue(t), 0}; }
    /// False, with a warning, for fewer than one sample.
    bool BuildPath(int samples);

private:
    void Run(Ref<SceneObject> target, int samples, float time);

    Curve m_Curve;
    Vector3 m_StartPosition{0};
    Vector3 m_EndPosition{0};
    std::vector<Vector3> m_Path;
    float m_Height = 0;
    float m_Width = 0;
    Tween m_Flight;
};

/// Gives each new white particle of its system one of a few colours.
class RandomColorParticles : public Component {
public:
    static void Describe(Fields<RandomColorParticles>& fields);

protected:
    void AfterFrame() override;

private:
    std::vector<Color> m_RandomColors;
};

/// Keeps the one of three particle systems that suits the screen's shape, and pours the stream of the particle
/// transfer beside it from that one.
class DynamicMixtureParticleDeviceController : public Component {
public:
    static void Describe(Fields<DynamicMixtureParticleDeviceController>& fields);

    Ref<ParticleSystem> GetChosen() const { return m_Chosen; }

protected:
    void WhenCreated() override;

private:
    Ref<ParticleSystem> m_iPhone_16_9;
    Ref<ParticleSystem> m_iPhone_3_2;
    Ref<ParticleSystem> m_iPad_4_3;
    Ref<ParticleSystem> m_Chosen;
};

}
