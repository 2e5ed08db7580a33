/*
 * Puts the views and components of the economy screens into the component registry, each under a
 * text name. A screen that only shows a view model is registered as View<> around that view model,
 * while a class with behaviour of its own is registered as itself. The function keeps no state,
 * and the registry passed in receives all the entries.
 */
#include "economy/screens/EconomyTags.h"

#include "economy/screens/AdScreenViewModels.h"
#include "economy/screens/CurrencyPackCardViewModel.h"
#include "economy/screens/DiamondTopUpViewModel.h"
#include "economy/screens/ResourceCardViewModel.h"
#include "economy/screens/ResourceTopUpViewModel.h"
#include "economy/screens/RoamingAdBee.h"
#include "economy/screens/TopBarCurrencyViewModel.h"
#include "economy/screens/VIPPassViewModel.h"
#include "engine/templates/ComponentRegistry.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

void RegisterEconomyTags(ComponentRegistry& registry) {
    registry.Add<View<TopBarCurrencyViewModel>>("TopBarCurrencyView");
    registry.Add<View<ResourceViewModel>>("ResourceView");
    registry.Add<View<ResourceTopUpViewModel>>("ResourceTopUpView");
    registry.Add<ResourceTopUpBinding>("ResourceTopUpBinding");
    registry.Add<View<DiamondTopUpViewModel>>("DiamondTopUpView");
    registry.Add<View<CurrencyPackCardViewModel>>("CurrencyPackCardView");
    registry.Add<View<VIPPassViewModel>>("VIPPassView");
    registry.Add<View<ResourceCardViewModel>>("ResourceCardView");
    registry.Add<ResourceAnimation>("ResourceAnimation");
    registry.Add<View<AdHocAdViewModel>>("AdHocAdView");
    registry.Add<View<StackableAdViewModel>>("StackableAdView");
    registry.Add<View<AdWatchMilestoneViewModel>>("AdWatchMilestoneView");
    registry.Add<View<AdWatchMilestoneProgressButtonViewModel>>("AdWatchMilestoneProgressButtonView");
    registry.Add<View<RoamingEntityAdViewModel>>("RoamingEntityAdView");
    // Registered as itself because it adds the per-frame flight to View<AdBeeViewModel>; the plain
    // view would show a bee that never moves.
    registry.Add<AdBeeView>("AdBeeView");
    registry.Add<RoamingEntityBinding>("RoamingEntityBinding");
}

} // namespace vallowyn
