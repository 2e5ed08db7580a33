#pragma once

#include "core/commands/CommandBase.h"

namespace vallowyn {

// Loads the sounds and applies the player's volumes, once for each producer.
class AudioInitializeCommand final : public CommandBase {
private:
    void OnExecute() override;
};

} // namespace vallowyn
