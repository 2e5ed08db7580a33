#pragma once

#include <string>

#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IDebugConsole;

// The problem report in the game's own style: the player's words, kept with the picture of the screen that the
// console took as the report was asked for. Closing it unsent drops the report.
class FeedbackViewModel final : public UiViewModel {
public:
    static void Describe(Fields<FeedbackViewModel>& fields);

    void Send();

    StringProperty Description;
    BoolProperty CanSend;
    BoolProperty IsSent;
    StringProperty Outcome;

private:
    void Initialize(const UserReadGuard& user) override;
    void Subscribe(const UserReadGuard& user) override;
    void OnDispose() override;

    IDebugConsole* _console = nullptr;
};

} // namespace vallowyn
