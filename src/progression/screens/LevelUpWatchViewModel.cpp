#include "progression/screens/LevelUpWatchViewModel.h"

#include <exception>

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/economy/IAdWatchService.h"
#include "contracts/progression/ContextualPlayerModel.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/logging/Logger.h"
#include "ui/content/DownloadCommands.h"

namespace vallowyn {
namespace {

constexpr Logger LevelUpWatchViewModelLog("LevelUpWatchViewModel");

void FinishTurn(UIEventType type) {
    MessageBroker::Default().Publish(UIFinished{.Type = type});
}

// Opens a form for a turn of the UI queue, and ends the turn itself when the form does not open: then nobody else
// would.
void OpenForTurn(IForms& forms, FormType form, UIEventType turn, const char* failureText, std::any state = {}) {
    try {
        forms.OpenWithPrevious(form, std::move(state));
    } catch (const std::exception& failure) {
        LevelUpWatchViewModelLog.Error(failureText, failure);
    }
    if (!forms.IsFormOpen(form)) FinishTurn(turn);
}

// The turn may come long after the request, when the level-up has happened another way, or when the watcher has
// gone with its scene; so it holds services only. A modal that is open already ends the turn as it goes; every other
// path that opens none ends it here.
void StartLevelUpTurn(IContextualPlayerService& player, IForms& forms) {
    if (forms.IsFormOpen(FormType::PlayerLevelUpForm)) return;
    if (!player.CanLevelUp()) return FinishTurn(UIEventType::ForceLevelUpModal);
    OpenForTurn(forms, FormType::PlayerLevelUpForm, UIEventType::ForceLevelUpModal,
                "Error displaying the level-up modal: ");
}

} // namespace

void LevelUpWatchViewModel::Register(ServiceContainer& services) {
    _player = &services.Require<IContextualPlayerService>();
    _forms = &services.Require<IForms>();
}

void LevelUpWatchViewModel::Initialize(const UserReadGuard&) {
    _model = _player->GetPlayer();
    _initialLevel = _model->Level.Value();

    // The subscription also runs the first check, with the XP there is now.
    _model->XP.Subscribe(*this, [this] { CheckForceLevelUp(); });

    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<PlayerLeveledUp>(*this, [this](const PlayerLeveledUp& leveledUp) {
        if (leveledUp.Level != _initialLevel) HandleLevelUp(leveledUp.Level);
    });
    broker.Subscribe<PlayerWatchedAd>(*this, [this] { HandleAdWatchMilestone(); });

    // A level-up that leaves enough XP for the next one happens while its own turn still runs, when the queue would
    // refuse a second request. So the turn's end is the moment to ask again: on the next frame, once the queue has let
    // go of it.
    broker.Subscribe<UIFinished>(*this, [this](const UIFinished& finished) {
        if (finished.Type != UIEventType::ForceLevelUpModal) return;
        _isRequestWaiting = false;
        OnNextFrame(*this, [this] { CheckForceLevelUp(); });
    });
}

// While its request waits or its turn runs, more XP asks for nothing: the queue would refuse a second request.
void LevelUpWatchViewModel::CheckForceLevelUp() {
    if (_isRequestWaiting || !_player->CanLevelUp()) return;
    _isRequestWaiting = true;
    MessageBroker::Default().Publish(UIQueueRequested{
        .Type = UIEventType::ForceLevelUpModal,
        .OnStart = [player = _player, forms = _forms] { StartLevelUpTurn(*player, *forms); },
    });
}

void LevelUpWatchViewModel::HandleLevelUp(int level) {
    std::make_shared<DownloadAddressablesCommand>("Level" + std::to_string(level + 1))->Execute();
}

void LevelUpWatchViewModel::HandleAdWatchMilestone() {
    MessageBroker::Default().Publish(UIQueueRequested{
        .Type = UIEventType::AdWatchMilestone,
        .OnStart =
            [forms = _forms] {
                // A milestone form that the player opened already shows the count: it holds no turn to end.
                if (forms->IsFormOpen(FormType::AdWatchMilestoneForm)) return FinishTurn(UIEventType::AdWatchMilestone);
                OpenForTurn(*forms, FormType::AdWatchMilestoneForm, UIEventType::AdWatchMilestone,
                            "Error displaying adwatch milestone: ", AdWatchMilestoneFormState{.IsQueueTurn = true});
            },
    });
}

} // namespace vallowyn
