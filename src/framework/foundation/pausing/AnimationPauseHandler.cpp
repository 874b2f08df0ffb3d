/*
 * Disables the clip players that are playing when the pause begins and enables the same ones when
 * it ends, remembering them in a shared list.
 */
#include "framework/foundation/pausing/AnimationPauseHandler.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/core/StartHooks.h"
#include "framework/foundation/pausing/PauseManager.h"

namespace Kelto {

REGISTER_HOOK(BEFORE_FIRST_SCENE, AnimationPauseHandler::Initialize);

void AnimationPauseHandler::Initialize() {
    PauseManager::Paused.Add(&OnPaused);
    PauseManager::Resumed.Add(&OnResumed);
}

void AnimationPauseHandler::OnPaused() {
    for (const Ref<ClipPlayer>& player : FindComponents<ClipPlayer>()) {
        // Idle players stay off the list, so resuming does not enable them.
        if (!player || !player->IsPlaying()) continue;
        player->SetEnabled(false);
        s_animations.push_back(player);
    }
}

void AnimationPauseHandler::OnResumed() {
    // The list is emptied as it is taken, ready for the next pause.
    for (const Ref<ClipPlayer>& player : std::exchange(s_animations, {}))
        if (player) player->SetEnabled(true);
}

}
