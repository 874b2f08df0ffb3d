/*
 * Looks for the private id in three older places and stores what it finds through UserDataManager,
 * under the current key. Each conversion also clears the id from its old place, so the next launch
 * does not move it again. KeltoUserData runs them before it loads the id, and when none is found
 * the current one stays as it is.
 */
#include "framework/data/userdata/LegacyDataConverter.h"

#include "engine/platform/DeviceFacts.h"
#include "framework/data/json/KeltoJson.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/data/userdata/GoogleBackupInterop.h"
#include "framework/data/userdata/KeltoUserData.h"
#include "framework/foundation/logging/Vevazez.h"

namespace Kelto::Saving::LegacyDataConverter {

namespace {

constexpr const char* NetworkRecordKey = "KeltoNetwork";
constexpr const char* NetworkIdMember = "KeltoID";
constexpr const char* MovingMessage =
    " Moving the private ID to current saved location as part of an update. The ID is: ";

/// An empty id is not stored: it would wipe the one that the user has.
std::string AdoptId(const std::string& id, const std::string& message) {
    if (id.empty()) return id;
    Vevazez::Log("UserData", message + KeltoUserData::Mask(id));
    UserDataManager::SaveString(KeltoUserData::PrivateIdKey, id);
    return id;
}

std::string TakeSharedPreference(const std::string& key) {
    if (!DeviceFacts::IsAndroid()) return {};
    std::string value = GoogleBackupInterop::LoadKeltoTelemetrySharedPreferencesValue(key);
    // An empty JSON object counts as no value and is left where it is.
    if (value.empty() || value == "{}") return {};
    // From here the returned text is the only copy, so the caller has to store what it needs from
    // it.
    GoogleBackupInterop::RemoveKeltoTelemetrySharedPreferencesKey(key);
    return value;
}

}

std::string ConvertOldUserIdToNewFormat() {
    std::string moved;
    // The loop goes on after an id is found, so the other old places are cleared too. If the first
    // conversion finds A and the last finds B, B is saved over A and returned.
    for (const auto convert : {ConvertEncryptedKey, ConvertKeltoNetworkHashtable, ConvertSharedPreferences}) {
        if (std::string id = convert(); !id.empty()) moved = std::move(id);
    }
    return moved;
}

std::string ConvertEncryptedKey() {
    const auto saves = SaveManager::Instance();
    if (!saves->ContainsEncryptedKey(KeltoUserData::PrivateIdKey)) return {};
    // The key is marked as encrypted before the load, so that the old value is read as such.
    saves->AddEncryptedKey(KeltoUserData::PrivateIdKey);
    const std::string id = saves->Load(KeltoUserData::PrivateIdKey, "");
    // Removed before AdoptId, which saves under this same key: a removal afterwards would delete
    // the id just stored.
    saves->Remove(KeltoUserData::PrivateIdKey);
    return AdoptId(id, "Loaded Private ID from old source (encrypted save file): ");
}

std::string ConvertKeltoNetworkHashtable() {
    std::string text = SaveManager::Instance()->Load(NetworkRecordKey, "");
    if (text.empty()) text = TakeSharedPreference(NetworkRecordKey);
    Hashtable record = KeltoJsonExtensions::HashtableFromJson(text);
    if (!record.contains(NetworkIdMember)) return {};

    // A member that is not text gives an empty id, which AdoptId does not store.
    const std::string* member = record.at(NetworkIdMember).AsText();
    std::string id = AdoptId(member ? *member : "",
                             std::string("Detected Kelto Network persistent data hashtable.") + MovingMessage);
    // Only the id leaves the record; its other members are saved back. For a record taken from the
    // shared preferences this save is what keeps them, as the original entry is already gone.
    record.erase(NetworkIdMember);
    SaveManager::Instance()->Save(NetworkRecordKey, KeltoJsonExtensions::ToJson(record));
    return id;
}

std::string ConvertSharedPreferences() {
    return AdoptId(TakeSharedPreference(KeltoUserData::PrivateIdKey),
                   std::string("Detected SharedPreferences private ID under the KELTO_UNIQUE_USER_ID key.") +
                       MovingMessage);
}

}
