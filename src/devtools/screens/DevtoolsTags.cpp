/*
 * Binds two scene components to the tag names that templates use, so a changed string breaks the
 * templates that carry it.
 */
#include "devtools/screens/DevtoolsTags.h"

#include "devtools/screens/DebugKeyCodeEmitter.h"
#include "devtools/screens/FrameCaptureProfileTool.h"
#include "engine/templates/ComponentRegistry.h"

namespace vallowyn {

void RegisterDevtoolsTags(ComponentRegistry& registry) {
    registry.Add<DebugKeyCodeEmitter>("DebugKeyCodeEmitter");
    registry.Add<FrameCaptureProfileTool>("FrameCaptureProfileTool");
}

} // namespace vallowyn
