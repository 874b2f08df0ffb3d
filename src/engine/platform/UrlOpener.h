#pragma once

#include <functional>
#include <string>

namespace Engine::UrlOpener {

/// Hands an http, https or mailto address to the user's browser or mail program. Any other is refused with a warning.
void Open(const std::string& url);

/// For tests: gets the addresses in place of the system.
void SetHandler(std::function<void(const std::string& url)> handler);

}
