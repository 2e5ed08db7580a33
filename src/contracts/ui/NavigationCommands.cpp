/*
 * Both commands publish the same event and succeed without waiting for an answer; only their log
 * lines differ. ForceOnlyIfOnThisLayer keeps its default of None, so the move is asked for from
 * any layer.
 */
#include "contracts/ui/NavigationCommands.h"

#include "base/reactive/MessageBroker.h"
#include "core/logging/Logger.h"

namespace vallowyn {
namespace {

constexpr Logger NavigationCommandsLog("Navigation");

} // namespace

void ForceNavigationChangeCommand::OnExecute() {
    NavigationCommandsLog.Debug("Starting ForceNavigationChangeCommand.Execute...");
    MessageBroker::Default().Publish(ForceNavigationChangeEvent{.Target = _target});
    Succeed();
}

void ForceNavigationCompleteCommand::OnExecute() {
    NavigationCommandsLog.Debug("Starting ForceNavigationCompleteCommand.Execute...");
    MessageBroker::Default().Publish(ForceNavigationChangeEvent{.Target = _target});
    Succeed();
}

} // namespace vallowyn
