/*
 * Keeps executed commands on a stack, from which reverting takes the newest and moves it to a
 * second list.
 */
#include "framework/foundation/commands/CommandInvoker.h"

namespace Kelto {

void CommandInvoker::Execute(std::shared_ptr<ICommand> command) {
    RequireArgument(command, "command");
    command->Execute();
    // Recorded only after `Execute` has returned, so a command that throws never becomes undoable.
    _previous.push_back(std::move(command));
    _next.clear();
}

std::shared_ptr<ICommand> CommandInvoker::RevertPrevious() {
    if (_previous.empty()) return nullptr;
    std::shared_ptr<ICommand> command = std::move(_previous.back());
    _previous.pop_back();
    command->Revert();
    _next.push_back(command);
    return command;
}

}
