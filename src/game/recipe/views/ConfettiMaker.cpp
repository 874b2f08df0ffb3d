/*
 * Starts and stops the confetti particles together with their sounds. One flag guards both ends,
 * so a second Begin or an End without a Begin does nothing.
 */
#include "game/recipe/views/ConfettiMaker.h"

#include "engine/audio/AudioClip.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/audio/AudioManager.h"

namespace Kelto::Baking {

REGISTER_TYPE(ConfettiMaker, Subject);

void ConfettiMaker::Describe(Fields<ConfettiMaker>& fields) {
    fields.Optional("confetti", &ConfettiMaker::m_Confetti);
    fields.Optional("startSFX", &ConfettiMaker::m_StartSFX);
    fields.Optional("loopSFX", &ConfettiMaker::m_LoopSFX);
    fields.Optional("endSFX", &ConfettiMaker::m_EndSFX);
    fields.Optional("oneShotSFX", &ConfettiMaker::m_OneShotSFX);
}

void ConfettiMaker::Begin() {
    if (m_IsActive) return;
    // Set before the audio check, so that End still stops the particles when there is no audio
    // manager.
    m_IsActive = true;
    if (m_Confetti) m_Confetti->Play();
    if (AudioManager::IsInstanceNull()) return;
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (m_OneShotSFX) audio->PlaySFX(m_OneShotSFX);
    if (m_LoopSFX) audio->PlayLoopingSFX(SFX_TAG, m_StartSFX, m_LoopSFX, m_EndSFX, 1, false);
}

void ConfettiMaker::End() {
    if (!m_IsActive) return;
    m_IsActive = false;
    if (m_Confetti) m_Confetti->Stop();
    if (AudioManager::IsInstanceNull()) return;
    const Ref<AudioManager> audio = AudioManager::Instance();
    // The loop may never have started, as its clip is optional.
    if (audio->IsLoopingSFXPlaying(SFX_TAG)) audio->StopLoopingSFX(SFX_TAG, true);
}

void ConfettiMaker::WhenDestroyed() {
    // Ends the loop before the object goes, or nothing here would be left to stop it.
    End();
    Subject::WhenDestroyed();
}

}
