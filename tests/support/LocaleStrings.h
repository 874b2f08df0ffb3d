#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Kelto::Localization {
class Locale;
}

namespace Testing {

/// For each locale, by its id, the keys of its own string files, of both kinds, each with the resource key of the file
/// that holds it; no locale is "none".
std::map<std::string, std::map<std::string, std::string>>
GatherLocaleStrings(const std::vector<std::optional<Kelto::Localization::Locale>>& locales);

/// The same for the locales that the game ships.
std::map<std::string, std::map<std::string, std::string>> GatherShippedStrings();

}
