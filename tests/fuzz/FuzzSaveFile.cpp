#include "engine/platform/SettingsFile.h"
#include "framework/data/saving/files/InvalidSignatureException.h"
#include "framework/data/saving/files/SignedSaveFile.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace Kelto::Saving;

/// The salts are the only settings that the file asks for, and any fixed text serves.
std::string Engine::SettingsFile::GetText(std::string_view key) { return std::string(key); }

/// Any file is either loaded or refused for its signature, and what is saved afterwards is trusted at the next load.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string path = std::filesystem::temp_directory_path() / ("fuzz-" + std::to_string(getpid()) + ".ssf");
    std::ofstream(path, std::ios::binary) << input;

    SignedSaveFile file(path, {"device"});
    try {
        file.Load();
    } catch (const InvalidSignatureException&) {
        if (file.IsTrusted()) std::abort();
    }
    file.Save(input.substr(0, size / 8), input);
    file.Save();

    SignedSaveFile reopened(path, {"device"});
    reopened.Load();
    if (!reopened.IsTrusted() || reopened.Load("LEVEL", 0) != file.Load("LEVEL", 0)) std::abort();
    std::filesystem::remove(path);
    return 0;
}
