#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::UI {

/// One input system that the registry can switch on and off, known by its id.
class IInputSystemController {
public:
    virtual ~IInputSystemController() = default;

    virtual std::string GetId() const = 0;
    virtual void DisableInputSystem() = 0;
    virtual void EnableInputSystem() = 0;
};

/// Keeps one input system enabled at a time: a stack of ids whose top is the current system, with the default at the
/// bottom once the stack runs out.
class InputSystemHandler {
public:
    /// Empty when nothing is stacked.
    static std::optional<std::string> GetCurrentSystemId();

    /// The first default stays for the life of the app.
    static void RegisterDefaultSystem(Ref<IInputSystemController> defaultSystem);
    static void RegisterSystem(Ref<IInputSystemController> systemController, bool activeOnRegistered);
    static void ActivateSystem(const std::string& id);
    /// Only the controller that holds its id is taken out: one that was refused leaves the live one alone.
    static void DeregisterSystem(const Ref<IInputSystemController>& systemController);
    static void DeregisterSystem(const std::string& id);
    static void DeactivateCurrentSystem();
    static void DisableCurrentSystemAndEnableDefault();

    static bool IsRegistered(const std::string& id);
    /// Ids from the bottom up.
    static std::vector<std::string> GetStack();

private:
    struct State;
    static State& GetState();
    static void DisableTop();
    /// Drops ids that are no longer registered from the top, then enables what is on top, or else the default.
    static void EnableTopOrDefault();
};

}
