/*
 * Describes the key asset's fields for loading and, when it is enabled, works out which save keys
 * have an iCloud counterpart.
 */
#include "framework/data/cloud/CloudKeys.h"

#include "engine/core/Strings.h"
#include "engine/reflection/Fields.h"

namespace Kelto::Saving {

REGISTER_TYPE(CloudKeys, Asset);

void ICloudKey::Describe(Fields<ICloudKey>& fields) {
    fields.Required("keyName", &ICloudKey::KeyName);
    fields.Optional("isEncrypted", &ICloudKey::IsEncrypted);
}

void CloudKeys::Describe(Fields<CloudKeys>& fields) {
    fields.Optional("tableKeys", &CloudKeys::m_TableKeys);
    fields.Optional("iCloudKeys", &CloudKeys::m_ICloudKeys);
}

bool CloudKeys::IsICloudKey(const std::string& name) const {
    return std::ranges::count(m_ICloudKeys, name, &ICloudKey::KeyName) > 0;
}

// Recomputes the derived flags of each entry from the two key lists.
void CloudKeys::WhenEnabled() {
    for (TableKey& table : m_TableKeys) {
        table.TableName = Strings::Trim(table.TableName);
        for (KeyValue& entry : table.SaveKeys) {
            const auto matches = [&](const ICloudKey& key) {
                return TableKey::IsKeyWildcardValid(entry.KeyName, key.KeyName);
            };
            entry.IsWildcard = TableKey::IsWildcard(entry.KeyName);
            // A pair is either the exact name or, for a wildcard entry, an iCloud key that the
            // pattern accepts.
            entry.HasICloudPair = IsICloudKey(entry.KeyName) || std::ranges::any_of(m_ICloudKeys, matches);
            // Overrides the flag for paired entries only; the others keep theirs.
            if (entry.HasICloudPair) entry.CancelRead = false;
        }
    }
}

}
