#pragma once

#include "engine/audio/AudioChannel.h"
#include "engine/scene/Component.h"

namespace Engine {

/// A channel on a scene object, which may have many. Disabling it stops it.
class AudioSource : public Component, public AudioChannel {
public:
    static void Describe(Fields<AudioSource>& fields);

protected:
    void WhenEnabled() override;
    void WhenDisabled() override { Stop(); }

private:
    bool m_PlayWhenEnabled = false;
};

}
