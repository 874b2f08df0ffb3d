/*
 * Turns the way the game's own start-up ends, by return or by exception, into a success or failure
 * report.
 */
#include "framework/foundation/initialization/GameInitializer.h"

namespace Kelto {

REGISTER_TYPE(GameInitializer, ScriptableInitializer);

void GameInitializer::Initialize() {
    try {
        InitializeGame();
        OnSuccess();
    } catch (const std::exception&) {
        OnFailure();
        throw;
    }
}

}
