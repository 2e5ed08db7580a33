/*
 * Recognises a lost connection by the text of the failure. It has no timer of its own: the limit
 * is checked only when another loss is noted.
 */
#include "backend/server/ConnectionWatch.h"

#include "backend/server/EndOfRun.h"
#include "base/text/Strings.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {

bool ConnectionWatch::IsConnectionLoss(const HttpResponse& failure) {
    const std::string message = failure.Message();
    return ContainsText(message, "Cannot connect") || ContainsText(message, "Cannot resolve");
}

void ConnectionWatch::NoteSuccess() {
    _disconnectedStartedAt.reset();
    _disconnected.Set(false);
}

// The first loss sets the start, and later ones keep it until NoteSuccess clears it. After a first
// loss at 100, one at 130 answers false and one at 131 gives up.
bool ConnectionWatch::NoteLoss() {
    const std::int64_t now = TimeHelper::CurrentUTCTimeInSeconds();
    const std::int64_t startedAt = _disconnectedStartedAt.value_or(now);
    _disconnectedStartedAt = startedAt;
    _disconnected.Set(true);
    if (now - startedAt <= MaxTimeoutInSeconds) return false;

    StopSaving(_stopReason);
    TellPlayerAndQuit(_dialog, "Unstable Connection",
                      "Your connection is too unstable to keep playing. Please check your connection and restart the "
                      "game.");
    return true;
}

} // namespace vallowyn
