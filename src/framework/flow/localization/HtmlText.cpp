/*
 * Decodes character references in a single pass from left to right. The loop finds each "&" and a
 * nearby ";", hands the name between them to the lookup, and writes the character as UTF-8.
 * Whatever the lookup declines is copied byte by byte.
 */
#include "framework/flow/localization/HtmlText.h"

#include "engine/core/Strings.h"

#include <array>
#include <charconv>
#include <utility>

namespace Kelto::Localization {

namespace {

constexpr std::array<std::pair<std::string_view, char32_t>, 12> NAMED = {{{"amp", U'&'},
                                                                          {"lt", U'<'},
                                                                          {"gt", U'>'},
                                                                          {"quot", U'"'},
                                                                          {"apos", U'\''},
                                                                          {"nbsp", U'\u00A0'},
                                                                          {"copy", U'\u00A9'},
                                                                          {"reg", U'\u00AE'},
                                                                          {"hellip", U'\u2026'},
                                                                          {"ndash", U'\u2013'},
                                                                          {"mdash", U'\u2014'},
                                                                          {"euro", U'\u20AC'}}};

std::optional<char32_t> ReadReference(std::string_view name) {
    // A numeric name needs something after "#": "#233" is read in base 10 and "#xE9" in base 16,
    // and both give U+00E9. A lone "#" falls through to the table, which has no such name.
    if (name.size() > 1 && name[0] == '#') {
        const bool isHex = name[1] == 'x' || name[1] == 'X';
        const std::string_view digits = name.substr(isHex ? 2 : 1);
        std::uint32_t value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, isHex ? 16 : 10);
        // The digits must be used up to the last one, so "#12a" is refused, as are "#x", a number
        // too big for 32 bits and one above the last Unicode code point.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value > 0x10FFFF)
            return std::nullopt;
        return static_cast<char32_t>(value);
    }
    for (const auto& [named, character] : NAMED)
        if (named == name) return character;
    return std::nullopt;
}

}

std::string DecodeHtml(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t end = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
        // The name may have at most nine characters, so a stray "&" does not pair with a semicolon
        // much later in the sentence.
        const auto character = end != std::string_view::npos && end - i <= 10
                                   ? ReadReference(text.substr(i + 1, end - i - 1))
                                   : std::nullopt;
        if (!character) {
            decoded += text[i];
            continue;
        }
        Engine::Strings::AppendUtf8(decoded, *character);
        // Moves to the ";", and the loop steps past it. Output is not read again: "&amp;lt;"
        // becomes "&lt;", not "<".
        i = end;
    }
    return decoded;
}

}
