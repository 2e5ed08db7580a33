#pragma once

namespace vallowyn {

class ComponentRegistry;

// Adds the tree-planting screens to the template language: the impact form, its ladder, projects and tree cards.
void RegisterImpactTags(ComponentRegistry& registry);

} // namespace vallowyn
