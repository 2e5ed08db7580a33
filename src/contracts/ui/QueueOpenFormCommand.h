#pragma once

#include <any>

#include "contracts/ui/IForms.h"
#include "core/commands/CommandBase.h"

namespace vallowyn {

// Opens a form as a step of a chain.
class QueueOpenFormCommand final : public CommandBase {
public:
    explicit QueueOpenFormCommand(FormType form, std::any state = {});

private:
    void OnExecute() override;

    IForms* _forms;
    FormType _form;
    std::any _state;
};

} // namespace vallowyn
