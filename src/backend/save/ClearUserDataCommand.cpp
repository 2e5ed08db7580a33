/*
 * Turns an error code in the server's reply into an exception, so that the command's task fails.
 */
#include "backend/save/ClearUserDataCommand.h"

#include <stdexcept>

#include "contracts/backend/IServerAPI.h"

namespace vallowyn {

Task<> ClearUserDataCommand::Clear() {
    const ServiceResponse<bool> reply = co_await _serverAPI.ClearPlayerData();
    if (reply.HasError()) throw std::runtime_error(reply.ErrorCode);
}

} // namespace vallowyn
