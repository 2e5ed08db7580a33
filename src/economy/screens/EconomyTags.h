#pragma once

namespace vallowyn {

class ComponentRegistry;

// The views of the currency strip, the top-up pop-ups and the currency cards.
void RegisterEconomyTags(ComponentRegistry& registry);

} // namespace vallowyn
