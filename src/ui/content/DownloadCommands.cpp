/*
 * Runs the commands that fetch addressable content and refresh its catalogs. A download asks for
 * the size of what is missing, fetches it if there is any, and polls the shared status until it is
 * done. Telemetry and the listeners are told on the way. Errors caught during this work are
 * logged, and the command still ends with ok. The command for player levels builds one such
 * download per level and runs them as a single combined command. Each command calls OnFinishing
 * before it reports its result.
 */
#include "ui/content/DownloadCommands.h"

#include <fmt/format.h>

#include "base/Log.h"
#include "base/async/Waits.h"
#include "base/text/Strings.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "core/commands/CombinedCommand.h"
#include "core/logging/Logger.h"
#include "core/tags/TagEvent.h"
#include "core/time/TimeHelper.h"
#include "engine/content/AddressableContent.h"

namespace vallowyn {
namespace {

constexpr Logger DownloadCommandsLog("Addressables");
constexpr int PollMilliseconds = 250;

} // namespace

DownloadAddressablesCommand::DownloadAddressablesCommand(std::vector<std::string> labels, DownloadListeners listeners)
    : _labelsToDownload(std::move(labels)), _listeners(std::move(listeners)) {}

DownloadAddressablesCommand::DownloadAddressablesCommand(std::string label, DownloadListeners listeners)
    : DownloadAddressablesCommand(std::vector{std::move(label)}, std::move(listeners)) {}

std::string DownloadAddressablesCommand::ToString() const {
    return fmt::format("DownloadAddressables:[{}]", Join(_labelsToDownload, ", "));
}

void DownloadAddressablesCommand::OnExecute() {
    // Send and Elapsed rely on these two fields, so both are set before anything else can run.
    _telemetryAPI = &Require<TelemetryAPI>();
    _loadStartTime = TimeHelper::CurrentUTCTimeInMilliseconds();
    // Without labels there is nothing to ask for, so the command ends with ok before it requires
    // the content service.
    if (_labelsToDownload.empty()) {
        DownloadCommandsLog.Warn("DownloadAddressablesCommand was provided an addressable with no labels.");
        return FinishOk();
    }
    DownloadWhatIsMissing(Require<IAddressableContent>()).Detach();
}

Task<> DownloadAddressablesCommand::DownloadWhatIsMissing(IAddressableContent& content) {
    try {
        const std::int64_t size = co_await content.GetDownloadSize(_labelsToDownload);
        if (size > 0) {
            DownloadCommandsLog.Info("Download size for {} is {}b.", ToString(), size);
            co_await Download(content);
        } else {
            DownloadCommandsLog.Debug("Download size for {} is {}b, skipping...", ToString(), size);
            // Content that is already there still produces an event, so telemetry can tell a
            // skipped download from a finished one.
            Send(TagEvent::SkippedAddressableDownload, {{"Elapsed", Elapsed()}});
        }
    } catch (...) {
        const std::string problem = MessageOf(std::current_exception());
        DownloadCommandsLog.Warn("{} encountered an error while downloading: {}", ToString(), problem);
        Send(TagEvent::AddressableError, {{"ErrorCode", problem}});
        DownloadCommandsLog.Error(problem);
    }
    // Standing after the try block, this ends the command whether the content was fetched, skipped
    // or failed.
    FinishOk();
}

Task<> DownloadAddressablesCommand::Download(IAddressableContent& content) {
    const std::shared_ptr<const DownloadStatus> status = content.Download(_labelsToDownload);
    ReportDownloading(true);
    // The status is first looked at after one delay, so even a download that ends at once takes
    // one poll and gives Progress at least one share.
    do {
        co_await Delay(PollMilliseconds);
        if (_listeners.Progress)
            _listeners.Progress(static_cast<float>(status->DownloadedBytes) / static_cast<float>(status->TotalBytes));
    } while (!status->IsDone);
    // This comes before the error is thrown, so a listener that shows a busy sign is told to stop
    // after a failed download too.
    ReportDownloading(false);

    // The throw lands in the catch of DownloadWhatIsMissing, which logs the error and sends the
    // error event in place of the finished one.
    if (status->Error) throw std::runtime_error(*status->Error);
    Send(TagEvent::FinishedAddressableDownload, {{"Elapsed", Elapsed()}, {"TotalBytesDownloaded", status->TotalBytes}});
}

void DownloadAddressablesCommand::ReportDownloading(bool isDownloading) const {
    if (_listeners.IfDownloading) _listeners.IfDownloading(isDownloading);
}

void DownloadAddressablesCommand::FinishOk() {
    Notifier().OnFinishing();
    Notifier().OnOk();
}

void DownloadAddressablesCommand::Send(TagEvent name, const TelemetryPayload& details) const {
    TelemetryPayload payload{{"AddressableKey", Join(_labelsToDownload, ", ")}};
    // A detail that has the key AddressableKey would replace the joined labels set above.
    for (const auto& [key, value] : details) payload.insert_or_assign(key, value);
    _telemetryAPI->LogTelemetry(name, std::move(payload));
}

std::int64_t DownloadAddressablesCommand::Elapsed() const {
    return TimeHelper::CurrentUTCTimeInMilliseconds() - _loadStartTime;
}

void DownloadAllAddressablesByPlayerLevel::OnExecute() {
    const auto player = Require<IContextualPlayerService>().GetPlayer();
    // A player at level 7 gives 8, so the loop makes nine downloads, Level0 to Level8. Without a
    // player it makes two, Level0 and Level1.
    const int lastLevel = player ? player->Level.Value() + 1 : 1;

    std::vector<CommandPtr> downloads;
    for (int level = 0; level <= lastLevel; ++level) {
        // The two labels go into one command, which narrows the download to content that carries
        // both the level and the context.
        const std::vector labels{fmt::format("Level{}", level), _context};
        downloads.push_back(std::make_shared<DownloadAddressablesCommand>(labels, _listeners));
    }

    const auto succeed = [this] {
        Notifier().OnFinishing();
        Notifier().OnOk();
        DownloadCommandsLog.Debug("Download addressables by player level complete.");
    };
    const auto fail = [this](std::exception_ptr error) {
        Notifier().OnFinishing();
        Notifier().OnError(error);
        DownloadCommandsLog.Warn("{} encountered an error.", MessageOf(error));
    };
    // The share runs as a fraction and is logged in percent with at least two digits, so 0.05
    // appears as 05%.
    CombinedCommand::Of(downloads)
        ->ProgressCallback(
            [](float share) { DownloadCommandsLog.Info("Addressable download progress: {:02.0f}%...", share * 100); })
        .IfOk(Guard(succeed))
        .IfError(Guard(fail))
        .Execute();
}

void CheckForContentUpdateCommand::OnExecute() {
    Check(Require<IAddressableContent>()).Detach();
}

Task<> CheckForContentUpdateCommand::Check(IAddressableContent& content) {
    try {
        const std::vector<std::string> catalogs = co_await content.CheckForCatalogUpdates();
        if (catalogs.empty()) {
            DownloadCommandsLog.Debug("No changes detected");
        } else {
            DownloadCommandsLog.Info("Game content changes detected, updating...");
            // The update is detached, so it may still be running when this command reports ok.
            content.UpdateCatalogs(catalogs).Detach();
        }
    } catch (...) {
        DownloadCommandsLog.Warn("The check for new content failed: {}", MessageOf(std::current_exception()));
    }
    Notifier().OnFinishing();
    Notifier().OnOk();
}

} // namespace vallowyn
