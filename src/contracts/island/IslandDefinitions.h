#pragma once

namespace vallowyn {

class StaticDataMappings;

// Adds the sheets of the island's production and map.
void RegisterIslandDefinitions(StaticDataMappings& sheets);

} // namespace vallowyn
