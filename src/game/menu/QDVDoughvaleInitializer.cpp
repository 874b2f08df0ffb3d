/*
 * Brings the game's own systems up in one fixed order when InitializeGame is called. The
 * transition manager and the services come first, then the user properties, the recipe hooks of
 * photos and pause, the card colours and the advertisement relays.
 */
#include "game/menu/QDVDoughvaleInitializer.h"

#include "framework/foundation/services/CoreServices.h"
#include "game/menu/DoughvaleConstants.h"
#include "game/menu/DoughvaleServices.h"
#include "game/menu/MarketingUtilities.h"
#include "game/menu/orders/DoughvaleOrdersService.h"
#include "game/menu/pause/BakingPausePanelController.h"
#include "game/menu/photos/BakingPhotoManager.h"
#include "game/menu/progression/ProgressionService.h"
#include "game/menu/telemetry/GameTelemetry.h"
#include "game/menu/transitions/SceneTransitionManager.h"

namespace Doughvale {

REGISTER_TYPE(QDVDoughvaleInitializer, GameInitializer);

void QDVDoughvaleInitializer::InitializeGame() {
    // Made now, so that the first screens can already cover and reveal themselves.
    Transitions::SceneTransitionManager::PrewarmInstance();
    InitializeServices();
    CustomUserProperties::InitializeAllCustomUserProperties();
    BakingPhotoManager::ConnectRecipeHooks();
    BakingPausePanelController::ConnectRecipeHooks();
    DoughvaleConstants::PublishCounterColors();
    MarketingUtilities::Initialize();
}

// Both services are registered before either is initialized, so each can already be found by type
// while the other starts. Keep the two steps apart when adding a service that others look up.
void QDVDoughvaleInitializer::InitializeServices() {
    const auto progression = std::make_shared<Progression::ProgressionService>();
    DoughvaleServices::Set<Progression::ProgressionService>(progression);
    // Takes the place of any orders service registered during the modules.
    const std::shared_ptr<IBakingOrdersService> orders = std::make_shared<DoughvaleOrdersService>();
    CoreServices::Set<IBakingOrdersService>(orders);
    orders->Initialize();
    progression->Initialize();
    RecipeManager::SetInGameMusic(IN_GAME_MUSIC);
}

}
