/*
 * Follows notifications from a request, or from a row of the definition sheet, to the device's
 * notification center, and push topics from saved user data to the messaging service. Scheduled
 * entries are read back from the Center, which belongs to the client and so can be shared by
 * several services. PickyPush stands in for the messaging service and records the order of the
 * calls made to it.
 */
#include "backend/notifications/NotificationService.h"
#include "backend/notifications/PushNotificationService.h"
#include "backend/notifications/ReminderRules.h"
#include "core/lookup/LocalizationService.h"
#include "core/time/TimeHelper.h"
#include "support/backend/BackendTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class Notifications : public BackendTest {
protected:
    Notifications() { LogIn(); }

    LocalNotificationCenter& Center = Client.Local.Notifications;
};

TEST_F(Notifications, FireByTheDevicesClockAndNoneSurvivesANewStart) {
    NotificationService service(Run().Telemetry(), Center);
    // The offset moves the game's clock but must not move the fire time, which is expected at the
    // device's start time plus 90 seconds.
    TimeHelper::SetOffset(500);
    const int id = service.ScheduleLocalNotification("sender", "topic", 90, "Title", "Body");

    const DeviceNotification& sent = Center.Notifications().at(id);
    EXPECT_EQ(std::tuple(sent.Title, sent.Text, sent.FireTime), std::tuple("Title", "Body", StartTimeMs / 1000 + 90));
    EXPECT_EQ(Client.TelemetryEvents("LocalNotificationScheduled").at(0)["offsetInSeconds"], 90);

    // Initialize clears what an earlier start had scheduled, so anything still wanted has to be
    // scheduled after it.
    Await(service.Initialize());
    EXPECT_THAT(Center.Notifications(), IsEmpty());
}

TEST_F(Notifications, OfOneTopicPileUpUnlessTheyAskToReplaceOneStillPending) {
    AndroidLocalNotificationService device(Center);
    LocalNotificationContext request{.Sender = "s", .Topic = "t", .ScheduledTime = StartTimeMs / 1000 + 60};
    const int first = device.ScheduleLocalNotification(request);
    const int second = device.ScheduleLocalNotification(request);
    EXPECT_TRUE(first != second && device.IsLocalNotificationScheduled(first));

    // With this flag a request takes over the pending entry of its topic and keeps that entry's
    // id. Two are pending here, and the later one is chosen.
    request.UpdateNotification = true;
    request.Title = "Updated";
    EXPECT_EQ(device.ScheduleLocalNotification(request), second);
    EXPECT_EQ(Center.Notifications().at(second).Title, "Updated");

    // A cancelled entry is no longer pending, so its id must not be handed out again.
    device.CancelNotification(second);
    EXPECT_NE(device.ScheduleLocalNotification(request), second);
}

TEST_F(Notifications, ComeFromTheSheetInThePlayersLanguageAndABadRowIsSkipped) {
    Pack->SetSheet("Core", "LocalizationDefinition", R"({"All": [{"Id": "LOC_AWAY", "Content": "Come back"}]})");
    Pack->SetSheet("Core", "LocalNotificationDefinition", R"([
        {"Id": "Bad", "notification_type": "DistanceToAdMilestoneReward", "context": "few"},
        {"Id": "Away", "notification_type": "TimeAway", "title": "LOC_AWAY", "body": "LOC_AWAY",
         "schedule_offset_in_seconds": 600}])");
    // The sheets are changed before the new run begins, so that its context loads them. The
    // fixture's login belonged to the run before, hence the second one.
    Client.NewRun();
    LogIn();
    LocalizationService texts(nullptr, Client.Local.Settings);
    NotificationService service(Run().Telemetry(), Center);
    // The texts must be registered before the context loads, or LOC_AWAY would have no content to
    // resolve to.
    Run().Contexts.RegisterStaticDataService(texts);
    LoadContext();

    // The context "few" of the first row is not a number. That row is logged and skipped inside
    // the call, so the loop still reaches the second one.
    for (const auto& row : Run().Contexts.GetCurrentContext().GetDefinitionsList<LocalNotificationDefinition>()) {
        ScheduleRemindersFor(*row, {}, texts, service);
    }

    EXPECT_TRUE(Logged.Saw("Skipped the notification Bad."));
    ASSERT_THAT(Center.Notifications(), SizeIs(1));
    const DeviceNotification& sent = Center.Notifications().begin()->second;
    EXPECT_EQ(std::tuple(sent.Title, sent.FireTime), std::tuple("Come back", StartTimeMs / 1000 + 600));
}

TEST_F(Notifications, InTheEditorOnlyReachTheLog) {
    EditorLocalNotificationService editor;
    editor.ScheduleLocalNotification({.Sender = "s", .Title = "Title", .Body = "Body"});
    EXPECT_THAT(Logged.Entries().back().Text, testing::HasSubstr("Local notification scheduled Title - s - Body;"));

    EXPECT_FALSE(editor.HasApplicationPermission());
    editor.OpenNotificationSettings();
    EXPECT_TRUE(editor.HasApplicationPermission());
}

// A push service that refuses one topic.
class PickyPush final : public IPushMessaging {
public:
    Task<> DeleteToken() override { return Note("delete"); }
    Task<std::string> GetToken() override { return CompletedTask(std::string("fresh")); }
    void SetDeliveryMetricsExportEnabled(bool) override { Calls.emplace_back("metrics"); }
    Task<> Subscribe(std::string topic) override { return Note(topic); }
    void OnTokenReceived(Scope& owner, std::function<void(const std::string&)> handler) override {
        TokenReceived.Subscribe(owner, handler);
    }

    std::vector<std::string> Calls;
    Event<std::string> TokenReceived;

private:
    // The call is noted before its outcome is decided, so a refused topic appears in Calls too.
    // The refusal is a failed task, not an exception thrown by the call itself.
    Task<> Note(const std::string& call) {
        Calls.push_back(call);
        const TaskSource<> done;
        call == "refused" ? done.SetException(std::make_exception_ptr(std::runtime_error("No"))) : done.SetResult();
        return done.GetTask();
    }
};

TEST_F(Notifications, EachLoadRenewsThePushTokenAndSubscribesEveryTopicThatItCan) {
    PickyPush push;
    PushNotificationService service(push, Client.Local.Attribution);
    Await(service.CreateDefaultUserData());
    // Creating the default data also calls the push service; clearing the list leaves only the
    // calls made by the load.
    push.Calls.clear();

    Await(service.LoadUserData(R"({"FCMToken": "stale", "Topics": ["refused", "trees"]})"));
    // The old token is deleted first, and the failure of "refused" does not keep "trees" from
    // being tried. The topic "allUsers" is subscribed on each load without being written to the
    // saved data.
    EXPECT_THAT(push.Calls, ElementsAre("delete", "metrics", "allUsers", "refused", "trees"));
    EXPECT_EQ(service.GetDataForPersistence(), R"({"FCMToken":"fresh","Topics":["refused","trees"]})");

    // A token that arrives later replaces "fresh" in the data to be saved, yet the whole test
    // reports just one UninstallToken event.
    push.TokenReceived.Raise("later");
    EXPECT_THAT(service.GetDataForPersistence(), testing::HasSubstr("later"));
    EXPECT_THAT(Client.AttributionEvents("UninstallToken"), SizeIs(1));
}

} // namespace
} // namespace vallowyn
