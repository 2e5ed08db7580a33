#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/RectTransform.h"

// How templates write the engine's small values. Parts are set apart by blanks, and a wrong text throws ValueError.

namespace vallowyn {

std::vector<std::string> ReadWords(std::string_view text);
// Takes the first word off `rest`, with the blanks before it; empty once no word is left.
std::string_view TakeWord(std::string_view& rest);
float ReadNumber(std::string_view text);

// One number stands for all. A third that is left out is `depth`.
glm::vec2 ReadVec2(std::string_view text);
glm::vec3 ReadVec3(std::string_view text, float depth = 0);
glm::vec4 ReadCorners(std::string_view text);

// "all", "sides ends" or "left top right bottom".
Insets ReadInsets(std::string_view text);

// "120", "50%", "auto" or "fill".
Length ReadLength(std::string_view text);

// "center", "top", "bottom-left" and so on, or two fractions.
glm::vec2 ReadPoint(std::string_view text);

} // namespace vallowyn
