/*
 * Keeps a state's flags and callbacks in step as its context begins and ends it.
 */
#include "framework/foundation/patterns/State.h"

namespace Kelto {

REGISTER_TYPE(State, SubjectObserver);

void State::Describe(Fields<State>& fields) {
    fields.Optional("stateId", &State::_stateId);
    fields.Optional("nextStateID", &State::_nextStateID);
}

void State::OnBegin() {
    OnStateBegin(*this);
    _isRunning = true;
    _isDone = false;
}

void State::OnEnd() {
    _isRunning = false;
    OnStateDone();
    // Cleared so that a state entered again does not call an old callback.
    OnStateDone = nullptr;
}

}
