/*
 * Drives one row of the reward ladder and the reward tiles inside it. Fill loads the row's level,
 * its points and its tree count, then subscribes to progress, so later changes of balance or
 * completed levels move the claim and share buttons between rows without another Fill. ClaimLevel
 * and ShareContribution each ask the platform for the inventory first, then grant through
 * GrantOrderingTrees, which brackets the grant for the celebration. Rows share the ladder model,
 * and each works out its own part by comparing its index with the number of completed levels.
 */
#include "impact/screens/LadderItemViewModel.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "base/async/FrameLoop.h"
#include "base/text/Format.h"
#include "base/text/Numbers.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/impact/ITovrelRewardLadderService.h"
#include "contracts/impact/ITovrelService.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/progression/SharedPlayerModel.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"
#include "core/rewards/RewardType.h"
#include "core/time/TimeHelper.h"
#include "engine/Engine.h"
#include "impact/trees/TreeOrderCelebrations.h"
#include "sdk/ShareSheet.h"
#include "ui/shell/ResourceLoader.h"

namespace vallowyn {
namespace {

constexpr Logger LadderItemViewModelLog("LadderItemViewModel");

// The first two levels wait a while after the first tree was earned before they may plant it.
constexpr int FirstTreeLevels = 2;

// Each inventory item counts as one tree, so the size of the list is the player's total.
int TreeCount(const UserInventoryModel& inventory) {
    return static_cast<int>(inventory.InventoryItems.size());
}

// The key art as the file that the share sheet passes on, or nothing when the pack has no file for it.
std::optional<SharedFile> KeyArtFile() {
    const auto path = Engine::Current().GetContent().FindFile(ContentKind::Picture, LadderItemViewModel::ShareKeyArt);
    if (!path) return std::nullopt;
    // Binary mode matters: in text mode some platforms translate line-end bytes, which would
    // corrupt the picture.
    std::ifstream file(*path, std::ios::binary);
    if (!file) return std::nullopt;
    return SharedFile{.Name = "Image.png", .Bytes = std::string(std::istreambuf_iterator<char>(file), {})};
}

} // namespace

void LadderRewardViewModel::Describe(Fields<LadderRewardViewModel>& fields) {
    using Self = LadderRewardViewModel;
    fields.Base<ViewModelBase>()
        .Property("IsDisplayable", &Self::IsDisplayable)
        .Property("AddressableSpritePath", &Self::AddressableSpritePath)
        .Property("ResourceSpritePath", &Self::ResourceSpritePath)
        .Property("IsAddressableIcon", &Self::IsAddressableIcon)
        .Property("ContentsString", &Self::ContentsString)
        .Property("IsHighlightReward", &Self::IsHighlightReward)
        .Property("ItemTitle", &Self::ItemTitle)
        .Property("ItemDescription", &Self::ItemDescription);
}

void LadderRewardViewModel::Register(ServiceContainer& services) {
    _resources = services.Resolve<IResourceService>();
    _localization = services.Resolve<ILocalizationService>();
}

// Fills one tile from its reward. IsDisplayable is set to true last, after a case has filled the
// texts, and every early return hides the tile, so a reused tile never shows the texts of an
// earlier reward as if they were its own.
void LadderRewardViewModel::Set(const Data& data) {
    const Reward& reward = data.LadderReward;
    IsHighlightReward.Set(data.IsHighlight);
    // Starts at false because the tree and chest cases use the built-in ResourceSpritePath; the
    // resource case alone turns it on, once its own icon path is set.
    IsAddressableIcon.Set(false);
    switch (reward.Type) {
    case RewardType::Tovrel: {
        const std::string quantity = ShortestText(reward.Quantity);
        ResourceSpritePath.Set(TreeIcon);
        ContentsString.Set(Format("+{0}", reward.Quantity));
        ItemTitle.Set(_localization->Get("LOC_GI_PLANT_REAL_TREES_TOOLTIP_TITLE", quantity));
        ItemDescription.Set(_localization->Get("LOC_GI_PLANT_REAL_TREES_TOOLTIP_DESCRIPTION", quantity));
        break;
    }
    case RewardType::RewardBox:
        ResourceSpritePath.Set(BoxIcon);
        ContentsString.Set(_localization->Get("LOC_GI_CHEST_REWARD"));
        ItemTitle.Set(_localization->Get("LOC_GI_CHEST_REWARD"));
        ItemDescription.Set(_localization->Get("LOC_GI_CHEST_DESCRIPTION"));
        break;
    case RewardType::Resource: {
        const auto resource = _resources ? _resources->GetResource(reward.Id) : nullptr;
        // Without a definition there is no icon, name or description to show, so the tile is
        // hidden.
        if (!resource || !resource->Definition) return IsDisplayable.Set(false);
        AddressableSpritePath.Set(resource->Definition->RewardBundleIcon);
        ItemTitle.Set(_localization->Get(resource->Definition->Name));
        ItemDescription.Set(_localization->Get(resource->Definition->Description));
        ContentsString.Set(Format("{0}", reward.Quantity));
        IsAddressableIcon.Set(true);
        break;
    }
    default: return IsDisplayable.Set(false);
    }
    IsDisplayable.Set(true);
}

void LadderItemViewModel::Describe(Fields<LadderItemViewModel>& fields) {
    using Self = LadderItemViewModel;
    fields.Base<ViewModelBase>()
        .Property("IsDisplayable", &Self::IsDisplayable)
        .Property("LadderRank", &Self::LadderRank)
        .Property("HasAchievedRank", &Self::HasAchievedRank)
        .Property("ClaimButtonEnabled", &Self::ClaimButtonEnabled)
        .Property("ShowClaimBackground", &Self::ShowClaimBackground)
        .Property("HasAction", &Self::HasAction)
        .Property("ShareButtonEnabled", &Self::ShareButtonEnabled)
        .Property("ShareReward", &Self::ShareReward)
        .Property("ShareTitle", &Self::ShareTitle)
        .Property("ShareDescription", &Self::ShareDescription)
        .Property("ShareFont", &Self::ShareFont)
        .Property("FirstTreeTimerEnabled", &Self::FirstTreeTimerEnabled)
        .Property("FirstTreeTimer", &Self::FirstTreeTimer)
        .Property("ShareImage", &Self::ShareImage)
        .Property("LadderRewards", &Self::LadderRewards)
        .Command("PlantTrees", &Self::PlantTrees)
        .Command("Share", &Self::Share);
}

void LadderItemViewModel::Register(ServiceContainer& services) {
    _localization = services.Resolve<ILocalizationService>();
    _tovrel = services.Resolve<ITovrelService>();
    _ladder = services.Resolve<ITovrelRewardLadderService>();
    _resourceLoader = services.Resolve<ResourceLoader>();
    _sharedPlayer = services.Resolve<ISharedPlayerService>();
    _shareSheet = services.Resolve<IShareSheet>();
    _celebrations = services.Resolve<TreeOrderCelebrations>();
}

// Without a ladder model no level counts as completed, which makes the row with index 0 the next
// one.
int LadderItemViewModel::LevelsCompleted() const {
    return _data.TovrelLadderModel ? _data.TovrelLadderModel->LevelsCompleted.Value() : 0;
}

double LadderItemViewModel::Balance() const {
    return _tovrelResource ? _tovrelResource->Balance.Value() : 0;
}

// Rows below the completed count are achieved, and the next one is too once its points suffice.
// With 3 levels completed, rows 0 to 2 are achieved, row 3 depends on the balance, and row 4 is
// not achieved however high the balance is.
bool LadderItemViewModel::IsAchieved(int levelsCompleted, double balance) const {
    return Index() < levelsCompleted || (Index() == levelsCompleted && HasEnoughPoints(balance));
}

// Turns this row into the given level and may run again on the same row. The old subscriptions and
// wait go first, since their callbacks would otherwise act on the new level with the old one's
// values. Both buttons stay off while the inventory is awaited, and remain off if it fails.
Task<> LadderItemViewModel::Fill(Data data) {
    _progress.Clear();
    StopFirstTreeWait();
    _data = std::move(data);
    ClaimButtonEnabled.Set(false);
    ShowClaimBackground.Set(false);
    ShareButtonEnabled.Set(false);
    // The pictures repeat in order along the ladder: with three paths, the row at index 7 takes
    // picture 7 % 3 = 1.
    ShareImage.Set(ShareImagePaths[static_cast<std::size_t>(Index()) % ShareImagePaths.size()]);

    const auto inventory = co_await _tovrel->GetInventory(/*flushCache=*/true);
    if (inventory.HasError()) {
        LadderItemViewModelLog.Error("{}", inventory.ErrorCode);
        co_return;
    }
    _lastInventoryCount = TreeCount(*inventory.Response);

    const auto points = _ladder->GetLadderResourceModel();
    if (points.HasError()) {
        IsDisplayable.Set(false);
        co_return;
    }
    // Has to be set before Balance and SubscribeToProgress are used below: the first would report
    // 0 points, and the second dereferences it.
    _tovrelResource = points.Response;

    const int levelsCompleted = LevelsCompleted();
    HasAchievedRank.Set(IsAchieved(levelsCompleted, Balance()));
    // The index counts from zero and the rank shown from one, so index 4 reads "5".
    LadderRank.Set(std::to_string(Index() + 1));
    SubscribeToProgress();
    // SetClaimState reads this flag, and HasAction reads the button that SetClaimState sets, so
    // the order of these steps matters.
    _isActiveLadderFocus = Index() == levelsCompleted;
    SetShareFocus(levelsCompleted - 1);
    SetClaimState(Balance());
    HasAction.Set(ClaimButtonEnabled.Value());

    // Reset before summing, so that a refilled row does not carry over the trees of its former
    // level. Two tree rewards of 1 and 2 give 3, while other reward types add nothing.
    _treesOnClaim = 0;
    std::vector<LadderRewardViewModel::Data> tiles;
    for (const Reward& reward : _data.RewardsUponAchievingRank) {
        if (reward.Type == RewardType::Tovrel) _treesOnClaim += reward.Quantity;
        tiles.push_back({.LadderReward = reward, .IsHighlight = false});
    }
    LadderRewards.Set(tiles);
    IsDisplayable.Set(true);
}

// Levels well below the next one can no longer change, and follow nothing.
void LadderItemViewModel::SubscribeToProgress() {
    // With 5 levels completed, rows 0 to 3 follow nothing. Row 4 still does, because it holds the
    // share button and must give it up when the sixth level is completed.
    if (Index() + 1 < LevelsCompleted() || !_data.TovrelLadderModel) return;
    _data.TovrelLadderModel->LevelsCompleted.Subscribe(_progress, [this](int value) { OnLevelsCompleted(value); });
    _tovrelResource->Balance.SubscribeToChanges(_progress, [this](double balance) { SetClaimState(balance); });
}

// Hands the roles on as the count moves. When it goes from 3 to 4, row 3 loses the claim and gains
// the share button, and row 4 becomes the one that may be claimed.
void LadderItemViewModel::OnLevelsCompleted(int levelsCompleted) {
    HasAchievedRank.Set(IsAchieved(levelsCompleted, Balance()));
    _isActiveLadderFocus = Index() == levelsCompleted;
    SetShareFocus(levelsCompleted - 1);
    SetClaimState(Balance());
    HasAction.Set(ClaimButtonEnabled.Value());
}

// The share button belongs to the last completed level, so callers pass the completed count minus
// one. With nothing completed that is -1, which matches no row. The contribution loads detached,
// and switches the button off again if it fails.
void LadderItemViewModel::SetShareFocus(int index) {
    const bool hasFocus = index == Index();
    ShareButtonEnabled.Set(hasFocus);
    if (hasFocus) LoadPlayerContribution().Detach();
}

// Only the next level may be claimed. A row that has lost that place also loses its first-tree wait, whose end would
// otherwise offer the claim again, and with it the level above.
void LadderItemViewModel::SetClaimState(double balance) {
    if (!_isActiveLadderFocus) {
        StopFirstTreeWait();
        ClaimButtonEnabled.Set(false);
        ShowClaimBackground.Set(false);
        return;
    }
    // Rows from index 2 up depend on points alone; rows 0 and 1 go on to the first-tree wait
    // below.
    if (Index() >= FirstTreeLevels) {
        ClaimButtonEnabled.Set(HasEnoughPoints(balance));
        ShowClaimBackground.Set(ClaimButtonEnabled.Value());
        return;
    }
    if (!HasEnoughPoints(balance)) {
        StopFirstTreeWait();
        ClaimButtonEnabled.Set(false);
        ShowClaimBackground.Set(false);
        return;
    }

    _sharedPlayer->UpdateFirstTreeGranted();
    const auto configuration = _tovrel->GetConfigurationDefinition();
    const std::int64_t wait = configuration ? configuration->TreeBeginPlantingTimerInSeconds : 0;
    // The wait runs from the moment the first tree was granted: granted at 1000 with a wait of
    // 600, it ends at 1600. Without a configuration the wait is 0, and the end is the grant
    // itself.
    const std::int64_t end = _sharedPlayer->GetPlayer()->FirstTreeGrantedAt + wait;
    // The background already shows during the wait, ahead of the button, because the points are
    // there and just the time is missing.
    ShowClaimBackground.Set(true);
    // A remainder of exactly 0 is not yet past, so it starts the wait, whose first tick then finds
    // nothing remaining and offers the claim.
    if (TimeHelper::GetTimeRemaining(end) < 0) {
        StopFirstTreeWait();
        ClaimButtonEnabled.Set(true);
        return;
    }
    StartFirstTreeWait(end);
}

// The wait ends itself once it is over, so nothing of it outlasts the moment the claim is offered.
void LadderItemViewModel::StartFirstTreeWait(std::int64_t end) {
    // A change of balance can bring the row here again while a wait is running; stopping it first
    // keeps a single timer per row.
    StopFirstTreeWait();
    Every(_firstTreeDisposable, 1, [this, end] {
        const std::int64_t remaining = TimeHelper::GetTimeRemaining(end);
        if (remaining > 0) {
            FirstTreeTimer.Set(TimeHelper::GetTimeRemainingStringHours(remaining, true));
            FirstTreeTimerEnabled.Set(true);
            return;
        }
        FirstTreeTimerEnabled.Set(false);
        StopFirstTreeWait();
        // Place and points are checked again here, because they were last judged when the wait
        // began.
        if (_isActiveLadderFocus && HasEnoughPoints(Balance())) ClaimButtonEnabled.Set(true);
    });
}

// Stops the timer and hides the countdown together, so that no frozen time stays on screen.
void LadderItemViewModel::StopFirstTreeWait() {
    _firstTreeDisposable.Clear();
    FirstTreeTimerEnabled.Set(false);
}

// Claims the row's level, then refreshes what can be shared. If the inventory cannot be read, it
// returns before anything is claimed.
Task<> LadderItemViewModel::ClaimLevel() {
    const auto inventory = co_await _tovrel->GetInventory(/*flushCache=*/true);
    if (inventory.HasError()) co_return StopSharing(inventory.ErrorCode);
    // The trees that this level orders count as earned from the claim on, whether it plants one, several or none.
    const int trees = static_cast<int>(_treesOnClaim);
    // The count was read before the claim, so the ordered trees are added by hand: 12 in the
    // inventory and 2 on claim make 14 in the share title. It is stored ahead of the claim so that
    // a change of completed levels during it already finds the new count.
    _lastInventoryCount = TreeCount(*inventory.Response) + trees;

    const auto claimed = GrantOrderingTrees(trees, [this] { return _ladder->ClaimCurrentLadderItem(); });
    if (claimed.HasError()) {
        LadderItemViewModelLog.Error("{}", claimed.ErrorCode);
        co_return;
    }
    // These trees are now ordered, so they must not be added to the count a second time.
    _treesOnClaim = 0;
    HasAchievedRank.Set(true);
    co_await LoadPlayerContribution();
}

// The trees that a grant orders are celebrated together once the platform has taken the orders, even if this row has
// gone by then, and not at all when they fail.
template <class Grant>
auto LadderItemViewModel::GrantOrderingTrees(int trees, Grant grant) -> decltype(grant()) {
    const bool celebrates = _celebrations && trees > 0;
    if (celebrates) _celebrations->OpenClaim();
    auto granted = grant();
    if (celebrates) _celebrations->CloseClaim(!granted.HasError());
    return granted;
}

// Without the platform's figures there is nothing true to share, so the button goes off until they come.
void LadderItemViewModel::StopSharing(const std::string& errorCode) {
    LadderItemViewModelLog.Error("{}", errorCode);
    ShareButtonEnabled.Set(false);
}

// Gathers the texts for sharing and enables the button once the platform's impact and the share
// reward are both known. ShareTitle uses _lastInventoryCount, which Fill or ClaimLevel must have
// set before.
Task<> LadderItemViewModel::LoadPlayerContribution() {
    const auto impact = co_await _tovrel->GetGlobalImpact();
    if (impact.HasError()) co_return StopSharing(impact.ErrorCode);
    const auto reward = _ladder->GetShareReward();
    if (reward.HasError()) co_return StopSharing(reward.ErrorCode);
    const ImpactItemModel* planted = impact.Response->FindItem(ImpactItemType::InventoryAssigned);
    const std::string community = planted ? planted->CurrentImpact.ToString() : std::string();

    // Remembered for the celebration of ShareContribution's grant. A reward of 1 tree gives 1,
    // while a resource reward of 50 gives 0 and merely shows "50" in ShareReward.
    _treesOnShare = reward.Response.Type == RewardType::Tovrel ? reward.Response.Quantity : 0;
    ShareButtonEnabled.Set(true);
    ShareReward.Set(Format("{0}", reward.Response.Quantity));
    ShareTitle.Set(_localization->Get("LOC_GI_LADDER_SHARE_PLAYER_CONTRIBUTION", _lastInventoryCount));
    // When the platform has no figure for the community's trees, the text shows "--" in its place.
    ShareDescription.Set(
        _localization->Get("LOC_GI_LADDER_SHARE_COMMUNITY_CONTRIBUTION", community.empty() ? "--" : community));
    ShareFont.Set(reward.Response.Type == RewardType::Resource ? reward.Response.Id : "Default");
}

// Opens the share sheet and grants the share reward only when the outcome is Shared; a dismissed
// or failed share leaves the reward ungranted and the button as it was. A missing picture does not
// stop the share, as the file is optional.
Task<> LadderItemViewModel::ShareContribution() {
    const auto inventory = co_await _tovrel->GetInventory(/*flushCache=*/false);
    if (inventory.HasError()) co_return StopSharing(inventory.ErrorCode);
    if (!_shareSheet) co_return;
    const int trees = TreeCount(*inventory.Response);
    const ShareResult result =
        co_await _shareSheet->Share({.Subject = _localization->Get("LOC_GI_LADDER_SHARE_SUBJECT", trees),
                                     .Text = _localization->Get("LOC_GI_LADDER_SHARE_MESSAGE", trees),
                                     .File = KeyArtFile()});
    if (result.Outcome != ShareOutcome::Shared) {
        LadderItemViewModelLog.Info("Did not share");
        co_return;
    }
    const auto granted =
        GrantOrderingTrees(static_cast<int>(_treesOnShare), [this] { return _ladder->ProcessShareReward(); });
    if (granted.HasError()) {
        LadderItemViewModelLog.Error("{}", granted.ErrorCode);
        co_return;
    }
    // Cleared only after a successful grant, so a failed one keeps its trees for the next attempt.
    _treesOnShare = 0;
}

} // namespace vallowyn
