#include "impact/screens/ImpactTags.h"

#include "engine/templates/ComponentRegistry.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

void RegisterImpactTags([[maybe_unused]] ComponentRegistry& registry) {}

} // namespace vallowyn
