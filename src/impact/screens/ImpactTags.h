#pragma once

namespace vallowyn {

class ComponentRegistry;

// Adds the tree-planting screens to the template language: the impact form, its ladder and projects, the tree wallet
// and its cards, a tree's details, the celebration, and the pledge forms.
void RegisterImpactTags(ComponentRegistry& registry);

} // namespace vallowyn
