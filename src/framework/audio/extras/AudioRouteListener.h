#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

#include <string>

namespace Kelto::Audio {

/// Knows where the device sends its sound, as far as the native layer reports it. Android reports nothing.
class AudioRouteListener : public Component {
public:
    static constexpr const char* AirplayRoute = "Airplay";
    static constexpr const char* HeadphonesRoute = "Headphones";
    static constexpr const char* SpeakerRoute = "Speaker";

    static void Describe(Fields<AudioRouteListener>& fields);

    static Ref<AudioRouteListener> Instance();
    static bool IsInstanceNull() { return !s_instance; }

    Event<const std::string&> OnAudioRouteChanged;

    const std::string& GetCurrentAudioRoute() const { return _currentAudioRoute; }
    /// The native layer sends this as a message to the listener's object.
    void AudioRouteChangedCallback(const std::string& newAudioRoute);

protected:
    void WhenCreated() override;

private:
    static inline Ref<AudioRouteListener> s_instance;

    std::string _currentAudioRoute;
};

}
