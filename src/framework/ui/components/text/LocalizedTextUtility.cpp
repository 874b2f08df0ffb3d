/*
 * Looks up translations and breaks text into lines that fit a width, which a caller's function
 * measures. FormatMultiline splits the text at its own line breaks, sends each paragraph through
 * SplitLines and puts the results back together with JoinLines. Whether words are joined by spaces
 * depends on the current locale, so the same text can break differently after a language change.
 */
#include "framework/ui/components/text/LocalizedTextUtility.h"

#include "engine/core/Strings.h"
#include "framework/flow/localization/ILocalizationService.h"

namespace Kelto::UI::Components::LocalizedTextUtility {

namespace {

/// Marks that read as punctuation in the scripts the game ships: Latin, and the full-width forms of Chinese.
bool IsPunctuation(char32_t c) {
    // The range check makes the cast to char lossless. Symbols such as "$", "+" and "=" are left
    // out here, and the ranges below skip their full-width forms too, such as U+FF04 and U+FF0B.
    if (c < 0x80)
        return std::string_view("!\"#%&'()*,-./:;?@[\\]_{}").find(static_cast<char>(c)) != std::string_view::npos;
    return c == 0xA1 || c == 0xA7 || c == 0xAB || c == 0xB6 || c == 0xB7 || c == 0xBB || c == 0xBF ||
           (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E) || (c >= 0x3001 && c <= 0x3003) ||
           (c >= 0x3008 && c <= 0x3011) || (c >= 0x3014 && c <= 0x301F) || (c >= 0xFE10 && c <= 0xFE19) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF01 && c <= 0xFF03) || (c >= 0xFF05 && c <= 0xFF0A) ||
           (c >= 0xFF0C && c <= 0xFF0F) || c == 0xFF1A || c == 0xFF1B || c == 0xFF1F || c == 0xFF20 ||
           (c >= 0xFF3B && c <= 0xFF3D) || c == 0xFF3F || c == 0xFF5B || c == 0xFF5D || (c >= 0xFF5F && c <= 0xFF65);
}

// Without a service or a locale, spaces are assumed. The locale's ID has to equal a list entry; a
// shared prefix is not enough.
bool UsesSpaces() {
    const auto localization = CoreServices::Get<ILocalizationService>();
    if (!localization || !localization->GetLocale()) return true;
    return std::ranges::find(LanguagesThatDontUseSpaces, localization->GetLocale()->GetID()) ==
           LanguagesThatDontUseSpaces.end();
}

// A width of 0 is allowed and breaks before each new word.
void CheckArguments(float lineWidth, const WidthCalculator& widthCalculator) {
    if (!widthCalculator) throw ArgumentNullError("widthCalculator");
    if (lineWidth < 0) throw ArgumentOutOfRangeError("lineWidth");
}

/// Every piece between separators, empty ones included.
std::vector<std::string> SplitAt(std::string_view text, std::string_view separator) {
    // "a||b" split at "|" gives "a", "" and "b", and an empty text gives one empty piece. The
    // separator must not be empty, or start would never advance.
    std::vector<std::string> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        // For the last piece end is npos, and substr cuts the oversized count down to what is
        // left.
        pieces.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + separator.size();
    }
}

}

std::string GetLocalizedText(const std::string& key, const std::string& defaultValue) {
    const auto localization = CoreServices::Get<ILocalizationService>();
    return localization ? localization->GetText(key, defaultValue) : defaultValue;
}

std::string FormatMultiline(std::string_view text, float lineWidth, const WidthCalculator& widthCalculator) {
    CheckArguments(lineWidth, widthCalculator);
    std::string result;
    bool isFirst = true;
    for (const std::string& paragraph : SplitAt(text, "\n")) {
        // The break goes before every paragraph but the first, so "a\n\nb" keeps its empty line
        // and gains none at the end.
        if (!std::exchange(isFirst, false)) result += '\n';
        result += JoinLines(SplitLines(paragraph, lineWidth, widthCalculator));
    }
    return result;
}

// Fills lines greedily. At one unit per character and a width of 10, "abcd efgh ij" measures 5 and
// then 10 with the trailing spaces, which reaches the limit, so the lines are "abcd" and "efgh
// ij".
std::vector<std::string> SplitLines(std::string_view text, float lineWidth, const WidthCalculator& widthCalculator) {
    CheckArguments(lineWidth, widthCalculator);
    const std::string_view wordEnd = UsesSpaces() ? Space : "";
    std::string spaced(text);
    std::string_view separator = Space;
    // A text with zero-width spaces marks its own break points. Its ordinary spaces are turned
    // into the same mark, so that one separator finds both.
    if (Strings::Contains(spaced, ZeroWidthSpace)) {
        spaced = Strings::Replace(spaced, Space, ZeroWidthSpace);
        separator = ZeroWidthSpace;
    }

    std::vector<std::string> lines;
    std::string line;
    float width = 0;
    for (const std::string& piece : SplitAt(spaced, separator)) {
        const std::string word = Strings::Trim(piece);
        if (word.empty() || word == ZeroWidthSpace) continue;
        std::string formatted = word + std::string(wordEnd);
        width += widthCalculator(formatted);
        if (width >= lineWidth) {
            // Decoded because a mark can take several bytes in UTF-8. The word is not empty here,
            // so it has a first character.
            const std::u32string characters = Strings::DecodeUtf8(word);
            if (IsPunctuation(characters.front())) {
                // The mark stays with the word before it; what is left of the word is still a word.
                Strings::AppendUtf8(line, characters.front());
                formatted = Strings::EncodeUtf8(std::u32string_view(characters).substr(1)) + std::string(wordEnd);
            }
            // Nothing is pushed when the very first word is already too wide, which avoids an
            // empty line on top.
            if (!line.empty()) lines.push_back(line);
            line.clear();
            // Measured again because the word may have lost its mark. A word wider than the line
            // stays whole on a line of its own.
            width = widthCalculator(formatted);
        }
        line += formatted;
    }
    // The loop only pushes a line when the next one starts, so the last is still pending.
    if (!line.empty()) lines.push_back(line);
    for (std::string& each : lines)
        each = Strings::Trim(each);
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string result;
    for (const std::string& line : lines)
        result += line + "\n";
    // Takes off the break after the last line.
    if (result.size() >= 2) result.pop_back();
    return Strings::Trim(result);
}

}
