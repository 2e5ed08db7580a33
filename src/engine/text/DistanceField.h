#pragma once

#include "engine/render/Bitmap.h"

namespace vallowyn {

// Turns a shape's coverage into a field of half its size that says how far each pixel is from the outline: 0.5 on it,
// rising inward, and passing through its whole range in `range` of the field's pixels. A shader can then draw the
// shape sharply at any size, and grown for an outline.
Bitmap HalfSizeDistanceField(const Bitmap& coverage, float range);

} // namespace vallowyn
