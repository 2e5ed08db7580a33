#pragma once

#include <optional>
#include <string>

#include "base/async/Scope.h"
#include "base/async/Task.h"

namespace vallowyn {

enum class SimulationKind { Ad, Consent, Purchase, Share };

// What a stand-in asks the player where the real service would show a screen of its own. The texts are ready to show.
struct SimulationPrompt {
    SimulationKind Kind = SimulationKind::Ad;
    std::string Title;
    std::string Text;
    std::string ConfirmLabel;
    std::string CancelLabel;
};

// A plain sheet over the game with two buttons.
class ISimulationSheet {
public:
    virtual ~ISimulationSheet() = default;

    // True for confirm, false for cancel. A sheet that goes away unanswered cancels its task.
    virtual Task<bool> Ask(SimulationPrompt prompt) = 0;
};

// Stands between the stand-ins, which outlive every run of the game, and the sheet, which comes and goes with one.
class SimulationSheetRelay final : public Scope, public ISimulationSheet {
public:
    // Prompts go to this sheet until its owner ends.
    void Attach(const Scope& owner, ISimulationSheet& sheet);

    // From now on every prompt is answered so, on the next frame, and no sheet is shown: for tests and tools that play
    // with nobody at the screen. Until then a prompt goes to the sheet, and is cancelled while none is attached.
    void SetUnattendedAnswer(bool confirm) { _unattendedAnswer = confirm; }

    Task<bool> Ask(SimulationPrompt prompt) override;

private:
    ISimulationSheet* _sheet = nullptr;
    Lifetime _sheetOwner;
    std::optional<bool> _unattendedAnswer;
};

// Asks, and takes a sheet that goes away or fails for a cancel.
Task<bool> IsConfirmed(const Scope& owner, ISimulationSheet& sheet, SimulationPrompt prompt);

} // namespace vallowyn
