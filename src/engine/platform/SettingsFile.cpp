/*
 * Holds the settings as text in one table, filled from the default file on first use, and parses a
 * value each time it is read. A value of the wrong form therefore fails at its first typed read
 * and not at loading. The default file fixes which keys exist; Load and Set can only replace their
 * values.
 */
#include "engine/platform/SettingsFile.h"

#include "engine/core/Errors.h"
#include "engine/core/Strings.h"
#include "engine/platform/Application.h"
#include "engine/storage/FileSystem.h"

#include <fmt/format.h>

#include <map>

namespace Engine::SettingsFile {

namespace {

using SettingTable = std::map<std::string, std::string, std::less<>>;

/// `known` lists the keys that the file may hold; without it, any key goes.
SettingTable ReadSettings(const std::string& path, const SettingTable* known) {
    SettingTable settings;
    std::string section;
    int number = 0;
    for (const std::string& rawLine : Strings::Split(FileSystem::ReadText(path), '\n')) {
        ++number;
        const std::string line = Strings::Trim(rawLine);
        // Only a whole line can be a comment: a # after a value belongs to the value.
        if (line.empty() || line.starts_with('#')) continue;
        if (line.starts_with('[') && line.ends_with(']')) {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        // The first equals sign divides the line, so a value may contain more of them.
        const auto equals = line.find('=');
        if (equals == line.npos) throw LoadError(path, number, "expected \"[section]\" or \"name = value\"");
        // Under "[device]", the line "name = Tablet" gives the key "device.name".
        const std::string key = section + "." + Strings::Trim(line.substr(0, equals));
        if (known && !known->contains(key)) throw LoadError(path, number, "there is no setting " + key);
        // When a key comes twice in a file, the later line wins.
        settings[key] = Strings::Trim(line.substr(equals + 1));
    }
    return settings;
}

SettingTable& GetSettings() {
    // Read at the first access to any setting. If that throws, the next access reads the file
    // again.
    static SettingTable settings = ReadSettings(Application::GetProgramFolder() / "content/settings.ini", nullptr);
    return settings;
}

std::string& FindSetting(std::string_view key) {
    const auto found = GetSettings().find(key);
    if (found == GetSettings().end()) throw ArgumentError(fmt::format("There is no setting {}.", key), "key");
    return found->second;
}

template <class T>
T ParseSetting(std::string_view key, std::optional<T> (*parse)(std::string_view), std::string_view form) {
    if (const auto value = parse(FindSetting(key))) return *value;
    throw FormatError(fmt::format("The setting {} must be {}.", key, form));
}

}

std::string GetText(std::string_view key) { return FindSetting(key); }
bool GetBool(std::string_view key) { return ParseSetting(key, Strings::ParseBool, "true or false"); }
int GetInt(std::string_view key) { return ParseSetting(key, Strings::ParseInt, "a whole number"); }
std::int64_t GetInt64(std::string_view key) { return ParseSetting(key, Strings::ParseLong, "a whole number"); }
float GetFloat(std::string_view key) { return ParseSetting(key, Strings::ParseFloat, "a number"); }
std::vector<std::string> GetList(std::string_view key) { return Strings::SplitList(FindSetting(key), ','); }
bool IsSet(std::string_view key) { return !FindSetting(key).empty(); }

void Load(const std::string& path) {
    // The whole file is read and checked before the first Set, so a faulty line leaves the current
    // values untouched.
    for (const auto& [key, value] : ReadSettings(path, &GetSettings()))
        Set(key, value);
}

void Set(std::string_view key, std::string value) { FindSetting(key) = std::move(value); }

}
