#pragma once

#include <string>

#include "contracts/backend/IUserDataCache.h"
#include "core/ServiceResponse.h"
#include "core/commands/CommandBase.h"

namespace vallowyn {

class IServerAPI;
class UserDataCache;

// Waits for the uploads before it, then uploads the sections that have changed.
//
// It is always safe to run: with saving stopped, or no player loaded, it sends nothing and reports ok.
class PersistUserDataCommand final : public CommandBase {
public:
    enum class Mode { UnlessStopped, Forced };

    PersistUserDataCommand(UserDataCache& userDataCache, IServerAPI& serverAPI, Mode mode = Mode::UnlessStopped)
        : _userDataCache(userDataCache), _serverAPI(serverAPI), _mode(mode) {}

private:
    void OnExecute() override;
    Task<> UploadInTurn();
    void Upload();
    void OnReply(const ServiceResponse<std::string>& reply);

    UserDataCache& _userDataCache;
    IServerAPI& _serverAPI;
    Mode _mode;
    SaveSnapshot _snapshot;
};

} // namespace vallowyn
