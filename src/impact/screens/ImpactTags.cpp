#include "impact/screens/ImpactTags.h"

#include "engine/templates/ComponentRegistry.h"
#include "impact/screens/CarbonImpactToggleBinding.h"
#include "impact/screens/GlobalImpactProjectViewModel.h"
#include "impact/screens/GlobalImpactViewModel.h"
#include "impact/screens/TreeScreensTags.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

void RegisterImpactTags(ComponentRegistry& registry) {
    registry.Add<GlobalImpactForm>("GlobalImpactForm");
    registry.Add<View<ProjectDetailsViewModel>>("ProjectDetailsView");
    registry.Add<CarbonImpactToggleBinding>("CarbonImpactToggleBinding");
    RegisterTreeScreensTags(registry);
}

} // namespace vallowyn
