/*
 * Runs a client and a server in one process for tests of services. The helpers start an
 * asynchronous call and step frames until it ends, turning a refusal into an exception so that a
 * test stops there.
 */
#include "support/backend/BackendTest.h"

#include <stdexcept>
#include <utility>

#include "contracts/backend/BackendSheets.h"

namespace vallowyn {

std::shared_ptr<server::ContentPack> BackendTest::EmptyPack() {
    auto pack = std::make_shared<server::ContentPack>();
    pack->SetContext(R"({"Id": "Shared"})");
    pack->SetContext(R"({"Id": "Core", "IsDefaultContext": true, "Scene": "IdleLayer", "TutorialScene": "None"})");
    pack->SetContext(R"({"Id": "Event", "Scene": "IdleLayer", "TutorialScene": "None"})");
    return pack;
}

namespace {

server::Settings SettingsIn(const std::filesystem::path& folder, std::shared_ptr<server::ContentPack> pack) {
    server::Settings settings = RepeatableServerSettings(std::move(pack));
    settings.DataFolder = folder;
    return settings;
}

} // namespace

// Server is given the member Pack, since the parameter has been moved from by then. This relies on
// Pack being declared before Server.
BackendTest::BackendTest(std::shared_ptr<server::ContentPack> pack, const std::filesystem::path& serverFolder)
    : Pack(std::move(pack)), Server(SettingsIn(serverFolder, Pack)) {
    RegisterCoreSheets(Sheets);
    RegisterBackendSheets(Sheets);
}

// Ends the test's own subscriptions first, then the running commands, and the client they may use
// last.
void BackendTest::TearDown() {
    LoopTest::TearDown();
    CommandBase::EndAllRunning();
    Client.EndScope();
}

void BackendTest::LoadContext(const std::string& context) {
    if (!Await(Client.LoadContext(context))) throw std::runtime_error("The context " + context + " failed to load");
}

void BackendTest::Save() {
    if (!Await(Client.Save())) throw std::runtime_error("The save failed");
}

std::optional<std::string> BackendTest::SavedSection(const std::string& name) {
    const auto save = Server.ReadSave(UserId());
    const auto found = save.find(name);
    // A section that was never saved gives no value, which differs from one saved as an empty
    // text.
    return found == save.end() ? std::nullopt : std::optional(found->second);
}

std::exception_ptr BackendTest::Execute(const CommandPtr& command) {
    // The callbacks hold copies that complete the same task. They are attached before Execute, so
    // a command that ends at once is not missed; one that never reports makes Await throw after
    // 300 seconds of loop time.
    const TaskSource<std::exception_ptr> outcome;
    command->IfOk([outcome] { outcome.SetResult(nullptr); })
        .IfError([outcome](std::exception_ptr error) { outcome.SetResult(error); })
        .Execute();
    return Await(outcome.GetTask());
}

} // namespace vallowyn
