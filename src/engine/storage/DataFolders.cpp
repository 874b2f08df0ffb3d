#include "engine/storage/DataFolders.h"

#include "engine/platform/Application.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

namespace Engine::DataFolders {

namespace {

int s_ClaimedFolder = -1;

std::string MakeSubfolder(std::string_view name) {
    std::string path = Paths::Combine(GetRoot(), name);
    FileSystem::CreateDirectory(path);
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
