/*
 * Turns focus changes into calls on the notification service. Register has to come before the
 * first event, because the handler uses the pointer it stores.
 */
#include "backend/screens/NotificationManagerViewModel.h"

#include "base/reactive/MessageBroker.h"
#include "contracts/backend/INotificationContextService.h"
#include "contracts/ui/AppEvents.h"

namespace vallowyn {

void NotificationManagerViewModel::Register(ServiceContainer& services) {
    _notifications = &services.Require<INotificationContextService>();
}

void NotificationManagerViewModel::Initialize(const UserReadGuard&) {
    MessageBroker::Default().Subscribe<AppFocusChangedEvent>(*this, [this](const AppFocusChangedEvent& event) {
        if (event.Focused) {
            _notifications->ClearLocalNotifications();
        } else {
            // The handler is no coroutine and cannot await the task, so scheduling runs on
            // detached.
            _notifications->ScheduleLocalNotifications().Detach();
        }
    });
}

} // namespace vallowyn
