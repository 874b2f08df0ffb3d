/*
 * Text helpers for UTF-8 strings: trimming, splitting, case mapping, number parsing and
 * formatting, and pattern filling. Case mapping decodes to code points, maps them one by one and
 * encodes them again, and the character tests use the same locale object, so neither depends on
 * the process's current locale. Parsers report bad input as an empty optional, whereas filling a
 * pattern throws. Malformed UTF-8 does not fail either: it turns into the replacement character.
 */
#include "engine/core/Strings.h"

#include "engine/core/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cwctype>

namespace Engine::Strings {

namespace {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// The result points into the caller's text, so it must not outlive that text.
std::string_view TrimView(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

// The surrogates, 0xD800 to 0xDFFF, are excluded because they are not characters of their own in
// UTF-8.
bool IsScalarValue(char32_t character) { return character <= 0x10FFFF && (character < 0xD800 || character > 0xDFFF); }

// Created once and kept for the life of the process. Where "C.UTF-8" is not available the plain
// "C" locale takes its place.
locale_t GetUnicodeLocale() {
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    static const locale_t locale = unicode ? unicode : newlocale(LC_CTYPE_MASK, "C", nullptr);
    return locale;
}

// Maps one code point to one code point, though its length in bytes may change.
std::string MapCase(std::string_view text, wint_t (*map)(wint_t, locale_t)) {
    std::string result;
    for (const char32_t character : DecodeUtf8(text))
        AppendUtf8(result, map(character, GetUnicodeLocale()));
    return result;
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = TrimView(text);
    // `from_chars` takes no leading plus, so one is removed: "+5" gives 5. "+-5" keeps its plus
    // and therefore fails, as does "++5".
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The number must fill the whole trimmed text: "12px" is refused, and so are empty text and a
    // value outside the type's range.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::string NumberText(double value, int digits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The test for zero also catches negative zero, which would print as "-0". With 7 digits, 1e10
    // becomes "1E+10".
    return value == 0 ? "0" : fmt::format("{:.{}G}", value, digits);
}

}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }
bool IsBlank(std::string_view text) { return TrimView(text).empty(); }
bool Contains(std::string_view text, std::string_view piece) { return text.find(piece) != std::string_view::npos; }

// The search goes on behind each match, so inserted text is not searched again: replacing "aa" by
// "b" in "aaa" gives "ba". An empty `from` changes nothing, as it would match forever.
std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    for (size_t at = 0; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

// Gives one piece more than there are separators, empty ones included: "a,,b" gives three pieces,
// and empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (size_t at = 0; (at = text.find(separator)) != std::string_view::npos; text.remove_prefix(at + 1))
        pieces.emplace_back(text.substr(0, at));
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> SplitList(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (const std::string& piece : Split(text, separator))
        if (!IsBlank(piece)) pieces.push_back(Trim(piece));
    return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    return fmt::to_string(fmt::join(pieces, separator));
}

std::string Excerpt(std::string_view text, std::size_t mostBytes) {
    if (text.size() <= mostBytes) return std::string(text);
    // `end` is the first byte left out. If it is a continuation byte, its character began earlier
    // and is dropped whole: a two-byte character cut at 1 backs off to 0. The note added at the
    // end comes on top of `mostBytes`.
    std::size_t end = mostBytes;
    // Back off over continuation bytes, so that no character is cut in two.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return fmt::format("{}... ({} bytes in all)", text.substr(0, end), text.size());
}

std::string ToUpper(std::string_view text) { return MapCase(text, towupper_l); }
std::string ToLower(std::string_view text) { return MapCase(text, towlower_l); }
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a == b) return true;
    // Names and codes are mostly plain ASCII, where the Unicode mapping is the ASCII one; compare those without
    // building two upper-case copies. Other text can match one of another length, such as "\u0131" and "I".
    const auto isAscii = [](std::string_view text) {
        return std::ranges::all_of(text, [](char character) { return static_cast<unsigned char>(character) < 0x80; });
    };
    if (!isAscii(a) || !isAscii(b)) return ToUpper(a) == ToUpper(b);
    const auto upper = [](char character) {
        return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
    };
    return a.size() == b.size() && std::ranges::equal(a, b, {}, upper, upper);
}

