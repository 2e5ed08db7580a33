#pragma once

namespace vallowyn {

class ComponentRegistry;

// Adds every tag and short-hand attribute of this floor to the template language.
void RegisterUiTags(ComponentRegistry& registry);

} // namespace vallowyn
