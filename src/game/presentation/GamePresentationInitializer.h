#pragma once

#include "framework/foundation/initialization/ModuleInitializer.h"

namespace Kelto::Baking {

/// The start-up module of the game's presentation helpers: it answers the recipe's requests for the check mark, the
/// idle prompts and the short payoff jingle.
class GamePresentationInitializer : public ModuleInitializer {
public:
    /// Safe to call more than once.
    static void ConnectRecipeHooks();

protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override { return m_IsConnected; }

private:
    static inline bool m_IsConnected = false;
};

}
