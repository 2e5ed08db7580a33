/*
 * Runs two start-up checks along the same path: CheckGate finds the database, starts ReadRecord
 * under a time limit and gives the record to a judge, which ends the command with success or with
 * the gate's own exception. Missing services and unreadable records are std::runtime_error
 * instead, so a caller can tell a refusal from a failure to ask.
 */
#include "backend/maintenance/GateCommands.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "contracts/backend/IBackendManager.h"
#include "contracts/backend/IMaintenanceService.h"
#include "contracts/backend/IRealtimeDatabaseAPI.h"
#include "core/commands/AsyncTaskWithTimeout.h"
#include "core/services/ServiceLocator.h"

namespace vallowyn {
namespace {

constexpr int TimeoutSeconds = 61;

// A record that cannot be read is a lost connection, not an open gate. One that is missing reads as an empty record.
template <class Record>
Task<Record> ReadRecord(const Scope&, IRealtimeDatabaseAPI& database, std::string path) {
    // The path is the coroutine's own copy, so it is still there for the message after the wait.
    const std::optional<Record> record = co_await database.Get<Record>(path);
    if (!record) throw std::runtime_error("Failed to read " + path + " from the database.");
    co_return *record;
}

template <class Record>
void CheckGate(CommandNotifier& notifier, const char* commandName, const char* path,
               std::function<void(const Record&)> judge) {
    auto* backend = ServiceLocator::Get<IBackendManager>();
    if (!backend || !backend->Database()) {
        // No task has been started at this point, so nothing else would end the command: both the
        // error and the finish have to be signalled here.
        notifier.OnError(
            std::runtime_error(backend ? "DatabaseAPI is not initialized." : "BackendManager is not registered"));
        notifier.OnFinishing();
        return;
    }
    AsyncTaskWithTimeout::ExecuteForCommand(ReadRecord<Record>(notifier.Command(), *backend->Database(), path),
                                            commandName, std::move(judge), notifier, TimeoutSeconds);
}

} // namespace

void MaintenanceCheckCommand::OnExecute() {
    // The record type is spelled out because it cannot be deduced from a lambda that is passed as
    // a std::function.
    CheckGate<MaintenanceModel>(Notifier(), "MaintenanceCheck", "maintenance", [this](const MaintenanceModel& record) {
        const std::string userId = ServiceLocator::Require<IBackendManager>().GetUserId();
        // Either condition is enough. While the status is Active, the list of allowed ids plays no
        // part.
        const bool mayPlay = record.Status == MaintenanceMode::Active || record.IsUIDAllowed(userId);
        mayPlay ? Succeed() : Fail(MaintenanceException(record));
    });
}

void ClientVersionCheckCommand::OnExecute() {
    CheckGate<ClientVersionsModel>(Notifier(), "ClientVersionCheck", "clientVersions",
                                   [this](const ClientVersionsModel& versions) {
                                       versions.IsClientVersionInList() ? Succeed() : Fail(ClientVersionException());
                                   });
}

} // namespace vallowyn
