#pragma once

#include "core/commands/CommandBase.h"

// The two steps of the start-up that decide whether this client may play at all.
namespace vallowyn {

// Fails with a MaintenanceException during maintenance, unless the player is allowed in.
class MaintenanceCheckCommand final : public CommandBase {
    void OnExecute() override;
};

// Fails with a ClientVersionException when the operators no longer accept this version.
class ClientVersionCheckCommand final : public CommandBase {
    void OnExecute() override;
};

} // namespace vallowyn
