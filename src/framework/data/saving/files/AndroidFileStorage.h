#pragma once

#include <string>

/// The app's folders as Android tells them. Elsewhere, and after a logged failure, paths are empty and tests false.
namespace Kelto::Saving::AndroidFileStorage {

std::string GetDataDirectoryPath();
std::string GetInternalFilesPath();
std::string GetExternalFilesPath();
std::string GetPreferredFilesPath();

bool FileExists(const std::string& path);
bool IsPermissionGranted(const std::string& name);
bool IsExternalStorageWritable();

}
