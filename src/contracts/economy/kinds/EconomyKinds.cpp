/*
 * Turns economy rewards into calls on the services behind them, and into the icons, names and
 * tiles that stand for them. Granting and paying go through RewardOwners; the methods are const
 * and take what they need as arguments, so a result depends on the reward and those services.
 * Names and icons are looked up by id alone, while tiles are filled field by field, and a field
 * that is not assigned stays as the caller had it.
 */
#include "contracts/economy/kinds/EconomyKinds.h"

#include "base/text/Numbers.h"
#include "contracts/economy/IIAPService.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/ISharedContextUtil.h"
#include "contracts/economy/IVIPService.h"
#include "contracts/economy/RewardBoxModel.h"
#include "contracts/economy/RewardDefinitions.h"
#include "contracts/economy/RewardTargets.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/NavigationEvents.h"
#include "contracts/ui/RewardFormStates.h"
#include "contracts/ui/ScreenItemType.h"

namespace vallowyn {

namespace {

constexpr const char* MergeObjectsNameKey = "LOC_SERVER_REWARD_TYPE_MERGE";

// A currency stands for the current context's own, as the grant does. A resource that is no currency, such as an
// event's score, is the one that the reward names: shown as the context's leaves, it said one thing and gave another.
std::shared_ptr<ResourceModel> TileResource(const Reward& reward, const RewardTileSources& sources) {
    // An id that parses as a CurrencyType ends the search here, even if the context has no such
    // currency; the fallbacks below serve other ids only.
    if (const auto currency = ParseEnum<CurrencyType>(reward.Id)) return sources.Currencies.GetCurrency(*currency);
    // The sources may come without a resource service. Then, or when it does not know the id, the
    // idle currency stands in.
    if (sources.Resources) {
        if (auto resource = sources.Resources->GetResource(reward.Id)) return resource;
    }
    return sources.Currencies.GetCurrency(CurrencyType::R_IdleCurrency);
}

} // namespace

bool ResourceKind::CanPay(const Reward& cost, const RewardOwners& owners) const {
    // Quantity is passed unrounded here, in Revoke and in Grant, so the amount tested is the
    // amount spent. An equal balance is enough: 5 held pays a cost of 5.
    return owners.Resources.BalanceGreaterThanOrEqual(cost.Id, cost.Quantity).Response;
}

void ResourceKind::Revoke(const Reward& cost, RewardContext context, const RewardOwners& owners) const {
    owners.Resources.SpendResource(cost.Id, cost.Quantity, context);
}

ServiceResponse<bool> ResourceKind::Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                          const RewardOwners& owners) const {
    owners.Resources.AddResource(reward.Id, reward.Quantity, context, options);
    return Ok(true);
}

std::string ResourceKind::Icon(const std::string& id, const RewardLooks& looks) const {
    return TextOf(looks.Owners.Resources.GetResourceDefinition(id), &ResourceDefinition::Icon);
}

std::string ResourceKind::NameKey(const std::string& id, const RewardLooks& looks) const {
    return TextOf(looks.Owners.Resources.GetResourceDefinition(id), &ResourceDefinition::Name);
}

std::optional<std::string> ResourceKind::LeadingIcon(const Reward& reward, const RewardLooks& looks) const {
    return Icon(reward.Id, looks);
}

void ResourceKind::FillTile(const Reward& reward, RewardTile& tile, const RewardTileSources& sources) const {
    const auto resource = TileResource(reward, sources);
    // Leaves before any field is written, so a tile without a definition stays just as it was
    // passed in, HasTooltip included.
    if (!resource || !resource->Definition) return;
    tile.Icon = resource->Definition->Icon;
    tile.TooltipTitle = resource->Definition->Name;
    tile.TooltipDescription = resource->Definition->Description;
    tile.FontColor = resource->Definition->PrimaryColor;
    tile.HasTooltip = true;
}

// A layer's own currency is on show only while that layer is; otherwise its button stands in.
std::optional<ScreenItemType> ResourceKind::FlightTarget(const Reward& reward, FocusTarget focus,
                                                         const ISharedContextUtil& currencies) const {
    using enum ScreenItemType;
    const std::string& id = reward.Id;
    // Compares with the id of the currency that the context resolves the type to, not with the
    // type's name. A currency that the context lacks matches nothing.
    const auto is = [&](CurrencyType type) {
        const auto currency = currencies.GetCurrency(type);
        return currency && currency->Id == id;
    };
    // With the idle currency's id, focus on IdleLayer gives IdleCurrency, and focus on MergeLayer
    // gives IdleButton.
    if (is(CurrencyType::R_IdleCurrency)) return focus == FocusTarget::IdleLayer ? IdleCurrency : IdleButton;
    if (is(CurrencyType::R_MergeCurrency)) return focus == FocusTarget::MergeLayer ? MergeCurrency : MergeButton;
    // This currency and the next have one target each, whatever the focus.
    if (is(CurrencyType::R_AnimalCurrency)) return AnimalCurrency;
    if (is(CurrencyType::R_HardCurrency)) return HardCurrency;
    // From here on the id is compared with the enumerator's own name, without asking the context
    // for a currency.
    if (id == EnumName(CurrencyType::R_SocialCurrency))
        return focus == FocusTarget::SocialLayer ? SocialCurrency : SocialButton;
    // An id that matched nothing goes to the idle button, so this kind never answers nullopt.
    return id == EnumName(CurrencyType::R_TovrelPoints) ? RealTreeButton : IdleButton;
}

