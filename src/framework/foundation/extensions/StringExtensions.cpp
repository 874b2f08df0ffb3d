/*
 * Turns identifiers into spaced words, strips prefixes and reads enum values from text. The title
 * casing works on decoded code points, so that a letter of several bytes is judged and converted
 * whole.
 */
#include "framework/foundation/extensions/StringExtensions.h"

#include "engine/core/Strings.h"

namespace Kelto::StringExtensions {

namespace {

// In "HTTPServer" the S starts a word because a lower-case letter follows it, while the letters of
// "HTTP" stay together. A change between letter and digit also splits: "Level2Boss" gives "Level 2
// Boss".
bool StartsWord(char32_t previous, char32_t character, char32_t next) {
    using namespace Strings;
    return (IsUpper(character) && (IsLower(previous) || IsLower(next))) || (IsLetter(character) && IsDigit(previous)) ||
           (IsDigit(character) && IsLetter(previous));
}

}

std::string ToTitleCaseInvariant(std::string_view self, char separator) {
    const std::u32string text = Strings::DecodeUtf8(self);
    std::string result;
    bool isNewWord = true;
    for (size_t index = 0; index < text.size(); ++index) {
        // Other characters are dropped and only mark a break, so "max__speed" gets a single
        // separator.
        if (!Strings::IsLetter(text[index]) && !Strings::IsDigit(text[index])) {
            isNewWord = true;
            continue;
        }
        if (index > 0) {
            // At the last character `index + 1` reads the terminating zero of the string, which
            // `operator[]` permits.
            isNewWord = isNewWord || StartsWord(text[index - 1], text[index], text[index + 1]);
            if (isNewWord) result += separator;
        }
        const std::string character = Strings::EncodeUtf8({&text[index], 1});
        result += isNewWord ? Strings::ToUpper(character) : Strings::ToLower(character);
        isNewWord = false;
    }
    return result;
}

std::string TrimPrefix(std::string_view self, std::string_view prefix) {
    // Removes the prefix once: "aab" without "a" is "ab".
    return std::string(self.starts_with(prefix) ? self.substr(prefix.size()) : self);
}

std::optional<std::int64_t> TryParse(std::string_view self, bool ignoreCase, const EnumTable& members) {
    // A number is accepted even when no member has that value.
    if (const auto number = Strings::ParseLong(self)) return number;
    if (self.empty()) return std::nullopt;

    std::int64_t combined = 0;
    for (const std::string& name : Strings::Split(self, ',')) {
        const auto value = members.Find(Strings::Trim(name), ignoreCase);
        if (!value) return std::nullopt;
        combined |= *value;
    }
    return combined;
}

}
