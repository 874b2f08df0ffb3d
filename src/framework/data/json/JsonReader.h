#pragma once

#include "framework/foundation/collections/JsonValue.h"

#include <optional>

namespace Kelto::Json {

/// The grammar behind `KeltoJson::JSONDecode`. Commas are optional, and an unfinished array or string reads as null
/// without failing the text around it.
class JsonReader {
public:
    /// Far beyond any real document, and far from the end of the stack.
    static constexpr int MaxDepth = 256;

    explicit JsonReader(std::string_view text) : m_Text(text) {}

    /// The next value, or nothing when the text is malformed.
    std::optional<JsonValue> Read();
    std::size_t GetPosition() const { return m_Position; }

private:
    std::optional<JsonValue> ReadNested();
    std::optional<JsonValue> ReadObject();
    JsonValue ReadArray();
    std::optional<std::string> ReadString();
    std::optional<char32_t> ReadEscapedCodePoint();
    std::optional<JsonValue> ReadNumber();

    void SkipCharacter();
    std::size_t FindToken() const;
    std::string_view PeekRest() const { return m_Text.substr(FindToken()); }
    bool Accept(std::string_view token);

    std::string_view m_Text;
    std::size_t m_Position = 0;
    int m_Depth = 0;
    /// Set by faults that not even an enclosing array forgives.
    bool m_IsBroken = false;
};

}
