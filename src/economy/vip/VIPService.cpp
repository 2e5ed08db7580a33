/*
 * Tracks when the VIP pass ends and how many passes have been added. ActivateVIP checks the limit,
 * updates the model and then tells telemetry, the message broker, the shared player service and
 * subscribers. CheckIfVipExpired reports the other direction, when the pass is no longer active.
 */
#include "economy/vip/VIPService.h"

#include <algorithm>

#include "base/reactive/MessageBroker.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "core/json/JsonConverter.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {

VIPService::VIPService(TelemetryAPI& telemetry, ISharedPlayerService& sharedPlayer)
    : _telemetry(telemetry), _sharedPlayer(sharedPlayer) {}

void VIPService::LoadStaticData(const StaticDataContext& staticData) {
    _configuration = staticData.GetDefinitionOrDefault<VIPConfigurationDefinition>();
}

Task<> VIPService::LoadUserData(std::string userDataJson) {
    _model = std::make_shared<VIPModel>(JsonConverter::Deserialize<VIPModel>(userDataJson));
    co_return;
}

Task<> VIPService::CreateDefaultUserData() {
    _model = std::make_shared<VIPModel>();
    co_return;
}

std::string VIPService::GetDataForPersistence() {
    return JsonConverter::Serialize(_model);
}

ServiceResponse<std::int64_t> VIPService::ActivateVIP(int vipDays) {
    // Refused before anything is changed, so a failed call leaves the model as it was and tells
    // nobody.
    if (!CanAddToVIP(vipDays)) return Error(ErrorCodes::CannotAddToVIP);

    const std::int64_t previousExpiry = _model->ExpiresAt.Value();
    // Worked out before ExpiresAt is set, since it builds on the old value; asked for afterwards,
    // it would add the days twice.
    const std::int64_t newExpiry = ExpiryAfterAdding(vipDays);
    // Counts whole passes and drops the remainder: with a 30-day pass, 60 days add 2 and 45 days
    // add 1. A length of 0 skips the count and avoids dividing by zero.
    if (const int passDays = GetDefaultVipLengthInDays(); passDays != 0) {
        _model->Count.Set(_model->Count.Value() + vipDays / passDays);
    }
    _model->ExpiresAt.Set(newExpiry);

    _telemetry.LogTelemetry(TagEvent::VIPExtended, {{"RequestedDays", vipDays},
                                                    {"NewCount", _model->Count.Value()},
                                                    {"PreviousExpiresAt", previousExpiry},
                                                    {"NewExpiresAt", newExpiry}});
    // These follow the changes to the model, so whoever reacts reads the new count and expiry.
    MessageBroker::Default().Publish(VIPStateUpdated());
    _sharedPlayer.SetVipStatus();
    _onVipStatus.Raise(true);
    return Ok(newExpiry);
}

// The limit is on the total time left, not on the days added. With a maximum of 365 days and 350
// left, adding 15 is just allowed and adding 30 is not.
bool VIPService::CanAddToVIP(int vipDays) const {
    const std::int64_t expiry = ExpiryAfterAdding(vipDays);
    return expiry <= TimeHelper::GetTimeFromNow(TimeHelper::DaysToSeconds(_configuration->MaximumLengthInDays));
}

// A pass that is still running is extended from its end.
std::int64_t VIPService::ExpiryAfterAdding(int vipDays) const {
    // With 2 days left, adding 7 ends the pass 9 days from now. If it lapsed last week, the days
    // count from now and it ends in 7.
    return std::max(_model->ExpiresAt.Value(), TimeHelper::CurrentUTCTimeInSeconds()) +
           TimeHelper::DaysToSeconds(vipDays);
}

// Raises false on each call while the pass is inactive, not only on the first, so subscribers have
// to cope with repeats.
void VIPService::CheckIfVipExpired() {
    if (!_model->IsVIPActive()) _onVipStatus.Raise(false);
}

} // namespace vallowyn
