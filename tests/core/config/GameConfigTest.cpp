/*
 * Checks how a build configuration is read from a folder, installed for the process and queried.
 * Read parses the folder's JSON, Use installs the result, and Get hands it back to later callers.
 * Lookups depend on the selected environment, and the backend project is looked up on disk when
 * asked for.
 */
#include "core/config/GameConfig.h"

#include "support/LoopTest.h"
#include "support/ScratchFolder.h"

namespace vallowyn {
namespace {

using BuildConfiguration = LoopTest;

TEST_F(BuildConfiguration, FallsBackToDevAndFindsTheEnvironmentsBackend) {
    const ScratchFolder folder;
    folder.Write("game-config.json", R"({"ServerEnvironment": "Stage",
        "ServerConnectionUrls": {"Dev": "dev", "Prod": "prod"},
        "TovrelPlatformCustomerIds": {"Dev": "dev", "Stage": "stage"}})");
    GameConfig::Use(GameConfig::Read(folder.Path()));
    const GameConfig& config = GameConfig::Get();
    // "Stage" has no connection URL, so the "Dev" entry stands in. The customer ids do list
    // "Stage", so that entry wins, and a setting absent altogether reads as empty text.
    EXPECT_EQ(config.GetServerConnectionUrl(), "dev");
    EXPECT_EQ(config.GetTovrelPlatformCustomerId(), "stage");
    EXPECT_EQ(config.GetWebClientId(), "");

    // The same object answers "ERROR" now and "p-1" once the file exists, so a failed lookup must
    // not be remembered.
    EXPECT_EQ(config.GetBackendProjectId(), "ERROR");
    folder.Write("ServerEnvironments/Stage/backend_Stage.json", R"({"project_info": {"project_id": "p-1"}})");
    EXPECT_EQ(config.GetBackendProjectId(), "p-1");
}

TEST_F(BuildConfiguration, ThatIsMissingOrBrokenIsNamed) {
    const ScratchFolder folder;
    const auto namesTheFile = testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("game-config.json"));
    EXPECT_THAT([&] { GameConfig::Read(folder.Path()); }, namesTheFile);
    // This is well-formed JSON with an unknown environment, and the error still has to name the
    // file.
    folder.Write("game-config.json", R"({"ServerEnvironment": "Moon"})");
    EXPECT_THAT([&] { GameConfig::Read(folder.Path()); }, namesTheFile);
}

TEST_F(BuildConfiguration, ThatShipsCanBePointedAtTheLocalServer) {
    // A copy is taken, so PointAtServer leaves the installed configuration as it was.
    GameConfig config = GameConfig::Get();
    EXPECT_NE(config.GetEnvironment(), ServerEnvironmentId::Prod) << "the local server allows versions with \"*\"";
    EXPECT_NE(config.GetBackendProjectId(), "ERROR");

    config.PointAtServer("http://127.0.0.1:5/");
    EXPECT_EQ(config.GetServerConnectionUrl(), "http://127.0.0.1:5/game");
    EXPECT_EQ(config.GetTovrelPlatformConnectionUrl(), "http://127.0.0.1:5/tovrel");
}

} // namespace
} // namespace vallowyn
