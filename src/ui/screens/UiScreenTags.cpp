#include "ui/screens/UiScreenTags.h"

#include "engine/templates/ComponentRegistry.h"
#include "ui/mvvm/View.h"
#include "ui/screens/NavigationViewModel.h"
#include "ui/screens/TopBarViewModel.h"

namespace vallowyn {

void RegisterUiScreenTags(ComponentRegistry& registry) {
    registry.Add<View<NavigationViewModel>>("NavigationView");
    registry.Add<View<TopBarViewModel>>("TopBarView");
}

} // namespace vallowyn
