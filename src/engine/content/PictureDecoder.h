#pragma once

#include <optional>
#include <string_view>

#include "engine/render/Bitmap.h"

namespace vallowyn {

// Turns the bytes of picture files into pixels. The shell supplies it.
class IPictureDecoder {
public:
    virtual ~IPictureDecoder() = default;

    // A PNG or JPEG at its own size, or nothing when the bytes are broken.
    virtual std::optional<Bitmap> DecodeBitmap(std::string_view bytes) = 0;

    // An SVG drawing scaled to the given width, or nothing when it is broken.
    virtual std::optional<Bitmap> DrawSvg(std::string_view text, int width) = 0;
};

} // namespace vallowyn
