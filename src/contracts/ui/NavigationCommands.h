#pragma once

#include "contracts/ui/NavigationEvents.h"
#include "core/commands/CommandBase.h"

namespace vallowyn {

// Sends the navigation bar to a layer as the first step of a staged moment, and succeeds at once.
class ForceNavigationChangeCommand final : public CommandBase {
public:
    // The bar closes the open forms on any switch, so whether they are closed for good or for the moment makes no
    // difference to the message.
    explicit ForceNavigationChangeCommand(FocusTarget target, bool /*closeFormsTemporarily*/ = false)
        : _target(target) {}

private:
    void OnExecute() override;

    FocusTarget _target;
};

// Sends the navigation bar to a layer as the last step of a staged moment, and succeeds at once.
class ForceNavigationCompleteCommand final : public CommandBase {
public:
    explicit ForceNavigationCompleteCommand(FocusTarget target) : _target(target) {}

private:
    void OnExecute() override;

    FocusTarget _target;
};

} // namespace vallowyn
