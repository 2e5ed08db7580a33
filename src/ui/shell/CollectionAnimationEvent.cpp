#include "ui/shell/CollectionAnimationEvent.h"

#include "contracts/economy/ISharedContextUtil.h"
#include "core/rewards/Reward.h"

namespace vallowyn {
namespace {

using enum ScreenItemType;

// A layer's own currency is on show only while that layer is; otherwise its button stands in.
ScreenItemType TargetOfResource(const std::string& id, FocusTarget focus, const ISharedContextUtil& currencies) {
    const auto is = [&](CurrencyType type) {
        const auto currency = currencies.GetCurrency(type);
        return currency && currency->Id == id;
    };
    if (is(CurrencyType::R_IdleCurrency)) return focus == FocusTarget::IdleLayer ? IdleCurrency : IdleButton;
    if (is(CurrencyType::R_MergeCurrency)) return focus == FocusTarget::MergeLayer ? MergeCurrency : MergeButton;
    if (is(CurrencyType::R_AnimalCurrency)) return AnimalCurrency;
    if (is(CurrencyType::R_HardCurrency)) return HardCurrency;
    if (id == EnumName(CurrencyType::R_SocialCurrency))
        return focus == FocusTarget::SocialLayer ? SocialCurrency : SocialButton;
    return id == EnumName(CurrencyType::R_TovrelPoints) ? RealTreeButton : IdleButton;
}

std::optional<ScreenItemType> TargetOf(const Reward& reward, FocusTarget focus, const ISharedContextUtil& currencies) {
    switch (reward.Type) {
    case RewardType::Resource: return TargetOfResource(reward.Id, focus, currencies);
    case RewardType::MergeObject: return focus == FocusTarget::MergeLayer ? std::nullopt : std::optional(MergeButton);
    case RewardType::MergeObjectAutoMerge: return MergeButton;
    case RewardType::AnimalCard: return AnimalsButton;
    case RewardType::PlayerXP: return PlayerLevelView;
    default: return std::nullopt;
    }
}

} // namespace

std::optional<CollectionAnimationEvent> RouteReward(const Reward& reward, FocusTarget focus,
                                                    const ISharedContextUtil& currencies) {
    const std::optional<ScreenItemType> target = TargetOf(reward, focus, currencies);
    if (!target) return std::nullopt;

    CollectionAnimationEvent flight{.Target = *target};
    if (target == PlayerLevelView) {
        flight.AudioKeyStart = "SFX_XpCollectionStart";
        flight.AudioKeyEnd = "SFX_XpCollectionEnd";
    } else if (target == RealTreeButton) {
        flight.AudioKeyTransition = "SFX_TreePointCollectionMiddle";
        flight.AudioKeyEnd = "SFX_TreePointCollectionEnd";
    }
    return flight;
}

} // namespace vallowyn
