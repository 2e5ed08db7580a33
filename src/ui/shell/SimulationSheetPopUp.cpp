#include "ui/shell/SimulationSheetPopUp.h"

#include <string>
#include <utility>

#include "base/async/Waits.h"
#include "engine/templates/ComponentRegistry.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

void SimulationSheetViewModel::Describe(Fields<SimulationSheetViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("Text", &SimulationSheetViewModel::Text)
        .Property("ConfirmLabel", &SimulationSheetViewModel::ConfirmLabel)
        .Property("CancelLabel", &SimulationSheetViewModel::CancelLabel)
        .Property("SecondsLeft", &SimulationSheetViewModel::SecondsLeft)
        .Property("IsCountingDown", &SimulationSheetViewModel::IsCountingDown)
        .Command("Confirm", &SimulationSheetViewModel::Confirm)
        .Command("Cancel", &SimulationSheetViewModel::Cancel);
}

void SimulationSheetViewModel::Initialize(const UserReadGuard&) {
    const SimulationPrompt& prompt = CurrentState().Prompt;
    Title.Set(prompt.Title);
    Text.Set(prompt.Text);
    ConfirmLabel.Set(prompt.ConfirmLabel);
    CancelLabel.Set(prompt.CancelLabel);
    if (prompt.Kind == SimulationKind::Ad) CountDown().Detach();
}

// Counts on the clock that ignores the game's speed, as a video would.
Task<> SimulationSheetViewModel::CountDown() {
    IsCountingDown.Set(true);
    for (int left = AdSeconds; left > 0; --left) {
        SecondsLeft.Set(std::to_string(left));
        co_await Delay(1000, FrameTime::Unscaled);
    }
    IsCountingDown.Set(false);
}

void SimulationSheetViewModel::Confirm() {
    if (!IsCountingDown.Value()) Answer(true);
}

void SimulationSheetViewModel::Cancel() {
    Answer(false);
}

void SimulationSheetViewModel::Answer(bool confirm) {
    CurrentState().Answer.SetResult(confirm);
    if (!HasScopeEnded()) Close();
}

// The first answer holds, so these only reach a question that is still open.
void SimulationSheetViewModel::IsClosing() {
    CurrentState().Answer.Cancel();
}

void SimulationSheetViewModel::OnDispose() {
    CurrentState().Answer.Cancel();
}

// The pop-up holds the only source of the answer, so one that never opens cancels the question at once.
Task<bool> SimulationSheetPopUps::Ask(SimulationPrompt prompt) {
    SimulationSheetState state{.Prompt = std::move(prompt)};
    const Task<bool> answer = state.Answer.GetTask();
    _popUps.Open(PopUpType::SimulationSheetPopUp, std::move(state));
    co_return co_await answer;
}

void RegisterSimulationSheetViews(ComponentRegistry& registry) {
    registry.Add<View<SimulationSheetViewModel>>("SimulationSheetView");
}

} // namespace vallowyn
