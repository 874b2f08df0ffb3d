/*
 * Drives the current state once per frame: moves on if it is done, updates it, and gives it a late
 * update after the frame. The pause flag is shared and stops all three.
 */
#include "framework/foundation/patterns/Context.h"

namespace Kelto {

REGISTER_TYPE(Context, SubjectObserver);

void Context::Describe(Fields<Context>& fields) { fields.Optional("states", &Context::States); }

void Context::AssignContextToAllStates() {
    std::erase(States, nullptr);
    // Missing entries were erased above, so each one can be called unchecked.
    for (const Ref<State>& state : States)
        state->AssignContext(this);
}

Ref<State> Context::GetState(const std::string& stateId) const {
    // The first state with a matching id wins.
    for (const Ref<State>& state : States)
        if (state && state->GetStateId() == stateId) return state;
    return nullptr;
}

void Context::SetCurrentState(std::string stateId) {
    if (State* ending = _currentState.Get()) {
        ending->OnEnd();
        _previousStateId = ending->GetStateId();
    }
    _currentState = GetState(stateId);
    if (_currentState) _currentState->OnBegin();
}

void Context::WhenCreated() {
    AssignContextToAllStates();
    _contextID = s_nextContextID++;
}

void Context::EachFrame() {
    if (s_isPaused || !_currentState) return;
    // The new state gets its first update in this same frame, or none if the id was unknown.
    if (_currentState->IsDone()) SetCurrentState(_currentState->GetNextStateId());
    if (_currentState) _currentState->UpdateState();
}

void Context::AfterFrame() {
    if (!s_isPaused && _currentState) _currentState->LateUpdateState();
}

}
