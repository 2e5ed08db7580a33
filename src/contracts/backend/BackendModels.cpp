/*
 * Pairs each backend model's members with the JSON keys that they are read from and written to.
 * FromJsonValue in DeveloperSave::Read fills a UserDataResponse by such a description. A member
 * can be renamed freely, but a changed key no longer matches data that already uses the old one.
 */
#include "contracts/backend/INotificationContextService.h"
#include "contracts/backend/IPushNotificationService.h"
#include "contracts/backend/IServerAPI.h"
#include "contracts/backend/PersistableModel.h"

namespace vallowyn {

void PersistableModel::Describe(Fields<PersistableModel>& fields) {
    fields.Field("Guid", &PersistableModel::Guid);
}

void UserDataResponse::Describe(Fields<UserDataResponse>& fields) {
    // DeveloperSave::Read looks up "data" by itself before it converts by this description, so
    // that key must change in both places.
    fields.Field("createdAt", &UserDataResponse::CreatedAt)
        .Field("savedAt", &UserDataResponse::SavedAt)
        .Field("data", &UserDataResponse::Data);
}

void ActivityLogItemModel::Describe(Fields<ActivityLogItemModel>& fields) {
    fields.Field("Id", &ActivityLogItemModel::Id)
        .Field("PlayerId", &ActivityLogItemModel::PlayerId)
        .Field("Category", &ActivityLogItemModel::Category)
        .Field("Content", &ActivityLogItemModel::Content)
        .Field("Params", &ActivityLogItemModel::Params);
}

void GlobalTaskCompletionRateModel::Describe(Fields<GlobalTaskCompletionRateModel>& fields) {
    // The keys differ from the member names: "previous" fills PreviousCompletionRate.
    fields.Field("previous", &GlobalTaskCompletionRateModel::PreviousCompletionRate)
        .Field("total", &GlobalTaskCompletionRateModel::TotalCompletionRate);
}

void PushNotificationModel::Describe(Fields<PushNotificationModel>& fields) {
    fields.Field("FCMToken", &PushNotificationModel::FCMToken).Field("Topics", &PushNotificationModel::Topics);
}

void LocalNotificationDefinition::Describe(Fields<LocalNotificationDefinition>& fields) {
    // Base brings in the fields inherited from StaticDataDefinition, which would otherwise be left
    // out of the description.
    fields.Base<StaticDataDefinition>()
        .Field("notification_type", &LocalNotificationDefinition::NotificationType)
        .Field("title", &LocalNotificationDefinition::Title)
        .Field("body", &LocalNotificationDefinition::Body)
        .Field("schedule_offset_in_seconds", &LocalNotificationDefinition::ScheduleOffsetInSeconds)
        .Field("context", &LocalNotificationDefinition::Context);
}

} // namespace vallowyn
