/*
 * Simulates and draws flat particles that an object gives off. Once a frame Advance moves the
 * living ones, lets EmitDue add what the burst, the rate and the distance travelled have earned,
 * and drops those past their lifetime; Draw then poses a picture for each. Positions are kept in
 * the object's own space when the system is local and in world space otherwise, and
 * GetDrawTransform bridges the two. Each particle holds an index into the sprite list, so
 * particles and pictures must be cleared whenever that list changes.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflection/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Painter.h"

#include <algorithm>

namespace Engine {

namespace {

// An empty curve gives 1, which leaves whatever it multiplies unchanged. Spawn admits only
// lifetimes above 0, so the division holds.
Vector4 SampleOverLife(const Curve& curve, const Particle& particle) {
    return curve.IsEmpty() ? Vector4(1) : curve.Sample(particle.Age / particle.Lifetime);
}

}

REGISTER_TYPE(ParticleSystem, Renderer);

void ParticleSystem::Describe(Fields<ParticleSystem>& fields) {
    fields.Optional("playAutomatically", &ParticleSystem::m_PlayAutomatically);
    fields.Optional("emission", &ParticleSystem::m_IsEmissionEnabled);
    fields.Optional("loop", &ParticleSystem::m_Loops);
    fields.Optional("duration", &ParticleSystem::m_Duration);
    fields.Optional("delay", &ParticleSystem::m_StartDelay);
    fields.Optional("burst", &ParticleSystem::m_Burst);
    fields.Optional("rate", &ParticleSystem::m_Rate);
    fields.Optional("rateOverDistance", &ParticleSystem::m_RateOverDistance);
    fields.Optional("maxParticles", &ParticleSystem::m_MaxParticles);
    fields.Optional("area", &ParticleSystem::m_Area);
    fields.Optional("radius", &ParticleSystem::m_Radius);
    fields.Optional("local", &ParticleSystem::m_IsLocal);
    fields.Optional("direction", &ParticleSystem::m_Direction);
    fields.Optional("spread", &ParticleSystem::m_Spread);
    fields.Optional("lifetime", &ParticleSystem::m_Lifetime);
    fields.Optional("speed", &ParticleSystem::m_Speed);
    fields.Optional("lifetimeMultiplier", &ParticleSystem::m_LifetimeMultiplier);
    fields.Optional("speedMultiplier", &ParticleSystem::m_SpeedMultiplier);
    fields.Optional("size", &ParticleSystem::m_Size);
    fields.Optional("angle", &ParticleSystem::m_Angle);
    fields.Optional("spin", &ParticleSystem::m_Spin);
    fields.Optional("color", &ParticleSystem::m_Color);
    fields.Optional("colors", &ParticleSystem::m_Colors);
    fields.Optional("gravity", &ParticleSystem::m_Gravity);
    fields.Optional("drag", &ParticleSystem::m_Drag);
    fields.Optional("floor", &ParticleSystem::m_Floor);
    fields.Optional("bounce", &ParticleSystem::m_Bounce);
    fields.Optional("sizeOverLife", &ParticleSystem::m_SizeOverLife);
    fields.Optional("alphaOverLife", &ParticleSystem::m_AlphaOverLife);
    fields.Optional("colorOverLife", &ParticleSystem::m_ColorOverLife);
    fields.Optional("atlas", &ParticleSystem::m_Atlas);
    fields.Optional("sprites", &ParticleSystem::m_Sprites);
    fields.Method("Play", &ParticleSystem::Play);
    fields.Method("Stop", &ParticleSystem::Stop);
    fields.Method("Emit", &ParticleSystem::Emit);
}

// A single number serves as both ends, and order does not matter: "8 3" reads as 3 to 8.
void ParticleSystem::Range::Read(const XmlNode& node, LoadContext&) {
    const std::vector<float> numbers = ReadNumbers(node, 1, 2);
    *this = {std::ranges::min(numbers), std::ranges::max(numbers)};
}

float ParticleSystem::Range::Draw() const { return Random::Range(Low, High); }

ParticleSystem::ParticleSystem() { SetSharedMaterial(std::make_shared<Material>()); }

// A system that is already running carries on without a rewind.
void ParticleSystem::Play() {
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>())
        system->Start();
}

// Living particles stay and finish their lives, since Advance moves them whether or not the system
// runs; Clear is what removes them.
void ParticleSystem::Stop() {
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>(eSearch::INCLUDE_INACTIVE))
        system->m_IsRunning = false;
}

void ParticleSystem::Clear() {
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>(eSearch::INCLUDE_INACTIVE))
        system->m_Particles.clear();
}

// Time starts below zero, so a delay of 2 begins at -2 and emission waits for it to pass 0.
// Forgetting the last position keeps a move made while stopped from earning particles.
void ParticleSystem::Rewind() {
    m_Time = -m_StartDelay;
    m_IsBurstDue = true;
    m_Owed = 0;
    m_LastPosition.reset();
}

// Changes nothing unless the atlas has every name. The pictures are fetched again by the next
// Draw.
bool ParticleSystem::SetSprites(std::vector<std::string> sprites) {
    if (!m_Atlas ||
        !std::ranges::all_of(sprites, [&](const std::string& sprite) { return m_Atlas->HasPicture(sprite); }))
        return false;
    m_Particles.clear();
    m_Pictures.clear();
    m_Sprites = std::move(sprites);
    return true;
}

// Works even while the system is stopped or its emission is off; Spawn still holds to the maximum.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        Spawn(Vector3(0), 0);
}

Bounds ParticleSystem::GetLocalBounds() const {
    Bounds bounds{m_IsLocal ? Vector3(0) : GetObject().GetPosition()};
    // At the object's depth, so that the system sorts by where it stands.
    for (const Particle& particle : m_Particles) {
        // A square turned by 45 degrees is √2 times as wide as its side, so a size of 2 needs
        // about 2.83 to fit at every angle.
        const float reach = particle.StartSize * SampleOverLife(m_SizeOverLife, particle).x * std::sqrt(2.0f);
        bounds.Encapsulate(Bounds{{Vector2(particle.Position), bounds.Center.z}, {reach, reach, 0}});
    }
    return bounds;
}

void ParticleSystem::Draw(Painter& painter) {
    if (m_Particles.empty()) return;
    if (m_Pictures.empty()) {
        for (const std::string& sprite : m_Sprites)
            m_Pictures.push_back(m_Atlas->GetPicture(sprite));
        if (m_Sprites.empty()) m_Pictures.push_back({Mesh::Quad(), nullptr});
    }

    const Matrix4 space = GetDrawTransform();
    for (const Particle& particle : m_Particles) {
        const ISpriteSheet::Picture& picture = m_Pictures[particle.Picture];
        const Vector3 extent = picture.Shape->GetBounds().Size;
        // The longer side takes the particle's size and the shape keeps its proportions: a 4 by 2
        // picture at size 3 is scaled by 0.75 to 3 by 1.5.
        const float scale =
            particle.StartSize * SampleOverLife(m_SizeOverLife, particle).x / std::max(extent.x, extent.y);
        Color tint = particle.StartColor * Color::FromVector(SampleOverLife(m_ColorOverLife, particle));
        tint.a *= Math::Clamp01(SampleOverLife(m_AlphaOverLife, particle).x);
        const Matrix4 pose =
            Math::Compose(particle.Position, Math::AngleAxis(particle.Angle, {0, 0, 1}), Vector3(scale));
        painter.Draw(*picture.Shape, GetSharedMaterial(),
                     {.Transform = space * pose, .Tint = tint, .MainTexture = picture.Page});
    }
}

// Draw fetches from the atlas without checking, so a missing name has to be caught here;
// SetSprites keeps the same rule later.
void ParticleSystem::WhenLoaded() {
    for (const std::string& sprite : m_Sprites)
        if (!m_Atlas || !m_Atlas->HasPicture(sprite))
            throw FormatError(fmt::format("There is no sprite \"{}\" in the particles' atlas", sprite));
}

void ParticleSystem::WhenEnabled() {
    Renderer::WhenEnabled();
    m_Step = FrameLoop::Append(ePhase::ANIMATION, typeid(ParticleSystem), {this, &ParticleSystem::Advance});
    if (m_PlayAutomatically) Start();
}

void ParticleSystem::WhenDisabled() {
    Renderer::WhenDisabled();
    FrameLoop::Remove(m_Step);
    m_Particles.clear();
    m_LastPosition.reset();
    // If only the component was disabled, it stays running and resumes at the same point of its
    // cycle when enabled again.
    if (!GetObject().IsActiveInHierarchy()) m_IsRunning = false;
}

// Leaves out the object's scale, which Spawn applies to the starting offset instead, so it does
// not alter the particles' size.
Matrix4 ParticleSystem::GetDrawTransform() const {
    return m_IsLocal ? Math::Compose(GetObject().GetPosition(), GetObject().GetRotation(), Vector3(1)) : Matrix4(1);
}

void ParticleSystem::Start() {
    if (!std::exchange(m_IsRunning, true)) Rewind();
}

// Existing particles move before new ones are added, because Spawn already moves each new one by
// its own share of the frame. Removal comes last, to catch those that expire in either step.
void ParticleSystem::Advance() {
    for (Particle& particle : m_Particles)
        Move(particle, Time::Delta());
    if (m_IsRunning) EmitDue(Time::Delta());
    std::erase_if(m_Particles, [](const Particle& particle) { return particle.Age >= particle.Lifetime; });
}

void ParticleSystem::EmitDue(float seconds) {
    const Vector3 position = GetObject().GetPosition();
    // The first call after a rewind has no last position and counts as no movement.
    const Vector3 moved = position - std::exchange(m_LastPosition, position).value_or(position);
    m_Time += seconds;
    if (m_Time <= 0) return;

    // Only the part of the frame inside the emission window earns particles. With a duration of 1
    // and no loop, a frame of 0.1 that ends at 1.04 has an overrun of 0.04 and emits for 0.06.
    const float overrun = m_Loops ? 0 : std::max(m_Time - m_Duration, 0.0f);
    const float emitting = std::max(std::min(seconds, m_Time) - overrun, 0.0f);
    // The flag is spent even while emission is off, so that burst is lost rather than postponed.
    if (std::exchange(m_IsBurstDue, false) && m_IsEmissionEnabled) Emit(m_Burst);
    if (m_IsEmissionEnabled) {
        const float earned = m_Rate * emitting + m_RateOverDistance * glm::length(Vector2(moved));
        // Each starts at its own moment of the frame, which keeps streams and trails even.
        for (m_Owed += earned; m_Owed >= 1 && GetParticleCount() < m_MaxParticles; --m_Owed) {
            // How long ago this particle fell due, as a share of the frame. With 0.5 carried over
            // and 2 earned, 2.5 are owed: one starts 0.75 of a frame back, one 0.25, and 0.5 is
            // carried on. The carry stays below 1, so reaching 1 means that something was earned
            // and the divisor is not 0.
            const float since = (m_Owed - 1) / earned;
            Spawn(m_IsLocal ? Vector3(0) : moved * since, seconds * since);
        }
        // Whole particles still owed at the maximum are dropped, so 3.4 becomes 0.4 and no flood
        // follows once there is room.
        m_Owed -= std::floor(m_Owed);
    }

    // A loop keeps the overshoot, so 1.04 of 1 goes on at 0.04, and has its burst due again
    // without repeating the delay.
    if (m_Time < m_Duration) return;
    m_IsRunning = m_IsBurstDue = m_Loops;
    m_Time -= m_Duration;
}

// `back` is how far the object has moved since the particle fell due, and `age` the time since
// then. The negated test also turns away a lifetime that is not a number.
void ParticleSystem::Spawn(Vector3 back, float age) {
    const float lifetime = m_Lifetime.Draw() * m_LifetimeMultiplier;
    if (GetParticleCount() >= m_MaxParticles || !(lifetime > 0)) return;
    const Vector2 inArea{Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f)};
    const Vector3 offset =
        Vector3(inArea * m_Area + Random::InsideUnitCircle() * m_Radius, 0) * GetObject().GetWorldScale();
    // The spread is the full angle: direction 90 with spread 30 gives 75 to 105 degrees.
    const float heading = (m_Direction + m_Spread * Random::Range(-0.5f, 0.5f)) * Math::DEG_TO_RAD;
    const Vector3 velocity = Vector3(std::cos(heading), std::sin(heading), 0) * m_Speed.Draw() * m_SpeedMultiplier;

    Particle& particle = m_Particles.emplace_back();
    particle.Position = m_IsLocal ? offset : GetObject().GetPosition() - back + GetObject().TransformDirection(offset);
    particle.Velocity = m_IsLocal ? velocity : GetObject().TransformDirection(velocity);
    particle.Angle = m_Angle.Draw();
    particle.Spin = m_Spin.Draw();
    particle.Lifetime = lifetime;
    particle.StartSize = m_Size.Draw();
    particle.StartColor = m_Colors.empty() ? m_Color : m_Color * m_Colors[Random::Index(m_Colors.size())];
    particle.Picture = Random::Index(m_Sprites.size());
    Move(particle, age);
}

// Half the pull goes into the position, as under constant acceleration: from rest with gravity 10,
// 0.1 seconds give a drop of 0.05 and a speed of 1. Exponential drag slows without ever reversing,
// and two half steps slow as much as one whole.
void ParticleSystem::Move(Particle& particle, float seconds) const {
    const Vector3 down(0, -m_Gravity, 0);
    const Vector3 pull = m_IsLocal ? GetObject().InverseTransformDirection(down) : down;
    particle.Position += (particle.Velocity + pull * (seconds / 2)) * seconds;
    particle.Velocity = (particle.Velocity + pull * seconds) * std::exp(-m_Drag * seconds);
    particle.Angle += particle.Spin * seconds;
    particle.Age += seconds;
    if (m_Floor) Land(particle);
}

// Works in the particles' own space, so the floor's position and up direction are brought there
// first; the 0 keeps translation out of the direction.
void ParticleSystem::Land(Particle& particle) const {
    const Matrix4 fromWorld = glm::inverse(GetDrawTransform());
    const Vector3 up(fromWorld * Vector4(m_Floor->TransformDirection({0, 1, 0}), 0));
    const float height = glm::dot(particle.Position - Math::TransformPoint(fromWorld, m_Floor->GetPosition()), up);
    const float rising = glm::dot(particle.Velocity, up);
    // A particle below the floor but already rising is left alone, or it would be turned back
    // down.
    if (height >= 0 || rising >= 0) return;

    particle.Position -= up * height;
    // Mirrors the velocity, then scales all of it: falling at 4 with a bounce of 0.5 becomes
    // rising at 2, and sideways speed is halved too.
    particle.Velocity = (particle.Velocity - 2 * rising * up) * m_Bounce.value_or(0);
    particle.Spin *= m_Bounce.value_or(0);
    // Without a bounce setting the particle ends on contact and Advance removes it; a bounce of 0
    // instead stops it where it landed.
    if (!m_Bounce) particle.Age = particle.Lifetime;
}

}
