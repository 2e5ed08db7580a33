#pragma once

namespace vallowyn {

class ComponentRegistry;

// Adds the animals' views, island actors and bindings to the template language.
void RegisterAnimalsTags(ComponentRegistry& registry);

} // namespace vallowyn
