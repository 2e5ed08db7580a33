/*
 * Declares the function that adds the backend sheets to StaticDataMappings.
 */
#pragma once

namespace vallowyn {

class StaticDataMappings;

void RegisterBackendSheets(StaticDataMappings& sheets);

} // namespace vallowyn
