#pragma once

#include "framework/foundation/initialization/ScriptableInitializer.h"

namespace Kelto {

/// The game's own start-up, which runs after every module.
class GameInitializer : public ScriptableInitializer {
public:
    /// An error counts as a failure, and is passed on.
    void Initialize() override;

protected:
    virtual void InitializeGame() = 0;
};

}
