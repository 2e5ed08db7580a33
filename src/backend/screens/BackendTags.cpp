/*
 * Registers the view of NotificationManagerViewModel under the tag NotificationManagerView, the
 * name by which templates ask for it.
 */
#include "backend/screens/BackendTags.h"

#include "backend/screens/NotificationManagerViewModel.h"
#include "engine/templates/ComponentRegistry.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

void RegisterBackendTags(ComponentRegistry& registry) {
    registry.Add<View<NotificationManagerViewModel>>("NotificationManagerView");
}

} // namespace vallowyn
