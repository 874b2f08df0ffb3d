/*
 * Keeps one listener alive across scenes and raises an event when the reported audio route differs
 * from the last one.
 */
#include "framework/audio/extras/AudioRouteListener.h"

#include "engine/platform/DeviceFacts.h"
#include "engine/reflection/Fields.h"

namespace Kelto::Audio {

REGISTER_TYPE(AudioRouteListener, Component);

void AudioRouteListener::Describe(Fields<AudioRouteListener>& fields) {
    fields.Method("AudioRouteChangedCallback", &AudioRouteListener::AudioRouteChangedCallback);
}

Ref<AudioRouteListener> AudioRouteListener::Instance() {
    // Relies on WhenCreated having set s_instance by the time AddComponent returns.
    if (!s_instance) SceneObject::Create("AudioRouteListener")->AddComponent<AudioRouteListener>();
    return s_instance;
}

void AudioRouteListener::WhenCreated() {
    if (!s_instance) s_instance = this;
    s_instance->GetObject().KeepAcrossScenes();
    // Starting from "Unknown", a first report of "Speaker" raises the event; in the editor it does
    // not.
    _currentAudioRoute = DeviceFacts::IsEditor() ? SpeakerRoute : "Unknown";
}

void AudioRouteListener::AudioRouteChangedCallback(const std::string& newAudioRoute) {
    if (newAudioRoute == _currentAudioRoute) return;
    // Stored first, so handlers that call GetCurrentAudioRoute see the new route.
    _currentAudioRoute = newAudioRoute;
    OnAudioRouteChanged(newAudioRoute);
}

}
