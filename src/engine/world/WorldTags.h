#pragma once

namespace vallowyn {

class ComponentRegistry;

// Adds the template tags of sprites, cameras and lights.
void RegisterWorldTags(ComponentRegistry& registry);

} // namespace vallowyn
