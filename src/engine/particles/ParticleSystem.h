#pragma once

#include "engine/animation/Curve.h"
#include "engine/core/FrameLoop.h"
#include "engine/particles/ISpriteSheet.h"
#include "engine/render/Renderer.h"

#include <span>

namespace Engine {

struct Particle {
    Vector3 Position{0};
    Vector3 Velocity{0};
    float Angle = 0;
    float Spin = 0;
    float Age = 0;
    float Lifetime = 0;
    float StartSize = 0;
    Color StartColor = Color::White();
    size_t Picture = 0;
};

/// Emits, moves and draws small pictures. The object's scale stretches the area that they start from, and nothing else.
class ParticleSystem : public Renderer {
public:
    static void Describe(Fields<ParticleSystem>& fields);

    ParticleSystem();

    // These three also act on the systems below this one.

    /// Starts a run, unless one is under way.
    void Play();
    /// Ends the run; the live particles finish.
    void Stop();
    void Clear();

    /// Takes the run back to its start, so that its burst comes again.
    void Rewind();
    /// A run is under way, or particles are still alive.
    bool IsPlaying() const { return m_IsRunning || !m_Particles.empty(); }
    /// Adds particles now, playing or not.
    void Emit(int count);
    /// Draws its particles from these pictures of its atlas from now on, the live ones gone; answers whether the atlas
    /// has them all, and changes nothing when it has not.
    bool SetSprites(std::vector<std::string> sprites);
    const std::vector<std::string>& GetSprites() const { return m_Sprites; }

    /// While off, a run goes on but gives no particles.
    bool IsEmissionEnabled() const { return m_IsEmissionEnabled; }
    void SetEmissionEnabled(bool isEnabled) { m_IsEmissionEnabled = isEnabled; }
    float GetRateOverDistance() const { return m_RateOverDistance; }
    void SetRateOverDistance(float perUnit) { m_RateOverDistance = perUnit; }
    float GetDuration() const { return m_Duration; }
    void SetDuration(float seconds) { m_Duration = seconds; }
    float GetStartDelay() const { return m_StartDelay; }
    void SetStartDelay(float seconds) { m_StartDelay = seconds; }

    // Where the content gives a range, these read its top and set one value for all.
    float GetStartLifetime() const { return m_Lifetime.High; }
    void SetStartLifetime(float seconds) { m_Lifetime = {seconds, seconds}; }
    float GetStartSpeed() const { return m_Speed.High; }
    void SetStartSpeed(float speed) { m_Speed = {speed, speed}; }
    float GetStartSize() const { return m_Size.High; }
    void SetStartSize(float size) { m_Size = {size, size}; }

    /// These scale whatever the content drew for a particle's lifetime and speed.
    float GetStartLifetimeMultiplier() const { return m_LifetimeMultiplier; }
    void SetStartLifetimeMultiplier(float multiplier) { m_LifetimeMultiplier = multiplier; }
    float GetStartSpeedMultiplier() const { return m_SpeedMultiplier; }
    void SetStartSpeedMultiplier(float multiplier) { m_SpeedMultiplier = multiplier; }

    Color GetStartColor() const { return m_Color; }
    void SetStartColor(Color color) { m_Color = color; }
    /// The downward pull, in units a second squared.
    float GetGravity() const { return m_Gravity; }
    /// What a particle that falls onto it ends on; none lets it fall on.
    void SetFloor(Ref<SceneObject> floor) { m_Floor = std::move(floor); }
    void SetGravity(float gravity) { m_Gravity = gravity; }

    /// The live particles, to be read or changed in place.
    std::span<Particle> GetParticles() { return m_Particles; }
    int GetParticleCount() const { return static_cast<int>(m_Particles.size()); }
    /// Whether the particles move with the object, their positions in its frame, rather than in the world's.
    bool IsLocal() const { return m_IsLocal; }

    Bounds GetLocalBounds() const override;
    void Draw(Painter& painter) override;

protected:
    void WhenLoaded() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    Matrix4 GetDrawTransform() const override;

private:
    /// One number, or two to draw between.
    struct Range {
        float Low = 0, High = 0;

        void Read(const XmlNode& node, LoadContext&);
        float Draw() const;
    };

    void Start();
    void Advance();
    void EmitDue(float seconds);
    /// Adds a particle that left `age` seconds ago, when the object was `back` from where it is now.
    void Spawn(Vector3 back, float age);
    void Move(Particle& particle, float seconds) const;
    void Land(Particle& particle) const;

    bool m_PlayAutomatically = false;
    bool m_IsEmissionEnabled = true;
    bool m_Loops = false;
    float m_Duration = 1;
    float m_StartDelay = 0;
    int m_Burst = 0;
    float m_Rate = 0;
    float m_RateOverDistance = 0;
    int m_MaxParticles = 1000;

    Vector2 m_Area{0};
    float m_Radius = 0;
    /// The particles stay with the object when it moves.
    bool m_IsLocal = false;
    float m_Direction = 90;
    float m_Spread = 360;
    Range m_Lifetime{1, 1};
    Range m_Speed;
    float m_LifetimeMultiplier = 1;
    float m_SpeedMultiplier = 1;
    Range m_Size{20, 20};
    Range m_Angle;
    Range m_Spin;
    Color m_Color = Color::White();
    std::vector<Color> m_Colors;

    float m_Gravity = 0;
    float m_Drag = 0;
    Ref<SceneObject> m_Floor;
    /// Without it, a particle ends where it meets the floor.
    std::optional<float> m_Bounce;
    Curve m_SizeOverLife;
    Curve m_AlphaOverLife;
    Curve m_ColorOverLife;

    Ref<ISpriteSheet> m_Atlas;
    std::vector<std::string> m_Sprites;

    std::vector<Particle> m_Particles;
    std::vector<ISpriteSheet::Picture> m_Pictures;
    FrameLoop::StepId m_Step = 0;
    bool m_IsRunning = false;
    /// Negative during the start delay.
    float m_Time = 0;
    bool m_IsBurstDue = false;
    /// The fraction of a particle that the rates have earned.
    float m_Owed = 0;
    std::optional<Vector3> m_LastPosition;
};

}
