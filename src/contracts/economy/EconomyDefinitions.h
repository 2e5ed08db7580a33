#pragma once

namespace vallowyn {

class StaticDataMappings;

// Adds the sheets of rewards, resources, the store, ads and the VIP pass.
void RegisterEconomyDefinitions(StaticDataMappings& sheets);

} // namespace vallowyn
