#pragma once

#include "framework/foundation/collections/JsonValue.h"

namespace Kelto::Json {

/// The reader and writer behind every configuration, save file and manifest. Its lenient grammar and its exact output
/// are part of those formats.
class KeltoJson {
public:
    /// Reads the first value of the text and ignores the rest. Null on failure.
    static JsonValue JSONDecode(std::string_view json);
    static bool LastDecodeSuccessful() { return GetLastErrorIndex() == -1; }
    /// Where the last decode gave up, in UTF-16 units; -1 when it succeeded.
    static int GetLastErrorIndex();
    static const std::string& GetLastDecode();

    static std::string JSONEncode(const JsonValue& json, bool humanReadable = false,
                                  bool sortKeysAlphabetically = false);
    /// Indents compact JSON text.
    static std::string JSONFormat(std::string_view json);
};

namespace KeltoJsonExtensions {

/// An empty table unless the text is a JSON object.
Hashtable HashtableFromJson(std::string_view json);
/// Compact text of a table or of any dictionary with text keys.
std::string ToJson(const JsonValue& table, bool sortKeysAlphabetically = false);

}

}
