/*
 * Holds one JSON object together with the text it came from, and edits such objects by path.
 * Initialize and ParseFromString both end in Parse, which keeps the raw text, replaces character
 * references, keeps that text too and builds the table. The typed getters read the table and fall
 * back to their default only when the member is absent. SetNestedValue works on whatever table is
 * passed to it, not just this document's, and changes existing values without adding members.
 */
#include "framework/data/json/JsonFile.h"

#include "engine/resources/Resources.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"
#include "framework/data/json/KeltoJson.h"
#include "framework/data/project/UniqueProjectIdentifier.h"
#include "framework/foundation/logging/Vevazez.h"

#include <charconv>
#include <climits>

namespace Kelto::Json {

namespace {

constexpr const char* JsonFileTag = "JsonFile";

/// The number that the text starts with, when `closing` follows it; `length` then counts both.
std::optional<unsigned> ReadClosedNumber(std::string_view text, int base, char closing, std::size_t& length) {
    unsigned number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    // One more than the digits read, for the closing character: "39;s" gives 39 and a length of 3.
    length = end - text.data() + 1;
    // The length is compared before end is read, because digits that run to the end of the text
    // leave end past its last character.
    if (error != std::errc() || length > text.size() || *end != closing) return std::nullopt;
    return number;
}

std::string DecodeReferences(std::string_view text, std::string_view opening, int base) {
    constexpr unsigned LastCodePoint = 0x10FFFF;
    std::string decoded;
    for (std::size_t start; (start = text.find(opening)) != std::string_view::npos;) {
        decoded += text.substr(0, start);
        text.remove_prefix(start + opening.size());
        std::size_t length = 0;
        std::optional<unsigned> codePoint = ReadClosedNumber(text, base, ';', length);
        if (!codePoint || *codePoint > LastCodePoint) {
            // Not a reference: the opening goes out unchanged and the search resumes behind it, so
            // the text after it is still scanned.
            decoded += opening;
            continue;
        }
        text.remove_prefix(length);
        // A surrogate is left to the JSON reader, which joins the halves of a pair.
        if (*codePoint >= 0xD800 && *codePoint <= 0xDFFF)
            decoded += fmt::format("\\u{:04x}", *codePoint);
        else
            Strings::AppendUtf8(decoded, *codePoint);
    }
    return decoded.append(text);
}

struct IndexedName {
    std::string Name;
    unsigned Index;
};

/// Takes "list[2]" apart.
std::optional<IndexedName> SplitIndex(const std::string& step) {
    // "list[2]" gives "list" and 2. Brackets without a number are passed over, so "a[x][2]" gives
    // "a[x]" and 2.
    for (std::size_t open = step.find('['); open != std::string::npos; open = step.find('[', open + 1)) {
        std::size_t length = 0;
        if (const auto index = ReadClosedNumber(std::string_view(step).substr(open + 1), 10, ']', length))
            return IndexedName{step.substr(0, open) + step.substr(open + 1 + length), *index};
    }
    return std::nullopt;
}

JsonValue* FindPathStep(Hashtable& table, const std::string& step) {
    // The literal key wins, so a member really named "list[2]" is found before the third element
    // of "list". An index past the end gives null.
    if (table.contains(step)) return &table.at(step);
    const std::optional<IndexedName> indexed = SplitIndex(step);
    ArrayList* list = indexed && table.contains(indexed->Name) ? table.at(indexed->Name).AsList() : nullptr;
    return list && indexed->Index < list->size() ? &(*list)[indexed->Index] : nullptr;
}

/// How editing tools show a list that they have not expanded: "ArrayList[3]".
bool IsListSummary(const std::string& text) {
    const std::size_t start = text.find("ArrayList[");
    const auto indexed = start == std::string::npos ? std::nullopt : SplitIndex(text.substr(start));
    return indexed && !indexed->Name.starts_with("ArrayList[");
}

template <class T>
void AssignConverted(JsonValue& target, const JsonValue& value, const char* typeName) {
    if (const std::optional<T> converted = ConvertValue<T>(value))
        target = *converted;
    else
        Vevazez::LogWarningFormat(JsonFileTag, R"(Unable to convert "{0}" to "{1}". {2})", value.ToString(), typeName,
                                  "The value has another form.");
}

// The kind of the target decides, not that of the value. A list takes only text, cut at commas,
// and a list summary leaves it unchanged because it holds no elements. A null target matches no
// branch and stays null.
void AssignKeepingKind(JsonValue& target, const JsonValue& value) {
    if (target.AsList()) {
        if (value.AsText() && !IsListSummary(*value.AsText())) target = Strings::Split(*value.AsText(), ',');
    } else if (target.AsText()) {
        AssignConverted<std::string>(target, value, "String");
    } else if (target.AsNumber()) {
        AssignConverted<double>(target, value, "Double");
    } else if (target.AsBool()) {
        AssignConverted<bool>(target, value, "Boolean");
    } else if (target.AsTable()) {
        Vevazez::LogWarning(JsonFileTag,
                            R"(Type "Hashtable" is unsupported. Supported types: ArrayList, String, ValueType.)");
    }
}

template <class T>
T CastMember(const Hashtable& table, const std::string& key, const T& defaultValue) {
    const JsonValue* member = FindValue(table, key);
    return member ? CastValue<T>(*member) : defaultValue;
}

}

std::string JsonFile::DefaultPathWithKey(const std::string& key, bool appendPlatform) {
    const std::string identifier = UniqueProjectIdentifier::GetGlobalIdentifier();
    const std::string suffix = identifier.empty() ? "_GooglePlay" : "_GooglePlay_" + identifier;
    std::string path = ResourcesFilePath + key;
    // The variant is looked for first: with identifier "abc" and key "shop" it is
    // "Configs/shop_GooglePlay_abc", and the fallback is "Configs/shop".
    if (appendPlatform && CheckResourcesFileExists(path + suffix)) return path + suffix;
    if (!CheckResourcesFileExists(path)) return {};
    if (appendPlatform)
        Vevazez::LogFormat(JsonFileTag, "Could not find file for {0} at default path for {1}. Using default. (iOS).",
                           key, suffix);
    return path;
}

bool JsonFile::CheckResourcesFileExists(const std::string& path) { return Resources::Exists(path); }

std::string JsonFile::DecodeChars(std::string_view source) {
    // The decimal pass meets "&#x41;" too, finds no decimal digit after "&#" and leaves it whole
    // for the hexadecimal pass, which yields "A".
    return DecodeReferences(DecodeReferences(source, "&#", 10), "&#x", 16);
}

void JsonFile::SetNestedValue(const std::string& keyPath, Hashtable& dictionary, const JsonValue& value) {
    const std::size_t dot = keyPath.find('.');
    JsonValue* target = keyPath.empty() ? nullptr : FindPathStep(dictionary, keyPath.substr(0, dot));
    // A missing step ends the walk silently, and so does the empty rest of a path that ends in a
    // dot.
    if (!target) return;
    if (dot == std::string::npos) return AssignKeepingKind(*target, value);

    // A list reached without an index passes the rest of the path to each table in it, so "list.b"
    // sets "b" in each one that has it; elements of other kinds are skipped.
    for (JsonValue& inner : target->AsList() ? std::span(*target->AsList()) : std::span(target, 1)) {
        if (Hashtable* table = inner.AsTable()) SetNestedValue(keyPath.substr(dot + 1), *table, value);
    }
}

void JsonFile::Initialize(const std::string& filePath) {
    if (filePath.empty()) return;
    // Path and key are set before loading, so after a missing file they name that file while the
    // old values remain.
    m_DataFilePath = filePath;
    const std::string name = Paths::GetFileNameWithoutExtension(filePath);
    // Cutting at the first underscore drops the store suffix: "Configs/shop_GooglePlay" gives
    // "shop".
    m_FileKey = name.substr(0, name.find('_'));

    if (filePath.starts_with(ResourcesFilePath)) {
        if (const auto resource = Resources::Load<TextAsset>(filePath))
            Parse(resource->GetText());
        else
            Vevazez::Log(JsonFileTag, "Could not Load json Data File From Resources: " + filePath);
    } else if (FileSystem::FileExists(filePath)) {
        Parse(FileSystem::ReadText(filePath));
    } else {
        Vevazez::Log(JsonFileTag, "Could not Load json Data File: " + filePath);
    }
}

void JsonFile::ParseFromString(const std::string& jsonString) {
    if (!jsonString.empty()) Parse(jsonString);
}

void JsonFile::Parse(const std::string& text) {
    m_LastJsonDataBeforeParse = text;
    m_LastJsonDataAfterParse = DecodeChars(text);
    // From here on a table exists even if the text was no object, so ToJson gives "{}" instead of
    // empty text.
    m_Values = KeltoJsonExtensions::HashtableFromJson(m_LastJsonDataAfterParse);
}

const Hashtable& JsonFile::GetValues() const {
    static const Hashtable none;
    return m_Values ? *m_Values : none;
}

// Creates the table on first access, unlike the const overload, which lends a shared empty one and
// leaves the document without a table.
Hashtable& JsonFile::GetValues() { return m_Values ? *m_Values : m_Values.emplace(); }

std::string JsonFile::GetStringValue(const std::string& key, const std::string& defaultValue) const {
    return CastMember(GetValues(), key, defaultValue);
}

int JsonFile::GetIntValue(const std::string& key, int defaultValue) const {
    const double number = GetDoubleValue(key, defaultValue);
    // Truncating first leaves RoundToInt nothing to round: 2.9 gives 2 and -2.9 gives -2. Infinity
    // of either sign gives INT_MIN.
    return std::isinf(number) ? INT_MIN : Math::RoundToInt(std::trunc(number));
}

float JsonFile::GetFloatValue(const std::string& key, float defaultValue) const {
    return static_cast<float>(GetDoubleValue(key, defaultValue));
}

double JsonFile::GetDoubleValue(const std::string& key, double defaultValue) const {
    return CastMember(GetValues(), key, defaultValue);
}

bool JsonFile::GetBoolValue(const std::string& key, bool defaultValue) const {
    return CastMember(GetValues(), key, defaultValue);
}

JsonValue JsonFile::GetObjectValue(const std::string& key, const JsonValue& defaultValue) const {
    const JsonValue* member = FindValue(GetValues(), key);
    return member ? *member : defaultValue;
}

std::vector<std::string> JsonFile::GetAllKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : GetValues())
        keys.push_back(key);
    return keys;
}

std::string JsonFile::ToJson(bool sortKeysAlphabetically) const {
    return m_Values ? KeltoJsonExtensions::ToJson(*m_Values, sortKeysAlphabetically) : "";
}

}
