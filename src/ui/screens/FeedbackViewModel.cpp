/*
 * Connects the report form to the debug console, which holds the report until it is submitted or
 * cancelled. Typing enables sending, sending passes the words on, and the console's answer arrives
 * in a callback that fills in the outcome.
 */
#include "ui/screens/FeedbackViewModel.h"

#include "base/text/Strings.h"
#include "contracts/backend/IDebugConsole.h"
#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceLocator.h"

namespace vallowyn {

void FeedbackViewModel::Describe(Fields<FeedbackViewModel>& fields) {
    using Self = FeedbackViewModel;
    fields.Base<UiViewModel>()
        .Property("Description", &Self::Description)
        .Property("CanSend", &Self::CanSend)
        .Property("IsSent", &Self::IsSent)
        .Property("Outcome", &Self::Outcome)
        .Command("Send", &Self::Send);
}

// Opened by itself, the form asks for a report of this moment.
void FeedbackViewModel::Initialize(const UserReadGuard&) {
    _console = ServiceLocator::Get<IDebugConsole>();
    if (!_console) return;
    // An existing report sheet is kept, so a report begun elsewhere is not started again.
    if (!_console->HasReportSheet()) _console->ShowReportSheet("");
    _console->ShowReportSheetInGame();
}

void FeedbackViewModel::Subscribe(const UserReadGuard&) {
    // Text of spaces alone cannot be sent, nor can edits made after sending.
    Description.Changed().Subscribe(*this,
                                    [this] { CanSend.Set(!IsSent.Value() && !Trim(Description.Value()).empty()); });
}

void FeedbackViewModel::Send() {
    if (!CanSend.Value() || !_console) return;
    // Both flags change before the submission, so a second tap stops at the check above.
    CanSend.Set(false);
    IsSent.Set(true);
    _console->SubmitReport(Description.Value(), Guard([this](bool isKept, const std::string& message) {
                               const auto* texts = Resolve<ILocalizationService>();
                               const std::string key = isKept ? "LOC_FEEDBACK_KEPT" : "LOC_FEEDBACK_NOTKEPT";
                               // Without the localisation service the bare key is shown.
                               Outcome.Set(texts ? texts->Get(key, message) : key);
                           }));
}

void FeedbackViewModel::OnDispose() {
    if (_console && !IsSent.Value()) _console->CancelReport();
}

} // namespace vallowyn
