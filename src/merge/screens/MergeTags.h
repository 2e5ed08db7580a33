#pragma once

namespace vallowyn {

class ComponentRegistry;

// The views and bindings of the merge board's screens.
void RegisterMergeTags(ComponentRegistry& registry);

} // namespace vallowyn
