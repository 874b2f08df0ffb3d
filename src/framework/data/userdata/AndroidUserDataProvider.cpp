/*
 * Stores each value under its own key in the save manager and records the key in one of two
 * comma-separated lists, one for keys to back up and one for removed keys. SaveString and Remove
 * change the value first, then move the key between the lists, stamp the edit time and, on
 * Android, notify the backup service.
 */
#include "framework/data/userdata/AndroidUserDataProvider.h"

#include "engine/core/Clock.h"
#include "engine/platform/DeviceFacts.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/data/userdata/GoogleBackupInterop.h"
#include "framework/foundation/logging/Vevazez.h"

namespace Kelto::Saving {

void AndroidUserDataProvider::AddGoogleBackupKey(const std::string& keyToAdd, const std::string& saveManagerKey) {
    std::string list = SaveManager::Instance()->Load(saveManagerKey, "");
    // The list is split at commas, so a key must not contain one: it would not be found again and
    // would be added twice.
    if (std::ranges::count(Strings::Split(list, ','), keyToAdd) == 0) {
        list += list.empty() ? keyToAdd : "," + keyToAdd;
        Vevazez::LogFormat("UserData", R"(Added "{0}" to SaveManager key: "{1}". Final result is: "{2}")", keyToAdd,
                           saveManagerKey, list);
        SaveManager::Instance()->Save(saveManagerKey, list);
    }
    // Stamped even when the key was already listed, since its value may have changed.
    UpdateLastEditTime();
}

void AndroidUserDataProvider::RemoveGoogleBackupKey(const std::string& keyToRemove, const std::string& saveManagerKey) {
    std::vector<std::string> keys = Strings::Split(SaveManager::Instance()->Load(saveManagerKey, ""), ',');
    const auto listed = std::ranges::find(keys, keyToRemove);
    if (listed == keys.end()) return;
    keys.erase(listed);

    const std::string list = Strings::Join(keys, ",");
    Vevazez::LogFormat("UserData", R"(Removed "{0}" from SaveManager key: "{1}". Final result is: "{2}")", keyToRemove,
                       saveManagerKey, list);
    SaveManager::Instance()->Save(saveManagerKey, list);
    UpdateLastEditTime();
}

void AndroidUserDataProvider::UpdateLastEditTime() {
    SaveManager::Instance()->Save(LastEditTimeKey, std::to_string(Clock::UtcNow().ToUnixSeconds()));
}

void AndroidUserDataProvider::SaveString(const std::string& key, const std::string& value) {
    // An unchanged value causes no list change, new edit time or notice. Saving an empty text
    // under a key that has none also ends here, because LoadString gives the empty text for it.
    if (LoadString(key) == value) return;
    SaveManager::Instance()->Save(key, value);
    MoveBetweenLists(key, RemovedKeys, BackupKeys);
}

std::string AndroidUserDataProvider::LoadString(const std::string& key) const {
    return SaveManager::Instance()->Load(key, "");
}

void AndroidUserDataProvider::Remove(const std::string& key) {
    if (key.empty()) return;
    SaveManager::Instance()->Remove(key);
    MoveBetweenLists(key, BackupKeys, RemovedKeys);
}

void AndroidUserDataProvider::MoveBetweenLists(const std::string& key, const std::string& from, const std::string& to) {
    // Leaves the key in one list only. With "A,B" to back up and nothing removed, removing A
    // leaves "B" in the first list and "A" in the second.
    RemoveGoogleBackupKey(key, from);
    AddGoogleBackupKey(key, to);
    if (DeviceFacts::IsAndroid()) Guarded("Telling the backup service", GoogleBackupInterop::BackupDataChanged);
}

}
