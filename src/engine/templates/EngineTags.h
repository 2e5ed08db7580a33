#pragma once

namespace vallowyn {

class ComponentRegistry;

// Adds the tags and short-hand attributes of the scene, the canvas, the controls and the colliders.
void RegisterEngineTags(ComponentRegistry& registry);

} // namespace vallowyn
