/*
 * Sets the screen to its reference size and finishes within the same call, reporting OnFinishing
 * before OnOk.
 */
#include "ui/shell/SetScreenSizeCommand.h"

#include "engine/Engine.h"

namespace vallowyn {

void SetScreenSizeCommand::OnExecute() {
    Engine::Current().GetScreen().SetResolution(Screen::ReferenceSize);
    Notifier().OnFinishing();
    Notifier().OnOk();
}

} // namespace vallowyn
