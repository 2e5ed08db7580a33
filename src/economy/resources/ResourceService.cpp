/*
 * Keeps one model for each defined resource and carries out grants, spends and clears on their
 * balances. Static data must be loaded before user data, because the models are built by walking
 * the definitions. A grant passes through WithVipBonus and then BalanceAfter, which keeps the
 * limits; a spend uses BalanceAfter alone. RaisedGrant and GrantAdds use these helpers to foretell
 * a grant without making it.
 */
#include "economy/resources/ResourceService.h"

#include <algorithm>

#include "base/math/Rounding.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/economy/IVIPService.h"
#include "contracts/social/ILeaderboardService.h"
#include "core/json/JsonConverter.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"

namespace vallowyn {

namespace {

// The balance after a change, kept between 0 and the maximum. One that is beyond them already, because the maximum was
// lowered since it was saved, is not cut down.
double BalanceAfter(const ResourceModel& resource, double change) {
    // With a maximum of 100, a balance of 95 and a change of 10 give 100. A saved balance of 120
    // stays at 120 on a grant of 10, while a spend of 30 brings it to 90, and from then on the
    // maximum holds again.
    const double balance = resource.Balance.Value();
    return std::clamp(balance + change, std::min(0.0, balance), std::max(resource.Definition->MaximumQty, balance));
}

} // namespace

ResourceService::ResourceService(TelemetryAPI& telemetry, ILeaderboardService& leaderboards, IVIPService& vip)
    : _telemetry(telemetry), _leaderboards(leaderboards), _vip(vip) {}

void ResourceService::LoadStaticData(const StaticDataContext& staticData) {
    _definitions = staticData.GetDefinitions<ResourceDefinition>();
}

Task<> ResourceService::LoadUserData(std::string userDataJson) {
    RebuildModels(JsonConverter::Deserialize<std::vector<ResourceModel>>(userDataJson));
    co_return;
}

Task<> ResourceService::CreateDefaultUserData() {
    RebuildModels({});
    co_return;
}

void ResourceService::RebuildModels(const std::vector<ResourceModel>& saved) {
    _models.clear();
    // Walking the definitions, not the saved list, drops saved resources that are no longer
    // defined and gives newly defined ones their starting quantity. If an id was saved twice, the
    // first entry counts.
    for (const auto& [id, definition] : _definitions) {
        const auto stored = std::ranges::find(saved, id, &ResourceModel::Id);
        // The map and this local share one object, so the writes below reach the stored model.
        // Pointers handed out before a rebuild still lead to the old model.
        const auto model = _models[id] = std::make_shared<ResourceModel>();
        model->Id = id;
        model->Definition = definition;
        model->Balance.Set(stored == saved.end() ? definition->StartingQty : stored->Balance.Value());
    }
}

// Of what is saved, loading uses only the id and the balance; the definition comes from static
// data again.
std::string ResourceService::GetDataForPersistence() {
    return JsonConverter::Serialize(GetResources());
}

std::shared_ptr<ResourceModel> ResourceService::GetResource(const std::string& id) const {
    return _models.ValueOr(id);
}

std::shared_ptr<ResourceDefinition> ResourceService::GetResourceDefinition(const std::string& id) const {
    return _definitions.ValueOr(id);
}

std::vector<std::shared_ptr<ResourceModel>> ResourceService::GetResources() const {
    return _models.Values();
}

std::vector<std::shared_ptr<ResourceModel>>
ResourceService::GetResourceByTagExpression(const std::string& tagExpression) const {
    auto resources = GetResources();
    // Only this copy of the list is thinned out. Its entries are the live models, so later changes
    // of balance show through them.
    std::erase_if(resources, [&](const auto& resource) { return !TagHelper::IsValid(tagExpression, *resource); });
    return resources;
}

ServiceResponse<std::vector<std::string>> ResourceService::GetAllResourceKeys() const {
    if (_models.empty()) return Error(ErrorCodes::EmptyResourceModels);
    return Ok(_models.Keys());
}

ServiceResponse<double> ResourceService::GetResourceQuantity(const std::string& id) const {
    const auto resource = GetResource(id);
    if (!resource) return Error(ErrorCodes::InvalidResourceId);
    return Ok(resource->Balance.Value());
}

ServiceResponse<bool> ResourceService::BalanceGreaterThanOrEqual(const std::string& id, double amount) const {
    const auto resource = GetResource(id);
    if (!resource) return Error(ErrorCodes::InvalidResourceId);
    return Ok(amount <= resource->Balance.Value());
}

ServiceResponse<double> ResourceService::AddResource(const std::string& id, double amount, RewardContext context,
                                                     const RewardOptions& options) {
    const auto resource = GetResource(id);
    if (!resource) return Error(ErrorCodes::InvalidResourceId);

    const double before = resource->Balance.Value();
    const double raised = WithVipBonus(*resource->Definition, amount, options);
    const double after = BalanceAfter(*resource, raised);
    // When no limit was hit, the raised amount is reported as it is, since after - before may
    // differ from it by a floating-point error. With a balance of 95, a maximum of 100 and a
    // raised grant of 10, 5 is reported.
    const double added = after == before + raised ? raised : after - before;

    _telemetry.LogTelemetry(TagEvent::ResourceAdded, {{"resourceId", id},
                                                      {"previousBalance", before},
                                                      {"amountRequested", amount},
                                                      {"amountAdded", added},
                                                      {"amountAfterMultiplier", raised},
                                                      {"context", context}});
    // Published before the balance is set, so a listener that reads the model here does not find
    // this grant in it yet.
    MessageBroker::Default().Publish(ResourceGrantedEvent{added, id, before});

    // Worked out again, since a listener may have granted or spent meanwhile.
    resource->Balance.Set(BalanceAfter(*resource, raised));
    // The leaderboard gets what was added, not what was asked for, and the grant does not wait for
    // it.
    _leaderboards.UpdateLeaderboard(id, added).Detach();
    return Ok(resource->Balance.Value());
}

double ResourceService::RaisedGrant(const std::string& id, double amount, const RewardOptions& options) const {
    const auto resource = GetResource(id);
    return resource && resource->Definition ? WithVipBonus(*resource->Definition, amount, options) : amount;
}

// The gain after bonus and limit: 10 on a balance of 95 with a maximum of 100 is 5 when no bonus
// applies. Without a model or definition the amount comes back unchanged.
double ResourceService::GrantAdds(const std::string& id, double amount, const RewardOptions& options) const {
    const auto resource = GetResource(id);
    if (!resource || !resource->Definition) return amount;
    return BalanceAfter(*resource, WithVipBonus(*resource->Definition, amount, options)) - resource->Balance.Value();
}

double ResourceService::WithVipBonus(const ResourceDefinition& resource, double amount,
                                     const RewardOptions& options) const {
    const bool isExempt = std::ranges::any_of(options.DisableVipMultiplierForCurrencyTypes,
                                              [&](CurrencyType currency) { return EnumName(currency) == resource.Id; });
    if (isExempt || resource.VIPGrantMultiplierPercentage <= 0 || !_vip.GetVIP()->IsVIPActive()) return amount;
    // The pass raises a grant by whole units: half as much again on 5 leaves is 8, not 7.5.
    return RoundHalfAway(ScaleBy(amount, resource.VIPGrantMultiplierPercentage));
}

ServiceResponse<double> ResourceService::SpendResource(const std::string& id, double amount, RewardContext context) {
    const auto resource = GetResource(id);
    if (!resource) return Error(ErrorCodes::InvalidResourceId);
    const double before = resource->Balance.Value();
    // Checked before anything is logged or changed. Without it BalanceAfter would stop at 0, and a
    // spend of 10 from a balance of 4 would go through for 4.
    if (amount > before) return Error(ErrorCodes::InsufficientFunds);

    _telemetry.LogTelemetry(
        TagEvent::ResourceSpent,
        {{"resourceId", id}, {"previousBalance", before}, {"amount", amount}, {"context", context}});
    resource->Balance.Set(BalanceAfter(*resource, -amount));
    return Ok(resource->Balance.Value());
}

ServiceResponse<double> ResourceService::ClearResource(const std::string& id) {
    const auto resource = GetResource(id);
    if (!resource) return Error(ErrorCodes::InvalidResourceId);
    // Set straight to 0, with no telemetry and no event, unlike a grant.
    resource->Balance.Set(0);
    return Ok(0.0);
}

} // namespace vallowyn
