/*
 * Stores typed values under text keys and routes each one to the right store. A key in
 * m_SecureKeys goes to the signed file, or to EncryptedPreferences until a file has been selected;
 * any other key goes to Preferences. Reads ask the overrides first and then follow the same route.
 * Changes made here raise revision numbers that readers can compare. Values from other threads
 * wait in a locked queue, which is applied one pair per frame and emptied when the app pauses or
 * quits.
 */
#include "framework/data/saving/SaveManager.h"

#include "engine/core/BackgroundWork.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/IoError.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "framework/data/ScopedFlag.h"
#include "framework/data/saving/ICloudSaving.h"
#include "framework/data/saving/SaveManagerTelemetry.h"
#include "framework/data/saving/files/AndroidFileStorage.h"
#include "framework/data/saving/files/EncryptedPreferences.h"
#include "framework/data/saving/files/SaveFileSelection.h"
#include "framework/data/saving/files/SignedSaveFile.h"
#include "framework/foundation/collections/DictionaryExtensions.h"
#include "framework/foundation/logging/Vevazez.h"
#include "framework/foundation/services/CoreServices.h"

namespace Kelto::Saving {

REGISTER_TYPE(SaveManager, SingletonComponentBase);

SaveManager::SaveManager() = default;
SaveManager::~SaveManager() = default;

std::string SaveManager::GetSignedSaveFilePath() {
    const std::string base =
        DeviceFacts::IsAndroid() ? AndroidFileStorage::GetInternalFilesPath() : DataFolders::GetPersistent();
    if (base.empty()) return {};
    return Paths::Combine(base, SaveFileDirectoryName, Paths::ChangeExtension(EncryptedSaveFileName, ".ssf"));
}

void SaveManager::Initialize() {
    SingletonComponent::Initialize();
    Load();
}

void SaveManager::Clear() {
    SingletonComponent::Clear();
    m_SecureKeys.clear();
    m_SecureSaveFile.reset();
    MarkAllChanged();
}

void SaveManager::Load() {
    // A LoadImpl or OnLoad handler that calls Load() or the Save() without arguments ends up here
    // and returns at once; typed saves and loads still work.
    if (m_IsBusy) return;
    const ScopedFlag busy(m_IsBusy);
    SaveManagerTelemetry::SetCloudEnabled(false);
    // Selected once and then kept, so a later Load() does not discard values that still wait in
    // the file object for Save().
    if (!m_SecureSaveFile) m_SecureSaveFile = SaveFileSelection::Select();
    LoadImpl();
    MarkAllChanged();
    // Set before the event, so that OnLoad handlers already see IsLoaded() as true.
    s_Loaded = true;
    OnLoad();
}

void SaveManager::Save() {
    if (m_IsBusy) return;
    const ScopedFlag busy(m_IsBusy);
    if (!m_SecureSaveFile) {
        // Secure keys are read from the file from here on.
        m_SecureSaveFile = SaveFileSelection::Select();
        MarkAllChanged();
    }
    SaveImpl();
    // Catches what fails before the background work takes over, a missing file included. Failures
    // of the write itself arrive later in OnWriteFailed.
    SaveManagerTelemetry::Attempt(SignedSaveFileDebugTag, SavingTelemetryEventType::SaveFileWriteException, [this] {
        if (!m_SecureSaveFile) throw InvalidOperationError("There is no signed save file to write.");
        // The frame goes on while the file and its backup are written and synced.
        m_SecureSaveFile->SaveInBackground({this, &SaveManager::OnWriteFailed});
    });
}

void SaveManager::OnWriteFailed(const IoError& failure) {
    SaveManagerTelemetry::LogException(SignedSaveFileDebugTag, SavingTelemetryEventType::SaveFileWriteException,
                                       failure);
}

// The key's registration alone picks the store, so a key must be registered before its first save
// or the value lands in the plain store. Cloud saving, if there is such a service, gets the value
// together with the flag.
template <class T, class Setter>
void SaveManager::SaveTyped(const std::string& key, const T& value, Setter setPreference) {
    const bool isEncrypted = m_SecureKeys.contains(key);
    MarkChanged(key);
    // Without a file a secure value is kept as text, for example 42 as "42", which LoadLocal
    // parses back.
    if (!isEncrypted)
        setPreference(key, value);
    else if (m_SecureSaveFile)
        m_SecureSaveFile->Save(key, value);
    else
        EncryptedPreferences::SetValue(key, fmt::to_string(value));

    if (const auto cloud = CoreServices::Get<ICloudSaving>()) cloud->Save(key, value, isEncrypted);
}

void SaveManager::Save(const std::string& key, int value, bool) { SaveTyped(key, value, Preferences::SetInt); }

void SaveManager::Save(const std::string& key, float value, bool) { SaveTyped(key, value, Preferences::SetFloat); }

void SaveManager::Save(const std::string& key, const std::string& value, bool) {
    SaveTyped(key, value, Preferences::SetString);
}

void SaveManager::SaveThreadSafe(std::string key, std::any value) {
    // The pointer's text may be gone by the time a later frame applies the pair, so it is copied
    // now.
    if (const auto* literal = std::any_cast<const char*>(&value)) value = std::string(*literal);
    const std::scoped_lock lock(m_SaveQueueLock);
    m_SaveQueue.emplace_back(std::move(key), std::move(value));
}

bool SaveManager::ApplyQueuedSave() {
    std::unique_lock lock(m_SaveQueueLock);
    if (m_SaveQueue.empty()) return false;
    const auto [key, value] = std::move(m_SaveQueue.front());
    m_SaveQueue.pop_front();
    // Saving runs without the lock, so other threads can go on queuing, and code reached from Save
    // may queue a value without a deadlock.
    lock.unlock();

    // any_cast needs the exact type: a long or a double matches none of these and is dropped, yet
    // the result is still true because a pair left the queue. A bool is stored as 1 or 0.
    if (const auto* whole = std::any_cast<int>(&value)) Save(key, *whole);
    if (const auto* real = std::any_cast<float>(&value)) Save(key, *real);
    if (const auto* flag = std::any_cast<bool>(&value)) Save(key, *flag);
    if (const auto* text = std::any_cast<std::string>(&value)) Save(key, *text);
    return true;
}

template <class T>
T SaveManager::LoadWithOverride(const std::string& key, const T& defaultValue) const {
    if (const JsonValue* configured = key.empty() ? nullptr : FindValue(m_Overrides, key)) {
        if (const std::optional<T> value = ConvertValue<T>(*configured)) return *value;
        Vevazez::LogWarningFormat("SaveManager", "Override {0} is invalid!", key);
    }
    return LoadLocal(key, defaultValue);
}

int SaveManager::Load(const std::string& key, int defaultValue) const { return LoadWithOverride(key, defaultValue); }

float SaveManager::Load(const std::string& key, float defaultValue) const {
    return LoadWithOverride(key, defaultValue);
}

std::string SaveManager::Load(const std::string& key, const std::string& defaultValue) const {
    return LoadWithOverride(key, defaultValue);
}

int SaveManager::LoadLocal(const std::string& key, int defaultValue) const {
    if (!m_SecureKeys.contains(key)) return Preferences::GetInt(key, defaultValue);
    if (m_SecureSaveFile) return m_SecureSaveFile->Load(key, defaultValue);
    return Conversion::ParseWholeNumber(LoadLocal(key, "")).value_or(defaultValue);
}

float SaveManager::LoadLocal(const std::string& key, float defaultValue) const {
    if (!m_SecureKeys.contains(key)) return Preferences::GetFloat(key, defaultValue);
    if (m_SecureSaveFile) return m_SecureSaveFile->Load(key, defaultValue);
    return ConvertValue<float>(LoadLocal(key, "")).value_or(defaultValue);
}

std::string SaveManager::LoadLocal(const std::string& key, const std::string& defaultValue) const {
    if (!m_SecureKeys.contains(key)) return Preferences::GetString(key, defaultValue);
    if (m_SecureSaveFile) return m_SecureSaveFile->Load(key, defaultValue);
    return EncryptedPreferences::GetValue(key).value_or(defaultValue);
}

bool SaveManager::ContainsKey(const std::string& key) const {
    return m_SecureKeys.contains(key) || Preferences::HasKey(key);
}

bool SaveManager::ContainsEncryptedKey(const std::string& key) const {
    return m_SecureSaveFile && m_SecureSaveFile->ContainsKey(key);
}

void SaveManager::AddEncryptedKey(const std::string& key) {
    m_SecureKeys.insert(key);
    MarkChanged(key);
    const std::optional<Preferences::StoredValue> plain = Preferences::Find(key);
    // Without a plain value or a file only the registration happens; a later call with both
    // present moves the value.
    if (!plain || !m_SecureSaveFile) return;
    std::visit([&](const auto& value) { m_SecureSaveFile->Save(key, value); }, *plain);
    // Deleted only after the file object has been given the value.
    Preferences::DeleteKey(key);
}

void SaveManager::AddCloudKey(const std::string& key, bool useEncryption) {
    if (useEncryption) AddEncryptedKey(key);
}

void SaveManager::Remove(const std::string& key) {
    MarkChanged(key);
    if (m_SecureKeys.erase(key) == 0)
        Preferences::DeleteKey(key);
    else if (m_SecureSaveFile)
        m_SecureSaveFile->Remove(key);
    else
        EncryptedPreferences::RemoveKey(key);
}

bool SaveManager::IsFirstLaunch() const { return Load(SaveManagerTelemetry::FirstLaunchEvent, true); }

bool SaveManager::IsCloudEnabled() const { return SaveManagerTelemetry::IsCloudEnabled(); }

void SaveManager::Reset() {
    ClearPreferences();
    Load();
}

void SaveManager::ClearPreferences() {
    Preferences::DeleteAll();
    MarkAllChanged();
}

std::uint64_t SaveManager::GetRevision(const std::string& key) const {
    // Draws from the shared counter, so a key that becomes secure later gets a number above all
    // those handed out while it was plain.
    if (!m_SecureKeys.contains(key)) return ++m_LastRevision;
    const auto found = m_KeyRevisions.find(key);
    // The newer of the two changes counts: with 3 for all keys and 5 for this one the result is 5,
    // and once a load has taken number 8 it is 8. A key with no entry of its own counts as 0.
    return std::max(m_AllRevision, found == m_KeyRevisions.end() ? 0 : found->second);
}

void SaveManager::EachFrame() { ApplyQueuedSave(); }

void SaveManager::WhenAppPaused(bool paused) {
    if (paused) SaveEverything();
}

void SaveManager::WhenAppQuits() { SaveEverything(); }

void SaveManager::SaveEverything() {
    // Empties the queue first, so that its values are part of the write that follows.
    while (ApplyQueuedSave()) {
    }
    Save();
    // A paused app may be ended without a word, so both files are on the disk before this returns.
    BackgroundWork::Finish();
    Preferences::Flush();
}

}
