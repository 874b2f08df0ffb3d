/*
 * Ties the tweens to the global pause: a hook that runs before the first scene subscribes both
 * handlers, which pass each pause and resume on to all tweens.
 */
#include "framework/presentation/animation/tweening/TweenPauseHandler.h"

#include "engine/core/StartHooks.h"
#include "engine/tween/Tween.h"
#include "framework/foundation/pausing/PauseManager.h"

namespace Kelto::Tweening {

REGISTER_HOOK(BEFORE_FIRST_SCENE, TweenPauseHandler::Initialize);

void TweenPauseHandler::Initialize() {
    PauseManager::Paused.Add(&OnPaused);
    PauseManager::Resumed.Add(&OnResumed);
}

void TweenPauseHandler::OnPaused() { Tween::PauseAll(); }

void TweenPauseHandler::OnResumed() { Tween::ResumeAll(); }

}
