#include "island_view/IslandViewTags.h"

#include "engine/templates/ComponentRegistry.h"

namespace vallowyn {

void RegisterIslandViewTags(ComponentRegistry& registry) {
    (void)registry;
}

} // namespace vallowyn
