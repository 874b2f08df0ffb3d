/*
 * Decodes and encodes JSON through the reader and the writer, and lays out compact text for
 * people. Each decode overwrites the static copy of its input and the error index, so both
 * describe the latest call only. The error index is -1 when a value was read, even if that value
 * is null.
 */
#include "framework/data/json/KeltoJson.h"

#include "framework/data/json/JsonReader.h"
#include "framework/data/json/JsonWriter.h"

namespace Kelto::Json {

namespace {

int s_LastErrorIndex = -1;
std::string s_LastDecode;

int CountUtf16Units(std::string_view utf8) {
    int units = 0;
    for (const unsigned char byte : utf8) {
        // Only lead bytes count; those from 0xF0 start four-byte characters, which take two UTF-16
        // units.
        if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

}

JsonValue KeltoJson::JSONDecode(std::string_view json) {
    s_LastDecode = std::string(json);
    JsonReader reader(s_LastDecode);
    std::optional<JsonValue> value = reader.Read();
    // The reader counts bytes, so the position is converted: after "é", two bytes long, the index
    // is 1 and not 2.
    s_LastErrorIndex = value ? -1 : CountUtf16Units(std::string_view(s_LastDecode).substr(0, reader.GetPosition()));
    return value ? std::move(*value) : JsonValue();
}

int KeltoJson::GetLastErrorIndex() { return s_LastErrorIndex; }

const std::string& KeltoJson::GetLastDecode() { return s_LastDecode; }

std::string KeltoJson::JSONEncode(const JsonValue& json, bool humanReadable, bool sortKeysAlphabetically) {
    std::string compact = JsonWriter::Write(json, sortKeysAlphabetically);
    return humanReadable ? JSONFormat(compact) : compact;
}

std::string KeltoJson::JSONFormat(std::string_view json) {
    constexpr std::size_t IndentWidth = 4;
    std::string text;
    std::size_t depth = 0;
    const auto breakLine = [&] { text.append(1, '\n').append(depth * IndentWidth, ' '); };

    bool isInString = false;
    bool isEscaped = false;
    for (const char character : json) {
        if (character == '"' && !isEscaped) isInString = !isInString;
        // A second backslash clears the flag, so in "\\" the closing quote still ends the string.
        isEscaped = character == '\\' && !isEscaped;
        if (isInString) {
            text += character;
            continue;
        }
        switch (character) {
        case ' ': break;
        case ':': text += ": "; break;
        case '{':
        case '[': ++depth; [[fallthrough]];
        case ',':
            text += character;
            breakLine();
            break;
        case '}':
        case ']':
            // Lowered before the line break, so the bracket lines up with the line that opened it;
            // the check keeps a surplus bracket from wrapping the unsigned depth.
            if (depth > 0) --depth;
            breakLine();
            [[fallthrough]];
        default: text += character;
        }
    }
    return text;
}

Hashtable KeltoJsonExtensions::HashtableFromJson(std::string_view json) {
    JsonValue value = KeltoJson::JSONDecode(json);
    return value.AsTable() ? std::move(*value.AsTable()) : Hashtable();
}

std::string KeltoJsonExtensions::ToJson(const JsonValue& table, bool sortKeysAlphabetically) {
    return KeltoJson::JSONEncode(table, false, sortKeysAlphabetically);
}

}
