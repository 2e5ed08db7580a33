/*
 * Routes prompts to the attached sheet or to a preset answer, and reduces a sheet's outcome to yes
 * or no.
 */
#include "sdk/local/SimulationSheet.h"

#include <utility>

#include "base/async/Waits.h"

namespace vallowyn {

void SimulationSheetRelay::Attach(const Scope& owner, ISimulationSheet& sheet) {
    _sheet = &sheet;
    _sheetOwner = owner.WatchScope();
}

Task<bool> SimulationSheetRelay::Ask(SimulationPrompt prompt) {
    // The sheet's pointer is followed only while its owner lives.
    if (!_unattendedAnswer && _sheetOwner.IsAlive()) co_return co_await _sheet->Ask(std::move(prompt));
    co_await NextFrame();
    co_return _unattendedAnswer.value_or(false);
}

Task<bool> IsConfirmed(const Scope&, ISimulationSheet& sheet, SimulationPrompt prompt) {
    const Task<bool> answer = sheet.Ask(std::move(prompt));
    co_await answer.Settled();
    // The result is read only after success, so cancellation and failure both become false.
    co_return answer.Status() == TaskStatus::Succeeded&& answer.Result();
}

} // namespace vallowyn
