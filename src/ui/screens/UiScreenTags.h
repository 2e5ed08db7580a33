#pragma once

namespace vallowyn {

class ComponentRegistry;

// The views of the island's navigation bar and top bar.
void RegisterUiScreenTags(ComponentRegistry& registry);

} // namespace vallowyn
