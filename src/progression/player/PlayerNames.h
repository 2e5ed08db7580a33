#pragma once

#include <string>

namespace vallowyn {

// An adjective and a plant or a creature, such as "Witty Axolotl".
std::string GenerateRandomPlayerName();

// Four digits that tell players of one name apart.
std::string GenerateRandomPlayerTag();

} // namespace vallowyn
