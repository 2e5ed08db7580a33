#include <memory>
#include <vector>

#include "contracts/economy/RewardKind.h"
#include "contracts/economy/kinds/AnimalKinds.h"
#include "contracts/economy/kinds/CommunityKinds.h"
#include "contracts/economy/kinds/EconomyKinds.h"
#include "contracts/economy/kinds/IslandKinds.h"
#include "contracts/economy/kinds/MergeKinds.h"
#include "contracts/economy/kinds/ProgressionKinds.h"
#include "contracts/economy/kinds/StoryKinds.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {

namespace {

// An entry that could not be read does nothing, names nothing and shows nothing.
class UnreadKind final : public RewardKind {
public:
    UnreadKind() : RewardKind(RewardType::NotSupported) {}
};

using KindTable = std::vector<std::unique_ptr<const RewardKind>>;

// Indexed by type; the types are numbered from 0 on.
template <class... Kind>
KindTable Register() {
    KindTable table(EnumTableOf<RewardType>().Entries().size());
    (
        [&table] {
            auto kind = std::make_unique<const Kind>();
            table.at(static_cast<std::size_t>(kind->Type())) = std::move(kind);
        }(),
        ...);
    return table;
}

// Every type of RewardType, once.
const KindTable& Kinds() {
    static const KindTable kinds =
        Register<UnreadKind, BadgeKind, ResourceKind, MergeObjectKind, AutoMergeObjectKind, RewardBoxKind,
                 LootTableKind, AnimalStatusKind, AnimalCardKind, TaskChainKind, PlayerXPKind, ProductKind,
                 TimeSkipKind, StoryMessageKind, ContentDiscoveredKind, DayNightKind, TreeKind, FeatureKind,
                 AnimalForceDisplayKind, GroupContributionKind, PermissionGroupKind, AnimalHomeKind, NodeUnlockKind,
                 NodeGroupUnlockKind, NodeLevelKind, VipKind, RewardPoolKind, ZoneUnlockKind>();
    return kinds;
}

} // namespace

// A value outside the enum, as a number read from a save, is the unread kind.
const RewardKind& RewardKinds::Of(RewardType type) {
    const auto index = static_cast<std::size_t>(type);
    const KindTable& kinds = Kinds();
    return index < kinds.size() && kinds[index] ? *kinds[index] : *kinds.front();
}

} // namespace vallowyn
