#pragma once

#include "framework/foundation/commands/ICommand.h"

namespace Kelto {

/// Runs commands and keeps them for undoing, the last one first.
class CommandInvoker final : public ICommandInvoker {
public:
    bool HasPrevious() const override { return !_previous.empty(); }
    void Execute(std::shared_ptr<ICommand> command) override;
    std::shared_ptr<ICommand> RevertPrevious() override;

private:
    /// Reverted commands live on until the next `Execute`, as their work may not have ended yet.
    std::vector<std::shared_ptr<ICommand>> _next;
    std::vector<std::shared_ptr<ICommand>> _previous;
};

}
