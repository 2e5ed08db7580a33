#pragma once

namespace vallowyn {

class ComponentRegistry;

// Adds the tags of the bindings for actions, controls, pictures, colours and texts, and their short-hand attributes.
void RegisterBindingTags(ComponentRegistry& registry);

} // namespace vallowyn
