#include "engine/storage/Preferences.h"

#include "engine/core/FailureRun.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/StartHooks.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/Uri.h"
#include "engine/platform/Application.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"

#include <charconv>
#include <map>

// The file holds one line for each value, "int|float|text KEY VALUE" with key and value percent-encoded, and then the
// line "end", which shows that nothing was cut off.
namespace Engine::Preferences {

namespace {

constexpr double SAVE_DELAY = 1;
constexpr double RETRY_DELAY = 30;

struct Store {
    std::map<std::string, StoredValue, std::less<>> Values;
    /// The real time by which unsaved changes are to be written.
    std::optional<double> SaveTime;
    /// The file on disk could not be read whole, so a copy must be kept before it can be replaced.
    bool MustSetAside = false;
    /// The values come from the last good copy.
    bool WasRestored = false;
};

FailureRun MakeSavingRun() { return {eLogLevel::EXCEPTION, "Saving the preferences"}; }
FailureRun s_Saving = MakeSavingRun();

std::optional<Store> s_Store;

std::string GetStorePath() { return Paths::Combine(DataFolders::GetRoot(), "preferences.txt"); }
/// The last good copy, written before the file itself, so that one of the two is always whole.
std::string GetBackupPath() { return GetStorePath() + ".backup"; }

template <class Number>
std::optional<StoredValue> ParseStoredNumber(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return {};
    return number;
}

std::optional<StoredValue> ParseStoredValue(std::string_view type, std::string_view text) {
    if (type == "int") return ParseStoredNumber<int>(text);
    if (type == "float") return ParseStoredNumber<float>(text);
    if (type == "text") return Uri::UnescapeDataString(text);
    return {};
}

std::string FormatStoredLine(const std::string& key, const StoredValue& value) {
    const std::string name = Uri::EscapeDataString(key);
    if (const int* number = std::get_if<int>(&value)) return fmt::format("int {} {}\n", name, *number);
    if (const float* number = std::get_if<float>(&value)) return fmt::format("float {} {}\n", name, *number);
    return fmt::format("text {} {}\n", name, Uri::EscapeDataString(std::get<std::string>(value)));
}

/// Takes every line that can be read, and tells whether the file was whole.
bool ReadStoreFile(Store& store, const std::string& path) {
    auto lines = Strings::Split(FileSystem::ReadBytes(path), '\n');
    bool isWhole = lines.size() >= 2 && lines.back().empty() && lines[lines.size() - 2] == "end";
    lines.pop_back();
    for (const std::string& line : lines) {
        const auto fields = Strings::Split(line, ' ');
        if (const auto value = fields.size() == 3 ? ParseStoredValue(fields[0], fields[2]) : std::nullopt)
            store.Values[Uri::UnescapeDataString(fields[1])] = *value;
        else if (line != "end")
            isWhole = false;
    }
    return isWhole;
}

/// Takes the last good copy in place of a damaged file, when that copy is whole.
bool RestoreBackup(Store& store) {
    if (!FileSystem::FileExists(GetBackupPath())) return false;
    Store backup;
    if (!ReadStoreFile(backup, GetBackupPath())) return false;
    store.Values = std::move(backup.Values);
    return true;
}

void SetDamagedFileAside(bool wasRestored) {
    std::string target = GetStorePath() + ".damaged";
    for (int number = 2; FileSystem::FileExists(target); ++number)
        target = fmt::format("{}.damaged{}", GetStorePath(), number);
    FileSystem::Copy(GetStorePath(), target);
    if (wasRestored)
        Log::Warning("The preferences were damaged. Their last good copy is restored, and the file is set aside as {}.",
                     target);
    else
        Log::Warning("The preferences were damaged. What could be read is kept, and the file is set aside as {}.",
                     target);
}

void NoteChange() {
    if (!s_Store->SaveTime) s_Store->SaveTime = Time::Real() + SAVE_DELAY;
}

Store& GetStore() {
    if (s_Store) return *s_Store;
    Store& store = s_Store.emplace();
    if (!FileSystem::FileExists(GetStorePath())) return store;
    store.MustSetAside = true;
    const bool wasRead = Guarded("Reading the preferences", [&] {
        store.MustSetAside = !ReadStoreFile(store, GetStorePath());
        if (store.MustSetAside) store.WasRestored = RestoreBackup(store);
    });
    if (wasRead && store.MustSetAside) {
        NoteChange();
        Save();
    }
    return store;
}

template <class T>
T GetStored(std::string_view key, T fallback) {
    const std::optional<StoredValue> stored = Find(key);
    const T* value = stored ? std::get_if<T>(&*stored) : nullptr;
    return value ? *value : fallback;
}

void SetStored(std::string_view key, const StoredValue& value) {
    const auto [entry, isNew] = GetStore().Values.try_emplace(std::string(key), value);
    if (!isNew && entry->second == value) return;
    entry->second = value;
    NoteChange();
}

void SaveWhenDue() {
    if (s_Store && s_Store->SaveTime && Time::Real() >= *s_Store->SaveTime) Save();
}

void StartPreferences() {
    FrameLoop::Append(ePhase::END_OF_FRAME, typeid(Store), &SaveWhenDue);
    Application::PauseChanged.Add([](bool) { Save(); });
}

void StopPreferences() {
    Save();
    Reload();
}

REGISTER_HOOK(ENGINE_START, StartPreferences);
REGISTER_HOOK(ENGINE_STOP, StopPreferences, 100);

}

std::optional<StoredValue> Find(std::string_view key) {
    const auto& values = GetStore().Values;
    const auto found = values.find(key);
    return found == values.end() ? std::nullopt : std::optional(found->second);
}

int GetInt(std::string_view key, int fallback) { return GetStored(key, fallback); }
float GetFloat(std::string_view key, float fallback) { return GetStored(key, fallback); }
std::string GetString(std::string_view key, std::string_view fallback) { return GetStored(key, std::string(fallback)); }

void SetInt(std::string_view key, int value) { SetStored(key, value); }
void SetFloat(std::string_view key, float value) { SetStored(key, value); }
void SetString(std::string_view key, std::string_view value) { SetStored(key, std::string(value)); }

bool HasKey(std::string_view key) { return GetStore().Values.contains(key); }

void DeleteKey(std::string_view key) {
    if (GetStore().Values.erase(std::string(key))) NoteChange();
}

void DeleteAll() {
    GetStore().Values.clear();
    NoteChange();
}

void Save() {
    if (!s_Store || !s_Store->SaveTime) return;
    s_Store->SaveTime = Time::Real() + RETRY_DELAY;
    try {
        if (s_Store->MustSetAside) SetDamagedFileAside(s_Store->WasRestored);
        s_Store->MustSetAside = false;
        std::string text;
        for (const auto& [key, value] : s_Store->Values)
            text += FormatStoredLine(key, value);
        text += "end\n";
        FileSystem::Write(GetBackupPath(), text);
        FileSystem::Write(GetStorePath(), text);
        s_Store->SaveTime.reset();
    } catch (const std::exception& error) {
        // A full or read-only disk fails every retry alike.
        s_Saving.Fail(error);
        return;
    }
    s_Saving.Succeed();
}

void Reload() {
    s_Store.reset();
    s_Saving = MakeSavingRun();
}

}
