/*
 * Connects the recipe's hooks to the check mark, the idle prompts and the payoff sounds, so that
 * recipe code reaches them through RecipeHooks alone.
 */
#include "game/presentation/GamePresentationInitializer.h"

#include "game/presentation/audio/BakingAudioManager.h"
#include "game/presentation/feedback/BakingFlash.h"
#include "game/presentation/prompts/InactivityObject.h"
#include "game/recipe/RecipeHooks.h"

namespace Kelto::Baking {

REGISTER_TYPE(GamePresentationInitializer, ModuleInitializer);

namespace {
void ShowRecipeCheckmark(Ref<SceneObject> checkmark, Callback<> onDisappeared) {
    const Ref<Checkmark> tick = checkmark ? checkmark->GetComponentInChildren<Checkmark>() : nullptr;
    // With no check mark to show, the callback runs at once, so whatever waits for it to disappear
    // still continues.
    if (!tick) {
        onDisappeared();
        return;
    }
    tick->Show(std::move(onDisappeared));
}

void ClearIdlePrompts() {
    InactivityManager::Instance()->StopAllInactivityObjects();
    InactivityManager::Instance()->ClearList();
}

void PlayShortPayoff(bool muteMusic) { BakingAudioManager::Instance()->PlayShortPayoffSFX(muteMusic); }
void PlayPayoff() { BakingAudioManager::Instance()->PlayPayoffSFX(false); }
}

void GamePresentationInitializer::ConnectRecipeHooks() {
    // A second pass would add the handlers to the events again, so one request could be answered
    // twice.
    if (m_IsConnected) return;
    m_IsConnected = true;
    RecipeHooks::ShowCheckmark = &ShowRecipeCheckmark;
    RecipeHooks::IdlePromptsCleared.Add(&ClearIdlePrompts);
    RecipeHooks::ShortPayoffRequested.Add(&PlayShortPayoff);
    RecipeHooks::PayoffRequested.Add(&PlayPayoff);
}

void GamePresentationInitializer::InitializeModule() {
    ConnectRecipeHooks();
    OnSuccess();
}

}
