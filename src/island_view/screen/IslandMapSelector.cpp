/*
 * Picks the island map once, when the object is created, by comparing child names with the current
 * context's map id.
 */
#include "island_view/screen/IslandMapSelector.h"

#include "contracts/backend/IGameContextManager.h"
#include "core/services/ServiceContainer.h"
#include "core/staticdata/StaticDataContext.h"
#include "engine/scene/GameObject.h"

namespace vallowyn {

void IslandMapSelector::OnCreated() {
    auto* contexts = Resolve<IGameContextManager>();
    const auto& definition = contexts ? contexts->GetCurrentContext().Definition() : nullptr;
    // Without this check, an unmatched id would make the loop deactivate every map.
    if (!definition || !Object().FindChild(definition->MapId)) return;
    for (GameObject* map : Object().Children()) map->SetActive(map->Name() == definition->MapId);
}

} // namespace vallowyn
