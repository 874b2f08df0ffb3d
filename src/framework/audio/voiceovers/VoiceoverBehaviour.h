#pragma once

#include "framework/audio/voiceovers/assets/VoiceoverResource.h"

namespace Kelto::Audio::Voiceovers {

/// Lets a template play a voice-over from one of its events.
class VoiceoverBehaviour : public Component {
public:
    static void Describe(Fields<VoiceoverBehaviour>& fields);

    /// Only while the scheduler exists: it is not created for this.
    void Play();

private:
    VoiceoverPtr _voiceover;
};

}
