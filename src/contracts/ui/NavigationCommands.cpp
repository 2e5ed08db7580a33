#include "contracts/ui/NavigationCommands.h"

#include "base/reactive/MessageBroker.h"

namespace vallowyn {

void ForceNavigationChangeCommand::OnExecute() {
    MessageBroker::Default().Publish(ForceNavigationChangeEvent{.Target = _target});
    Succeed();
}

void ForceNavigationCompleteCommand::OnExecute() {
    MessageBroker::Default().Publish(ForceNavigationChangeEvent{.Target = _target});
    Succeed();
}

} // namespace vallowyn
