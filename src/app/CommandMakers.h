#pragma once

namespace vallowyn {

// Fills in the factories through which one feature starts another's commands: the island camera on a node, an
// animal's close-up and celebration.
void RegisterCommandMakers();

} // namespace vallowyn
