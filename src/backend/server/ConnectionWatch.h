#pragma once

#include <cstdint>
#include <optional>

#include "base/reactive/Property.h"
#include "contracts/backend/IUserDataCache.h"
#include "sdk/HttpClient.h"

namespace vallowyn {

class IDialog;

// Times a loss of connection, and gives the run up when it lasts too long.
class ConnectionWatch {
public:
    static constexpr int MaxTimeoutInSeconds = 30;

    ConnectionWatch(IDialog* dialog, PersistStoppedBy stopReason) : _dialog(dialog), _stopReason(stopReason) {}

    static bool IsConnectionLoss(const HttpResponse& failure);

    const ModelProperty<bool>& Disconnected() const { return _disconnected; }

    void NoteSuccess();

    // Answers whether the loss has outlasted the limit. If so, saving has stopped and the player has been told.
    bool NoteLoss();

private:
    IDialog* _dialog;
    PersistStoppedBy _stopReason;
    ModelProperty<bool> _disconnected;
    std::optional<std::int64_t> _disconnectedStartedAt;
};

} // namespace vallowyn
