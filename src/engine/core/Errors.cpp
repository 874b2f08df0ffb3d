/*
 * Builds each error's text at construction, so that what() already carries the parameter or the
 * file and line.
 */
#include "engine/core/Errors.h"

#include <fmt/format.h>

namespace Engine {

// "Bad size" with "width" reads "Bad size (parameter 'width')"; an empty parameter leaves the
// message as it is.
ArgumentError::ArgumentError(const std::string& message, std::string_view parameter)
    : Error(parameter.empty() ? message : fmt::format("{} (parameter '{}')", message, parameter)),
      m_Parameter(parameter) {}

ArgumentNullError::ArgumentNullError(std::string_view parameter) : ArgumentError("A value is missing", parameter) {}

ArgumentOutOfRangeError::ArgumentOutOfRangeError(std::string_view parameter)
    : ArgumentError("A value is out of range", parameter) {}

LoadError::LoadError(std::string_view file, int line, std::string_view message)
    : Error(fmt::format("{}:{}: {}", file, line, message)) {}

}
