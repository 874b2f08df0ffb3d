#pragma once

#include <string>

/// The app's folders. The writable ones lie under the data folder and exist once they have been asked for.
namespace Engine::DataFolders {

/// Takes the data folder for this process until it ends. Throws IoError when another copy of the app has it.
void Claim();

/// The data folder itself.
std::string GetRoot();
/// "files": saves, photos, downloads and whatever else must last.
std::string GetPersistent();
/// "external": the app's second storage place.
std::string GetExternal();
/// "cache": files that may vanish between runs.
std::string GetTemporaryCache();
/// "shared": stands for the storage that all apps of a device share.
std::string GetShared();
/// Read-only files packaged with the app, outside the resources.
std::string GetStreamingAssets();

}
