/*
 * Chooses the voice-over lines for the menu's moments and hands them to the shared voice
 * controller. Lines come from the header's fixed lists, from the recipe voice data, or are built
 * here from a dessert's name. Only the tilt hint keeps state, a flag in the save.
 */
#include "game/menu/audio/DoughvaleAudioManager.h"

#include "engine/core/Random.h"
#include "framework/data/saving/SaveManager.h"
#include "game/menu/DoughvaleConstants.h"
#include "game/recipe/voice/VOData.h"

namespace Doughvale {

namespace {

Ref<BakingVOController> Voice() { return BakingVOController::Instance(); }

}

void DoughvaleAudioManager::PlayWelcomeBackVO(BakingVOController::OnQueuedVOEnded onQueuedVOsEndedCallback) {
    Voice()->PlayVO(WELCOME_BACK_VOS[Random::Index(WELCOME_BACK_VOS.size())], std::move(onQueuedVOsEndedCallback));
}

void DoughvaleAudioManager::PlayUnavailableDessertVO() { Voice()->PlayRandomVO(UNAVAILABLE_DESSERT_VOS); }

// A dessert without a line of its own gets the first generic one; if there are no generic lines
// either, nothing is said.
void DoughvaleAudioManager::PlayDessertLearnedVO(const std::string& dessertID) {
    const auto found = VOData::DVQS_EARN_DESSERT.find(dessertID);
    if (found != VOData::DVQS_EARN_DESSERT.end())
        Voice()->PlayVO(found->second);
    else if (!VOData::DVQS_EARNED_DESSERT_GENERIC.empty())
        Voice()->PlayVO(VOData::DVQS_EARNED_DESSERT_GENERIC.front());
}

void DoughvaleAudioManager::PlayLockedDessertEarnedVO(const std::string& lockedDessert) {
    Voice()->PlayVO(sVOInfo(DoughvaleConstants::GetLockedVOPath(lockedDessert), "", true, false, 0, DELAY_TO_NEXT));
}

void DoughvaleAudioManager::PlayTiltVO() {
    const auto saves = SaveManager::Instance();
    // The first call sets this flag after playing, so later calls end here.
    if (saves->Load(ONBOARDING_TILT_KEY, false)) return;
    Voice()->PlayVO(FTUX_TILT_POUR);
    saves->Save(ONBOARDING_TILT_KEY, true);
}

}
