/*
 * Appends a value to one string by walking it depth first: WriteValue picks the writer for the
 * kind, and tables and lists call it again for what they hold. Keys and text share WriteString, so
 * both come out as ASCII with everything else escaped. Keys are sorted only on request and
 * otherwise keep the table's own order.
 */
#include "framework/data/json/JsonWriter.h"

#include "engine/core/Strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Kelto::Json {

namespace {

/// Dictionary order: punctuation, digits, then letters whatever their case; lower case first among equals.
bool ComesFirstInDictionary(const std::string& left, const std::string& right) {
    const auto rank = [](unsigned char byte) {
        // Adding 0x100 lifts digits, letters and bytes above 0x7F over all punctuation: "a_b"
        // comes before "ab", as 0x5F is below 0x162.
        return std::isalnum(byte) || byte > 0x7F ? 0x100 + std::tolower(byte) : byte;
    };
    // Lower case has the higher byte values, so the plain greater-than puts "a" before "A".
    if (std::ranges::equal(left, right, {}, rank, rank)) return left > right;
    return std::ranges::lexicographical_compare(left, right, {}, rank, rank);
}

}

std::string JsonWriter::Write(const JsonValue& value, bool sortKeys) {
    constexpr std::size_t InitialRoom = 2000;
    JsonWriter writer(sortKeys);
    writer.m_Text.reserve(InitialRoom);
    writer.WriteValue(value);
    return std::move(writer.m_Text);
}

std::string JsonWriter::FormatNumber(double number) {
    std::string text = Engine::Strings::ToText(number);
    // The sum 0.1 + 0.2 shortens to "0.3", which reads back differently, so it is written as
    // "0.30000000000000004". Infinity and NaN skip the test, which NaN could never pass.
    if (!std::isfinite(number) || Engine::Strings::ParseDouble(text) == number) return text;
    return fmt::format("{:.17G}", number);
}

void JsonWriter::WriteValue(const JsonValue& value) {
    if (const std::string* text = value.AsText())
        WriteString(*text);
    else if (const Hashtable* table = value.AsTable())
        WriteTable(*table);
    else if (const ArrayList* list = value.AsList())
        WriteList(*list);
    else if (const bool* flag = value.AsBool())
        m_Text += *flag ? "true" : "false";
    else if (const double* number = value.AsNumber())
        m_Text += FormatNumber(*number);
    else
        m_Text += "null";
}

void JsonWriter::WriteTable(const Hashtable& table) {
    std::vector<const Hashtable::value_type*> members;
    for (const auto& member : table)
        members.push_back(&member);
    // Only pointers move, so the table keeps its order and no value is copied.
    if (m_SortKeys) std::ranges::sort(members, ComesFirstInDictionary, &Hashtable::value_type::first);

    m_Text += '{';
    for (const auto* member : members) {
        if (member != members.front()) m_Text += ", ";
        WriteString(member->first);
        m_Text += ':';
        WriteValue(member->second);
    }
    m_Text += '}';
}

void JsonWriter::WriteList(const ArrayList& list) {
    m_Text += '[';
    for (const JsonValue& element : list) {
        if (&element != &list.front()) m_Text += ", ";
        WriteValue(element);
    }
    m_Text += ']';
}

void JsonWriter::WriteString(std::string_view text) {
    m_Text += '"';
    for (const char32_t codePoint : Engine::Strings::DecodeUtf8(text)) {
        switch (codePoint) {
        case '\b': m_Text += "\\b"; break;
        case '\t': m_Text += "\\t"; break;
        case '\n': m_Text += "\\n"; break;
        case '\f': m_Text += "\\f"; break;
        case '\r': m_Text += "\\r"; break;
        case '"': m_Text += "\\\""; break;
        case '\\': m_Text += "\\\\"; break;
        default:
            if (codePoint >= ' ' && codePoint <= '~')
                m_Text += static_cast<char>(codePoint);
            else
                WriteEscape(codePoint);
        }
    }
    m_Text += '"';
}

void JsonWriter::WriteEscape(char32_t codePoint) {
    if (codePoint > 0xFFFF) {
        // 0x1F600 becomes D83D, from 0xF600 >> 10 = 0x3D, and DE00, from its low ten bits 0x200.
        // Both halves are below 0x10000, so the recursion stops after one step.
        WriteEscape(0xD800 + ((codePoint - 0x10000) >> 10));
        WriteEscape(0xDC00 + (codePoint & 0x3FF));
    } else {
        m_Text += fmt::format("\\u{:04x}", static_cast<unsigned>(codePoint));
    }
}

}
