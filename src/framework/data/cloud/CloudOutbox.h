#pragma once

#include "framework/data/cloud/TableKey.h"

namespace Kelto::Saving {

/// Changes that the server has not confirmed. For each such key the saved flag key + "IsSent" is 0, so that the next
/// run sends it if this one cannot.
class CloudOutbox {
public:
    using Record = std::shared_ptr<const TableKey>;

    static constexpr const char* IsSentKeySuffix = "IsSent";

    static bool WasLeftUnsent(const std::string& key);

    bool HasPending() const { return !m_Pending.empty(); }
    /// Keys queued since the last send.
    int GetBatchCount() const { return m_BatchCount; }
    /// Null when the key is not waiting.
    KeyValue* FindPending(const std::string& tableName, const std::string& key);
    /// Whether the last update that carried the key failed, so that the server lacks the mirrored value.
    bool WasRefused(const std::string& key) const { return m_RefusedKeys.contains(key); }

    void Queue(const std::string& tableName, const KeyValue& entry);
    void Withdraw(const std::string& tableName, const std::string& key);
    /// One record for each table. They count as sent until `Confirm` or `Refuse`.
    std::vector<Record> TakePending();
    void Confirm(const Record& record);
    void Refuse(const Record& record);

private:
    void MarkIfSettled(const std::string& key);

    std::vector<TableKey> m_Pending;
    std::vector<Record> m_Sent;
    std::set<std::string> m_RefusedKeys;
    int m_BatchCount = 0;
};

}
