#pragma once

namespace vallowyn {

class ComponentRegistry;

// Adds the tags of the swipe, the fly-ins, toasts, tooltips, pooled effects, and the bindings that register places and
// objects.
void RegisterEffectTags(ComponentRegistry& registry);

} // namespace vallowyn
