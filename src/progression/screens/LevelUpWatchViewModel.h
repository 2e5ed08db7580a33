#pragma once

#include <memory>

#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IContextualPlayerService;
class IForms;
struct ContextualPlayerModel;

// Watches the player's XP from the island and asks the UI queue for the level-up modal whenever the next level is
// paid for. It also queues the ad-watch milestone form after each watched ad, and fetches the content of the level
// after the one reached. It shows nothing.
class LevelUpWatchViewModel final : public ViewModelBase {
private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;

    void CheckForceLevelUp();
    void HandleLevelUp(int level);
    void HandleAdWatchMilestone();

    IContextualPlayerService* _player = nullptr;
    IForms* _forms = nullptr;
    std::shared_ptr<ContextualPlayerModel> _model;
    int _initialLevel = 0;
    bool _isRequestWaiting = false; // from the request until its turn ends
};

} // namespace vallowyn
