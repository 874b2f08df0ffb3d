/*
 * Reads and writes dotted versions, with -1 standing for a number that is missing.
 */
#include "engine/core/Version.h"

#include "engine/core/Errors.h"
#include "engine/core/Strings.h"

#include <fmt/core.h>

namespace Engine {

std::optional<Version> Version::TryParse(std::string_view text) {
    const auto pieces = Strings::Split(text, '.');
    if (pieces.size() < 2 || pieces.size() > 4) return {};
    int numbers[] = {-1, -1, -1, -1};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // A piece that is no number and a negative one both end up below zero, so "1..2" and
        // "1.-2" are refused.
        numbers[i] = Strings::ParseInt(pieces[i]).value_or(-1);
        if (numbers[i] < 0) return {};
    }
    return Version(numbers[0], numbers[1], numbers[2], numbers[3]);
}

Version Version::Parse(std::string_view text) {
    if (const auto version = TryParse(text)) return *version;
    throw FormatError(fmt::format("\"{}\" is not a version.", text));
}

std::string Version::ToString() const {
    std::string text = fmt::format("{}.{}", m_Major, m_Minor);
    // Missing numbers are left out, so 1.2 prints as "1.2".
    for (int number : {m_Build, m_Revision})
        if (number >= 0) text += fmt::format(".{}", number);
    return text;
}

}
