/*
 * Builds and looks up the run-time list of keys, and keeps on disk which keys patterns have
 * adopted. Fill comes first: it puts the adopted keys back into their tables and then reads the
 * local values as text. Later, Adopt turns a pattern match into an entry and records it for the
 * next run, while Find and CopyValues work on the entries already there.
 */
#include "framework/data/cloud/CloudMirror.h"

#include "engine/core/Strings.h"
#include "framework/data/saving/SaveManager.h"

namespace Kelto::Saving {

namespace {

/// Holds "Table*KeyA~KeyB|OtherTable*KeyC".
constexpr const char* WildcardKeysKey = "com.kelto.saving.cloud.WildcardKeys";

using AdoptedKeys = OrderedMap<std::string, std::vector<std::string>>;

// An entry counts only when '*' splits it into exactly two halves, so an empty saved text gives no
// keys. "Scores*a~b|Items*c" gives a and b for Scores and c for Items.
AdoptedKeys LoadWildcardKeys() {
    AdoptedKeys adopted;
    for (const std::string& entry : Strings::Split(SaveManager::Instance()->Load(WildcardKeysKey, ""), '|')) {
        const std::vector<std::string> halves = Strings::Split(entry, '*');
        if (halves.size() == 2)
            std::ranges::move(Strings::Split(halves[1], '~'), std::back_inserter(adopted[halves[0]]));
    }
    return adopted;
}

void SaveWildcardKey(const std::string& tableName, const std::string& key) {
    AdoptedKeys adopted = LoadWildcardKeys();
    if (std::ranges::count(adopted[tableName], key) > 0) return;
    adopted[tableName].push_back(key);

    std::vector<std::string> entries;
    for (const auto& [table, keys] : adopted)
        entries.push_back(table + "*" + Strings::Join(keys, "~"));
    SaveManager::Instance()->Save(WildcardKeysKey, Strings::Join(entries, "|"));
}

// Numbers become text in the same form that CloudSaving::Save gives them, so that the two can be
// compared. A type other than these three gives null.
JsonValue ReadLocalText(const KeyValue& entry) {
    if (entry.Type == KeyValueType::Int) return fmt::to_string(SaveManager::Instance()->Load(entry.KeyName, 0));
    if (entry.Type == KeyValueType::Float) return fmt::to_string(SaveManager::Instance()->Load(entry.KeyName, 0.0f));
    if (entry.Type == KeyValueType::String) return SaveManager::Instance()->Load(entry.KeyName, "");
    return {};
}

}

void CloudMirror::Fill(std::vector<TableKey> tables) {
    m_Tables = std::move(tables);
    for (const auto& [tableName, keys] : LoadWildcardKeys()) {
        for (const std::string& key : keys)
            AddFromPattern(tableName, key, {});
    }
    // Runs after the adopted keys are in, so that they get their local values too. Marking a key
    // as encrypted comes before the first look at its value.
    for (TableKey& table : m_Tables) {
        for (KeyValue& entry : table.SaveKeys) {
            if (entry.IsWildcard) continue;
            if (entry.IsEncrypted) SaveManager::Instance()->AddEncryptedKey(entry.KeyName);
            entry.Undeclared = !HasLocalValue(entry);
            entry.Value = ReadLocalText(entry);
        }
    }
}

KeyValue* CloudMirror::Find(const std::string& tableName, const std::string& key) {
    for (TableKey& table : m_Tables) {
        if (table.TableName == tableName && table.ContainsKey(key)) return table.GetKeyValue(key);
    }
    return nullptr;
}

KeyValue* CloudMirror::Adopt(const std::string& tableName, const std::string& key, const JsonValue& value) {
    if (!AddFromPattern(tableName, key, value)) return nullptr;
    SaveWildcardKey(tableName, key);
    // Looked up only after the save, which can itself add entries and so move this one in memory.
    return Find(tableName, key);
}

void CloudMirror::CopyValues(const TableKey& record) {
    for (const KeyValue& source : record.SaveKeys) {
        if (KeyValue* entry = Find(record.TableName, source.KeyName)) entry->Value = source.Value;
    }
}

bool CloudMirror::HasLocalValue(const KeyValue& entry) {
    const auto saves = SaveManager::Instance();
    return entry.IsEncrypted ? saves->ContainsEncryptedKey(entry.KeyName) : saves->ContainsKey(entry.KeyName);
}

bool CloudMirror::AddFromPattern(const std::string& tableName, const std::string& key, const JsonValue& value) {
    bool isAdded = false;
    for (TableKey& table : m_Tables) {
        const KeyValue* pattern = table.TableName == tableName ? table.GetWildcardKeyValue(key) : nullptr;
        if (!pattern || table.ContainsKey(key)) continue;
        // The new entry is complete before the vector grows, which matters because `pattern`
        // points into that same vector. It must not be used after this line.
        table.SaveKeys.push_back({.KeyName = key,
                                  .Type = pattern->Type,
                                  .Value = value,
                                  .IsEncrypted = pattern->IsEncrypted,
                                  .CancelRead = pattern->CancelRead});
        isAdded = true;
    }
    return isAdded;
}

}
