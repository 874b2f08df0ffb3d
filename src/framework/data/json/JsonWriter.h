#pragma once

#include "framework/foundation/collections/JsonValue.h"

namespace Kelto::Json {

/// The compact layout behind `KeltoJson::JSONEncode`: plain ASCII, with ", " between members.
class JsonWriter {
public:
    static std::string Write(const JsonValue& value, bool sortKeys);
    /// 15 significant digits, or 17 when those do not read back as the same number.
    static std::string FormatNumber(double number);

private:
    explicit JsonWriter(bool sortKeys) : m_SortKeys(sortKeys) {}

    void WriteValue(const JsonValue& value);
    void WriteTable(const Hashtable& table);
    void WriteList(const ArrayList& list);
    void WriteString(std::string_view text);
    void WriteEscape(char32_t codePoint);

    std::string m_Text;
    bool m_SortKeys;
};

}
