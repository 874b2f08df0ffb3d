#pragma once

#include "framework/foundation/patterns/State.h"

namespace Kelto {

/// A state machine whose states are components named by text. Its owner starts it with `SetCurrentState`.
class Context : public SubjectObserver {
public:
    static void Describe(Fields<Context>& fields);

    /// Holds every context at once.
    static bool IsPaused() { return s_isPaused; }
    static void SetPaused(bool isPaused) { s_isPaused = isPaused; }

    std::vector<Ref<State>> States;

    /// Contexts are numbered from 0 as they are created.
    int GetContextID() const { return _contextID; }
    Ref<State> GetCurrentState() const { return _currentState; }
    /// Makes a state current without ending or beginning any.
    void AssignCurrentState(Ref<State> state) { _currentState = state; }
    const std::string& GetPreviousStateId() const { return _previousStateId; }
    void SetPreviousStateId(std::string id) { _previousStateId = std::move(id); }

    virtual void AssignContextToAllStates();
    virtual Ref<State> GetState(const std::string& stateId) const;
    /// Ends the current state and begins this one. An unknown id leaves the machine stopped.
    virtual void SetCurrentState(std::string stateId);

protected:
    void WhenCreated() override;
    void EachFrame() override;
    void AfterFrame() override;

private:
    static inline int s_nextContextID = 0;
    static inline bool s_isPaused = false;

    int _contextID = 0;
    Ref<State> _currentState;
    std::string _previousStateId;
};

}
