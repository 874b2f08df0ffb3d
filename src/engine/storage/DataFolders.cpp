#include "engine/storage/DataFolders.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <set>

namespace Engine::DataFolders {

namespace {

int s_ClaimedFolder = -1;

std::string MakeSubfolder(std::string_view name) {
    std::string path = Paths::Combine(GetRoot(), name);
    try {
        FileSystem::CreateDirectory(path);
    } catch (const IoError& error) {
        // The name serves all the same: what is written there fails by itself, and the storage check, which finds
        // no room, tells the player. Said once, since the name is asked for all the time.
        static std::set<std::string> s_Reported;
        if (s_Reported.insert(path).second) Log::Warning("The data folder has no room: {}", error.what());
    }
    return path;
}

}

void Claim() {
    const std::string root = MakeSubfolder("");
    if (s_ClaimedFolder >= 0) close(s_ClaimedFolder);
    // The system lifts the lock when the process ends, however it ends.
    s_ClaimedFolder = open(root.c_str(), O_RDONLY | O_CLOEXEC);
    if (s_ClaimedFolder < 0) throw IoError(fmt::format("Could not open the data folder \"{}\".", root));
    if (flock(s_ClaimedFolder, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        throw IoError(fmt::format("Another copy of the game is using the data folder \"{}\". Close it first, or choose "
                                  "another folder with --data-dir.",
                                  root));
}

std::string GetRoot() { return Application::GetDataFolder(); }
std::string GetPersistent() { return MakeSubfolder("files"); }
std::string GetExternal() { return MakeSubfolder("external"); }
std::string GetTemporaryCache() { return MakeSubfolder("cache"); }
std::string GetShared() { return MakeSubfolder("shared"); }
std::string GetStreamingAssets() { return (Application::GetProgramFolder() / "content/streaming").string(); }

}
