#pragma once

#include "framework/foundation/commands/ICommand.h"

namespace Kelto {

/// Sets one value on a receiver and can put the old one back. `TReceiver` is a `Ref` or a `shared_ptr`.
template <class TReceiver, class TValue>
class SetValueCommand : public ICommand {
public:
    SetValueCommand(TReceiver receiver, TValue value) : _nextValue(std::move(value)), _receiver(std::move(receiver)) {
        RequireArgument(_receiver, "receiver");
    }

    void Execute() override {
        _previousValue = GetValue(_receiver);
        SetValue(_receiver, _nextValue);
    }

    void Revert() override { SetValue(_receiver, _previousValue); }

    virtual void Dispose() {
        _nextValue = {};
        _receiver = {};
    }

protected:
    virtual TValue GetValue(const TReceiver& receiver) const = 0;
    virtual void SetValue(const TReceiver& receiver, const TValue& value) = 0;

private:
    TValue _nextValue;
    TValue _previousValue{};
    TReceiver _receiver;
};

}
