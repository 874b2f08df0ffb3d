#include "engine/storage/Preferences.h"

#include "engine/core/BackgroundWork.h"
#include "engine/core/FailureRun.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/StartHooks.h"
#include "engine/core/Time.h"
#include "engine/core/Uri.h"
#include "engine/platform/Application.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The file holds one line for each value, "int|float|text KEY VALUE" with key and value percent-encoded, and then the
// line "end", which shows that nothing was cut off. Each value keeps its line as it was last set. The thread that
// writes keeps the lines that the file is to hold, and a save hands it only the lines changed since the last one:
// however large the file, the frame that saves does no more than its changes. The file is read ahead from the start,
// on a thread of its own, so that the first read only waits for it, and takes it only while the file is as it was read.
namespace Engine::Preferences {

namespace {

constexpr double SAVE_DELAY = 1;
constexpr double RETRY_DELAY = 30;
/// A change within a tick of the system's clock after the last one may leave a file's stamp as it was; the file is
/// read ahead once its stamp is older than this, so that any later change shows. Some file systems keep whole seconds.
constexpr std::chrono::milliseconds STAMP_TICK{50};
constexpr std::chrono::seconds COARSE_STAMP_TICK{2};
/// A file written again and again is left to the first read.
constexpr int READ_AHEAD_ATTEMPTS = 5;

/// A value and its line in the file; the line is shared with the saves that are on their way.
struct StoredEntry {
    StoredValue Value;
    std::shared_ptr<const std::string> Line;
};

/// Lines by key, in the order of the file.
using LineMap = std::map<std::string, std::shared_ptr<const std::string>, std::less<>>;

/// What the file gains since the last save: every line dropped first when it was cleared, then the lines set, a
/// deleted key's line being empty.
struct Changes {
    bool IsCleared = false;
    LineMap Lines;
};

struct Store {
    std::map<std::string, StoredEntry, std::less<>> Values;
    Changes Unsaved;
    /// The real time by which unsaved changes are to be written.
    std::optional<double> SaveTime;
    /// The file on disk could not be read whole, so a copy must be kept before it can be replaced.
    bool MustSetAside = false;
    /// The values come from the last good copy.
    bool WasRestored = false;
    /// Tells this store from those read before and after it, whose failed saves are none of its business.
    int Generation = 0;
};

FailureRun MakeSavingRun() { return {eLogLevel::EXCEPTION, "Saving the preferences"}; }
/// Only the thread that writes uses it: the background one, or the main one once that has finished.
FailureRun s_Saving = MakeSavingRun();

std::optional<Store> s_Store;
int s_Generation = 0;
/// The lines that the file is to hold, as the saves so far left them. Only the thread that writes uses it, as
/// `s_Saving`.
LineMap s_Written;

/// The file as read on a thread of its own, and when it was read whole, the stamp that it had all through its reading.
/// The thread owns the rest until it sets `IsDone`.
struct FileReadAhead {
    std::mutex Mutex;
    std::condition_variable Done;
    bool IsDone = false;
    /// A child made by `fork` has none of its parent's threads, and reads for itself.
    pid_t Process = getpid();
    std::optional<FileSystem::FileStamp> Stamp;
    std::map<std::string, StoredEntry, std::less<>> Values;
    LineMap Lines;
};

/// Until the first read takes it, or a reload drops it.
std::shared_ptr<FileReadAhead> s_ReadAhead;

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

StoredEntry MakeEntry(const std::string& key, const StoredValue& value) {
    return {value, std::make_shared<const std::string>(FormatStoredLine(key, value))};
}

/// Takes every line that can be read, and tells whether the file was whole.
bool ReadStoreFile(Store& store, const std::string& path) {
    const std::string bytes = FileSystem::ReadBytes(path);
    std::string_view rest = bytes;
    // Whole when the last line is "end" and ends the file.
    bool isWhole = rest.ends_with("\nend\n") || rest == "end\n";
    // The lines are looked at where they lie in what was read; only what is kept is copied, once.
    // A last line without its line break was cut off, and is left.
    for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos;) {
        const std::string_view withBreak = rest.substr(0, end + 1);
        const std::string_view line = withBreak.substr(0, end);
        rest.remove_prefix(withBreak.size());
        const std::size_t typeEnd = line.find(' ');
        const std::size_t keyEnd = typeEnd == std::string_view::npos ? typeEnd : line.find(' ', typeEnd + 1);
        const bool hasThreeFields =
            keyEnd != std::string_view::npos && line.find(' ', keyEnd + 1) == std::string_view::npos;
        if (const auto value =
                hasThreeFields ? ParseStoredValue(line.substr(0, typeEnd), line.substr(keyEnd + 1)) : std::nullopt) {
            store.Values.insert_or_assign(Uri::UnescapeDataString(line.substr(typeEnd + 1, keyEnd - typeEnd - 1)),
                                          StoredEntry{*value, std::make_shared<const std::string>(withBreak)});
        } else if (line != "end") {
            isWhole = false;
        }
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

/// On the thread that reads ahead. A damaged file, or one that keeps changing, is left to the first read, which sets it
/// aside or tells what failed.
void ReadFileAhead(FileReadAhead& ahead, const std::string& path) {
    using namespace std::chrono;
    try {
        for (int attempt = 0; attempt < READ_AHEAD_ATTEMPTS; ++attempt) {
            const FileSystem::FileStamp before = FileSystem::GetStamp(path);
            if (!before.Exists) {
                ahead.Stamp = before;
                break;
            }
            const std::int64_t latest = std::max(before.Modified, before.Changed);
            const bool isCoarse = latest % 1'000'000'000 == 0;
            const nanoseconds tick = isCoarse ? nanoseconds(COARSE_STAMP_TICK) : nanoseconds(STAMP_TICK);
            const nanoseconds early = nanoseconds(latest) + tick - system_clock::now().time_since_epoch();
            if (early > nanoseconds::zero()) {
                // A wait of whole seconds, or for a stamp from the future, would hold up the first read.
                if (isCoarse || early > 2 * tick) break;
                std::this_thread::sleep_for(early);
                continue;
            }
            Store store;
            const bool isWhole = ReadStoreFile(store, path);
            if (FileSystem::GetStamp(path) != before) continue;
            if (!isWhole) break;
            // The lines come sorted, so each goes in at the end.
            for (const auto& [key, entry] : store.Values)
                ahead.Lines.emplace_hint(ahead.Lines.end(), key, entry.Line);
            ahead.Values = std::move(store.Values);
            ahead.Stamp = before;
            break;
        }
    } catch (const std::exception&) {
        // The first read tries again, and logs what fails.
        ahead.Stamp.reset();
    }
    const std::scoped_lock lock(ahead.Mutex);
    ahead.IsDone = true;
    ahead.Done.notify_all();
}

/// Waits for the thread that reads ahead, and takes what it read; none in a child made by `fork`.
std::shared_ptr<FileReadAhead> AwaitReadAhead() {
    std::shared_ptr<FileReadAhead> ahead = std::exchange(s_ReadAhead, nullptr);
    if (!ahead || ahead->Process != getpid()) return nullptr;
    std::unique_lock lock(ahead->Mutex);
    ahead->Done.wait(lock, [&] { return ahead->IsDone; });
    return ahead;
}

/// What was read ahead, unless the file has changed since, or could not be read whole.
std::shared_ptr<FileReadAhead> TakeReadAhead() {
    std::shared_ptr<FileReadAhead> ahead = AwaitReadAhead();
    if (!ahead || !ahead->Stamp) return nullptr;
    try {
        if (FileSystem::GetStamp(GetStorePath()) == *ahead->Stamp) return ahead;
    } catch (const IoError&) {
        return nullptr;
    }
    Log::Info("The preferences changed after they were read ahead, and are read again.");
    return nullptr;
}

void NoteChange() {
    if (!s_Store->SaveTime) s_Store->SaveTime = Time::Real() + SAVE_DELAY;
}

Store& GetStore() {
    if (s_Store) return *s_Store;
    // A save that is still being written is what the disk is about to hold.
    BackgroundWork::Finish();
    s_Written.clear();
    Store& store = s_Store.emplace();
    store.Generation = ++s_Generation;
    if (const std::shared_ptr<FileReadAhead> ahead = TakeReadAhead()) {
        store.Values = std::move(ahead->Values);
        s_Written = std::move(ahead->Lines);
        return store;
    }
    if (!FileSystem::FileExists(GetStorePath())) return store;
    store.MustSetAside = true;
    const bool wasRead = Guarded("Reading the preferences", [&] {
        store.MustSetAside = !ReadStoreFile(store, GetStorePath());
        if (store.MustSetAside) store.WasRestored = RestoreBackup(store);
    });
    // The lines come sorted, so each goes in at the end.
    for (const auto& [key, entry] : store.Values)
        s_Written.emplace_hint(s_Written.end(), key, entry.Line);
    if (wasRead && store.MustSetAside) {
        // The damaged file is kept and replaced at once, before anything else can be lost with it.
        NoteChange();
        Flush();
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
    Store& store = GetStore();
    auto& values = store.Values;
    if (const auto found = values.find(key); found != values.end() && found->second.Value == value) return;
    StoredEntry entry = MakeEntry(std::string(key), value);
    store.Unsaved.Lines.insert_or_assign(std::string(key), entry.Line);
    values.insert_or_assign(std::string(key), std::move(entry));
    NoteChange();
}

/// Brings the lines that the file is to hold up to date: on the thread that writes, before it writes.
void ApplyChanges(Changes changes) {
    if (changes.IsCleared) s_Written.clear();
    for (auto& [key, line] : changes.Lines) {
        if (line)
            s_Written.insert_or_assign(key, std::move(line));
        else
            s_Written.erase(key);
    }
}

/// The last good copy and then the file, as the written lines make them, after a copy of the damaged file when it
/// must be kept. Any thread may write them, one at a time.
bool WriteStoreFile(bool mustSetAside, bool wasRestored) {
    try {
        if (mustSetAside) SetDamagedFileAside(wasRestored);
        size_t size = 4;
        for (const auto& line : s_Written)
            size += line.second->size();
        std::string text;
        text.reserve(size);
        for (const auto& line : s_Written)
            text += *line.second;
        text += "end\n";
        FileSystem::Write(GetBackupPath(), text);
        FileSystem::Write(GetStorePath(), text);
    } catch (const std::exception& error) {
        // A full or read-only disk fails every retry alike.
        s_Saving.Fail(error);
        return false;
    }
    s_Saving.Succeed();
    return true;
}

/// After a failed save the changes wait for the next one, and the damaged file is still to be kept.
void NoteFailedSave(int generation, bool mustSetAside) {
    if (!s_Store || s_Store->Generation != generation) return;
    s_Store->MustSetAside = s_Store->MustSetAside || mustSetAside;
    if (!s_Store->SaveTime) s_Store->SaveTime = Time::Real() + RETRY_DELAY;
}

/// The changes since the last save, and whether the damaged file must be kept first; they count as saved from now.
std::pair<Changes, bool> TakeSave() {
    s_Store->SaveTime.reset();
    return {std::exchange(s_Store->Unsaved, {}), std::exchange(s_Store->MustSetAside, false)};
}

void SaveWhenDue() {
    if (s_Store && s_Store->SaveTime && Time::Real() >= *s_Store->SaveTime) Save();
}

void StartPreferences() {
    FrameLoop::Append(ePhase::END_OF_FRAME, typeid(Store), &SaveWhenDue);
    // A paused app may be ended without a word: its changes are on the disk before it rests.
    Application::PauseChanged.Add([](bool) { Flush(); });
}

void StopPreferences() {
    Flush();
    Reload();
}

REGISTER_HOOK(ENGINE_START, StartPreferences);
REGISTER_HOOK(ENGINE_STOP, StopPreferences, 100);

}

std::optional<StoredValue> Find(std::string_view key) {
    const auto& values = GetStore().Values;
    const auto found = values.find(key);
    return found == values.end() ? std::nullopt : std::optional(found->second.Value);
}

int GetInt(std::string_view key, int fallback) { return GetStored(key, fallback); }
float GetFloat(std::string_view key, float fallback) { return GetStored(key, fallback); }
std::string GetString(std::string_view key, std::string_view fallback) { return GetStored(key, std::string(fallback)); }

void SetInt(std::string_view key, int value) { SetStored(key, value); }
void SetFloat(std::string_view key, float value) { SetStored(key, value); }
void SetString(std::string_view key, std::string_view value) { SetStored(key, std::string(value)); }

bool HasKey(std::string_view key) { return GetStore().Values.contains(key); }

void DeleteKey(std::string_view key) {
    Store& store = GetStore();
    if (!store.Values.erase(std::string(key))) return;
    store.Unsaved.Lines.insert_or_assign(std::string(key), nullptr);
    NoteChange();
}

void DeleteAll() {
    Store& store = GetStore();
    store.Values.clear();
    store.Unsaved = {.IsCleared = true};
    NoteChange();
}

void ReadAhead() {
    if (s_Store || s_ReadAhead) return;
    s_ReadAhead = std::make_shared<FileReadAhead>();
    std::thread([ahead = s_ReadAhead, path = GetStorePath()] { ReadFileAhead(*ahead, path); }).detach();
}

void Save() {
    if (!s_Store || !s_Store->SaveTime) return;
    auto [changes, mustSetAside] = TakeSave();
    // A job is a copyable function, and a map of lines is cheaper to share than to copy.
    BackgroundWork::Post([changes = std::make_shared<Changes>(std::move(changes)), mustSetAside,
                          wasRestored = s_Store->WasRestored, generation = s_Store->Generation] {
        ApplyChanges(std::move(*changes));
        if (!WriteStoreFile(mustSetAside, wasRestored))
            MainThread::Post(Unowned([generation, mustSetAside] { NoteFailedSave(generation, mustSetAside); }));
    });
}

void Flush() {
    BackgroundWork::Finish();
    if (!s_Store || !s_Store->SaveTime) return;
    auto [changes, mustSetAside] = TakeSave();
    ApplyChanges(std::move(changes));
    if (!WriteStoreFile(mustSetAside, s_Store->WasRestored)) NoteFailedSave(s_Store->Generation, mustSetAside);
}

void Reload() {
    BackgroundWork::Finish();
    // What was read ahead is forgotten with the rest, once its thread is done with it.
    AwaitReadAhead();
    s_Store.reset();
    s_Saving = MakeSavingRun();
}

}
