/*
 * Looks up the content pack from SDL's base path, or from the working directory without one.
 */
#include "desktop/ContentFolder.h"

#include <SDL.h>

#include "desktop/SdlOwned.h"
#include "server/ContentPack.h"

namespace vallowyn {

std::filesystem::path FindContentFolder() {
    const SdlOwned<char, SDL_free> base(SDL_GetBasePath());
    return server::ContentPack::FolderBeside(base ? base.get() : ".");
}

} // namespace vallowyn
