#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

/// A piece of start-up that reports its success or failure, at once or later.
class ScriptableInitializer : public Asset {
public:
    static void Describe(Fields<ScriptableInitializer>& fields);

    Event<ScriptableInitializer&> Failed;
    Event<ScriptableInitializer&> Succeeded;

    virtual bool IsInitialized() const { return _isInitialized; }
    /// Whether a failure stops start-up for good.
    bool GetHaltOnFailure() const { return _haltOnFailure; }

    virtual void Initialize() = 0;

protected:
    virtual void OnFailure();
    virtual void OnSuccess();

private:
    bool _haltOnFailure = false;
    bool _isInitialized = false;
};

}
