/*
 * Times a fall of particles and plays a looping sound with it. `Init` must come before
 * `StartDropping`, because it works out the drop time that `EachFrame` counts towards. When that
 * time is reached, the streams and sound stop and the observers are notified; a direct call to
 * `StopDropping` ends the fall without notifying them.
 */
#include "game/items/DroppableIngredient.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/PauseManager.h"

namespace Kelto::Baking {

REGISTER_TYPE(DroppableIngredient, Subject);

void DroppableIngredient::Describe(Fields<DroppableIngredient>& fields) {
    fields.Optional("particleSystems", &DroppableIngredient::m_ParticleSystems);
    fields.Optional("velocity", &DroppableIngredient::m_Velocity);
    fields.Optional("dropSFX", &DroppableIngredient::m_DropSFX);
    fields.Optional("delaySFX", &DroppableIngredient::m_DelaySFX);
}

// The sound's tag is fixed at creation: an object named "Sugar" gets "SugarDroppableIngredient",
// and a later change of name does not alter it.
void DroppableIngredient::WhenCreated() { m_IngredientTagSFX = GetObject().GetName() + TAG_SUFFIX; }

void DroppableIngredient::WhenDestroyed() {
    Subject::WhenDestroyed();
    for (const Ref<ParticleSystem>& system : m_ParticleSystems)
        if (system) system->Stop();
    m_ParticleSystems.clear();
    // The manager may already be gone when the scene is torn down.
    if (!AudioManager::IsInstanceNull()) AudioManager::Instance()->RemoveLoopingSFX(m_IngredientTagSFX);
}

void DroppableIngredient::Init(Vector3 target, float width) {
    // Only the height counts: 600 units at a speed of 300 take 2 seconds.
    const float fallTime = std::abs(GetObject().GetPosition().y - target.y) / m_Velocity;
    m_FallTime = fallTime;
    const float count = static_cast<float>(m_ParticleSystems.size());
    for (size_t index = 0; index < m_ParticleSystems.size(); ++index) {
        const Ref<ParticleSystem>& system = m_ParticleSystems[index];
        // Spreads the starts over one second: four streams begin at 0, 0.25, 0.5 and 0.75.
        system->SetStartDelay(static_cast<float>(index) / count);
        system->SetStartLifetime(fallTime);
        system->SetStartSpeed(m_Velocity);
    }
    m_DropTime = fallTime + (m_ParticleSystems.empty() ? 0 : m_ParticleSystems.back()->GetDuration());
    SetParticleSystemWidth(width);
}

void DroppableIngredient::SetParticleSystemWidth(float maxWidth) {
    if (m_ParticleSystems.empty()) return;
    // One piece narrower than the bowl, so that none lands on its rim.
    const float size = m_ParticleSystems.front()->GetStartSize();
    for (const Ref<ParticleSystem>& system : m_ParticleSystems)
        system->GetObject().SetLocalScale({maxWidth - size, 1, 1});
}

void DroppableIngredient::StartDropping() {
    for (const Ref<ParticleSystem>& system : m_ParticleSystems)
        system->Play();
    // Cancels a sound still waiting from an earlier start, so that two never run side by side.
    m_DelayedSFX.Stop();
    // Set before the routine is started, because the routine plays nothing unless it finds the
    // flag set.
    m_IsDropping = true;
    m_Timer = 0;
    m_DelayedSFX = StartRoutine(PlayDelayedSFX(), [] { return PauseManager::Instance()->IsPaused(); });
}

Routine DroppableIngredient::PlayDelayedSFX() {
    if (m_DelaySFX > 0) co_await WaitSeconds(m_DelaySFX);
    // Checked after the wait, as the drop may have ended meanwhile.
    if (m_IsDropping && m_DropSFX) AudioManager::Instance()->PlayLoopingSFX(m_IngredientTagSFX, m_DropSFX, 1, false);
}

void DroppableIngredient::EachFrame() {
    if (!m_IsDropping || PauseManager::Instance()->IsPaused()) return;
    // Paused frames return above, so a pause lengthens the drop instead of using it up.
    m_Timer += Time::Delta();
    if (m_Timer >= m_DropTime) OnDropCompleted();
}

void DroppableIngredient::OnDropCompleted() {
    // Stopping comes first, so an observer that starts a new drop does not have it stopped
    // straight afterwards.
    StopDropping();
    NotifyObservers();
}

void DroppableIngredient::StopDropping() {
    for (const Ref<ParticleSystem>& system : m_ParticleSystems)
        if (system) system->Stop();
    m_IsDropping = false;
    m_DelayedSFX.Stop();
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (audio->IsLoopingSFXPlaying(m_IngredientTagSFX)) audio->StopLoopingSFX(m_IngredientTagSFX, true);
}

}
