/*
 * Adds the local notification definitions to the given static data mappings as an id-mapped sheet.
 */
#include "contracts/backend/BackendSheets.h"

#include "contracts/backend/INotificationContextService.h"
#include "core/staticdata/StaticDataMappings.h"

namespace vallowyn {

void RegisterBackendSheets(StaticDataMappings& sheets) {
    sheets.AddIdMapped<LocalNotificationDefinition>();
}

} // namespace vallowyn
