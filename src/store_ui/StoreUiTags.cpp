#include "store_ui/StoreUiTags.h"

#include "engine/templates/ComponentRegistry.h"

namespace vallowyn {

void RegisterStoreUiTags(ComponentRegistry& registry) {
    (void)registry;
}

} // namespace vallowyn
