#pragma once

namespace vallowyn {

class ComponentRegistry;

// The UI root and its layers of forms and pop-ups, the dialog, the scene flow and the UI queue.
void RegisterShellTags(ComponentRegistry& registry);

} // namespace vallowyn
