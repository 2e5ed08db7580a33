#include "impact/screens/ImpactTags.h"

#include "engine/templates/ComponentRegistry.h"
#include "impact/screens/TreeScreensTags.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

void RegisterImpactTags([[maybe_unused]] ComponentRegistry& registry) {
    RegisterTreeScreensTags(registry);
}

} // namespace vallowyn
