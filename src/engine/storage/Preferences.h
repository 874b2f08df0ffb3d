#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

/// Typed values by key that last between runs. A read gives its fallback when the key is missing or holds another
/// type. Changes reach the disk within a second, and when the app pauses or quits.
namespace Engine::Preferences {

using StoredValue = std::variant<int, float, std::string>;

/// The value with the type that it has.
std::optional<StoredValue> Find(std::string_view key);
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = "");

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

/// Starts reading the file on a thread of its own, for the first read to take unless the file changes meanwhile: at
/// the start, as soon as the data folder is known.
void ReadAhead();
/// Starts writing the changes now, on the background thread; saves reach the disk in the order they were made. A
/// failure is logged, and the changes wait for the next save.
void Save();
/// The same, and returns once they are on the disk, or have failed.
void Flush();
/// Forgets unsaved changes and reads the disk again, as the next run would.
void Reload();

}
