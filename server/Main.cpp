/*
 * Reads the command line, then runs a server and its HTTP host until SIGINT or SIGTERM arrives. A
 * failure that reaches main is printed and gives exit code 1.
 */
#include <csignal>
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

#include "server/ContentPack.h"
#include "server/HttpHost.h"
#include "server/Server.h"

namespace {

using namespace vallowyn::server;

void ServeUntilStopped(int port, const std::string& dataFolder, const std::string& contentFolder) {
    // Blocked before any thread starts, so that only the wait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit the mask of the thread that starts them, so this has to come before the
    // server, which may start one in its constructor.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    Server server({.DataFolder = dataFolder,
                   .Content = ContentPack::Load(contentFolder),
                   .OnFailure = [](const std::string& reason) { std::cerr << reason + '\n'; }});
    // Declared after the server that it refers to, so that it is destroyed first and its last
    // requests still find the server alive.
    const HttpHost host(server, port);
    std::cout << "Serving at " << host.Url() << '\n' << std::flush;

    int received = 0;
    sigwait(&stopSignals, &received);
}

} // namespace

int main(int argc, char** argv) try {
    int port = 8470;
    std::string dataFolder;
    std::string contentFolder;

    CLI::App app("Serves several Vallowyn games on this machine. Start each with --server URL.", "vallowyn-server");
    app.add_option("--port", port, "The loopback port; 0 takes any free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    app.add_option("--data", dataFolder, "The folder that keeps accounts and saves")->type_name("DIR")->required();
    app.add_option("--content", contentFolder, "The content pack; by default the one that comes with the server")
        ->type_name("DIR");
    CLI11_PARSE(app, argc, argv);

    // Server takes an empty folder to mean a database in memory, which would keep nothing.
    if (dataFolder.empty()) throw std::runtime_error("--data needs a folder");
    // The link leads to the running program itself, whatever the working directory is.
    if (contentFolder.empty())
        contentFolder = ContentPack::FolderBeside(std::filesystem::read_symlink("/proc/self/exe").parent_path());
    ServeUntilStopped(port, dataFolder, contentFolder);
    return 0;
} catch (const std::exception& failure) {
    std::cerr << "vallowyn-server: " << failure.what() << '\n';
    return 1;
}
