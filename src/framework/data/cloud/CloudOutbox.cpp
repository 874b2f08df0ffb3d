/*
 * Tracks a changed key from the moment it is queued until the server has it, both in memory and in
 * a saved flag. Queue clears the flag, TakePending moves the waiting tables to the sent list, and
 * Confirm or Refuse takes them off it again. The flag returns to true only through MarkIfSettled.
 */
#include "framework/data/cloud/CloudOutbox.h"

#include "framework/data/saving/SaveManager.h"

namespace Kelto::Saving {

bool CloudOutbox::WasLeftUnsent(const std::string& key) {
    // The default is true, so a key that was never queued counts as sent.
    return !SaveManager::Instance()->Load(key + IsSentKeySuffix, true);
}

KeyValue* CloudOutbox::FindPending(const std::string& tableName, const std::string& key) {
    const auto record = std::ranges::find(m_Pending, tableName, &TableKey::TableName);
    return record == m_Pending.end() ? nullptr : record->GetKeyValue(key);
}

// The key must not be waiting already, because the batch count and Withdraw both reckon with one
// entry for each key.
void CloudOutbox::Queue(const std::string& tableName, const KeyValue& entry) {
    auto record = std::ranges::find(m_Pending, tableName, &TableKey::TableName);
    if (record == m_Pending.end()) record = m_Pending.insert(record, TableKey{tableName});
    record->SaveKeys.push_back(entry);
    ++m_BatchCount;
    SaveManager::Instance()->Save(entry.KeyName + IsSentKeySuffix, false);
}

void CloudOutbox::Withdraw(const std::string& tableName, const std::string& key) {
    const auto record = std::ranges::find(m_Pending, tableName, &TableKey::TableName);
    if (record == m_Pending.end() || !record->ContainsKey(key)) return;
    std::erase_if(record->SaveKeys, [&](const KeyValue& entry) { return entry.KeyName == key; });
    if (record->SaveKeys.empty()) m_Pending.erase(record);
    --m_BatchCount;
    MarkIfSettled(key);
}

std::vector<CloudOutbox::Record> CloudOutbox::TakePending() {
    std::vector<Record> records;
    for (TableKey& table : std::exchange(m_Pending, {})) {
        for (const KeyValue& entry : table.SaveKeys)
            m_RefusedKeys.erase(entry.KeyName);
        // The list and the caller share one object, since Confirm and Refuse find a record by its
        // address.
        records.push_back(m_Sent.emplace_back(std::make_shared<TableKey>(std::move(table))));
    }
    m_BatchCount = 0;
    return records;
}

void CloudOutbox::Confirm(const Record& record) {
    // Must come first, or MarkIfSettled would still find the key in this record.
    std::erase(m_Sent, record);
    for (const KeyValue& entry : record->SaveKeys)
        MarkIfSettled(entry.KeyName);
}

void CloudOutbox::Refuse(const Record& record) {
    std::erase(m_Sent, record);
    for (const KeyValue& entry : record->SaveKeys)
        m_RefusedKeys.insert(entry.KeyName);
}

void CloudOutbox::MarkIfSettled(const std::string& key) {
    const auto holdsKey = [&](const TableKey& table) { return table.ContainsKey(key); };
    // The flag belongs to the key, not to one value: if 5 is confirmed while 6 waits, it stays
    // false.
    const bool isUnconfirmed = WasRefused(key) || std::ranges::any_of(m_Pending, holdsKey) ||
                               std::ranges::any_of(m_Sent, [&](const Record& record) { return holdsKey(*record); });
    if (!isUnconfirmed) SaveManager::Instance()->Save(key + IsSentKeySuffix, true);
}

}
