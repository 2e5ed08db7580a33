#pragma once

#include <any>

#include "base/reflect/Enum.h"

namespace vallowyn {

// The full-screen forms, as whatever holds one sees them. Their values are in FormType.h, which only the files that
// name one include.
VALLOWYN_OPAQUE_ENUM(FormType);

// The stack of open forms. A form's state is a record, held by value, of the type that its view model expects.
class IForms {
public:
    virtual ~IForms() = default;

    // Opening a form that is already on the stack does nothing.
    virtual void Open(FormType formType, std::any state = {}) = 0;

    // Leaves the form beneath it in view.
    virtual void OpenWithPrevious(FormType formType, std::any state = {}) = 0;

    virtual void GoBackToForm(FormType formType) = 0;
    virtual void CloseAll() = 0;

    // Also destroys the forms that are only hidden.
    virtual void InvalidateAll() = 0;

    virtual bool IsFormOpen(FormType formType) const = 0;
    virtual bool IsAnyFormOpen(FormType excludeFormType = {}) const = 0; // None
};

} // namespace vallowyn
