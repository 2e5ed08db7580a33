#pragma once

namespace vallowyn {

class ComponentRegistry;

// Adds the story's dialogs, overlays, hints and their bindings to the template language.
void RegisterNarrativeTags(ComponentRegistry& registry);

} // namespace vallowyn
