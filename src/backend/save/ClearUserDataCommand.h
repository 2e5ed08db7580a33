#pragma once

#include "core/commands/CommandBase.h"

namespace vallowyn {

class IServerAPI;

// Asks the server to delete the player's whole save. It changes nothing on the device.
class ClearUserDataCommand final : public CommandBase {
public:
    explicit ClearUserDataCommand(IServerAPI& serverAPI) : _serverAPI(serverAPI) {}

private:
    void OnExecute() override { FinishWith(Clear()); }
    Task<> Clear();

    IServerAPI& _serverAPI;
};

} // namespace vallowyn
