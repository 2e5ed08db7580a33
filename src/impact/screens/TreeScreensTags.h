#pragma once

namespace vallowyn {

class ComponentRegistry;

// Adds the screens of the player's own trees: the wallet, a tree's details, the celebration, and the pledge forms.
void RegisterTreeScreensTags(ComponentRegistry& registry);

} // namespace vallowyn
