#pragma once

namespace vallowyn {

class ComponentRegistry;

// The views and bindings of the task bar, the task details and the level-up screens.
void RegisterProgressionTags(ComponentRegistry& registry);

} // namespace vallowyn
