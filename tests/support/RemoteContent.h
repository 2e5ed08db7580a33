/*
 * Answers content requests with tasks that stay pending until the test completes the matching
 * source. Size, Updates and Updated each serve every call with the same source, while a load gets
 * a source of its own under its key.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/async/Task.h"
#include "engine/content/AddressableContent.h"

namespace vallowyn {

// A content service at the far end of a network, which answers when the test lets it.
struct RemoteContent final : IAddressableContent {
    Task<std::int64_t> GetDownloadSize(std::vector<std::string>) override { return Size.GetTask(); }
    std::shared_ptr<const DownloadStatus> Download(const std::vector<std::string>&) override { return Status; }
    Task<std::vector<std::string>> CheckForCatalogUpdates() override { return Updates.GetTask(); }

    Task<> UpdateCatalogs(std::vector<std::string> catalogs) override {
        Updating = std::move(catalogs);
        return Updated.GetTask();
    }

    Task<ContentAsset> Load(ContentKind, std::string key) override {
        // A repeated key is listed again and its source replaced, so Loads then completes the
        // newest request and no longer the earlier one.
        Requested.push_back(key);
        return (Loads[key] = {}).GetTask();
    }

    TaskSource<std::int64_t> Size;
    std::shared_ptr<DownloadStatus> Status = std::make_shared<DownloadStatus>();
    TaskSource<std::vector<std::string>> Updates;
    TaskSource<> Updated;
    std::vector<std::string> Updating;
    std::map<std::string, TaskSource<ContentAsset>> Loads;
    std::vector<std::string> Requested;
};

} // namespace vallowyn
