/*
 * Carries out rewards that queue a story message or record a discovery, and checks the ids such
 * rewards name. Both grants pass the work to services in the RewardOwners they are given, so the
 * kinds hold no state of their own here. Missing answers nothing for an id it accepts, and
 * otherwise a text that describes the faulty id.
 */
#include "contracts/economy/kinds/StoryKinds.h"

#include "contracts/economy/RewardTargets.h"
#include "contracts/narrative/ContentDiscovery.h"
#include "contracts/narrative/IContentDiscoveryService.h"
#include "contracts/narrative/IStoryMessageService.h"
#include "contracts/narrative/StoryKey.h"
#include "core/logging/Logger.h"

namespace vallowyn {

namespace {

constexpr Logger StoryKindsLog("RewardService");

} // namespace

ServiceResponse<bool> StoryMessageKind::Grant(const Reward& reward, RewardContext, const RewardOptions&,
                                              const RewardOwners& owners) const {
    const std::optional<StoryKey> key = StoryKeyToRewardArgs(reward.Id);
    // The id is split before anything is queued, so a malformed one is logged, answered as an
    // error and leaves the queue untouched.
    if (!key) {
        const std::string problem =
            "Failed to parse story message reward string: " + reward.Id + ". String should be split with #";
        StoryKindsLog.Error(problem);
        return Error(problem);
    }
    owners.StoryMessages.QueueStoryMessage(key->ChainId, key->MessageId, /*allowReplay=*/false);
    return Ok(true);
}

std::optional<std::string> StoryMessageKind::Missing(const Reward& reward, const RewardTargets& targets) const {
    // The form is checked before the lookup, so that a badly written id is answered with the
    // expected format.
    if (!StoryKeyToRewardArgs(reward.Id)) {
        return fmt::format("the story message \"{}\" (a story key in a reward is \"chain#message\")", reward.Id);
    }
    return RewardTargets::Among(targets.StoryMessages, reward.Id, "story message");
}

void ContentDiscoveredKind::Revoke(const Reward& cost, RewardContext context, const RewardOwners& owners) const {
    owners.Discovery.RevokeDiscovery(cost.Id, context);
}

ServiceResponse<bool> ContentDiscoveredKind::Grant(const Reward& reward, RewardContext context, const RewardOptions&,
                                                   const RewardOwners& owners) const {
    owners.Discovery.DiscoverContent(reward.Id, context);
    return Ok(true);
}

// The discovery service turns down what it cannot read, which the grant would pass over without a word.
std::optional<std::string> ContentDiscoveredKind::Missing(const Reward& reward, const RewardTargets&) const {
    // Both tests must pass: "NotSupported-MO_Acorn2" is reported even if the first accepts it. The
    // hyphen confines the match to that whole type name.
    if (ContentDiscovery::IsValidContentDiscoveryRewardString(reward.Id) &&
        !reward.Id.starts_with(EnumName(ContentDiscoveryType::NotSupported) + "-")) {
        return std::nullopt;
    }
    return fmt::format("the discovery \"{}\" (a discovery in a reward is \"type-id\", such as "
                       "\"MergeObject-MO_Acorn2\")",
                       reward.Id);
}

} // namespace vallowyn
