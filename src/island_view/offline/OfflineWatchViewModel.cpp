/*
 * Runs one coroutine check when the view model initializes and another when the app gains focus. A
 * check can refresh the clock, then ticks the offline time of the current context and either
 * queues the earnings pop-up or claims the payout at once; the inbox messages follow. Both forms
 * are opened by the UI queue, through a published request whose OnStart runs later. One flag keeps
 * checks from overlapping, and the other leaves a waiting payout to its pop-up.
 */
#include "island_view/offline/OfflineWatchViewModel.h"

#include "base/reactive/MessageBroker.h"
#include "contracts/backend/IGameContextManager.h"
#include "contracts/backend/ITimeProvider.h"
#include "contracts/backend/IUserDataCache.h"
#include "contracts/island/IOfflineAccumulationService.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/social/IInboxService.h"
#include "contracts/ui/AppEvents.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/OfflineFormStates.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/logging/Logger.h"

namespace vallowyn {
namespace {

constexpr Logger OfflineWatchViewModelLog("OfflineWatchViewModel");

} // namespace

OfflineWatchViewModel::OfflineWatchViewModel()
    : _forms(Require<IForms>()), _time(Require<ITimeProvider>()), _saves(Require<IUserDataCache>()),
      _permissions(Require<IPermissionService>()), _contexts(Require<IGameContextManager>()),
      _offline(Require<IOfflineAccumulationService>()), _inbox(Require<IInboxService>()) {}

void OfflineWatchViewModel::Initialize(const UserReadGuard&) {
    SubscribeFocus();
}

void OfflineWatchViewModel::SubscribeFocus() {
    MessageBroker::Default().Subscribe<AppFocusChangedEvent>(*this, [this](const AppFocusChangedEvent& focus) {
        if (focus.Focused) CheckReturn(true).Detach();
    });
    // The first check goes without a clock refresh. Detach lets it run on its own, so
    // initialization does not wait for it.
    CheckReturn(false).Detach();
}

// A check that starts while another runs would settle the same absence twice.
Task<> OfflineWatchViewModel::CheckReturn(bool resyncClock) {
    if (_isChecking) co_return;
    _isChecking = true;
    // Awaited first, so that the tick starts after the clock update has ended.
    if (resyncClock) co_await _time.UpdateTime();
    co_await HandleOfflineAccumulation();
    // Comes after the payout step, so a pop-up request for the earnings is published ahead of the
    // one for the inbox.
    HandleInterstitialInbox();
    // A focus change that arrived before this point was dropped, not queued for later.
    _isChecking = false;
}

bool OfflineWatchViewModel::IsApplicable() const {
    return _permissions.HasPermission(Feature::OfflineAccumulation) && !_saves.IsStopped();
}

Task<> OfflineWatchViewModel::HandleOfflineAccumulation() {
    if (!IsApplicable()) co_return;
    // Copied before the await, so the tick and the claim name the same context even if the current
    // one changes meanwhile.
    const std::string context = _contexts.CurrentContext();
    const bool hasPayout = co_await _offline.TickOfflineTime(context);
    if (hasPayout) {
        RequestPopUp();
    } else if (!_isPopUpPending) {
        // An unboosted claim, persisted straight away so that the save holds it.
        _offline.ClaimOfflinePayout(false, context);
        _saves.Persist();
    }
}

// The pop-up, not a later return, pays what waits for it.
void OfflineWatchViewModel::RequestPopUp() {
    _isPopUpPending = true;
    IUserDataCache* saves = &_saves;
    // Saving needs just the cache pointer, while the write to this object's flag goes through
    // Guard, since the claim may come long after this call.
    auto onClaimed = [saves, done = Guard([this] { _isPopUpPending = false; })] {
        saves->Persist();
        done();
    };
    IForms* forms = &_forms;
    MessageBroker::Default().Publish(UIQueueRequested{.Type = UIEventType::OfflineAccumulation,
                                                      .Context = RewardContext::None,
                                                      .AllowDuplicate = false,
                                                      .OnStart = [forms, onClaimed] {
                                                          forms->Open(FormType::OfflineAccumulationForm,
                                                                      OfflineAccumulationState{onClaimed});
                                                      }});
}

void OfflineWatchViewModel::HandleInterstitialInbox() {
    if (!IsApplicable()) return;
    auto items = _inbox.GetUnreadInterstitialInBoxItems();
    if (items.empty()) return;
    IForms* forms = &_forms;
    // The lambda keeps its own list, so the form shows the messages that were unread when the
    // request was made.
    MessageBroker::Default().Publish(UIQueueRequested{.Type = UIEventType::InterstitialMessage,
                                                      .Context = RewardContext::None,
                                                      .AllowDuplicate = false,
                                                      .OnStart = [forms, items] {
                                                          OfflineWatchViewModelLog.Info("It should be showing up");
                                                          forms->Open(FormType::InterstitialMessageForm,
                                                                      InterstitialMessageState{items});
                                                      }});
}

} // namespace vallowyn
