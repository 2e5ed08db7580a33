#pragma once

namespace vallowyn {

class ComponentRegistry;

// Adds the island's views, scene components and bindings to the template language.
void RegisterIslandViewTags(ComponentRegistry& registry);

} // namespace vallowyn