bool IsLetter(char32_t character) { return iswalpha_l(character, GetUnicodeLocale()); }
bool IsDigit(char32_t character) { return iswdigit_l(character, GetUnicodeLocale()); }
bool IsUpper(char32_t character) { return iswupper_l(character, GetUnicodeLocale()); }
bool IsLower(char32_t character) { return iswlower_l(character, GetUnicodeLocale()); }

std::u32string DecodeUtf8(std::string_view text) {
    // The smallest code point allowed for each count of continuation bytes; anything lower is an
    // overlong form and is rejected.
    constexpr char32_t SMALLEST[] = {0, 0x80, 0x800, 0x10000};
    std::u32string result;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i++]);
        if (lead < 0x80) {
            result += lead;
            continue;
        }
        // Counts the continuation bytes that the lead byte announces: 0xE2 gives 2. A stray
        // continuation byte or a lead from 0xF8 up gives 0, which is invalid below.
        const int tail = lead >= 0xF8 ? 0 : (lead >= 0xC0) + (lead >= 0xE0) + (lead >= 0xF0);
        char32_t character = lead & (0x3F >> tail);
        int read = 0;
        // Stops before a byte that does not continue the character, so that byte is read as the
        // next lead: E2 41 gives U+FFFD and then "A". For E2 82 AC the value grows from 2 to 0x82
        // to 0x20AC.
        for (; read < tail && i < text.size() && (text[i] & 0xC0) == 0x80; ++read)
            character = character << 6 | (text[i++] & 0x3F);
        const bool valid = tail > 0 && read == tail && character >= SMALLEST[tail] && IsScalarValue(character);
        result += valid ? character : REPLACEMENT_CHARACTER;
    }
    return result;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string result;
    for (const char32_t character : text)
        AppendUtf8(result, character);
    return result;
}

void AppendUtf8(std::string& text, char32_t character) {
    constexpr unsigned LEADS[] = {0, 0xC0, 0xE0, 0xF0};
    if (!IsScalarValue(character)) character = REPLACEMENT_CHARACTER;
    // Counts the continuation bytes needed. U+20AC needs 2: the lead is 0xE0 | 2 = E2, and the
    // loop adds 82 and AC, six bits at a time from the top.
    int tail = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
    text += static_cast<char>(LEADS[tail] | character >> (6 * tail));
    while (tail-- > 0)
        text += static_cast<char>(0x80 | (character >> (6 * tail) & 0x3F));
}

std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }
std::optional<std::int64_t> ParseLong(std::string_view text) { return ParseNumber<std::int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseNumber<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseNumber<double>(text); }

std::optional<bool> ParseBool(std::string_view text) {
    const std::string word = ToLower(TrimView(text));
    if (word != "true" && word != "false") return std::nullopt;
    return word == "true";
}

std::string ToText(bool value) { return value ? "True" : "False"; }
// Seven digits hide the error of a float's binary form, so 0.1f reads "0.1"; the double version
// uses 15 for the same effect.
std::string ToText(float value) { return NumberText(value, 7); }
std::string ToText(double value) { return NumberText(value, 15); }

std::string FormatWith(std::string_view pattern, std::span<const std::string> arguments) {
    std::string result;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char next = pattern[i];
        if (next != '{' && next != '}') {
            result += next;
        } else if (i + 1 < pattern.size() && pattern[i + 1] == next) {
            // A doubled brace stands for one literal brace; the extra increment skips its twin.
            result += pattern[i++];
        } else {
            // A closing brace on its own gets no index and so throws below, like an unclosed one.
            // All between the braces must be a number, so "{0:F2}" throws too.
            const size_t end = next == '{' ? pattern.find('}', i) : std::string_view::npos;
            const auto index =
                end == std::string_view::npos ? std::nullopt : ParseNumber<size_t>(pattern.substr(i + 1, end - i - 1));
            if (!index || *index >= arguments.size())
                throw FormatError(fmt::format("Cannot fill the pattern \"{}\"", pattern));
            // Arguments go in as they are, and braces inside them are not read again: "{1} of {0}"
            // with "5" and "2" gives "2 of 5".
            result += arguments[*index];
            i = end;
        }
    }
    return result;
}

}
