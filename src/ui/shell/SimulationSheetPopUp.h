#pragma once

#include "base/async/Task.h"
#include "contracts/ui/IPopUps.h"
#include "sdk/local/SimulationSheet.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class ComponentRegistry;

// What the sheet is opened with: the stand-in's question, and where its answer goes.
struct SimulationSheetState {
    SimulationPrompt Prompt;
    TaskSource<bool> Answer;
};

// A stand-in's question in the game's own look. An ad can be confirmed as watched only once a short countdown has run,
// as a real one plays for a while first. The buttons answer; closing it any other way abandons the question, which
// cancels its task.
class SimulationSheetViewModel final : public UiViewModelWith<SimulationSheetState> {
public:
    static constexpr int AdSeconds = 3;

    static void Describe(Fields<SimulationSheetViewModel>& fields);

    void Confirm();
    void Cancel();

    StringProperty Text;
    StringProperty ConfirmLabel;
    StringProperty CancelLabel;
    StringProperty SecondsLeft;
    BoolProperty IsCountingDown;

private:
    void Initialize(const UserReadGuard& user) override;
    void IsClosing() override;
    void OnDispose() override;

    Task<> CountDown();
    void Answer(bool confirm);
};

// The sheet of one run: each question opens a pop-up of its own, over whatever is on the screen.
class SimulationSheetPopUps final : public Scope, public ISimulationSheet {
public:
    explicit SimulationSheetPopUps(IPopUps& popUps) : _popUps(popUps) {}

    Task<bool> Ask(SimulationPrompt prompt) override;

private:
    IPopUps& _popUps;
};

void RegisterSimulationSheetViews(ComponentRegistry& registry);

} // namespace vallowyn
