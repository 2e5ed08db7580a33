// A save as the game's own server takes it on the disk: one request, on the disk before it is answered, and the log
// moved into the database's file after it. Most of it is waiting for the disk, so the wall clock times it.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/LateGame.h"
#include "bench/Measure.h"
#include "server/Server.h"

namespace vallowyn::bench {
namespace {

// The late game's save as the game sends it: every section's text under its name.
std::string LateGameBody(int round) {
    std::ifstream file(LateGameSave());
    const nlohmann::json save = nlohmann::json::parse(file); // lives through the loop, which walks it by reference
    nlohmann::json body = nlohmann::json::object();
    for (const auto& [name, section] : save.items()) body[name] = section.dump();
    body["Core/bench"] = std::to_string(round); // so that every round changes the save
    return body.dump();
}

double Milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// `save_ms` is how long the save's answer takes, and `after_save_ms` what the server does after it while the game
// plays on. Saves come seconds apart, so each round lets the server finish before the next.
void Save(benchmark::State& state) {
    std::string name = (std::filesystem::temp_directory_path() / "vallowyn-save-bench-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(name.data());
    std::vector<double> answers;
    std::vector<double> afterwards;
    {
        server::Server server({.DataFolder = folder, .HashingRounds = 1});
        const server::Response account = server.Handle(
            {.Method = "POST", .Path = "/auth/create", .Body = R"({"email": "bench@test", "password": "secret"})"});
        Require(state, account.Status == 200, "the account could not be made");
        const std::string token = nlohmann::json::parse(account.Body).at("idToken");

        int round = 0;
        for (auto _ : state) {
            const server::Request save{.Method = "POST",
                                       .Path = "/game/player",
                                       .Headers = {{"x-client-auth", token}},
                                       .Body = LateGameBody(round++)};
            const auto start = std::chrono::steady_clock::now();
            const server::Response saved = server.Handle(save);
            const auto answered = std::chrono::steady_clock::now();
            server.Settle();
            answers.push_back(Milliseconds(answered - start));
            afterwards.push_back(Milliseconds(std::chrono::steady_clock::now() - answered));
            Require(state, saved.Status == 200, "the save was refused");
        }
    }
    std::filesystem::remove_all(folder);
    state.counters["save_ms"] = Median(answers);
    state.counters["slowest_ms"] = answers.empty() ? 0 : std::ranges::max(answers);
    state.counters["after_save_ms"] = Median(afterwards);
}
BENCHMARK(Save)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace
} // namespace vallowyn::bench
