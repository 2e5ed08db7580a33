/*
 * Looks up the forms service at construction and uses it at execution, where a null one makes the
 * command fail instead of crash.
 */
#include "contracts/ui/QueueOpenFormCommand.h"

#include <utility>

#include "core/services/ServiceContainer.h"

namespace vallowyn {

QueueOpenFormCommand::QueueOpenFormCommand(FormType form, std::any state)
    : _forms(Resolve<IForms>()), _form(form), _state(std::move(state)) {}

void QueueOpenFormCommand::OnExecute() {
    if (!_forms) return Fail("Forms is null");
    _forms->Open(_form, _state);
    Succeed();
}

} // namespace vallowyn
