#pragma once

#include "engine/resources/Asset.h"
#include "framework/data/cloud/TableKey.h"

namespace Kelto::Saving {

/// A key that the platform's own cloud store would carry.
struct ICloudKey {
    static void Describe(Fields<ICloudKey>& fields);

    std::string KeyName;
    bool IsEncrypted = false;
};

/// Which save keys go to the account server, table by table.
class CloudKeys : public Asset {
public:
    static void Describe(Fields<CloudKeys>& fields);

    const std::vector<TableKey>& GetKeys() const { return m_TableKeys; }
    const std::vector<ICloudKey>& GetICloudKeys() const { return m_ICloudKeys; }
    bool IsICloudKey(const std::string& name) const;

protected:
    /// Works out the flags that follow from the names.
    void WhenEnabled() override;

private:
    std::vector<TableKey> m_TableKeys;
    std::vector<ICloudKey> m_ICloudKeys;
};

}
