/*
 * Answers the content requests from what the engine already holds, so that each task completes
 * without suspending.
 */
#include "engine/content/AddressableContent.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/templates/TemplateLibrary.h"

namespace vallowyn {

Task<std::int64_t> InstalledContent::GetDownloadSize(std::vector<std::string>) {
    co_return 0;
}

std::shared_ptr<const DownloadStatus> InstalledContent::Download(const std::vector<std::string>&) {
    // Done from the start, with both byte counts at 0.
    return std::make_shared<DownloadStatus>(DownloadStatus{.IsDone = true});
}

Task<std::vector<std::string>> InstalledContent::CheckForCatalogUpdates() {
    co_return {};
}

Task<> InstalledContent::UpdateCatalogs(std::vector<std::string>) {
    co_return;
}

Task<ContentAsset> InstalledContent::Load(ContentKind kind, std::string key) {
    if (kind == ContentKind::Template) co_return _engine.GetTemplates().Get(key);
    PicturePtr picture = _engine.GetContent().FindPicture(key);
    // FindPicture gives null where GetPicture would give a placeholder, so a missing key makes the
    // task fail.
    if (!picture) throw std::runtime_error("There is no picture '" + key + "'.");
    co_return picture;
}

} // namespace vallowyn
