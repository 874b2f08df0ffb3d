/*
 * Exposes a voice-over field and a Play method by name, and hands the voice-over to the scheduler.
 */
#include "framework/audio/voiceovers/VoiceoverBehaviour.h"

#include "framework/audio/voiceovers/VoiceoverManager.h"

namespace Kelto::Audio::Voiceovers {

REGISTER_TYPE(VoiceoverBehaviour, Component);

void VoiceoverBehaviour::Describe(Fields<VoiceoverBehaviour>& fields) {
    fields.Optional("voiceover", &VoiceoverBehaviour::_voiceover);
    fields.Method("Play", &VoiceoverBehaviour::Play);
}

void VoiceoverBehaviour::Play() {
    // The null check comes first, so Instance() is not called without a scheduler.
    if (!VoiceoverManager::IsInstanceNull() && _voiceover) VoiceoverManager::Instance()->Play(_voiceover);
}

}
