/*
 * Gives, takes and shows merge objects through the merge service. Both kinds share the icon lookup
 * of their base and differ in how objects arrive: one makes a grid call for each object, the other
 * hands over the whole count in a single call. Payment is defined for the first alone, and its
 * CanPay and Revoke both use WholeQuantity, so the number tested is the number taken.
 */
#include "contracts/economy/kinds/MergeKinds.h"

#include "base/math/Rounding.h"
#include "contracts/economy/RewardDefinitions.h"
#include "contracts/economy/RewardTargets.h"
#include "contracts/merge/IMergeService.h"
#include "contracts/merge/MergeDefinitions.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/NavigationEvents.h"
#include "contracts/ui/RewardFormStates.h"
#include "contracts/ui/ScreenItemType.h"

namespace vallowyn {

std::string MergeObjectKindBase::Icon(const std::string& id, const RewardLooks& looks) const {
    return TextOf(looks.Owners.Merge.GetMergeObjectDefinition(id), &MergeObjectDefinition::Icon);
}

std::optional<std::string> MergeObjectKindBase::LeadingIcon(const Reward& reward, const RewardLooks& looks) const {
    // Icon is virtual, so a derived kind that overrides it changes its leading icon too.
    return Icon(reward.Id, looks);
}

bool MergeObjectKind::CanPay(const Reward& cost, const RewardOwners& owners) const {
    return owners.Merge.BalanceGreaterThanOrEqual(cost.Id, cost.WholeQuantity());
}

void MergeObjectKind::Revoke(const Reward& cost, RewardContext context, const RewardOwners& owners) const {
    owners.Merge.RevokeMergeObjects(cost.Id, cost.WholeQuantity(), context);
}

ServiceResponse<bool> MergeObjectKind::Grant(const Reward& reward, RewardContext context, const RewardOptions&,
                                             const RewardOwners& owners) const {
    // Rounds up, so a fraction still earns an object: 2.3 makes three calls and 0.2 makes one.
    // Zero or less makes none, and the answer is still Ok.
    for (int count = CeilToInt(reward.Quantity); count > 0; --count) {
        owners.Merge.AddMergeObjectToGrid(reward.Id, context, /*wildCardToGrid=*/false, /*fromOverflowStack=*/false);
    }
    return Ok(true);
}

std::string MergeObjectKind::NameKey(const std::string&, const RewardLooks&) const {
    // One name serves all merge objects; the object's own name appears in the tile's tooltip.
    return "LOC_SERVER_REWARD_TYPE_MERGE";
}

void MergeObjectKind::FillTile(const Reward& reward, RewardTile& tile, const RewardTileSources& sources) const {
    const auto definition = sources.Merge.GetMergeObjectDefinition(reward.Id);
    const auto rarity = sources.Merge.GetMergeObjectRarity(reward.Id);
    // Without a definition the tile stays untouched, even if a rarity was found.
    if (!definition) return;
    tile.Icon = definition->Icon;
    tile.HasTooltip = true;
    tile.TooltipTitle = definition->Name;
    tile.TooltipDescription = definition->Description;
    // The rarity is optional: without one, icon and texts are still set, but index and colour stay
    // as the caller had them.
    if (rarity) {
        tile.RarityIndex = rarity->Index;
        tile.FontColor = rarity->PrimaryColour;
    }
}

void MergeObjectKind::OpenDetails(const Reward& reward, const std::optional<RewardContentsState>&, IForms& forms,
                                  IAnimalService&) const {
    // The id is all that the form's state takes, so contents passed by the caller are ignored.
    forms.OpenWithPrevious(FormType::MergeObjectChainForm, MergeObjectChainState{reward.Id});
}

// On the board itself the object is seen arriving where it lands.
std::optional<ScreenItemType> MergeObjectKind::FlightTarget(const Reward&, FocusTarget focus,
                                                            const ISharedContextUtil&) const {
    // The enumerator is wrapped because nullopt and a bare enumerator share no common type for the
    // conditional.
    return focus == FocusTarget::MergeLayer ? std::nullopt : std::optional(ScreenItemType::MergeButton);
}

ServiceResponse<bool> AutoMergeObjectKind::Grant(const Reward& reward, RewardContext context, const RewardOptions&,
                                                 const RewardOwners& owners) const {
    owners.Merge.AddMergeObjectWithAutoMerge(reward.Id, reward.WholeQuantity(), context);
    return Ok(true);
}

std::optional<ScreenItemType> AutoMergeObjectKind::FlightTarget(const Reward&, FocusTarget,
                                                                const ISharedContextUtil&) const {
    // The focus is ignored, so there is a flight to the button even on the merge layer, where
    // MergeObjectKind has none.
    return ScreenItemType::MergeButton;
}

} // namespace vallowyn
