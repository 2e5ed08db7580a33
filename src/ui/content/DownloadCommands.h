#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/commands/CommandBase.h"
#include "core/telemetry/Telemetry.h"

// The steps of a context change that fetch content. They take IAddressableContent from the application's container.
// A failure of that service never stops the game: they report ok, and what is missing shows as missing pictures.

namespace vallowyn {

class IAddressableContent;

// Whom a download tells how it is getting on. Both are optional.
struct DownloadListeners {
    std::function<void(float share)> Progress;
    std::function<void(bool isDownloading)> IfDownloading;
};

// Downloads the content that carries all of some labels.
class DownloadAddressablesCommand final : public CommandBase {
public:
    explicit DownloadAddressablesCommand(std::vector<std::string> labels, DownloadListeners listeners = {});
    explicit DownloadAddressablesCommand(std::string label, DownloadListeners listeners = {});

    std::string ToString() const;

private:
    void OnExecute() override;
    Task<> DownloadWhatIsMissing(IAddressableContent& content);
    Task<> Download(IAddressableContent& content);
    void ReportDownloading(bool isDownloading) const;
    void FinishOk();
    void Send(TagEvent name, const TelemetryPayload& details) const;
    std::int64_t Elapsed() const;

    std::vector<std::string> _labelsToDownload;
    DownloadListeners _listeners;
    TelemetryAPI* _telemetryAPI = nullptr;
    std::int64_t _loadStartTime = 0;
};

// Downloads a context's packages for every level up to one beyond the player's.
class DownloadAllAddressablesByPlayerLevel final : public CommandBase {
public:
    explicit DownloadAllAddressablesByPlayerLevel(std::string context, DownloadListeners listeners = {})
        : _context(std::move(context)), _listeners(std::move(listeners)) {}

private:
    void OnExecute() override;

    std::string _context;
    DownloadListeners _listeners;
};

// Starts the update of the catalogs that have one, and does not wait for it.
class CheckForContentUpdateCommand final : public CommandBase {
private:
    void OnExecute() override;
    Task<> Check(IAddressableContent& content);
};

} // namespace vallowyn
