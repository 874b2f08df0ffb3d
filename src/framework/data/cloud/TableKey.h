#pragma once

#include "framework/foundation/Kelto.h"
#include "framework/foundation/collections/JsonValue.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Kelto::Saving {

/// The texts of `KeyValue::Type`.
namespace KeyValueType {
inline constexpr const char* Int = "INT";
inline constexpr const char* Float = "FLOAT";
inline constexpr const char* String = "STRING";
/// Only in the server's answers.
inline constexpr const char* Unknown = "UNKNOWN";
}

/// One save key as the account server knows it.
struct KeyValue {
    static void Describe(Fields<KeyValue>& fields);

    /// In the key list, also a pattern with "*" at its start or end.
    std::string KeyName;
    std::string Type = KeyValueType::Int;
    JsonValue Value;
    bool IsEncrypted = false;
    /// Send it even when unchanged.
    bool ForceSend = false;
    /// A local change before the first read cancels that read.
    bool CancelRead = true;
    /// It had no local value when last looked at.
    bool Undeclared = true;
    bool IsWildcard = false;
    bool CanBeUploaded = true;
    /// The platform's own cloud store carries it too. Requests never say so.
    bool HasICloudPair = false;

    bool IsDifferent(const JsonValue& value) const { return ForceSend || Undeclared || Value != value; }
    std::string ToString() const;
};

/// A server table with some of its keys.
struct TableKey {
    static constexpr const char* WildcardCharacter = "*";

    static void Describe(Fields<TableKey>& fields);
    static bool IsWildcard(const std::string& keyName);
    static bool IsKeyWildcardValid(const std::string& pattern, const std::string& keyName);

    std::string TableName;
    std::vector<KeyValue> SaveKeys;

    // Each gives null when there is none.
    const KeyValue* GetKeyValue(const std::string& keyName) const;
    KeyValue* GetKeyValue(const std::string& keyName);
    /// The first pattern that matches the name.
    const KeyValue* GetWildcardKeyValue(const std::string& keyName) const;

    bool ContainsKey(const std::string& key) const { return GetKeyValue(key) != nullptr; }
    std::string ToString() const;
};

}
