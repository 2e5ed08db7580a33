#pragma once

#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class INotificationContextService;

// Schedules the reminders when the player leaves, and withdraws them when they are back. It shows nothing, and works
// only while a scene holds its view.
class NotificationManagerViewModel final : public ViewModelBase {
private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;

    INotificationContextService* _notifications = nullptr;
};

} // namespace vallowyn
