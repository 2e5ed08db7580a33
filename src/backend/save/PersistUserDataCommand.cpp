/*
 * Sends the changed sections of the save, one command at a time. OnExecute joins the cache's
 * queue, Upload takes the snapshot when the turn comes, and OnReply settles the hashes and reports
 * the end. The snapshot stays in the command until the reply, so the hashes recorded are those of
 * the texts sent, whatever the game has changed since.
 */
#include "backend/save/PersistUserDataCommand.h"

#include <utility>

#include "backend/save/CryptoHelper.h"
#include "backend/save/UserDataCache.h"
#include "backend/server/EndOfRun.h"
#include "base/async/Waits.h"
#include "contracts/backend/IServerAPI.h"
#include "contracts/ui/IDialog.h"
#include "core/commands/AsyncTaskWithTimeout.h"
#include "core/logging/Logger.h"
#include "sdk/StoredSettings.h"

namespace vallowyn {
namespace {

constexpr Logger PersistUserDataCommandLog("PersistUserData");

constexpr int TimeoutSeconds = 61;

} // namespace

void PersistUserDataCommand::OnExecute() {
    _userDataCache.EnqueueUpload(*this);
    UploadInTurn().Detach();
}

Task<> PersistUserDataCommand::UploadInTurn() {
    co_await WaitUntil([this] { return _userDataCache.IsTurnOf(*this); });

    // A command that ended without a report would keep its turn, and nothing would ever be saved again.
    try {
        Upload();
    } catch (...) {
        Fail(std::current_exception());
    }
}

void PersistUserDataCommand::Upload() {
    // Asked only now, so a stop made during the wait counts too; a forced command goes on
    // regardless.
    if (_mode == Mode::UnlessStopped && _userDataCache.IsStopped()) return Succeed();

    // Taken at the turn, not when the command was made, so it holds what changed during the wait
    // and leaves out what the upload before it delivered.
    _snapshot = _userDataCache.GetDataForPersistence(/*includeUnchanged=*/false);
    if (_snapshot.Sections.empty()) return Succeed();

    // The request ends with this command, so one that has timed out is cancelled before the next can start.
    _userDataCache.MarkInDoubt(_snapshot);
    PersistUserDataCommandLog.Info("Sending the save: {}",
                                   CryptoHelper::DescribeHashes(_snapshot.Sections, _snapshot.Hashes));
    // After an error or a timeout the hashes stay in doubt, and the next save sends these sections
    // again.
    AsyncTaskWithTimeout::ExecuteForCommand(
        _serverAPI.SavePlayerData(*this, ToJson(_snapshot.Sections)), "PersistUserData",
        [this](const ServiceResponse<std::string>& reply) { OnReply(reply); }, Notifier(), TimeoutSeconds);
}

void PersistUserDataCommand::OnReply(const ServiceResponse<std::string>& reply) {
    if (!reply.HasError()) {
        PersistUserDataCommandLog.Info("The server has the save: {}",
                                       CryptoHelper::DescribeHashes(_snapshot.Sections, _snapshot.Hashes));
        // The hashes are moved away here, so the log line above has to read them first.
        _userDataCache.UpdateLastHashes(std::move(_snapshot.Hashes));
        Notifier().OnOk();
    } else if (reply.ErrorCode == "Reset") {
        Notifier().OnOk();
        // The callback holds the settings and not the command, which reports its end just below.
        TellPlayerAndQuit(Resolve<IDialog>(), "Account Reset",
                          "Your account has been reset, we're restarting the game now.",
                          [&settings = _userDataCache._settings] {
                              settings.DeleteAll();
                              settings.Save();
                          });
    } else if (reply.ErrorCode == "Modified") {
        Notifier().OnOk();
        TellPlayerAndQuit(Resolve<IDialog>(), "Account Modified",
                          "Your account has been modified, we're restarting the game now.");
    } else {
        Notifier().OnError(std::runtime_error(reply.ErrorCode));
    }
    // Last on every path, after the one OnOk or OnError.
    Notifier().OnFinishing();
}

} // namespace vallowyn
