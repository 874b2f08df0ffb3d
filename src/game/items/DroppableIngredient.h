#pragma once

#include "framework/foundation/patterns/Subject.h"

namespace Engine {
class AudioClip;
class ParticleSystem;
}

namespace Kelto::Baking {

/// Pieces that rain from above into a bowl, as one or more particle streams with a looping sound. Observers are
/// notified, with no value, when the last piece has landed.
class DroppableIngredient : public Subject {
public:
    static constexpr float DEFAULT_VELOCITY = 300;
    static constexpr const char* TAG_SUFFIX = "DroppableIngredient";

    static void Describe(Fields<DroppableIngredient>& fields);

    /// Readies the streams for a fall to that point, no wider than the bowl.
    virtual void Init(Vector3 target, float width);
    virtual void StartDropping();
    virtual void StopDropping();
    bool IsDropping() const { return m_IsDropping; }
    float GetDropTime() const { return m_DropTime; }
    /// How long the first piece takes to come down to the point it falls to.
    float GetFallTime() const { return m_FallTime; }
    const std::string& GetIngredientTagSFX() const { return m_IngredientTagSFX; }

protected:
    void WhenCreated() override;
    void EachFrame() override;
    void WhenDestroyed() override;
    virtual void OnDropCompleted();
    virtual void SetParticleSystemWidth(float maxWidth);
    Routine PlayDelayedSFX();

    std::vector<Ref<ParticleSystem>> m_ParticleSystems;
    float m_Velocity = DEFAULT_VELOCITY;
    std::shared_ptr<AudioClip> m_DropSFX;
    float m_DelaySFX = 0;
    bool m_IsDropping = false;
    float m_DropTime = 0;
    float m_FallTime = 0;
    float m_Timer = 0;
    std::string m_IngredientTagSFX;
    RoutineHandle m_DelayedSFX;
};

}
