/*
 * Scenario commands that show the celebration of real trees and the screens of a pledge. Celebrate
 * publishes a request for the UI queue, while the pledge commands open their form directly through
 * FormsOf. TreeCommands ties the words of a script to them, and a bad count, a missing UI root or
 * the lack of an open pledge ends in a Failure.
 */
#include <charconv>

#include <fmt/format.h>

#include "base/reactive/MessageBroker.h"
#include "contracts/impact/ImpactFormStates.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/progression/TaskChainModel.h"
#include "contracts/progression/TaskDefinitions.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/services/ServiceContainer.h"
#include "drive/Commands.h"
#include "drive/Playthrough.h"
#include "drive/Script.h"
#include "ui/shell/Forms.h"

namespace vallowyn::drive {
namespace {

// Zero and negative numbers pass; a text that does not begin with a number, or whose number
// overflows an int, fails.
int CountIn(const std::string& text) {
    int count = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), count).ec != std::errc())
        throw Failure(fmt::format("{} is no number", text));
    return count;
}

Forms& FormsOf(Playthrough& game) {
    game.Step();
    auto* forms = game.GetEngine().GetScene().FindComponent<Forms>();
    if (!forms) throw Failure("the scene has no UI root");
    return *forms;
}

// As an order of real trees does once the platform has confirmed it.
void Celebrate(Playthrough& game, Arguments arguments) {
    game.Step();
    // std::any keeps the exact type, here int, so whoever handles this event has to cast to int
    // and not to another integer type.
    MessageBroker::Default().Publish(
        UIQueueRequested{.Type = UIEventType::RealTreeCelebration, .State = std::any(CountIn(arguments[0]))});
}

// As the Global Impact form does when a pledge is open, with the game's own texts for the results of a pledge.
void ShowPledgeResults(Playthrough& game, Arguments arguments) {
    // FormsOf is evaluated before the arguments, so the game has taken its step even when the
    // count then turns out to be no number.
    FormsOf(game).OpenWithPrevious(FormType::ShareResultsForm,
                                   ShareResultsState{.PledgeParticipants = CountIn(arguments[0]),
                                                     .PledgeTitle = "LOC_PLEDGE_RESULTS_TITLE",
                                                     .PledgeSubTitle = "LOC_PLEDGE_RESULTS_SUBTITLE",
                                                     .PledgeDescription = "LOC_PLEDGE_RESULTS_MESSAGE",
                                                     .PledgeShareText = "LOC_PLEDGE_RESULTS_SHARE",
                                                     .PledgeImage = "LOC_PLEDGE_RESULTS_IMAGE"});
}

void ShowPledge(Playthrough& game, Arguments) {
    // Comes first because it steps the game; the service and its active chains are then read as
    // that step left them.
    Forms& forms = FormsOf(game);
    auto* taskChains = Resolve<ITaskChainService>();
    if (!taskChains) throw Failure("the game has no tasks yet");
    for (const auto& chain : taskChains->GetActiveTaskChains()) {
        const auto task = chain->ActiveTask.Value();
        // A chain may have no active task at the moment, so null is passed over like a task of
        // another type.
        if (!task || task->TaskType != TaskType::Pledge) continue;
        // The first chain with a pledge wins, and the form gets the whole chain rather than the
        // task.
        return forms.OpenWithPrevious(FormType::RealTaskPledgeForm, RealTaskPledgeState{.PledgeTaskModel = chain});
    }
    throw Failure("no pledge is open");
}

} // namespace

std::vector<Command> TreeCommands() {
    return {
        {"celebrate", "TREES", "Celebrates so many real trees, as a confirmed order does.", Celebrate},
        {"pledge results", "COUNT", "Shows how many players took the last pledge.", ShowPledgeResults},
        {"pledge open", "", "Shows the open pledge.", ShowPledge},
    };
}

} // namespace vallowyn::drive
