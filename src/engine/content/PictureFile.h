#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/content/PictureDecoder.h"
#include "engine/render/Picture.h"

namespace vallowyn {

// The picture in the bytes of a PNG, JPEG or SVG file, or nothing when they are none of these. Only the header is
// read until the picture is painted; if the rest then proves broken, it is logged and painted as a placeholder.
std::optional<Picture> ReadPictureFile(std::string name, std::string bytes, std::shared_ptr<IPictureDecoder> decoder);

// What stands in for a picture that cannot be shown: a chequer that nobody mistakes for art.
Bitmap PaintPlaceholder(glm::ivec2 size);

} // namespace vallowyn
