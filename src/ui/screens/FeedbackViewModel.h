#pragma once

#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

// The feedback sheet: a closable form with nothing to fill of its own. The settings' feedback button goes to the
// problem report with a screenshot instead, which is where the player's words are taken down.
class FeedbackViewModel final : public UiViewModel {
public:
    static void Describe(Fields<FeedbackViewModel>& fields) { fields.Base<UiViewModel>(); }
};

} // namespace vallowyn
