/*
 * Switches between input systems through one process-wide state: a registry by id and a stack of
 * ids whose top is the current system. A system has to be registered before it can be activated;
 * activating disables the old top and pushes the new id, and deactivating pops it and enables what
 * lies beneath. An id may stand in the stack more than once. Deregistering takes an id off the top
 * only, so leftovers lower down are dropped when they surface.
 */
#include "framework/ui/views/InputSystemHandler.h"

#include "engine/core/Log.h"

namespace Kelto::UI {

struct InputSystemHandler::State {
    OrderedMap<std::string, Ref<IInputSystemController>> Registered;
    Ref<IInputSystemController> Default;
    std::vector<std::string> Stack;
};

InputSystemHandler::State& InputSystemHandler::GetState() {
    // Allocated once and never deleted, so a controller that deregisters while statics are being
    // destroyed still finds the state alive.
    static auto* const s_state = new State;
    return *s_state;
}

std::optional<std::string> InputSystemHandler::GetCurrentSystemId() {
    const State& state = GetState();
    if (state.Stack.empty()) return std::nullopt;
    return state.Stack.back();
}

bool InputSystemHandler::IsRegistered(const std::string& id) { return GetState().Registered.contains(id); }

std::vector<std::string> InputSystemHandler::GetStack() { return GetState().Stack; }

namespace {

// Compares the controller itself, not its id, which catches one object registered a second time
// under another id.
bool IsControllerRegistered(const OrderedMap<std::string, Ref<IInputSystemController>>& registered,
                            const Ref<IInputSystemController>& controller) {
    for (const auto& [id, entry] : registered)
        if (entry == controller) return true;
    return false;
}

}

void InputSystemHandler::DisableTop() {
    State& state = GetState();
    if (state.Stack.empty()) return;
    const auto found = state.Registered.find(state.Stack.back());
    if (found != state.Registered.end() && found->second) found->second->DisableInputSystem();
}

void InputSystemHandler::EnableTopOrDefault() {
    State& state = GetState();
    // With A, B, A stacked and B deregistered, deactivating A leaves A, B; B is dropped here and
    // the lower A is enabled.
    while (!state.Stack.empty() && !state.Registered.contains(state.Stack.back()))
        state.Stack.pop_back();
    if (!state.Stack.empty()) {
        if (const auto& top = state.Registered.at(state.Stack.back())) top->EnableInputSystem();
    } else if (state.Default) {
        state.Default->EnableInputSystem();
        // Back on the stack, the default is reported as current and is disabled by the next
        // activation.
        state.Stack.push_back(state.Default->GetId());
    }
}

void InputSystemHandler::RegisterDefaultSystem(Ref<IInputSystemController> defaultSystem) {
    State& state = GetState();
    if (state.Default || !defaultSystem) return;
    const std::string id = defaultSystem->GetId();
    if (state.Registered.contains(id) || IsControllerRegistered(state.Registered, defaultSystem)) return;
    // The current system is switched off first, as the default goes on top of any ids already
    // stacked.
    DisableTop();
    state.Registered[id] = defaultSystem;
    state.Default = defaultSystem;
    defaultSystem->EnableInputSystem();
    state.Stack.push_back(id);
}

void InputSystemHandler::RegisterSystem(Ref<IInputSystemController> systemController, bool activeOnRegistered) {
    if (!systemController) return;
    State& state = GetState();
    const std::string id = systemController->GetId();
    if (id.empty() || state.Registered.contains(id) || IsControllerRegistered(state.Registered, systemController)) {
        Log::Error(
            "Attempting to register the existing ID, {}, or the existing systemcontroller is already registered.", id);
        return;
    }
    // Entered before activation, because `ActivateSystem` ignores an id it cannot find. A system
    // that is not to be active is told to switch off, whatever state it arrived in.
    state.Registered[id] = systemController;
    if (activeOnRegistered)
        ActivateSystem(id);
    else
        systemController->DisableInputSystem();
}

void InputSystemHandler::ActivateSystem(const std::string& id) {
    State& state = GetState();
    const auto found = state.Registered.find(id);
    if (found == state.Registered.end()) return;
    if (!state.Stack.empty()) {
        // Activating the current system again changes nothing, so one deactivation is still enough
        // to leave it.
        if (state.Stack.back() == id) return;
        DisableTop();
    }
    if (found->second) found->second->EnableInputSystem();
    state.Stack.push_back(id);
}

void InputSystemHandler::DeregisterSystem(const Ref<IInputSystemController>& systemController) {
    if (!systemController) return;
    State& state = GetState();
    const std::string id = systemController->GetId();
    const auto found = state.Registered.find(id);
    // A controller refused for a name that another holds must not take that one out.
    if (found == state.Registered.end() || found->second != systemController) return;
    DeregisterSystem(id);
}

void InputSystemHandler::DeregisterSystem(const std::string& id) {
    State& state = GetState();
    const auto found = state.Registered.find(id);
    if (found == state.Registered.end()) return;
    // Copied out, because erasing the entry invalidates `found`, and the controller is still
    // needed for disabling.
    const Ref<IInputSystemController> controller = found->second;
    const bool wasOnTop = !state.Stack.empty() && state.Stack.back() == id;
    // Erased before `EnableTopOrDefault`, whose loop then drops this id lower down too, instead of
    // enabling the system again.
    state.Registered.erase(id);
    if (!wasOnTop) return;
    state.Stack.pop_back();
    if (controller) controller->DisableInputSystem();
    EnableTopOrDefault();
}

void InputSystemHandler::DeactivateCurrentSystem() {
    State& state = GetState();
    if (state.Stack.empty()) return;
    DisableTop();
    // When the default is the sole entry it is disabled, popped, then enabled and pushed again, so
    // the stack does not stay empty.
    state.Stack.pop_back();
    EnableTopOrDefault();
}

void InputSystemHandler::DisableCurrentSystemAndEnableDefault() {
    State& state = GetState();
    // Checked before anything changes, so a throw leaves the stack and the current system as they
    // were.
    if (!state.Default) throw InvalidOperationError("No default input system is registered.");
    DisableTop();
    state.Stack.clear();
    state.Stack.push_back(state.Default->GetId());
    state.Default->EnableInputSystem();
}

}
