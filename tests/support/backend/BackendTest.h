#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "server/Server.h"
#include "support/LoopTest.h"
#include "support/backend/TestClient.h"

namespace vallowyn {

// The real backend against the local server, in this process. A test of services goes like this:
//
//     Sheets.AddIdMapped<TreeDefinition>();
//     Pack->SetSheet("Core", "TreeDefinition", R"([{"Id": "Oak"}])");
//     LogIn();
//     TreeService trees(Run().Telemetry());
//     Run().Contexts.RegisterStaticDataService(trees);
//     Run().Cache.AddService<ITreeService>(trees);
//     LoadContext();
//
// To see what a restart brings back: Save(), Client.NewRun(), and the same again from LogIn().
class BackendTest : public LoopTest {
protected:
    // The contexts "Shared", "Core" (the default) and "Event", without any sheet.
    static std::shared_ptr<server::ContentPack> EmptyPack();

    // The server keeps its database in `serverFolder`; without one, in memory.
    explicit BackendTest(std::shared_ptr<server::ContentPack> pack = EmptyPack(),
                         const std::filesystem::path& serverFolder = {});
    void TearDown() override;

    BackendRun& Run() { return Client.Run(); }
    std::string UserId() { return Run().Backend.GetUserId(); }

    // Each runs frames until it is done, and throws if it fails.
    void LogIn() { Await(Client.LogIn()); }
    void LoadContext(const std::string& context = IGameContextManager::DefaultContext);
    void Save();

    // What the server holds under a name such as "Core/merge".
    std::optional<std::string> SavedSection(const std::string& name);

    // Runs a command to its end, and answers its error or null.
    std::exception_ptr Execute(const CommandPtr& command);

    std::shared_ptr<server::ContentPack> Pack;
    StaticDataMappings Sheets; // knows those of core and of the backend
    server::Server Server;
    TestClient Client{Server, Sheets};
};

} // namespace vallowyn
