/*
 * Forwards the pause and resume hooks to an AudioManager that is looked up once, on creation;
 * without one, both hooks do nothing.
 */
#include "framework/audio/AudioManagerPauseHandler.h"

#include "engine/reflection/Fields.h"
#include "framework/audio/AudioManager.h"

namespace Kelto::Audio {

REGISTER_TYPE(AudioManagerPauseHandler, PausableBehaviour);

void AudioManagerPauseHandler::WhenCreated() { _audioManager = GetComponent<AudioManager>(); }

void AudioManagerPauseHandler::OnPaused() {
    if (!_audioManager) return;
    // Each group paused here needs its counterpart in OnResumed, or it would stay paused.
    _audioManager->PauseSFX();
    _audioManager->PauseAllLoopingSFX();
    _audioManager->PauseVOSFX();
}

void AudioManagerPauseHandler::OnResumed() {
    if (!_audioManager) return;
    _audioManager->ResumeSFX();
    _audioManager->ResumeAllLoopingSFX();
    _audioManager->ResumeVOSFX();
}

}
