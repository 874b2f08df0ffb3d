#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Hosts, keys and device facts. content/settings.ini names and explains every setting and holds its default; a key
/// is "section.name". Any other key is an ArgumentError, and a value of the wrong form a FormatError.
namespace Engine::SettingsFile {

std::string GetText(std::string_view key);
bool GetBool(std::string_view key);
int GetInt(std::string_view key);
std::int64_t GetInt64(std::string_view key);
float GetFloat(std::string_view key);
/// The value split at its commas.
std::vector<std::string> GetList(std::string_view key);
/// Whether the value is not blank.
bool IsSet(std::string_view key);

/// Lays a file of the same form over the current values. Its faults are reported with file and line.
void Load(const std::string& path);
/// Changes a value for this run.
void Set(std::string_view key, std::string value);

}
