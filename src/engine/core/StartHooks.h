#pragma once

#define ENGINE_JOIN_TOKENS(a, b) a##b
#define ENGINE_UNIQUE_NAME(prefix, number) ENGINE_JOIN_TOKENS(prefix, number)

/// Has a function without arguments called at start-up or shutdown. Goes in a source file:
///
///     REGISTER_HOOK(BEFORE_FIRST_SCENE, UpdateRunner::CreateInstance);
///
/// Hooks of one moment run by their optional third argument (default 0), then by name.
#define REGISTER_HOOK(moment, ...)                                                                                     \
    static const bool ENGINE_UNIQUE_NAME(s_Hook, __COUNTER__) =                                                        \
        ::Engine::StartHooks::Register(::Engine::eMoment::moment, #__VA_ARGS__, __VA_ARGS__)

namespace Engine {

enum class eMoment {
    ENGINE_START, ///< For the engine's own modules: they add their frame steps here.
    BEFORE_FIRST_SCENE,
    AFTER_FIRST_SCENE,
    ENGINE_STOP, ///< After every object is destroyed, while the window and its context still exist.
};

class StartHooks {
public:
    static bool Register(eMoment moment, const char* name, void (*hook)(), int order = 0);

private:
    friend class Application;

    static void Run(eMoment moment);
};

}
