/*
 * Leads the player up a ladder of rewards paid for with points, and starts over from a repeat
 * point if the ladder has one. LoadStaticData supplies the rungs, and loading or creating user
 * data supplies the model, which must exist before the current rung is asked for. PostLoadUserData
 * needs both, since it fits the saved level to the present ladder. The model's Level is an index
 * from 0 into the ladder and falls back when it repeats, while LevelsCompleted goes on counting.
 */
#include "impact/ladder/TovrelRewardLadderService.h"

#include <cstddef>

#include "contracts/backend/IUserDataCache.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/IVIPService.h"
#include "core/json/JsonConverter.h"
#include "core/rewards/RewardType.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"

namespace vallowyn {
namespace {

constexpr const char* PointsTag = "Tovrel";
constexpr double BaseShareReward = 10;

} // namespace

TovrelRewardLadderService::TovrelRewardLadderService(TelemetryAPI& telemetry, IUserDataCache& saves,
                                                     IResourceService& resources, IRewardService& rewards,
                                                     IVIPService& vip)
    : _telemetry(telemetry), _saves(saves), _resources(resources), _rewards(rewards), _vip(vip) {}

// Levels count from 1 and may run past the end. With five rungs that repeat from index 3, level 6
// has index 5, and (5 - 5) % 2 = 0 picks the rung at index 3 again; level 7 gives index 4 and
// level 8 index 3.
std::shared_ptr<TovrelRewardLadderLevel> TovrelRewardLadderService::GetLadderItemForLevel(int level) const {
    if (level < 1) return nullptr;
    const auto index = static_cast<std::size_t>(level - 1);
    if (index < _ladder.size()) return _ladder[index];
    return _ladderRepeated.empty() ? nullptr : _ladderRepeated[(index - _ladder.size()) % _ladderRepeated.size()];
}

// Looked up each time, because every load replaces the resources' models.
ServiceResponse<std::shared_ptr<ResourceModel>> TovrelRewardLadderService::GetLadderResourceModel() {
    const auto matches = _resources.GetResourceByTagExpression(PointsTag);
    if (matches.empty()) return Error(ErrorCodes::ResourceNotFound);
    return Ok(matches.front());
}

int TovrelRewardLadderService::GetPointsRequiredForCurrentLadderItem() const {
    const auto rung = CurrentRung();
    return rung ? rung->PointsRequired : 0;
}

ServiceResponse<bool> TovrelRewardLadderService::CanClaimCurrentLadderItem() {
    const auto points = GetLadderResourceModel();
    if (points.HasError()) return Error(points.ErrorCode);
    // This also covers a missing rung, so it must come before CurrentRung() is dereferenced below.
    if (IsLadderComplete()) return Error(ErrorCodes::LadderComplete);
    return Ok(_resources.GetResourceQuantity(points.Response->Id).Response >= CurrentRung()->PointsRequired);
}

ServiceResponse<bool> TovrelRewardLadderService::ClaimCurrentLadderItem() {
    const auto canClaim = CanClaimCurrentLadderItem();
    if (canClaim.HasError()) return canClaim;
    if (!canClaim.Response) return Error(ErrorCodes::InsufficientResources);

    // Both are taken before Level moves on, since the reward, the price and the telemetry belong
    // to the rung being claimed.
    const auto rung = CurrentRung();
    const int claimedIndex = _model->Level.Value();
    const RewardString& earned = _vip.GetVIP()->IsVIPActive() ? rung->PaidTierRewards : rung->FreeTierRewards;
    if (!earned.IsEmpty()) _rewards.ProcessRewardAction(RewardContext::TovrelLadder, earned);
    _resources.SpendResource(GetLadderResourceModel().Response->Id, rung->PointsRequired, RewardContext::TovrelLadder);

    _model->LevelsCompleted.Set(_model->LevelsCompleted.Value() + 1);
    // With five rungs that repeat from index 3, claiming index 2 leads to 3, and claiming index 4
    // leads back to 3. The repeat index is present whenever it is needed, because the last rung of
    // a ladder without one counts as complete and was refused above.
    _model->Level.Set(claimedIndex + 1 < std::ssize(_ladder) ? claimedIndex + 1 : _ladderRepeatAtIndex.value());

    // The rung may have ordered a real tree, which must not be earned a second time after a crash.
    _saves.Persist({}, {}, /*force=*/true);
    _telemetry.LogTelemetry(TagEvent::TovrelRewardLadderLevelClaimed, {{"LevelClaimed", claimedIndex}});
    return Ok(true);
}

ServiceResponse<Reward> TovrelRewardLadderService::GetShareReward() const {
    // After a claim this is already the next rung. Without a rung, or with one that has no share
    // reward, the player gets the base amount of hard currency.
    const auto rung = CurrentRung();
    if (rung && !rung->ShareRewards.IsEmpty()) return Ok(rung->ShareRewards.ToReward());
    return Ok(
        Reward(RewardAction::Grant, RewardType::Resource, EnumName(CurrencyType::R_HardCurrency), BaseShareReward));
}

ServiceResponse<bool> TovrelRewardLadderService::ProcessShareReward() {
    const RewardString reward = RewardString::FromReward(GetShareReward().Response);
    const auto granted = _rewards.ProcessRewardAction(RewardContext::TovrelLadder, reward);
    if (granted.HasError()) return Error(granted.ErrorCode);

    _telemetry.LogTelemetry(TagEvent::SharedTovrelResults, {{"levelsCompleted", _model->LevelsCompleted.Value()}});
    return Ok(true);
}

void TovrelRewardLadderService::LoadStaticData(const StaticDataContext& staticData) {
    const auto definition = staticData.GetDefinition<const TovrelRewardLadderDefinition>(DefaultDefinitionId);
    // Without a definition the ladder is empty, there is no current rung and the ladder counts as
    // complete.
    _ladder = definition ? definition->Levels() : Ladder();
    _ladderRepeated.clear();
    _ladderRepeatAtIndex.reset();

    for (int index = 0; index < std::ssize(_ladder); ++index) {
        if (_ladder[index]->RepeatPoint) _ladderRepeatAtIndex = index;
        // Collects the marked rung and those after it: a mark at index 3 of five rungs yields
        // indices 3 and 4.
        if (_ladderRepeatAtIndex) _ladderRepeated.push_back(_ladder[index]);
    }
}

Task<> TovrelRewardLadderService::LoadUserData(std::string userDataJson) {
    _model =
        std::make_shared<TovrelRewardLadderModel>(JsonConverter::Deserialize<TovrelRewardLadderModel>(userDataJson));
    co_return;
}

// A save made while each island kept a ladder of its own goes on from the one climbed furthest. Every claim on the
// others was paid for in points and rewarded at the time, so it still counts as made, but moves no one up again.
std::optional<std::string>
TovrelRewardLadderService::FoldContextSections(const std::map<std::string, std::string>& byContext) const {
    const std::string* furthest = nullptr;
    int mostClaims = 0, claims = 0;
    for (const auto& [context, text] : byContext) {
        const int made = JsonConverter::Deserialize<TovrelRewardLadderModel>(text).LevelsCompleted.Value();
        claims += made;
        // The first section is taken even with no claims, and of equals the first in the map's
        // order stays. Claims of 4, 7 and 2 continue the ladder with 7 and set its count to 13.
        if (furthest && made <= mostClaims) continue;
        furthest = &text;
        mostClaims = made;
    }
    if (!furthest) return std::nullopt;
    auto ladder = JsonConverter::Deserialize<TovrelRewardLadderModel>(*furthest);
    ladder.LevelsCompleted.Set(claims);
    return JsonConverter::Serialize(ladder);
}

Task<> TovrelRewardLadderService::CreateDefaultUserData() {
    _model = std::make_shared<TovrelRewardLadderModel>();
    co_return;
}

// The ladder may have been shortened since the save was made.
Task<> TovrelRewardLadderService::PostLoadUserData() {
    // A level that still fits is left alone. On a ladder that does not repeat, one beyond the end
    // stays as it is and counts as complete.
    if (!CurrentRung() && _ladderRepeatAtIndex) _model->Level.Set(*_ladderRepeatAtIndex);
    co_return;
}

std::string TovrelRewardLadderService::GetDataForPersistence() {
    return JsonConverter::Serialize(*_model);
}

std::shared_ptr<TovrelRewardLadderLevel> TovrelRewardLadderService::CurrentRung() const {
    const int index = _model->Level.Value();
    // The signed size keeps the comparison right for a negative index. Callers must expect null,
    // also on an empty ladder.
    return index >= 0 && index < std::ssize(_ladder) ? _ladder[index] : nullptr;
}

// On a ladder that does not repeat, the last rung is where the player stays: it is never claimed.
bool TovrelRewardLadderService::IsLadderComplete() const {
    // Of five rungs without a repeat, the four at indices 0 to 3 can be claimed.
    return !CurrentRung() || (!_ladderRepeatAtIndex && _model->Level.Value() == std::ssize(_ladder) - 1);
}

} // namespace vallowyn
