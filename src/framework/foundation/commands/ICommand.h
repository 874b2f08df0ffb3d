#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

class ICommand {
public:
    virtual ~ICommand() = default;

    virtual void Execute() = 0;
    virtual void Revert() = 0;
};

/// For a command whose work ends after `Execute` or `Revert` has returned.
class IAsyncCommand {
public:
    virtual ~IAsyncCommand() = default;

    Event<IAsyncCommand&> Executed;
    Event<IAsyncCommand&> Reverted;
};

class ICommandInvoker {
public:
    virtual ~ICommandInvoker() = default;

    virtual bool HasPrevious() const = 0;
    virtual void Execute(std::shared_ptr<ICommand> command) = 0;
    /// Returns the command that was reverted, or null.
    virtual std::shared_ptr<ICommand> RevertPrevious() = 0;
};

}
