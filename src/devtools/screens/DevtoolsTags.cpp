#include "devtools/screens/DevtoolsTags.h"

#include "devtools/screens/DebugKeyCodeEmitter.h"
#include "engine/templates/ComponentRegistry.h"

namespace vallowyn {

void RegisterDevtoolsTags(ComponentRegistry& registry) {
    registry.Add<DebugKeyCodeEmitter>("DebugKeyCodeEmitter");
}

} // namespace vallowyn
