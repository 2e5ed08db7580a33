/*
 * Maps the names that templates use to the C++ types created for them, in a single function run
 * against a registry. Screens without behaviour of their own are the generic View over their view
 * model, while forms with extra behaviour and the two bindings are registered as classes of their
 * own.
 */
#include "impact/screens/ImpactTags.h"

#include "engine/templates/ComponentRegistry.h"
#include "impact/screens/CarbonImpactCardViewModel.h"
#include "impact/screens/CarbonImpactToggleBinding.h"
#include "impact/screens/GlobalImpactProjectViewModel.h"
#include "impact/screens/GlobalImpactViewModel.h"
#include "impact/screens/PledgeViewModels.h"
#include "impact/screens/RealTreeCelebrationViewModel.h"
#include "impact/screens/RealTreeDetailsViewModel.h"
#include "impact/screens/RealTreeImpactViewModel.h"
#include "impact/screens/TreeBindings.h"
#include "impact/screens/TreeWalletViewModel.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

void RegisterImpactTags(ComponentRegistry& registry) {
    // This form has its own class because it stays alive when closed and takes the ladder's scroll
    // events, which a plain View over its view model would not do.
    registry.Add<GlobalImpactForm>("GlobalImpactForm");
    registry.Add<View<ProjectDetailsViewModel>>("ProjectDetailsView");
    registry.Add<CarbonImpactToggleBinding>("CarbonImpactToggleBinding");
    registry.Add<View<TreeWalletViewModel>>("TreeWalletForm");
    registry.Add<View<CarbonImpactCardViewModel>>("CarbonImpactCardView");
    registry.Add<View<RealTreeDetailsViewModel>>("RealTreeDetailsForm");
    registry.Add<View<RealTreeMoreDetailsViewModel>>("RealTreeMoreDetailsForm");
    registry.Add<RealTreeImpactForm>("RealTreeImpactForm");
    registry.Add<View<RealTreeCelebrationViewModel>>("RealTreeCelebrationForm");
    registry.Add<View<ShowRealTreeCelebrationViewModel>>("ShowRealTreeCelebrationView");
    registry.Add<View<ShareResultsViewModel>>("ShareResultsView");
    registry.Add<View<RealTaskPledgeViewModel>>("RealTaskPledgeView");
    registry.Add<BonusTreePlacementBinding>("BonusTreePlacementBinding");
}

} // namespace vallowyn
