#pragma once

namespace vallowyn {

class StaticDataMappings;

// Adds the sheets of the player's profile, levels, permissions and tasks.
void RegisterProgressionDefinitions(StaticDataMappings& sheets);

} // namespace vallowyn
