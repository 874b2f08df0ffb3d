#pragma once

#include "framework/data/json/JsonFile.h"

namespace Kelto::Json::JsonFileExtensions {

/// Deep comparison that leaves out every ":hash" entry.
bool IsEqualByValue(const JsonFile& self, const JsonFile& other);
bool IsEqualByValue(const JsonValue& self, const JsonValue& other);

/// The key and the values only. Tables and lists need no such function: copying one copies it deeply.
JsonFile Clone(const JsonFile& self);

/// Writes indented JSON, but only while the device is known to have room.
void WriteFile(const JsonFile& self, const std::string& path);

}
