#pragma once

#include "framework/foundation/pausing/PausableBehaviour.h"

namespace Kelto::Sprites::Animations {

class KeltoAnimatedSprite;

/// Holds its object's animated sprite still during the global pause, and resumes only what it paused.
class KeltoAnimatedSpritePauseHandler : public PausableBehaviour {
protected:
    void WhenCreated() override;
    void OnPaused() override;
    void OnResumed() override;

private:
    Ref<KeltoAnimatedSprite> _sprite;
    bool _isPaused = false;
};

}
