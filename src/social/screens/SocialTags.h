#pragma once

namespace vallowyn {

class ComponentRegistry;

// Adds the community, chat, trade and weekly screens to the template language.
void RegisterSocialTags(ComponentRegistry& registry);

} // namespace vallowyn
