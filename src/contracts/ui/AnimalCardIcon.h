#pragma once

#include <string>

namespace vallowyn {

// The path of the small card of a rarity. The commonest has the number 1.
inline std::string AnimalCardIconPath(int number) {
    return "UI/R6_UI_Assets/Icons/Cards/icon_card_rarity" + std::to_string(number) + "_small";
}

} // namespace vallowyn
