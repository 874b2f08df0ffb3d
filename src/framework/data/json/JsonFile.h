#pragma once

#include "framework/foundation/Kelto.h"
#include "framework/foundation/collections/DictionaryExtensions.h"

namespace Kelto::Json {

/// A JSON document whose top level is an object, from the built-in resources, the disk or the network.
class JsonFile {
public:
    /// The server's hash of the content, sent back to avoid downloading it again.
    static constexpr const char* HashKey = ":hash";
    static constexpr const char* ResourcesFilePath = "Configs/";

    /// The built-in document of a key, or with `appendPlatform` its store variant if there is one. Empty for none.
    static std::string DefaultPathWithKey(const std::string& key, bool appendPlatform);
    static bool CheckResourcesFileExists(const std::string& path);
    /// Replaces character references such as "&#39;" and "&#x41;".
    static std::string DecodeChars(std::string_view source);
    /// Replaces a value that exists, addressed like "a.list[0].b". A plain value keeps its kind.
    static void SetNestedValue(const std::string& keyPath, Hashtable& dictionary, const JsonValue& value);

    /// A path under "Configs/" is a built-in resource, any other a file. A missing one is logged and changes nothing.
    void Initialize(const std::string& filePath);
    /// Empty text changes nothing; text that is no JSON object gives an empty table.
    void ParseFromString(const std::string& jsonString);

    const std::string& GetFileKey() const { return m_FileKey; }
    void SetFileKey(std::string key) { m_FileKey = std::move(key); }
    const std::string& GetDataFilePath() const { return m_DataFilePath; }
    const std::string& GetLastJsonDataBeforeParse() const { return m_LastJsonDataBeforeParse; }
    const std::string& GetLastJsonDataAfterParse() const { return m_LastJsonDataAfterParse; }

    /// The top-level members. `GetValue(file.GetValues(), key, default)` is the read that never throws.
    const Hashtable& GetValues() const;
    Hashtable& GetValues();
    void SetValues(Hashtable values) { m_Values = std::move(values); }

    // These do not convert: a member of another kind throws `InvalidCastError`.
    std::string GetStringValue(const std::string& key, const std::string& defaultValue = {}) const;
    /// Cut towards zero.
    int GetIntValue(const std::string& key, int defaultValue = 0) const;
    float GetFloatValue(const std::string& key, float defaultValue = 0) const;
    double GetDoubleValue(const std::string& key, double defaultValue = 0) const;
    bool GetBoolValue(const std::string& key, bool defaultValue = false) const;
    JsonValue GetObjectValue(const std::string& key, const JsonValue& defaultValue = {}) const;

    std::string GetHash() const { return GetStringValue(HashKey); }
    std::vector<std::string> GetAllKeys() const;
    bool ContainsKey(const std::string& key) const { return GetValues().contains(key); }
    /// Empty for a document that never had a table.
    std::string ToJson(bool sortKeysAlphabetically = false) const;

private:
    void Parse(const std::string& text);

    std::string m_LastJsonDataBeforeParse;
    std::string m_LastJsonDataAfterParse;
    std::string m_DataFilePath;
    std::string m_FileKey;
    std::optional<Hashtable> m_Values;
};

}
