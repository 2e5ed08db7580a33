#pragma once

namespace vallowyn {

class ComponentRegistry;

// Adds the template tags of clips, animators and particles.
void RegisterMotionTags(ComponentRegistry& registry);

} // namespace vallowyn
