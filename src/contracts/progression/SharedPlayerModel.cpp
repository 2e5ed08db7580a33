/*
 * Binds the account's profile, settings and milestones to the keys they are saved under, with
 * earned badges and the last performance summary nested inside by means of their own descriptions.
 * The keys mix spellings, such as createdAt beside Badges, and have to stay exactly as they are to
 * match data already saved.
 */
#include "contracts/progression/SharedPlayerModel.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

void BadgeModel::Describe(Fields<BadgeModel>& fields) {
    fields.Field("BadgeId", &BadgeModel::BadgeId).Field("AcquiredAt", &BadgeModel::AcquiredAt);
}

// UserId is left out on purpose of the saved form, so a newly loaded model has it empty until it
// is set from the signed-in user. ZeroWhenAbsent follows name and applies to that field alone,
// whose member starts out as "Loading". DeliveredTransactionIds is optional, which keeps a missing
// record apart from an empty one.
void SharedPlayerModel::Describe(Fields<SharedPlayerModel>& fields) {
    fields.Field("name", &SharedPlayerModel::Name)
        .ZeroWhenAbsent()
        .Field("nameTag", &SharedPlayerModel::NameTag)
        .Field("acceptedTerms", &SharedPlayerModel::AcceptedTerms)
        .Field("hasBeenVIP", &SharedPlayerModel::HasBeenVIP)
        .Field("InitialDeviceCheck", &SharedPlayerModel::InitialDeviceCheck)
        .Field("GoogleEmail", &SharedPlayerModel::GoogleEmail)
        .Field("RealName", &SharedPlayerModel::RealName)
        .Field("SfxVolume", &SharedPlayerModel::SfxVolume)
        .Field("MusicVolume", &SharedPlayerModel::MusicVolume)
        .Field("SpeechVolume", &SharedPlayerModel::SpeechVolume)
        .Field("Notification", &SharedPlayerModel::Notification)
        .Field("StoreNotification", &SharedPlayerModel::StoreNotification)
        .Field("VovoviWatch", &SharedPlayerModel::VovoviWatch)
        .Field("Chat", &SharedPlayerModel::Chat)
        .Field("TouchSensitivity", &SharedPlayerModel::TouchSensitivity)
        .Field("FontMultiplier", &SharedPlayerModel::FontMultiplier)
        .Field("Force60FPS", &SharedPlayerModel::Force60FPS)
        .Field("QualityLevel", &SharedPlayerModel::QualityLevel)
        .Field("createdAt", &SharedPlayerModel::CreatedAt)
        .Field("Badges", &SharedPlayerModel::Badges)
        .Field("playerThemeId", &SharedPlayerModel::PlayerThemeId)
        .Field("playerAvatarId", &SharedPlayerModel::PlayerAvatarId)
        .Field("firstTreeGrantedAt", &SharedPlayerModel::FirstTreeGrantedAt)
        .Field("isFirstTreePlanted", &SharedPlayerModel::IsFirstTreePlanted)
        .Field("LastSessionPerformance", &SharedPlayerModel::LastSessionPerformance)
        .Field("DeliveredTransactionIds", &SharedPlayerModel::DeliveredTransactionIds);
}

} // namespace vallowyn
