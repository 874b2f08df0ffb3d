/*
 * Turns the command line into a set of local servers, writes the settings file that points the
 * game at them, and then waits for a stop signal. Options are read first, the signals are blocked
 * next, and only then are the servers made and configured. An exception on the way ends up in the
 * handler of main, which prints it and returns 1.
 */
#include "engine/core/Strings.h"
#include "servers/LocalServers.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <csignal>
#include <filesystem>

int main(int argc, char** argv) try {
    namespace fs = std::filesystem;
    // The defaults hang off the folder of the executable, so they do not depend on the folder the
    // program is started from.
    const fs::path programFolder = fs::read_symlink("/proc/self/exe").parent_path();
    std::string configurations = programFolder / "content/resources/Configs";
    std::string output = programFolder / "servers";
    std::string files, country = "US", testGroup;
    bool withoutNetwork = false;

    CLI::App options("Runs Doughvale's configuration, account, content and time servers on this machine.");
    options.add_option("--configs", configurations, "Folder of KEY.json documents (default: the built-in ones)")
        ->check(CLI::ExistingDirectory);
    options.add_option("--files", files, "Folder that the content host serves")->check(CLI::ExistingDirectory);
    options.add_flag("--without-network", withoutNetwork,
                     "Leaves the maker's network off: no drawer, no promoted apps and their pictures");
    options.add_option("--country", country, "The country that players are said to be in")->capture_default_str();
    options.add_option("--output", output, "Where to write the settings file")->capture_default_str();
    options.add_option("--test-group", testGroup,
                       "NAME:VARIANT:CONFIG,CONFIG... puts new users of A/B testing into this group");
    CLI11_PARSE(options, argc, argv);

    // Blocked before any thread starts, so that the signals reach only the wait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    Servers::LocalServers servers;
    servers.Configuration.SetFolder(configurations);
    servers.Configuration.SetLocation(country);
    if (!withoutNetwork) servers.ServeNetwork(programFolder);
    if (!files.empty()) servers.Content.SetFolder(files);
    if (!testGroup.empty()) {
        // "a:b:c,d" gives the parts "a", "b" and "c,d", and the last is split again at its comma.
        // A further colon would make four parts and be refused.
        const std::vector<std::string> parts = Engine::Strings::Split(testGroup, ':');
        if (parts.size() != 3) throw std::invalid_argument("--test-group takes NAME:VARIANT:CONFIG,CONFIG...");
        servers.Configuration.SetTestGroup(parts[0], parts[1], Engine::Strings::Split(parts[2], ','));
    }
    fmt::print("Serving on {} until Ctrl+C. To play against these servers:\n\n    ./run --settings \"{}\"\n\n",
               servers.GetUrl(""), servers.WriteSettings(fs::absolute(output)));
    // Output to a pipe or file is buffered, and the wait below would hold the message back.
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
