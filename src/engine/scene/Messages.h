#pragma once

#include <string>

namespace Engine::Messages {

/// Calls a bound method on the components of the active object with this name, at the start of the next frame.
/// Any thread may send. A message that nothing receives is logged as a warning.
void Send(std::string objectName, std::string method, std::string argument);

}
