/*
 * Writes maintenance, version and banner records to the test server and checks who gets past the
 * gates and what the service publishes. A gate command hands back its error as a value, and Pass
 * throws it, so a refusal reaches a test as a typed exception. The tests log in first, except one
 * that begins without a backend to see the gate fail.
 */
#include "backend/maintenance/GateCommands.h"
#include "backend/maintenance/MaintenanceService.h"
#include "base/reactive/MessageBroker.h"
#include "base/text/Strings.h"
#include "core/config/GameConfig.h"
#include "support/backend/BackendTest.h"

namespace vallowyn {
namespace {

class Maintenance : public BackendTest {
protected:
    template <class Gate>
    void Pass() {
        if (const auto error = Execute(std::make_shared<Gate>())) std::rethrow_exception(error);
    }
};

TEST_F(Maintenance, StopsOnlyThoseWhomAListLeavesOut) {
    LogIn();
    for (const std::string record : {"null", R"({"Status": "Active", "AllowedUIDs": ["other"]})", R"({"Status": 1})",
                                     R"({"Status": "HardMaintenance", "AllowedUIDs": ["other", "ME"]})"}) {
        // The player's id is known only after the login, so it replaces ME here. Status 1 passes
        // in this loop because its record has no list; with a list that lacks the player, the same
        // status stops them below.
        Server.WriteTree("maintenance", ReplaceAll(record, "ME", UserId()));
        EXPECT_NO_THROW(Pass<MaintenanceCheckCommand>()) << record;
    }

    Server.WriteTree("maintenance", R"({"Status": 1, "AllowedUIDs": ["other"], "OverrideMessage": "Back at noon"})");
    try {
        Pass<MaintenanceCheckCommand>();
        ADD_FAILURE();
    } catch (const MaintenanceException& stop) {
        EXPECT_EQ(stop.Maintenance.GetTitle(), "Forest Maintenance");
        EXPECT_EQ(stop.Maintenance.GetDescription(), "Back at noon\nPlayer ID: " + UserId());
    }
}

TEST_F(Maintenance, AVersionMustBeListedExactlyOrByAStarOutsideProduction) {
    LogIn();
    const auto accepts = [this](ServerEnvironmentId environment, const std::string& versions) {
        GameConfig config = GameConfig::Get();
        config.ApplicationVersion = "1.2b";
        config.ServerEnvironment = environment;
        GameConfig::Use(config);
        Server.WriteTree("clientVersions/Active", versions);
        try {
            // Only a ClientVersionException counts as a refusal. Any other error leaves the lambda
            // and fails the test, so a broken check cannot pass for a strict one.
            Pass<ClientVersionCheckCommand>();
            return true;
        } catch (const ClientVersionException&) {
            return false;
        }
    };
    EXPECT_TRUE(accepts(ServerEnvironmentId::Prod, R"(["1.1", "1.2b"])"));
    EXPECT_TRUE(accepts(ServerEnvironmentId::Stage, R"(["*"])"));
    // In Prod the star is no wildcard, "1.2" is merely the start of "1.2b", and "1.2B" differs in
    // case.
    EXPECT_FALSE(accepts(ServerEnvironmentId::Prod, R"(["*", "1.2", "1.2B"])"));
    EXPECT_FALSE(accepts(ServerEnvironmentId::Dev, "null"));
}

TEST_F(Maintenance, AGateThatCannotBeReadStaysShut) {
    // This has to come before LogIn, while no backend is registered.
    EXPECT_EQ(MessageOf(Execute(std::make_shared<MaintenanceCheckCommand>())), "BackendManager is not registered");
    EXPECT_EQ(MaintenanceModel{.OverrideMessage = "Soon"}.GetDescription(), "Soon\nPlayer ID: Unknown");

    LogIn();
    Client.Http.SetOffline(true);
    Logged.Allow("RealtimeDatabaseAPI");
    EXPECT_TRUE(Execute(std::make_shared<MaintenanceCheckCommand>()));
    EXPECT_TRUE(Logged.Saw("MaintenanceCheck failed"));
}

TEST_F(Maintenance, TheBannerIsPublishedOnceHoweverOftenTheServiceIsInitialised) {
    LogIn();
    MaintenanceService service(Run().Api, Run().Database());
    std::vector<std::string> banners;
    MessageBroker::Default().Subscribe<PlayerBannerMessageUpdated>(
        Owner, [&](const PlayerBannerMessageUpdated& banner) { banners.push_back(banner.Message); });
    Await(service.Initialize());
    Await(service.Initialize());

    // Three writes give two messages, since null and the empty text both read as an empty banner.
    // A second subscription left by the repeated Initialize would show up as a second "Hello".
    for (const char* json : {R"("Hello")", "null", R"("")"}) {
        Server.WriteTree("maintenance/PlayerBannerMessage", json);
        RunFrames(10);
    }
    EXPECT_THAT(banners, testing::ElementsAre("Hello", ""));

    Server.SetMaintenance(server::Maintenance::Soft, {"operator"});
    EXPECT_TRUE(Await(service.CanUserByPassMaintenance("operator")));
    EXPECT_FALSE(Await(service.CanUserByPassMaintenance(UserId())));
}

} // namespace
} // namespace vallowyn
