#include "desktop/ContentFolder.h"

#include <stdexcept>

#include <SDL.h>
#include <fmt/format.h>

#include "desktop/SdlOwned.h"

namespace vallowyn {

std::filesystem::path FindContentFolder() {
    const SdlOwned<char, SDL_free> base(SDL_GetBasePath());
    const std::filesystem::path programFolder = std::filesystem::canonical(base ? base.get() : ".");
    for (std::filesystem::path folder = programFolder;; folder = folder.parent_path()) {
        if (std::filesystem::is_directory(folder / "content" / "templates")) return folder / "content";
        if (!folder.has_relative_path()) break;
    }
    throw std::runtime_error(fmt::format("Vallowyn found no content folder in or above {}.", programFolder.string()));
}

} // namespace vallowyn
