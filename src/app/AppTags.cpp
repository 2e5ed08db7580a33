/*
 * Gathers the tags of the whole game into one registry: first the loading, context change and
 * terms screens, then those of each feature, and last the factories that let features start each
 * other's commands. The Application constructor calls it once the UI tags are in and before the
 * first scene loads, so that templates find their components. A new feature needs its own call
 * here.
 */
#include "app/AppTags.h"

#include "animals/screens/AnimalsTags.h"
#include "app/CommandMakers.h"
#include "app/contexts/ContextChangeViewModel.h"
#include "app/contexts/TermsAndPolicyAgreementViewModel.h"
#include "app/startup/LoadingViewModel.h"
#include "backend/screens/BackendTags.h"
#include "devtools/screens/DevtoolsTags.h"
#include "economy/screens/EconomyTags.h"
#include "engine/templates/ComponentRegistry.h"
#include "impact/screens/ImpactTags.h"
#include "island_view/IslandViewTags.h"
#include "merge/screens/MergeTags.h"
#include "narrative/screens/NarrativeTags.h"
#include "progression/screens/ProgressionTags.h"
#include "social/screens/SocialTags.h"
#include "store_ui/StoreUiTags.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

void RegisterAppTags(ComponentRegistry& registry) {
    registry.Add<LoadingViewModel>("LoadingViewModel");
    registry.Add<ContextChangeViewModel>("ContextChangeViewModel");
    registry.Add<View<TermsAndPolicyAgreementViewModel>>("TermsAndPolicyAgreementView");

    // Each feature's screens, in the order of the floors.
    RegisterBackendTags(registry);
    RegisterProgressionTags(registry);
    RegisterEconomyTags(registry);
    RegisterMergeTags(registry);
    RegisterAnimalsTags(registry);
    RegisterNarrativeTags(registry);
    RegisterSocialTags(registry);
    RegisterImpactTags(registry);
    RegisterDevtoolsTags(registry);
    RegisterIslandViewTags(registry);
    RegisterStoreUiTags(registry);
    // Takes no registry, since it adds no tags: it fills shared factories, which must be set
    // before a screen asks one for a command.
    RegisterCommandMakers();
}

} // namespace vallowyn
