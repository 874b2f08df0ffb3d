#pragma once

#include "framework/data/userdata/IUserDataProvider.h"

namespace Kelto::Saving {

/// Keeps the values in the save manager, along with the two lists of keys that the backup service goes by.
class AndroidUserDataProvider : public IUserDataProvider {
public:
    static constexpr const char* BackupKeys = "PersistentDataAndroidBackupKeys";
    static constexpr const char* RemovedKeys = "PersistentDataAndroidBackupRemovedKeys";
    static constexpr const char* LastEditTimeKey = "PersistentDataAndroidBackupLastEditTime";

    static void AddGoogleBackupKey(const std::string& keyToAdd, const std::string& saveManagerKey);
    static void RemoveGoogleBackupKey(const std::string& keyToRemove, const std::string& saveManagerKey);
    static void UpdateLastEditTime();

    void SaveString(const std::string& key, const std::string& value) override;
    std::string LoadString(const std::string& key) const override;
    void Remove(const std::string& key) override;

private:
    static void MoveBetweenLists(const std::string& key, const std::string& from, const std::string& to);
};

}
