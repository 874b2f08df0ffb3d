#pragma once

#include "framework/data/cloud/TableKey.h"

namespace Kelto::Saving {

/// The key list at run time: every declared or adopted key, with the text that the server is taken to hold for it.
/// Any typed save can add entries, so hold no pointer to one across a save.
class CloudMirror {
public:
    /// Adds the keys that patterns adopted in earlier runs, makes encrypted keys secure and reads the local values.
    void Fill(std::vector<TableKey> tables);

    const std::vector<TableKey>& GetTables() const { return m_Tables; }
    /// Null for a key that the table does not hold.
    KeyValue* Find(const std::string& tableName, const std::string& key);
    /// Gives a key that one of the table's patterns matches an entry of its own, now and in later runs.
    KeyValue* Adopt(const std::string& tableName, const std::string& key, const JsonValue& value);
    void CopyValues(const TableKey& record);

    static bool HasLocalValue(const KeyValue& entry);

private:
    bool AddFromPattern(const std::string& tableName, const std::string& key, const JsonValue& value);

    std::vector<TableKey> m_Tables;
};

}
