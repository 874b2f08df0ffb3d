#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Text is UTF-8 in `std::string`. Nothing here depends on the system's locale.
namespace Engine::Strings {

std::string Trim(std::string_view text);
bool IsBlank(std::string_view text);
bool Contains(std::string_view text, std::string_view piece);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

/// Every piece between separators, empty ones included.
std::vector<std::string> Split(std::string_view text, char separator);
/// The trimmed, non-empty pieces.
std::vector<std::string> SplitList(std::string_view text, char separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);
/// The text for a log line: whole when it is short, else its start, cut at a character, and its length.
std::string Excerpt(std::string_view text, std::size_t mostBytes = 200);

/// Case mapping covers all of Unicode, one character at a time.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

bool IsLetter(char32_t character);
bool IsDigit(char32_t character);
bool IsUpper(char32_t character);
bool IsLower(char32_t character);

/// Malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& text, char32_t character);

/// The whole text must be the number; blanks around it and a "+" are allowed.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseLong(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// "true" or "false", in any case.
std::optional<bool> ParseBool(std::string_view text);

inline std::string ToText(std::string_view text) { return std::string(text); }
inline std::string ToText(const char* text) { return text; }
/// "True" or "False".
std::string ToText(bool value);
/// 7 and 15 significant digits, as in "0.1" or "1E+20".
std::string ToText(float value);
std::string ToText(double value);
template <std::integral T>
std::string ToText(T value) {
    return std::to_string(value);
}

/// Fills a pattern that comes from data: "{0} of {1}", with "{{" and "}}" for braces.
/// Throws `FormatError` for a stray brace or an index without an argument.
std::string FormatWith(std::string_view pattern, std::span<const std::string> arguments);
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatWith(pattern, std::vector<std::string>{ToText(args)...});
}

}
