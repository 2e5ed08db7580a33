/*
 * Runs two forms around real-world pledges: one shows and shares the turnout of a pledge, the
 * other asks for an answer to a pledge. In both, Register must come before Initialize, which uses
 * the localization service unchecked to turn the form's state into visible texts. Closing the
 * first form starts a command that looks for a chain waiting on a pledge and opens the second form
 * with it. There either answer goes through Complete, which reports to the task chain service and
 * leaves the form.
 */
#include "impact/screens/PledgeViewModels.h"

#include "base/async/Waits.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/progression/TaskChainModel.h"
#include "contracts/progression/TaskDefinitions.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "core/commands/CommandBase.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceContainer.h"
#include "sdk/ShareSheet.h"

namespace vallowyn {
namespace {

constexpr Logger PledgeViewModelsLog("ShareResultsViewModel");

// Opens the pledge that is waiting, once the closing form has gone. It owns itself, so it outlives that form.
class OpenActivePledgeCommand final : public CommandBase {
public:
    OpenActivePledgeCommand(ITaskChainService& taskChains, IForms& forms) : _taskChains(taskChains), _forms(forms) {}

private:
    void OnExecute() override { FinishWith(OpenAfterFrame()); }

    Task<> OpenAfterFrame() {
        // The chains are read after this wait, so the search sees them as they stand once the
        // frame has ended, not as they were when the form began to close.
        co_await EndOfFrame();
        // The first match wins and ends the search. Given a chain without an active task, one on
        // another kind of task and two on pledges, the third chain is opened and the fourth is
        // left alone. Without a match nothing opens.
        for (const auto& chain : _taskChains.GetActiveTaskChains()) {
            const auto task = chain->ActiveTask.Value();
            // The null test has to come first, since a chain may have no active task to ask for
            // its type.
            if (!task || task->TaskType != TaskType::Pledge) continue;
            // The whole chain is passed, not just the task, because the form needs the chain's
            // definition to complete the pledge later.
            _forms.OpenWithPrevious(FormType::RealTaskPledgeForm, RealTaskPledgeState{.PledgeTaskModel = chain});
            co_return;
        }
    }

