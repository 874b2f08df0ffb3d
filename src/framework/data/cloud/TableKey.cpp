/*
 * Maps tables and their save keys to named fields, finds entries by exact name or by pattern, and
 * renders them as text. The exact lookup compares names literally, so it finds a pattern entry
 * only under the pattern's own text; other names reach that entry through the wildcard lookup.
 */
#include "framework/data/cloud/TableKey.h"

#include "engine/core/Strings.h"
#include "engine/reflection/Fields.h"

namespace Kelto::Saving {

void KeyValue::Describe(Fields<KeyValue>& fields) {
    fields.Required("keyName", &KeyValue::KeyName);
    fields.Optional("type", &KeyValue::Type);
    fields.Optional("isEncrypted", &KeyValue::IsEncrypted);
    fields.Optional("forceSend", &KeyValue::ForceSend);
    fields.Optional("cancelRead", &KeyValue::CancelRead);
    fields.Optional("canBeUploaded", &KeyValue::CanBeUploaded);
}

std::string KeyValue::ToString() const {
    return Strings::Format(R"("{0}", "{1}", "{2}", "IsEncrypted": "{3}")", KeyName, Type, Value.ToString(),
                           IsEncrypted);
}

void TableKey::Describe(Fields<TableKey>& fields) {
    fields.Required("tableName", &TableKey::TableName);
    fields.Optional("saveKeys", &TableKey::SaveKeys);
}

bool TableKey::IsWildcard(const std::string& keyName) { return Strings::Contains(keyName, WildcardCharacter); }

// The star counts only at an end of the pattern: "level_*" has the stem "level_" and matches
// "level_3", while "*_best" matches "3_best". A lone "*" leaves an empty stem and so matches every
// name.
bool TableKey::IsKeyWildcardValid(const std::string& pattern, const std::string& keyName) {
    const std::string stem = Strings::Replace(pattern, WildcardCharacter, "");
    return (pattern.ends_with(WildcardCharacter) && keyName.starts_with(stem)) ||
           (pattern.starts_with(WildcardCharacter) && keyName.ends_with(stem));
}

const KeyValue* TableKey::GetKeyValue(const std::string& keyName) const {
    const auto entry = std::ranges::find(SaveKeys, keyName, &KeyValue::KeyName);
    return entry == SaveKeys.end() ? nullptr : &*entry;
}

KeyValue* TableKey::GetKeyValue(const std::string& keyName) {
    return const_cast<KeyValue*>(std::as_const(*this).GetKeyValue(keyName));
}

const KeyValue* TableKey::GetWildcardKeyValue(const std::string& keyName) const {
    // List order decides between overlapping patterns, and an entry whose IsWildcard flag is unset
    // is skipped even if its name holds a star.
    for (const KeyValue& entry : SaveKeys) {
        if (entry.IsWildcard && IsKeyWildcardValid(entry.KeyName, keyName)) return &entry;
    }
    return nullptr;
}

std::string TableKey::ToString() const {
    std::string text = fmt::format(R"("Table": "{}")", TableName);
    if (!SaveKeys.empty()) text += R"(, "Keys": )";
    for (const KeyValue& entry : SaveKeys)
        text += ", " + entry.ToString();
    return text;
}

}
