/*
 * Reads one JSON value by recursive descent: Read looks at the next character that is not blank
 * and hands over to the reader of that kind, which calls Read again for nested values. Failure has
 * two strengths. An empty result fails an enclosing object but turns an enclosing array into null,
 * while m_IsBroken makes every Read on the way out fail. The position stays where reading stopped,
 * so the caller can report it.
 */
#include "framework/data/json/JsonReader.h"

#include "engine/core/Strings.h"

#include <algorithm>
#include <charconv>

namespace Kelto::Json {

namespace {

constexpr std::string_view JsonBlanks = " \t\n\r";
constexpr std::size_t EscapeDigits = 4;

std::optional<char32_t> ParseCodeUnit(std::string_view digits) {
    const std::size_t first = digits.find_first_not_of(JsonBlanks);
    if (first == std::string_view::npos) return std::nullopt;
    const char* last = digits.data() + digits.find_last_not_of(JsonBlanks) + 1;
    unsigned unit = 0;
    // Blanks around the digits are tolerated, so " 41 " gives 0x41, but a character left over
    // between them fails.
    return std::from_chars(digits.data() + first, last, unit, 16).ptr == last ? std::optional<char32_t>(unit)
                                                                              : std::nullopt;
}

/// The sign may also follow the number.
std::optional<double> ParseJsonNumber(std::string_view text) {
    double sign = 1;
    // "5-" gives -5. With a leading minus the trailing sign stays in place and fails the check for
    // leftover text below.
    if (!text.starts_with('-') && (text.ends_with('-') || text.ends_with('+'))) {
        sign = text.ends_with('-') ? -1 : 1;
        text.remove_suffix(1);
    }
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return sign * number;
}

}

std::optional<JsonValue> JsonReader::Read() {
    std::optional<JsonValue> value;
    const std::string_view rest = PeekRest();
    const char first = rest.empty() ? '\0' : rest.front();
    if (first == '{' || first == '[') {
        value = ReadNested();
    } else if (first == '"') {
        std::optional<std::string> text = ReadString();
        value = text ? JsonValue(std::move(*text)) : JsonValue();
    } else if (first == '-' || (first >= '0' && first <= '9')) {
        value = ReadNumber();
    } else if (Accept("true")) {
        value = JsonValue(true);
    } else if (Accept("false")) {
        value = JsonValue(false);
    } else if (Accept("null")) {
        value = JsonValue();
    }
    // Also discards the null that ReadArray returns after a broken element, so the fault reaches
    // the outermost value.
    if (m_IsBroken) value.reset();
    return value;
}

std::optional<JsonValue> JsonReader::ReadNested() {
    if (m_Depth == MaxDepth) {
        m_IsBroken = true;
        return std::nullopt;
    }
    ++m_Depth;
    std::optional<JsonValue> value = PeekRest().starts_with('{') ? ReadObject() : std::optional(ReadArray());
    --m_Depth;
    return value;
}

std::optional<JsonValue> JsonReader::ReadObject() {
    Accept("{");
    Hashtable table;
    while (!Accept("}")) {
        if (Accept(",")) continue;
        // Ends an unclosed object here, before ReadString would step past the end of the text.
        if (PeekRest().empty()) return std::nullopt;
        std::optional<std::string> key = ReadString();
        if (!key || !Accept(":")) return std::nullopt;
        std::optional<JsonValue> value = Read();
        if (!value) return std::nullopt;
        // A repeated key keeps its last value.
        table[std::move(*key)] = std::move(*value);
    }
    return JsonValue(std::move(table));
}

JsonValue JsonReader::ReadArray() {
    Accept("[");
    ArrayList list;
    while (!Accept("]")) {
        if (Accept(",")) continue;
        std::optional<JsonValue> value = Read();
        // The end of the text leads here as well, because Read finds no value there; without that
        // the loop would not end.
        if (!value) return {};
        list.push_back(std::move(*value));
    }
    return list;
}

std::optional<std::string> JsonReader::ReadString() {
    // Whatever character comes first counts as the opening quote.
    m_Position = FindToken();
    // The opening mark may take several bytes, as a curly quote does, and all of them are skipped.
    SkipCharacter();

    std::string text;
    while (m_Position < m_Text.size()) {
        const char character = m_Text[m_Position++];
        if (character == '"') return text;
        if (character != '\\') {
            text += character;
            continue;
        }
        if (m_Position == m_Text.size()) break;
        const char escape = m_Text[m_Position];
        SkipCharacter();
        switch (escape) {
        case '"':
        case '\\':
        case '/': text += escape; break;
        case 'b': text += '\b'; break;
        case 'f': text += '\f'; break;
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        case 't': text += '\t'; break;
        case 'u': {
            const std::optional<char32_t> codePoint = ReadEscapedCodePoint();
            if (!codePoint) return std::nullopt;
            Engine::Strings::AppendUtf8(text, *codePoint);
            break;
        }
        // An unknown escape adds nothing: the backslash and the whole character after it are
        // dropped.
        default: break;
        }
    }
    return std::nullopt;
}

std::optional<char32_t> JsonReader::ReadEscapedCodePoint() {
    // Too few bytes left means an unfinished string, which reads as null; four bytes that are no
    // hexadecimal number break the whole text instead.
    if (m_Text.size() - m_Position < EscapeDigits) return std::nullopt;
    const std::optional<char32_t> unit = ParseCodeUnit(m_Text.substr(m_Position, EscapeDigits));
    if (!unit) {
        m_IsBroken = true;
        return std::nullopt;
    }
    m_Position += EscapeDigits;
    if (*unit < 0xD800 || *unit > 0xDFFF) return unit;

    const std::string_view next = m_Text.substr(m_Position, 2 + EscapeDigits);
    const char32_t low = next.starts_with("\\u") ? ParseCodeUnit(next.substr(2)).value_or(0) : 0;
    // Half a surrogate pair has no UTF-8 form.
    if (*unit > 0xDBFF || low < 0xDC00 || low > 0xDFFF) return U'\uFFFD';
    // The second half is consumed only once the pair is complete; after a replacement character it
    // is read as an escape of its own.
    m_Position += next.size();
    // For D83D and DE00 this is 0x10000 + (0x3D << 10) + 0x200, which makes 0x1F600.
    return 0x10000 + ((*unit - 0xD800) << 10) + (low - 0xDC00);
}

std::optional<JsonValue> JsonReader::ReadNumber() {
    m_Position = FindToken();
    // Takes the whole run of number characters, so "1-2" fails as one piece rather than reading as
    // 1 followed by -2.
    const std::size_t end = std::min(m_Text.find_first_not_of("0123456789+-.eE", m_Position), m_Text.size());
    const std::optional<double> number = ParseJsonNumber(m_Text.substr(m_Position, end - m_Position));
    if (!number) {
        m_IsBroken = true;
        return std::nullopt;
    }
    m_Position = end;
    return JsonValue(*number);
}

void JsonReader::SkipCharacter() {
    const auto continuesCharacter = [](char byte) { return (byte & 0xC0) == 0x80; };
    do
        ++m_Position;
    while (m_Position < m_Text.size() && continuesCharacter(m_Text[m_Position]));
}

std::size_t JsonReader::FindToken() const {
    return std::min(m_Text.find_first_not_of(JsonBlanks, m_Position), m_Text.size());
}

bool JsonReader::Accept(std::string_view token) {
    if (!PeekRest().starts_with(token)) return false;
    m_Position = FindToken() + token.size();
    return true;
}

}
