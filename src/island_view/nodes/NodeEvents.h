#pragma once

#include <string>

namespace vallowyn {

// The player has tapped a node of the island; the island screen selects it.
struct NodeSelected {
    std::string Id;
};

} // namespace vallowyn
