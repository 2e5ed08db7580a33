/*
 * Publishes focus changes to a view model and checks which reminder calls follow, and in what
 * order, through a service that records them.
 */
#include "backend/screens/NotificationManagerViewModel.h"

#include "base/reactive/MessageBroker.h"
#include "contracts/backend/INotificationContextService.h"
#include "contracts/ui/AppEvents.h"
#include "core/threading/UserThread.h"
#include "support/LoopTest.h"

namespace vallowyn {
namespace {

struct NotedReminders : INotificationContextService {
    void LoadStaticData(const StaticDataContext&) override {}
    void ClearLocalNotifications() override { Calls.emplace_back("clear"); }
    Task<> ScheduleLocalNotifications() override {
        Calls.emplace_back("schedule");
        return CompletedTask();
    }

    std::vector<std::string> Calls;
};

using NotificationManager = LoopTest;

TEST_F(NotificationManager, SchedulesOnLeavingAndClearsOnReturningForAsLongAsItLives) {
    NotedReminders reminders;
    ServiceContainer::Application().Register<INotificationContextService>(reminders);
    ViewInit::Initialize();
    auto viewModel = MakeViewModel<NotificationManagerViewModel>();
    viewModel->Enable();
    RunFrames();

    MessageBroker::Default().Publish(AppFocusChangedEvent{false});
    MessageBroker::Default().Publish(AppFocusChangedEvent{true});
    // Publishing once more after reset() shows that the subscription ends with the view model.
    // Were it still alive, that event would add a second "schedule" and the exact match on two
    // calls would fail.
    viewModel.reset();
    MessageBroker::Default().Publish(AppFocusChangedEvent{false});

    EXPECT_THAT(reminders.Calls, testing::ElementsAre("schedule", "clear"));
}

} // namespace
} // namespace vallowyn
