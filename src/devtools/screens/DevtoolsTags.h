#pragma once

namespace vallowyn {

class ComponentRegistry;

// Adds the developer tools' scene components to the template language.
void RegisterDevtoolsTags(ComponentRegistry& registry);

} // namespace vallowyn
