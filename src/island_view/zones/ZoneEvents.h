#pragma once

#include <string>

namespace vallowyn {

// The island screen has loaded and shows its nodes.
struct IdleLayerLoaded {};

// Asks a zone's scenery to play its reveal.
struct RevealZone {
    std::string ZoneId;
};

// A zone's reveal has played to its end.
struct ZoneUnveiled {
    std::string ZoneId;
};

} // namespace vallowyn