void ProductKind::Revoke(const Reward& cost, RewardContext, const RewardOwners& owners) const {
    // The quantity plays no part, here or in Grant: one purchase call is made for the id, whatever
    // the amount.
    owners.Purchases.PurchaseProduct(cost.Id);
}

ServiceResponse<bool> ProductKind::Grant(const Reward& reward, RewardContext, const RewardOptions&,
                                         const RewardOwners& owners) const {
    owners.Purchases.PurchaseProduct(reward.Id);
    return Ok(true);
}

std::string ProductKind::Icon(const std::string&, const RewardLooks&) const {
    return "";
}

ServiceResponse<bool> VipKind::Grant(const Reward& reward, RewardContext, const RewardOptions&,
                                     const RewardOwners& owners) const {
    owners.Vip.ActivateVIP(reward.WholeQuantity());
    return Ok(true);
}

std::string RewardBoxKind::Icon(const std::string& id, const RewardLooks& looks) const {
    const auto box = looks.Boxes.ValueOr(id);
    // An id with no box gives empty text.
    return box ? box->Theme->ClosedIconSmall : "";
}

std::string RewardBoxKind::NameKey(const std::string& id, const RewardLooks& looks) const {
    return TextOf(looks.Boxes.ValueOr(id), &RewardBoxDefinition::Name);
}

std::optional<std::string> RewardBoxKind::LeadingIcon(const Reward& reward, const RewardLooks& looks) const {
    // The potential items are read from the reward service's model of the box, not from the
    // definition that Icon and NameKey use.
    const std::optional<RewardBoxModel> box = looks.Rewards.GetRewardBoxData(reward.Id);
    // The first potential item leads. A missing box or an empty list gives an empty string and not
    // nullopt, so a caller testing the optional finds it set.
    return box && !box->PotentialItems.empty() ? box->PotentialItems.front().Icon : "";
}

void RewardBoxKind::FillTile(const Reward& reward, RewardTile& tile, const RewardTileSources& sources) const {
    // Only the icon depends on the box being found; description and colour are set either way. The
    // tile shows the open box, while Icon shows the closed one.
    if (const auto box = sources.Rewards.GetRewardBoxData(reward.Id); box && box->Definition)
        tile.Icon = box->Definition->Theme->OpenIconSmall;
    tile.Description = "LOC_TASKBARITEMDETAIL_BOX";
    tile.FontColor = sources.FontColorDefault;
    tile.TooltipTitle = "";
    tile.TooltipDescription = "";
}

void RewardBoxKind::OpenDetails(const Reward& reward, const std::optional<RewardContentsState>& contents, IForms& forms,
                                IAnimalService&) const {
    RewardContentsState state;
    // Contents that the caller already knows are shown as they are; without them the state carries
    // only the reward, written as a string.
    if (contents) {
        state = *contents;
    } else {
        state.RewardString = RewardString::FromReward(reward);
    }
    forms.OpenWithPrevious(FormType::RewardContentsDetail, std::move(state));
}

// A table is described by the box of the same id, where there is one.
std::string LootTableKind::NameKey(const std::string& id, const RewardLooks& looks) const {
    // Tested first, so a table that may hold merge objects takes their common name even where a
    // box of the same id has a name.
    if (looks.MayHoldMergeObjects(id)) return MergeObjectsNameKey;
    return RewardKind::NameKey(id, looks);
}

// Nothing is read from the reward, so all loot tables look alike.
void LootTableKind::FillTile(const Reward&, RewardTile& tile, const RewardTileSources& sources) const {
    tile.Icon = TileIcon;
    tile.Description = "Loot Table";
    tile.FontColor = sources.FontColorDefault;
    tile.TooltipTitle = "";
    tile.TooltipDescription = "";
}

// "<pool>-<rarity weight table>-<budget>".
std::optional<std::string> RewardPoolKind::Missing(const Reward& reward, const RewardTargets& targets) const {
    const std::string& id = reward.Id;
    // For "spring-basic-50", first is 6 and second is 12, which gives the pool "spring", the
    // weights "basic" and the budget "50".
    const std::size_t first = id.find('-');
    // Without a first dash, second becomes npos as well, so the one test below covers both cases.
    const std::size_t second = first == std::string::npos ? first : id.find('-', first + 1);
    // Exactly two dashes are allowed, so neither name may contain one: "a-b-c-5" is refused, and
    // so is "a-b--5", which keeps out a negative budget. The npos test must come first, as substr
    // relies on second being a real position.
    if (second == std::string::npos || id.find('-', second + 1) != std::string::npos ||
        !ParseInt(std::string_view(id).substr(second + 1))) {
        return fmt::format("the reward pool \"{}\" (a pool reward is \"pool-weights-budget\")", id);
    }
    // The pool is checked before the weights, so when both are unknown only the pool is reported.
    if (!targets.Pools.contains(id.substr(0, first))) {
        return fmt::format("the reward pool \"{}\"", id.substr(0, first));
    }
    const std::string weights = id.substr(first + 1, second - first - 1);
    if (!targets.RarityWeights.contains(weights)) return fmt::format("the rarity weight table \"{}\"", weights);
    // Nullopt means that nothing is missing.
    return std::nullopt;
}

} // namespace vallowyn
