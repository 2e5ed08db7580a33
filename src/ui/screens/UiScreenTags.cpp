/*
 * Ties the tag names of the screens to the component classes behind them. The names are plain
 * strings, so a renamed class keeps its tag, while a changed string breaks whatever asks for the
 * old one.
 */
#include "ui/screens/UiScreenTags.h"

#include "engine/templates/ComponentRegistry.h"
#include "ui/mvvm/View.h"
#include "ui/screens/CreditViewModel.h"
#include "ui/screens/FeedbackViewModel.h"
#include "ui/screens/LanguageSelectionViewModel.h"
#include "ui/screens/NavigationViewModel.h"
#include "ui/screens/SettingsViewModel.h"
#include "ui/screens/TopBarViewModel.h"

namespace vallowyn {

void RegisterUiScreenTags(ComponentRegistry& registry) {
    registry.Add<View<NavigationViewModel>>("NavigationView");
    registry.Add<View<TopBarViewModel>>("TopBarView");
    registry.Add<View<SettingsViewModel>>("SettingsView");
    registry.Add<View<LanguageSelectionViewModel>>("LanguageSelectionView");
    registry.Add<View<LanguageToggleItemViewModel>>("LanguageToggleItemView");
    registry.Add<View<CreditViewModel>>("CreditView");
    // Registered without the View wrapper that the view models around it need.
    registry.Add<CreditBinding>("CreditBinding");
    registry.Add<View<FeedbackViewModel>>("FeedbackView");
}

} // namespace vallowyn
