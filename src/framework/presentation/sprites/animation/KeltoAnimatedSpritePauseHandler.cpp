/*
 * Passes the global pause on to the animated sprite of the same object.
 */
#include "framework/presentation/sprites/animation/KeltoAnimatedSpritePauseHandler.h"

#include "engine/reflection/Fields.h"
#include "framework/presentation/sprites/animation/KeltoAnimatedSprite.h"

namespace Kelto::Sprites::Animations {

REGISTER_TYPE(KeltoAnimatedSpritePauseHandler, PausableBehaviour);

void KeltoAnimatedSpritePauseHandler::WhenCreated() { _sprite = GetComponent<KeltoAnimatedSprite>(); }

void KeltoAnimatedSpritePauseHandler::OnPaused() {
    // A sprite that was already still leaves `_isPaused` false, so the end of the global pause
    // does not set it going.
    if (!_sprite || !_sprite->IsPlaying()) return;
    _sprite->Pause();
    _isPaused = true;
}

void KeltoAnimatedSpritePauseHandler::OnResumed() {
    // The exchange clears the flag, so a repeated resume does nothing.
    if (std::exchange(_isPaused, false) && _sprite) _sprite->Resume();
}

}
