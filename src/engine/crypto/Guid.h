#pragma once

#include <string>

namespace Engine::Guid {

/// A new random identifier: lower-case hexadecimal in groups of 8-4-4-4-12.
std::string New();

}
