#pragma once

#include "base/async/Task.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IForms;
class IGameContextManager;
class IInboxService;
class IOfflineAccumulationService;
class IPermissionService;
class ITimeProvider;
class IUserDataCache;

// Settles the time that the player was away, each time a scene with it loads and each time the game regains focus:
// the island is caught up, a long absence offers its earnings in a pop-up and a short one is paid silently. Then the
// unread inbox messages that show themselves are queued.
//
// One check runs at a time, and a payout that waits for the pop-up is never paid silently by a later check.
class OfflineWatchViewModel final : public ViewModelBase {
public:
    OfflineWatchViewModel();

    void SubscribeFocus();
    Task<> HandleOfflineAccumulation();
    void HandleInterstitialInbox();

    bool IsChecking() const { return _isChecking; }
    bool IsPopUpPending() const { return _isPopUpPending; }

private:
    void Initialize(const UserReadGuard& user) override;

    Task<> CheckReturn(bool resyncClock);
    bool IsApplicable() const;
    void RequestPopUp();

    IForms& _forms;
    ITimeProvider& _time;
    IUserDataCache& _saves;
    IPermissionService& _permissions;
    IGameContextManager& _contexts;
    IOfflineAccumulationService& _offline;
    IInboxService& _inbox;

    bool _isChecking = false;
    bool _isPopUpPending = false;
};

} // namespace vallowyn
