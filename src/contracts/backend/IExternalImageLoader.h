#pragma once

#include <string>

#include "base/async/Task.h"
#include "engine/render/Picture.h"

namespace vallowyn {

// Fetches pictures that are not part of the game's content. It is found in the locator.
class IExternalImageLoader {
public:
    virtual ~IExternalImageLoader() = default;

    // Null when the download fails, or the address is not http(s). A picture is downloaded once.
    virtual Task<PicturePtr> ResolveTexture(std::string cdnUrl) = 0;
};

} // namespace vallowyn
