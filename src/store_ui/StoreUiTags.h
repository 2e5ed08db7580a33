#pragma once

namespace vallowyn {

class ComponentRegistry;

// Adds the store's and the reward presentation's views to the template language.
void RegisterStoreUiTags(ComponentRegistry& registry);

} // namespace vallowyn
