#pragma once

#include "core/commands/CommandBase.h"

namespace vallowyn {

// Fixes the resolution that the screens are laid out for. The shell scales that into whatever window there is.
class SetScreenSizeCommand final : public CommandBase {
private:
    void OnExecute() override;
};

} // namespace vallowyn
