#pragma once

#include "framework/foundation/patterns/SubjectObserver.h"

namespace Kelto {

class Context;

/// One state of a `Context`. Once it is done, the context moves on to the state that it names.
class State : public SubjectObserver {
public:
    static void Describe(Fields<State>& fields);

    Callback<void(State&)> OnStateBegin;
    /// Called once, when the state next ends.
    Callback<> OnStateDone;

    bool IsRunning() const { return _isRunning; }
    bool IsDone() const { return _isDone; }
    void SetDone(bool isDone) { _isDone = isDone; }
    const std::string& GetStateId() const { return _stateId; }
    void SetStateId(std::string id) { _stateId = std::move(id); }
    virtual std::string GetNextStateId() { return _nextStateID; }
    void SetNextStateID(std::string id) { _nextStateID = std::move(id); }
    Ref<Context> GetCurrentContext() const { return _currentContext; }

    virtual void AssignContext(Ref<Context> context) { _currentContext = context; }
    /// A subclass that overrides these two calls them too.
    virtual void OnBegin();
    virtual void OnEnd();
    virtual void UpdateState() {}
    virtual void LateUpdateState() {}

private:
    Ref<Context> _currentContext;
    std::string _stateId;
    std::string _nextStateID;
    bool _isRunning = false;
    bool _isDone = false;
};

}
