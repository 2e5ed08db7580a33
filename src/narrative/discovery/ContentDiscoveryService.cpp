/*
 * Keeps the time at which each content id was discovered, filed under its type, and turns that
 * record to and from JSON. A discovery is checked, recorded, logged and only then published, so a
 * subscriber that asks back finds the id already there; a revocation erases and logs but publishes
 * nothing. The lookups by type count on Reset having made an entry for each type, which is why
 * construction and both ways of preparing user data begin with it.
 */
#include "narrative/discovery/ContentDiscoveryService.h"

#include "base/reactive/MessageBroker.h"
#include "base/text/Strings.h"
#include "core/json/JsonConverter.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {

ContentDiscoveryService::ContentDiscoveryService(TelemetryAPI& telemetry) : _telemetry(telemetry) {
    Reset();
}

ServiceResponse<std::int64_t> ContentDiscoveryService::DiscoverContent(const std::string& contentTypeAndId,
                                                                       RewardContext context) {
    // "Animal-fox" gives the type name "Animal" and the id "fox". Text without a hyphen gives one
    // part, and an id with a hyphen of its own gives three; both are refused.
    const std::vector<std::string> parts = Split(contentTypeAndId, '-');
    if (parts.size() != 2) return Error(ErrorCodes::InvalidContentString);
    const auto type = ParseEnum<ContentDiscoveryType>(parts[0]);
    if (!type || !_record.contains(*type)) return Error(ErrorCodes::InvalidContentType);
    const std::string& id = parts[1];
    // The id is looked up under every type, not just the parsed one: an id recorded as an animal
    // cannot be discovered again as a plant.
    if (!GetContentDiscoveredAt(id).HasError()) return Error(ErrorCodes::ContentAlreadyDiscovered);

    const std::int64_t now = TimeHelper::CurrentUTCTimeInSeconds();
    _record.at(*type).emplace(id, now);
    if (type == ContentDiscoveryType::MergeObject) RecordChainOf(id, now);

    _telemetry.LogTelemetry(TagEvent::ContentDiscovered,
                            {{"contentId", id}, {"discoveredAt", now}, {"context", context}});
    MessageBroker::Default().Publish(ContentDiscoveredEvent{*type, id});
    return Ok(now);
}

ServiceResponse<bool> ContentDiscoveryService::RevokeDiscovery(const std::string& contentId, RewardContext context) {
    // A revoke reward names its content as the grant did, with the type in front.
    const std::string id = Split(contentId, '-').back();
    // A bare id works as well, since the last part of an unsplit text is the text itself:
    // "Animal-fox" and "fox" both arrive here as "fox".
    if (GetContentDiscoveredAt(id).HasError()) return Error(ErrorCodes::ContentNotDiscovered);

    for (auto& [type, times] : _record) times.erase(id);
    _telemetry.LogTelemetry(
        TagEvent::ContentDiscoveryRevoked,
        {{"contentId", id}, {"revokedAt", TimeHelper::CurrentUTCTimeInSeconds()}, {"context", context}});
    return Ok(true);
}

ServiceResponse<std::int64_t> ContentDiscoveryService::GetContentDiscoveredAt(const std::string& contentId) const {
    for (const auto& [type, times] : _record) {
        if (const std::int64_t* time = times.Find(contentId)) return Ok(*time);
    }
    return Error(ErrorCodes::ContentNotDiscovered);
}

bool ContentDiscoveryService::IsContentDiscovered(ContentDiscoveryType type, const std::string& contentId) const {
    return _record.at(type).contains(contentId);
}

bool ContentDiscoveryService::IsMergeObjectChainDiscovered(const std::string& mergeObjectId) const {
    // The question is put to the chain, so an object that was not met itself still gives true once
    // its chain is recorded.
    return IsContentDiscovered(ContentDiscoveryType::MergeObjectChain,
                               ContentDiscovery::GetChainIdFromMergeDefinitionId(mergeObjectId));
}

std::vector<std::string> ContentDiscoveryService::GetDiscoveredContentByType(ContentDiscoveryType type) const {
    return _record.at(type).Keys();
}

Task<> ContentDiscoveryService::LoadUserData(std::string userDataJson) {
    // Emptied before the text is read, so a load that throws leaves an empty record and not the
    // previous one.
    Reset();
    const auto section = JsonConverter::Deserialize<JsonValue>(userDataJson);
    // Null is a record of nothing. Any other kind is no record at all: read as an empty one, it would be saved over
    // what the player had discovered.
    if (section.IsNull()) co_return;
    if (!section.IsObject()) throw JsonError("The discovered content is not an object of types.");

    // Type names are read as plain strings first, so a name that the enum lacks does not fail the
    // whole load.
    for (const auto& [typeName, times] : FromJsonValue<OrderedMap<std::string, DiscoveryTimes>>(section)) {
        const auto type = ParseEnum<ContentDiscoveryType>(typeName);
        // Ids under an unknown type name are gathered under NotSupported. They are still found by
        // id and saved again, but under that type instead of the name they came with.
        DiscoveryTimes& recorded =
            _record.at(type && _record.contains(*type) ? *type : ContentDiscoveryType::NotSupported);
        for (const auto& [id, time] : times) recorded.emplace(id, time);
    }

    // Older saves did not record chains.
    if (!_record.at(ContentDiscoveryType::MergeObjectChain).empty()) co_return;
    // The loop adds to the map of chains while it walks the map of merge objects; they are
    // separate entries, so the walk is not disturbed. Each object passes on its own time.
    for (const auto& [id, time] : _record.at(ContentDiscoveryType::MergeObject)) RecordChainOf(id, time);
}

Task<> ContentDiscoveryService::CreateDefaultUserData() {
    Reset();
    co_return;
}

std::string ContentDiscoveryService::GetDataForPersistence() {
    return JsonConverter::Serialize(_record);
}

void ContentDiscoveryService::Reset() {
    _record.clear();
    // Walks the enum itself, so a type added there gets its entry without a change here.
    for (const ContentDiscoveryType type : EnumValues<ContentDiscoveryType>()) _record.emplace(type, {});
}

void ContentDiscoveryService::RecordChainOf(const std::string& mergeObjectId, std::int64_t discoveredAt) {
    const std::string chainId = ContentDiscovery::GetChainIdFromMergeDefinitionId(mergeObjectId);
    _record.at(ContentDiscoveryType::MergeObjectChain).emplace(chainId, discoveredAt);
}

} // namespace vallowyn
