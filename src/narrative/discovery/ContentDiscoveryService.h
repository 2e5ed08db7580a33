/*
 * Maps each content type to the ids discovered under it and the time of each discovery. Callers
 * add content by a type and id in one string, revoke it, and ask by id, by type or by merge object
 * chain.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/collections/OrderedMap.h"
#include "contracts/narrative/IContentDiscoveryService.h"

namespace vallowyn {

class TelemetryAPI;

// The record of what the player has met, by kind of content.
class ContentDiscoveryService final : public Scope, public IContentDiscoveryService {
public:
    ContentDiscoveryService(TelemetryAPI& telemetry);

    // Answers with the time in UTC seconds. A repeated discovery is an error and does not return
    // the earlier time.
    ServiceResponse<std::int64_t> DiscoverContent(const std::string& contentTypeAndId, RewardContext context) override;
    ServiceResponse<bool> RevokeDiscovery(const std::string& contentId, RewardContext context) override;
    ServiceResponse<std::int64_t> GetContentDiscoveredAt(const std::string& contentId) const override;
    bool IsContentDiscovered(ContentDiscoveryType type, const std::string& contentId) const override;
    bool IsMergeObjectChainDiscovered(const std::string& mergeObjectId) const override;
    std::vector<std::string> GetDiscoveredContentByType(ContentDiscoveryType type) const override;

    void LoadStaticData(const StaticDataContext&) override {} // ids are recorded as they come, defined or not
    std::string GetPersistenceKey() const override { return "contentDiscovery"; }
    // Taken by value, so the coroutine owns the text however long it runs.
    Task<> LoadUserData(std::string userDataJson) override;
    Task<> CreateDefaultUserData() override;
    Task<> PostLoadUserData() override { return CompletedTask(); }
    std::string GetDataForPersistence() override;

private:
    using DiscoveryTimes = OrderedMap<std::string, std::int64_t>;

    // Has to run before the record is used, as it creates the entries that the lookups expect.
    void Reset();
    void RecordChainOf(const std::string& mergeObjectId, std::int64_t discoveredAt);

    TelemetryAPI& _telemetry;
    OrderedMap<ContentDiscoveryType, DiscoveryTimes> _record; // every type is in it
};

} // namespace vallowyn
