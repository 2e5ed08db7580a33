#pragma once

#include <filesystem>

#include "engine/content/PictureDecoder.h"

namespace vallowyn {

// Decodes pictures with SDL_image. It needs no window.
class SdlPictureDecoder final : public IPictureDecoder {
public:
    std::optional<Bitmap> DecodeBitmap(std::string_view bytes) override;
    std::optional<Bitmap> DrawSvg(std::string_view text, int width) override;
};

// Writes an opaque bitmap, creating the folder if need be. Throws when it cannot.
void SavePng(const Bitmap& bitmap, const std::filesystem::path& file);

} // namespace vallowyn
