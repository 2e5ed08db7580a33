/*
 * Turns a reward into a flight request: the reward's kind picks the target, and the target picks
 * the sounds.
 */
#include "ui/shell/CollectionAnimationEvent.h"

#include "contracts/economy/RewardKind.h"

namespace vallowyn {

std::optional<CollectionAnimationEvent> RouteReward(const Reward& reward, FocusTarget focus,
                                                    const ISharedContextUtil& currencies) {
    using enum ScreenItemType;
    const std::optional<ScreenItemType> target = RewardKinds::Of(reward.Type).FlightTarget(reward, focus, currencies);
    if (!target) return std::nullopt;

    CollectionAnimationEvent flight{.Target = *target};
    // Sounds not set here keep their defaults, so a flight to PlayerLevelView still has
    // SFX_CollectionAnimationMiddle as its transition. The icons to move are left empty for the
    // caller to fill.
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
