/*
 * Registers the source as a component, describes its fields and starts it on enabling if so set.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/reflection/Fields.h"

namespace Engine {

REGISTER_TYPE(AudioSource, Component);

void AudioSource::Describe(Fields<AudioSource>& fields) {
    // Protected members of `AudioChannel` can be pointed to from here only through `AudioSource`.
    fields.Optional("clip", &AudioSource::m_Clip);
    fields.Optional("volume", &AudioSource::m_Volume);
    fields.Optional("pitch", &AudioSource::m_Pitch);
    fields.Optional("loop", &AudioSource::m_Loop);
    fields.Optional("mute", &AudioSource::m_Mute);
    fields.Optional("playWhenEnabled", &AudioSource::m_PlayWhenEnabled);
}

void AudioSource::WhenEnabled() {
    if (m_PlayWhenEnabled) Play();
}

}