    // Held by reference, so both services must outlive this command, which may still be waiting
    // when the form that started it is gone.
    ITaskChainService& _taskChains;
    IForms& _forms;
};

} // namespace

void ShareResultsViewModel::Describe(Fields<ShareResultsViewModel>& fields) {
    using Self = ShareResultsViewModel;
    // Title is set in Initialize but not listed here, as it belongs to the base view model.
    fields.Base<UiViewModel>()
        .Property("ImagePath", &Self::ImagePath)
        .Property("SubTitle", &Self::SubTitle)
        .Property("Message", &Self::Message)
        .Command("Share", &Self::Share);
}

void ShareResultsViewModel::Register(ServiceContainer& services) {
    // What Resolve gives is tested for null before use, so the form still works without that
    // service. What Require gives is used without a test.
    _taskChains = services.Resolve<ITaskChainService>();
    _localization = &services.Require<ILocalizationService>();
    _forms = services.Resolve<IForms>();
    _shareSheet = services.Resolve<IShareSheet>();
}

// A form opened with no pledge to tell of has nothing to show.
void ShareResultsViewModel::Initialize(const UserReadGuard&) {
    const State& state = CurrentState();
    if (state.PledgeTitle.empty()) return GoBack();
    Title.Set(_localization->Get(state.PledgeTitle, Participants()));
    SubTitle.Set(_localization->Get(state.PledgeSubTitle));
    Message.Set(_localization->Get(state.PledgeDescription));
    // The image is looked up like the texts, so the state holds a key here and not a path.
    ImagePath.Set(_localization->Get(state.PledgeImage));
}

// Counts are written plainly, without separators of thousands, in the title and the shared text alike.
std::string ShareResultsViewModel::Participants() const {
    return std::to_string(CurrentState().PledgeParticipants);
}

void ShareResultsViewModel::Share() {
    if (_shareSheet) ShareWithSheet(_localization->Get(CurrentState().PledgeShareText, Participants())).Detach();
}

// The sheet's answer comes to this form only while it is open.
Task<> ShareResultsViewModel::ShareWithSheet(std::string text) {
    const ShareResult result = co_await _shareSheet->Share({.Text = std::move(text)});
    // Only a completed share leaves the form. Any other outcome is logged and keeps it open, so
    // the player can try again.
    if (result.Outcome == ShareOutcome::Shared) co_return GoBack();
    PledgeViewModelsLog.Info("Did not share");
}

void ShareResultsViewModel::IsClosing() {
    // Nothing here asks whether the player shared: the next pledge is looked for either way.
    if (_taskChains && _forms) std::make_shared<OpenActivePledgeCommand>(*_taskChains, *_forms)->Execute();
}

void RealTaskPledgeViewModel::Describe(Fields<RealTaskPledgeViewModel>& fields) {
    using Self = RealTaskPledgeViewModel;
    fields.Base<UiViewModel>()
        .Property("PledgeTitle", &Self::PledgeTitle)
        .Property("PledgeSubTitle", &Self::PledgeSubTitle)
        .Property("PledgeBody", &Self::PledgeBody)
        .Property("PledgeIconPath", &Self::PledgeIconPath)
        .Property("TaskRewards", &Self::TaskRewards)
        .Command("OnPledgeAccepted", &Self::OnPledgeAccepted)
        .Command("OnPledgeDeclined", &Self::OnPledgeDeclined);
}

void RealTaskPledgeViewModel::Register(ServiceContainer& services) {
    _taskChains = services.Resolve<ITaskChainService>();
    _localization = &services.Require<ILocalizationService>();
    _resources = &services.Require<IResourceService>();
}

void RealTaskPledgeViewModel::Initialize(const UserReadGuard&) {
    const auto& chain = CurrentState().PledgeTaskModel;
    // Without a chain _pledgeChainDefinition stays null, so either answer then merely leaves the
    // form.
    if (!chain) return;
    _pledgeChainDefinition = chain->Definition;
    _pledgeDefinition = chain->ActiveTask.Value();
    if (!_pledgeDefinition) return;
    PledgeTitle.Set(_localization->Get(_pledgeDefinition->Name));
    PledgeSubTitle.Set(_localization->Get(_pledgeDefinition->IntroDescription));
    PledgeBody.Set(_localization->Get(_pledgeDefinition->Description));
    // A pledge without a picture of its own keeps the form's.
    if (!_pledgeDefinition->TaskDetailHeaderImagePath.empty())
        PledgeIconPath.Set(_pledgeDefinition->TaskDetailHeaderImagePath);
    TaskRewards.Set(
        RewardsContainerUtil::ToGrantedRewardItemViewModelData(_pledgeDefinition->Rewards, true, *_resources));
}

void RealTaskPledgeViewModel::OnPledgeAccepted() {
    // The flag says whether to leave the rewards out, so accepting passes false and declining
    // passes true.
    Complete(false);
}

void RealTaskPledgeViewModel::OnPledgeDeclined() {
    Complete(true);
}

// One answer completes the pledge; a second tap before the form has gone would complete the chain's next task too.
void RealTaskPledgeViewModel::Complete(bool omitRewards) {
    // exchange returns the old value while setting the new one: the first answer gets false and
    // goes on, a later one gets true and stops. The flag is set before the service is called, so
    // an answer arriving during that call is stopped too.
    if (std::exchange(_answered, true)) return;
    if (_taskChains && _pledgeChainDefinition)
        _taskChains->CompleteTaskInChain(_pledgeChainDefinition->Id, omitRewards);
    // Outside the condition, so the form is left even when there was no chain to complete.
    GoBack();
}

} // namespace vallowyn
