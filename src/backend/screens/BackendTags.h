#pragma once

namespace vallowyn {

class ComponentRegistry;

// Adds this feature's views to the template language.
void RegisterBackendTags(ComponentRegistry& registry);

} // namespace vallowyn
