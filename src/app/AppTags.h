#pragma once

namespace vallowyn {

class ComponentRegistry;

// The components of the start-up and the context change.
void RegisterAppTags(ComponentRegistry& registry);

} // namespace vallowyn
