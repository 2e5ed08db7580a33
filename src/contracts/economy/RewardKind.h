#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/ServiceResponse.h"
#include "core/rewards/Reward.h"
#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

class IAnimalService;
class IContentDiscoveryService;
class IContextualPlayerService;
class IForms;
class IGameTimeService;
class IGroupService;
class IIAPService;
class ILocalizationService;
class IMergeService;
class INodeService;
class IPermissionService;
class IResourceService;
class IRewardService;
class ISharedContextUtil;
class ISharedPlayerService;
class IStoryMessageService;
class ITaskChainService;
class ITovrelService;
class IVIPService;
class IZoneService;
class RewardTargets;
enum class FocusTarget;
enum class ScreenItemType;
struct RarityDefinition;
struct RewardBoxDefinition;
struct RewardContentsState;
struct RewardTypeDefinition;

// The services that own what rewards grant and take. Most of them grant through the reward service in turn.
struct RewardOwners {
    IResourceService& Resources;
    IMergeService& Merge;
    IAnimalService& Animals;
    ITaskChainService& TaskChains;
    IContextualPlayerService& ContextualPlayer;
    ISharedPlayerService& SharedPlayer;
    IStoryMessageService& StoryMessages;
    IContentDiscoveryService& Discovery;
    IGameTimeService& GameTime;
    ITovrelService& Tovrel;
    IPermissionService& Permissions;
    IGroupService& Groups;
    IIAPService& Purchases;
    ILocalizationService& Localization;
    INodeService& Nodes;
    IVIPService& Vip;
    IZoneService& Zones;
};

// What a reward's icon and name are read from, besides the owners.
struct RewardLooks {
    const RewardOwners& Owners;
    const IRewardService& Rewards;
    const DefinitionMap<RewardBoxDefinition>& Boxes;
    const DefinitionMap<RewardTypeDefinition>& Types;
    const DefinitionMap<RarityDefinition>& Rarities;
    // Whether the box of this id may hold merge objects.
    std::function<bool(const std::string& boxId)> MayHoldMergeObjects;
};

// What the small tile of a reward shows. Only what is set is written, so a tile keeps whatever its kind leaves.
struct RewardTile {
    std::optional<std::string> Icon;
    std::optional<std::string> Description;
    std::optional<bool> HasTooltip;
    std::optional<std::string> FontColor;
    std::optional<std::string> TooltipTitle;
    std::optional<std::string> TooltipDescription;
    std::optional<std::string> TooltipTypeData;
    std::optional<int> RarityIndex;
};

// What a tile reads its look from and opens its details with.
struct RewardTileSources {
    const ISharedContextUtil& Currencies;
    IMergeService& Merge;
    IAnimalService& Animals;
    IRewardService& Rewards;
    // Absent where a screen has no resources of its own; a reward then names the context's currencies alone.
    const IResourceService* Resources = nullptr;
    std::string FontColorDefault;
    std::string FontColorPlayerXP;
};

// What the ids of a kind of reward must be among in the content, and what a finding calls one.
struct RewardNames {
    std::set<std::string, std::less<>> RewardTargets::* Ids = nullptr;
    const char* Noun = "";
};

// Everything that one kind of reward means to the game: what granting and revoking it does, how its icon, name and
// tile show it, where it flies when granted, and what the content must hold for it to name. Each kind is one stateless
// instance, found by its type through RewardKinds; what a kind does not override it neither does nor shows.
class RewardKind {
public:
    explicit RewardKind(RewardType type, RewardNames names = {}) : _type(type), _names(names) {}
    virtual ~RewardKind() = default;

    RewardType Type() const { return _type; }

    // Whether the player holds what revoking the reward takes.
    virtual bool CanPay(const Reward& cost, const RewardOwners& owners) const;
    virtual void Revoke(const Reward& cost, RewardContext context, const RewardOwners& owners) const;
    // An owner may turn a grant down, as with a chain that is started already; only a malformed id fails.
    virtual ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                        const RewardOwners& owners) const;
    // Granted before anything else of its action is rolled, since it changes what can be drawn.
    virtual bool IsGrantedBeforeRolling() const { return false; }

    // What the reward names that the content lacks, as "the animal \"RR_Common\"", or none. By default the id must
    // be among the ids that the kind was made with; a kind made with none names nothing.
    virtual std::optional<std::string> Missing(const Reward& reward, const RewardTargets& targets) const;

    // By default the kind's own row of the reward types sheet gives its icon and its name's key.
    virtual std::string Icon(const std::string& id, const RewardLooks& looks) const;
    virtual std::string NameKey(const std::string& id, const RewardLooks& looks) const;
    // The icon that stands for a whole reward string led by this reward; none lets the next reward speak.
    virtual std::optional<std::string> LeadingIcon(const Reward& reward, const RewardLooks& looks) const;

    // Whether screens that list what something gives show it as a tile.
    virtual bool HasTile() const { return false; }
    virtual void FillTile(const Reward& reward, RewardTile& tile, const RewardTileSources& sources) const;
    // What a tap on its tile opens; `contents` is how a box's tile opens its contents.
    virtual void OpenDetails(const Reward& reward, const std::optional<RewardContentsState>& contents, IForms& forms,
                             IAnimalService& animals) const;

    // The place of the HUD that it flies to while `focus` is shown; none for a reward that does not fly.
    virtual std::optional<ScreenItemType> FlightTarget(const Reward& reward, FocusTarget focus,
                                                       const ISharedContextUtil& currencies) const;

protected:
    // The text of a definition that may be missing, or "".
    template <class Definition>
    static std::string TextOf(const std::shared_ptr<Definition>& definition, std::string Definition::* text) {
        return definition ? (*definition).*text : "";
    }

private:
    RewardType _type;
    RewardNames _names;
};

// The one table of reward kinds. Every type has a kind; one that does nothing is the kind of NotSupported.
struct RewardKinds {
    static const RewardKind& Of(RewardType type);
};

} // namespace vallowyn
