#pragma once

#include "framework/foundation/initialization/InitializationScreen.h"
#include "framework/foundation/initialization/ModuleInitializer.h"
#include "framework/foundation/initialization/ScriptableAction.h"

#include <deque>

namespace Kelto {

/// Drives start-up: the modules in the order listed, at most one a frame, then the game's initializer, then the
/// actions that hand over to the screen flow. After a failure that halts, it stays disabled.
class AppInitializer : public Component {
public:
    static constexpr const char* GameInitializerPath = "Initialization/GameInitializer";

    static void Describe(Fields<AppInitializer>& fields);

    /// Puts up a copy of the template until start-up has succeeded.
    static void Show(Ref<InitializationScreen> screen);
    static void Quit();

    /// Whether the game's initializer has succeeded and every action has run.
    bool HasFinished() const { return _hasFinished; }

protected:
    void WhenCreated() override;
    void EachFrame() override;
    /// Early, so that a frame's module is there for the components of that frame.
    int GetFrameOrder() const override { return -1000; }

private:
    static void OnHidden(Ref<InitializationScreen> screen);

    void Process();
    void OnSucceeded(ScriptableInitializer& initializer);
    void OnFailed(ScriptableInitializer& initializer);
    void InitializeGame();
    void OnGameInitializerSuccess(ScriptableInitializer& initializer);
    void Finish();

    static inline Ref<InitializationScreen> s_initializationScreen;

    ModuleInitializer::List _moduleInitializers;
    std::vector<std::shared_ptr<ScriptableAction>> _postInitializationActions;
    std::shared_ptr<ModuleInitializer> _currentInitializer;
    std::optional<std::deque<std::shared_ptr<ModuleInitializer>>> _queuedInitializers;
    bool _hasFinished = false;
};

}
