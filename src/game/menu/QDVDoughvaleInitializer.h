#pragma once

#include "framework/foundation/initialization/GameInitializer.h"

namespace Doughvale {

/// The game's start-up, after every module: the progression and orders services, and the recipes' music.
class QDVDoughvaleInitializer : public GameInitializer {
public:
    static constexpr const char* IN_GAME_MUSIC = "DV_Doughvale_InGameMusic";

    /// Registers the services and initializes them, the orders first.
    void InitializeServices();

protected:
    void InitializeGame() override;
};

}
