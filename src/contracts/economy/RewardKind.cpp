/*
 * Gives the plain answers for a kind of reward: it can be paid, granting and revoking change
 * nothing, and there is no tile, details screen or flight target. Icon and name come from the row
 * of the reward's type.
 */
#include "contracts/economy/RewardKind.h"

#include "contracts/economy/RewardDefinitions.h"
#include "contracts/economy/RewardTargets.h"

namespace vallowyn {

bool RewardKind::CanPay(const Reward&, const RewardOwners&) const {
    return true;
}

void RewardKind::Revoke(const Reward&, RewardContext, const RewardOwners&) const {}

// Ok here says only that nothing failed; no owner is touched.
ServiceResponse<bool> RewardKind::Grant(const Reward&, RewardContext, const RewardOptions&, const RewardOwners&) const {
    return Ok(true);
}

std::optional<std::string> RewardKind::Missing(const Reward& reward, const RewardTargets& targets) const {
    // Ids is a pointer to a member of RewardTargets. When it is null, there is no list to check
    // the id against, so nothing is reported missing.
    if (!_names.Ids) return std::nullopt;
    return RewardTargets::Among(targets.*_names.Ids, reward.Id, _names.Noun);
}

std::string RewardKind::Icon(const std::string&, const RewardLooks& looks) const {
    // The reward's id is ignored, so all ids of one type get the same icon.
    return TextOf(looks.Types.ValueOr(EnumName(_type)), &RewardTypeDefinition::Icon);
}

std::string RewardKind::NameKey(const std::string&, const RewardLooks& looks) const {
    return TextOf(looks.Types.ValueOr(EnumName(_type)), &RewardTypeDefinition::Name);
}

std::optional<std::string> RewardKind::LeadingIcon(const Reward&, const RewardLooks&) const {
    return std::nullopt;
}

void RewardKind::FillTile(const Reward&, RewardTile&, const RewardTileSources&) const {}

void RewardKind::OpenDetails(const Reward&, const std::optional<RewardContentsState>&, IForms&, IAnimalService&) const {
}

std::optional<ScreenItemType> RewardKind::FlightTarget(const Reward&, FocusTarget, const ISharedContextUtil&) const {
    return std::nullopt;
}

} // namespace vallowyn
