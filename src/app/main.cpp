/*
 * Turns the command line into engine options, installs the desktop device classes and then runs
 * the game from start to stop. The order in `Play` matters: parsing writes straight into the
 * options and may load a settings file, and only its result tells which gallery the device classes
 * get, so both steps come before the engine starts. A `std::exception` that leaves `Play` becomes
 * one line on the error stream and a failing exit status.
 */
#include "device/DesktopDevice.h"
#include "engine/core/Strings.h"
#include "engine/platform/Application.h"
#include "engine/platform/SettingsFile.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>

namespace {

using Engine::Application;
using std::filesystem::path;

path GetDefaultDataFolder() {
    // The XDG rules want an absolute path here, so a relative or empty value falls through to the
    // home folder.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && path(data).is_absolute())
        return path(data) / "doughvale";
    const char* home = std::getenv("HOME");
    return path(home ? home : ".") / ".local/share/doughvale";
}

Engine::Vector2Int ParseWindowSize(const std::string& text) {
    const std::vector<std::string> sides = Engine::Strings::Split(text, 'x');
    const auto side = [&](size_t index) {
        // The count is checked before indexing, so "1280" or "1x2x3" gives 0 and fails the range
        // check below, just as a side that is no number does.
        const int pixels = sides.size() == 2 ? Engine::Strings::ParseInt(sides[index]).value_or(0) : 0;
        if (pixels < 240 || pixels > 8192)
            throw CLI::ValidationError("--window", "give a size such as 1280x720, from 240 to 8192 each way");
        return pixels;
    };
    return {side(0), side(1)};
}

int Play(int argumentCount, char** arguments) {
    const path program = Application::GetProgramFolder();
    Engine::ApplicationOptions options{.Title = "Doughvale",
                                       .ContentRoots = {program / "content", program / "generated"},
                                       .DataFolder = GetDefaultDataFolder()};

    CLI::App commandLine("Doughvale, a baking game for young children.", "doughvale");
    commandLine.set_version_flag("--version", "Doughvale " DOUGHVALE_VERSION);
    commandLine.add_option("--data-dir", options.DataFolder, "Where saves, recipe cards and photos are kept")
        ->type_name("DIR");
    commandLine
        .add_option_function<std::string>(
            "--window", [&](const std::string& size) { options.WindowSize = ParseWindowSize(size); },
            "The window's size in pixels")
        ->type_name("WxH");
    commandLine.add_flag("--fullscreen", options.IsFullscreen, "Fill the screen (F11 switches)");
    commandLine
        .add_option_function<std::string>(
            "--settings", Engine::SettingsFile::Load,
            "Settings laid over those of content/settings.ini: the values it names change, the others stay")
        ->type_name("FILE");
    try {
        // The option callbacks run in here, so a bad window size is thrown from this call. Only
        // `--help` and `--version` arrive as `CLI::Success`; real errors pass on to `main`.
        commandLine.parse(argumentCount, arguments);
    } catch (const CLI::Success& answered) {
        return commandLine.exit(answered);
    }

    using DesktopDevice::eGallery;
    // With a data folder of its own, a run also keeps its pictures there and leaves the user's
    // alone.
    DesktopDevice::Install(commandLine.count("--data-dir") > 0 ? eGallery::DATA_FOLDER : eGallery::USER_PICTURES);
    Application::Start(options);
    Application::Run();
    Application::Stop();
    return EXIT_SUCCESS;
}

}

int main(int argumentCount, char** arguments) {
    try {
        return Play(argumentCount, arguments);
    } catch (const std::exception& error) {
        std::cerr << "doughvale: " << error.what() << '\n';
        // The engine may be half started: nothing more of it should run.
        std::_Exit(EXIT_FAILURE);
    }
}
