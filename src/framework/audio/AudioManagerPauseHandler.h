#pragma once

#include "framework/foundation/pausing/PausableBehaviour.h"

namespace Kelto::Audio {

class AudioManager;

/// Makes effects and the voice-over follow the global pause. Music plays on.
class AudioManagerPauseHandler : public PausableBehaviour {
protected:
    void WhenCreated() override;
    void OnPaused() override;
    void OnResumed() override;

private:
    Ref<AudioManager> _audioManager;
};

}
