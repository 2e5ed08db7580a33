#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/async/Task.h"
#include "engine/content/ContentCatalog.h"
#include "engine/templates/Template.h"

namespace vallowyn {

// A piece of content, which stays loaded while anybody holds it.
using ContentAsset = std::variant<PicturePtr, Template>;

// How far a download has come. The service keeps it up to date.
struct DownloadStatus {
    std::int64_t DownloadedBytes = 0;
    std::int64_t TotalBytes = 0;
    bool IsDone = false;
    std::optional<std::string> Error;
};

// Content by key and by label, of which some may have to be fetched first. A task fails when its request does.
class IAddressableContent {
public:
    virtual ~IAddressableContent() = default;

    // These two take whatever carries all of the labels and is not on the device yet.
    virtual Task<std::int64_t> GetDownloadSize(std::vector<std::string> labels) = 0;
    virtual std::shared_ptr<const DownloadStatus> Download(const std::vector<std::string>& labels) = 0;

    // The names of the catalogs that have a newer version.
    virtual Task<std::vector<std::string>> CheckForCatalogUpdates() = 0;
    virtual Task<> UpdateCatalogs(std::vector<std::string> catalogs) = 0;

    virtual Task<ContentAsset> Load(ContentKind kind, std::string key) = 0;
};

// The packs that came with the program. They are whole, so there is never anything to fetch and no request has to wait.
class InstalledContent final : public Scope, public IAddressableContent {
public:
    explicit InstalledContent(Engine& engine) : _engine(engine) {}

    Task<std::int64_t> GetDownloadSize(std::vector<std::string> labels) override;
    std::shared_ptr<const DownloadStatus> Download(const std::vector<std::string>& labels) override;
    Task<std::vector<std::string>> CheckForCatalogUpdates() override;
    Task<> UpdateCatalogs(std::vector<std::string> catalogs) override;
    Task<ContentAsset> Load(ContentKind kind, std::string key) override;

private:
    Engine& _engine;
};

} // namespace vallowyn
