#pragma once

#include "framework/data/saving/CloudStorage.h"
#include "framework/foundation/collections/JsonValue.h"
#include "framework/foundation/services/SingletonComponent.h"

#include <any>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace Engine {
class IoError;
}

namespace Kelto::Saving {

class SignedSaveFile;

/// The app's key-value store. Plain keys live in the preference store; keys made secure with `AddEncryptedKey` live
/// in the signed save file and reach the disk with `Save()`. Every typed save is also offered to cloud saving.
class SaveManager : public SingletonComponent<SaveManager> {
public:
    static constexpr const char* SaveFileDirectoryName = "SaveManager";
    static constexpr const char* EncryptedSaveFileName = "appSaveFile";
    static constexpr const char* SignedSaveFileDebugTag = "SignedSaveFile";

    static inline bool UseUniqueIdentifierInEncryption = true;

    SaveManager();
    ~SaveManager() override;

    /// Run inside `Load()` and `Save()`.
    Event<> LoadImpl;
    Event<> SaveImpl;
    /// Raised at the end of every `Load()`. Subscribe with `AddOnce`.
    Event<> OnLoad;

    /// True from the end of the first `Load()` on.
    static bool IsLoaded() { return s_Loaded; }
    /// Empty when the platform names no folder.
    static std::string GetSignedSaveFilePath();

    void Load();
    /// Writes the signed file and its backup on the background thread; a failure is reported once it is known.
    /// Also runs when the app pauses or quits, and then returns once both are on the disk.
    void Save();

    void Save(const std::string& key, bool value) { Save(key, value ? 1 : 0); }
    void Save(const std::string& key, int value, bool allowICloud = true);
    void Save(const std::string& key, float value, bool allowICloud = true);
    void Save(const std::string& key, const std::string& value, bool allowICloud = true);
    void Save(const std::string& key, const char* value) { Save(key, std::string(value)); }
    /// From any thread. One pair is applied per frame; only bool, int, float and text values count.
    void SaveThreadSafe(std::string key, std::any value);

    /// A configured override wins over the stored value.
    bool Load(const std::string& key, bool defaultValue) const { return Load(key, defaultValue ? 1 : 0) > 0; }
    int Load(const std::string& key, int defaultValue) const;
    float Load(const std::string& key, float defaultValue) const;
    std::string Load(const std::string& key, const std::string& defaultValue) const;
    std::string Load(const std::string& key, const char* defaultValue) const {
        return Load(key, std::string(defaultValue));
    }

    /// The stored value, whatever the overrides say.
    int LoadLocal(const std::string& key, int defaultValue) const;
    float LoadLocal(const std::string& key, float defaultValue) const;
    std::string LoadLocal(const std::string& key, const std::string& defaultValue) const;

    /// Also true for a secure key that has no value yet.
    bool ContainsKey(const std::string& key) const;
    /// Whether the signed file holds the key, registered or not.
    bool ContainsEncryptedKey(const std::string& key) const;
    /// Makes the key secure for this run and moves its plain value over. Owners call this at every launch.
    void AddEncryptedKey(const std::string& key);
    void AddCloudKey(const std::string& key, bool useEncryption);
    /// Also ends the key's registration as secure.
    void Remove(const std::string& key);
    /// Changes whenever what `Load` gives for the key may have changed, so that a reader can keep what it made of the
    /// value until then. A plain key can be changed in the preference store behind this manager, so its number is new
    /// at every call; a secure key's changes only through this manager.
    std::uint64_t GetRevision(const std::string& key) const;

    bool IsFirstLaunch() const;
    bool IsCloudEnabled() const;
    /// The caller may change them, so every key counts as changed.
    Hashtable& GetOverrides() {
        MarkAllChanged();
        return m_Overrides;
    }

    /// Both leave the signed file alone.
    void Reset();
    void ClearPreferences();

    // The platform's cloud store keeps nothing here, so these have no effect.
    void PushCloudValues() { m_CloudStorage.Sync(); }
    void SyncCloudService() { m_CloudStorage.Sync(); }
    void DebugClearCloudStorage() { m_CloudStorage.ClearCloudAccount(); }

protected:
    void Initialize() override;
    void Clear() override;

    void EachFrame() override;
    void WhenAppPaused(bool paused) override;
    void WhenAppQuits() override;

private:
    template <class T, class Setter>
    void SaveTyped(const std::string& key, const T& value, Setter setPreference);
    template <class T>
    T LoadWithOverride(const std::string& key, const T& defaultValue) const;
    /// A write that the background thread could not finish.
    void OnWriteFailed(const IoError& failure);
    bool ApplyQueuedSave();
    void SaveEverything();
    void MarkChanged(const std::string& key) { m_KeyRevisions[key] = ++m_LastRevision; }
    void MarkAllChanged() { m_AllRevision = ++m_LastRevision; }

    static inline bool s_Loaded = false;

    CloudStorage m_CloudStorage;
    std::unordered_set<std::string> m_SecureKeys;
    std::unique_ptr<SignedSaveFile> m_SecureSaveFile;
    /// Keeps `Load()` and `Save()` from running inside one another.
    bool m_IsBusy = false;
    std::mutex m_SaveQueueLock;
    std::deque<std::pair<std::string, std::any>> m_SaveQueue;
    Hashtable m_Overrides;
    mutable std::uint64_t m_LastRevision = 0;
    /// Of the last change that may have touched every key: a load, a reset, the overrides.
    std::uint64_t m_AllRevision = 0;
    std::unordered_map<std::string, std::uint64_t> m_KeyRevisions;
};

}
