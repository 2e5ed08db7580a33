/*
 * Builds and steps through the pages that present granted currencies, merge objects, animal cards,
 * tree points and VIP benefits. The constructors that take rewards do the heavy work: they look
 * each reward up in the services, fill a page view model and add a line to the shared summary, so
 * balances and progress are those at construction. On entry a page shows its first item, each
 * OnNext shows another, and the one after the last raises the page's displayed event; OnSkip
 * raises REWARD_SKIPPED at once. A page with nothing to show raises its displayed event on entry,
 * so the flow passes straight through it.
 */
#include "store_ui/flow/RewardPageStates.h"

#include <algorithm>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "base/text/Numbers.h"
#include "contracts/animals/AnimalModel.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/economy/IVIPService.h"
#include "contracts/impact/ITovrelRewardLadderService.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/merge/IMergeLookup.h"
#include "contracts/progression/ITaskChainService.h"
#include "core/format/NumberFormatter.h"
#include "core/lookup/ILocalizationService.h"
#include "core/rewards/RewardType.h"
#include "store_ui/flow/RewardBoxViewModel.h"

namespace vallowyn {
namespace {

// The pass raises a grant unless the grant turned that off for its currency.
float VipMultiplierFor(const RewardFlowServices& services, const Reward& reward, const ResourceDefinition& definition,
                       const RewardOptions& options) {
    // Exclusions are currency types while a reward carries a string id, so the two are matched by
    // the enumerator's name. An id that differs from that name in any character is not excluded.
    const auto& excluded = options.DisableVipMultiplierForCurrencyTypes;
    const bool allowed = std::ranges::none_of(excluded, [&](CurrencyType type) { return EnumName(type) == reward.Id; });
    const auto vip = services.Vip.GetVIP();
    // The value -1 stands for no multiplier. Callers test for a value above zero, and the summary
    // line receives the -1 unchanged.
    if (!allowed || !vip || !vip->IsVIPActive() || definition.VIPGrantMultiplierPercentage <= 0) return -1;
    return definition.VIPGrantMultiplierPercentage;
}

// A currency without a picture of its own bundle shows its plain icon, large.
const std::string& BundleIcon(const ResourceDefinition& definition) {
    return definition.RewardBundleIcon.empty() ? definition.Icon : definition.RewardBundleIcon;
}

// Fills what the currency and tree-point pages share, and answers the multiplier shown with it.
float FillResource(const RewardFlowServices& services, const Reward& reward, const ResourceModel& model,
                   const RewardOptions& options, RewardBoxResourceViewModel& page) {
    // The definition is dereferenced unchecked, so a caller must first make sure that the model
    // has one, as both constructors that call this do.
    const ResourceDefinition& definition = *model.Definition;
    const double balance = model.Balance.Value();
    page.Name.Set(services.Texts.Get(definition.Name));
    page.Icon.Set(BundleIcon(definition));
    page.Quantity.Set(NumberFormatter::FormatNumberString(reward.Quantity));
    page.WalletQuantity.Set(NumberFormatter::FormatNumberString(balance));
    page.RewardBundleTemplatePath.Set(definition.RewardBundleTemplate);

    const auto ladder = services.Ladder.GetLadderResourceModel();
    // The ladder counts a single resource, so progress is filled in only when this reward is that
    // resource. After a failed lookup the page simply shows no progress.
    const bool onLadder = !ladder.HasError() && ladder.Response && ladder.Response->Id == reward.Id;
    page.HasMinBalanceForReward.Set(onLadder);
    if (onLadder) {
        const int required = services.Ladder.GetPointsRequiredForCurrentLadderItem();
        // A balance of 30 with 40 required gives 0.75, which cannot be claimed yet; 50 of 40 gives
        // 1.25, as nothing caps the value here. With zero points required the division is avoided
        // and progress counts as full.
        const float progress = required > 0 ? static_cast<float>(balance / required) : 1.0f;
        page.RewardProgress.Set(progress);
        page.RewardProgressText.Set(fmt::format("{}/{}", NumberFormatter::FormatNumberString(balance), required));
        page.CanClaimMinBalanceReward.Set(progress >= 1);
    }

    const float multiplier = VipMultiplierFor(services, reward, definition, options);
    // The multiplier is only shown beside the quantity; the quantity set above is the reward's own
    // and is not scaled by it. Without a multiplier both properties keep the values the new page
    // came with.
    if (multiplier > 0) {
        page.HasVipMultiplier.Set(true);
        page.VipMultiplierValue.Set(ShortestText(multiplier));
    }
    return multiplier;
}

// Quantity is already formatted text here, while WalletQuantity stays a raw number. The multiplier
// is the one FillResource returned, so the page and its summary line agree.
RewardBoxSummaryViewModel::Data ResourceLine(const Reward& reward, const ResourceModel& model, float multiplier) {
    const ResourceDefinition& definition = *model.Definition;
    return {.Icon = BundleIcon(definition),
            .WalletIcon = definition.Icon,
            .Quantity = NumberFormatter::FormatNumberString(reward.Quantity),
            .ShowWalletIcon = true,
            .ShowWalletNoIcon = false,
            .WalletQuantity = model.Balance.Value(),
            .ResourceRewardBundlePath = definition.RewardBundleTemplate,
            .ShowWallet = true,
            .ShowQuantity = true,
            .VipMultiplier = multiplier};
}

void AddSummaryLine(RewardBoxViewModel& viewModel, const RewardBoxSummaryViewModel::Data& line) {
    viewModel.Summary.Add(MakeViewModelFrom<RewardBoxSummaryViewModel>(line));
}

// What every page does to show an item.
void ShowItem(RewardBoxViewModel& viewModel, BoolProperty& panel, bool isRare, bool withAppearSound) {
    // Callers put the item into the view model before calling this, so the trigger fires with the
    // new content in place. The panel differs by page: list pages pass the shared rewards panel,
    // single pages pass their own flag.
    viewModel.ShowTextPrompt.Set(false);
    panel.Set(true);
    viewModel.NextRewardTrigger.Set();
    viewModel.PlayAudio(isRare);
    if (withAppearSound) viewModel.PlayRewardAppearAudio();
}

} // namespace

template <class ItemViewModel>
void RewardListPageState<ItemViewModel>::OnEnter() {
    // Starting at -1 lets HandleNext show the first item through the same path as a tap, and
    // entering the state again replays the list from the start.
    _currentIndex = -1;
    // An empty list turns no flag on and listens to nothing, because the HandleNext below raises
    // the displayed event straight away.
    if (!_itemVMs.empty()) {
        Flag().Set(true);
        _nextHandler = _viewModel.OnNext.Add([this] { HandleNext(); });
        _skipHandler = _viewModel.OnSkip.Add([this] { HandleSkip(); });
    }
    HandleNext();
}

template <class ItemViewModel>
void RewardListPageState<ItemViewModel>::OnExit() {
    // Only this page's own flag is cleared. The shared rewards panel stays as it is for a page
    // that may follow, and RewardSummaryState hides it.
    Flag().Set(false);
    _viewModel.OnNext.Remove(_nextHandler);
    _viewModel.OnSkip.Remove(_skipHandler);
}

template <class ItemViewModel>
void RewardListPageState<ItemViewModel>::HandleNext() {
    ++_currentIndex;
    // With two items, entry shows index 0 and the first tap index 1; the second tap makes the
    // index 2, which raises the event. The return keeps that index from being used on the list.
    if (_currentIndex >= static_cast<int>(_itemVMs.size())) {
        StateEvent.Raise(_displayed);
        return;
    }
    const auto index = static_cast<std::size_t>(_currentIndex);
    Show(_itemVMs[index]);
    ShowItem(_viewModel, _viewModel.RewardsPanelVisible, IsRare(index), true);
}

// The member templates are defined in this source file, so other files can link only against the
// item types instantiated here. A list page for a new item type needs its own line.
template class RewardListPageState<RewardBoxResourceViewModel>;
template class RewardListPageState<RewardBoxMergeObjectViewModel>;
template class RewardListPageState<RewardBoxAnimalCardViewModel>;

// The options parameter has been moved from by the time the body runs, so the loop has to read the
// member instead.
RewardResourceState::RewardResourceState(RewardBoxViewModel& viewModel, std::vector<Reward> resources,
                                         RewardOptions rewardOptions)
    : RewardListPageState(viewModel, RewardFlowEvents::RESOURCE_DISPLAYED), _rewardOptions(std::move(rewardOptions)) {
    const RewardFlowServices& services = viewModel.GetServices();
    for (Reward& reward : resources) {
        const auto model = services.Resources.GetResource(reward.Id);
        if (!model || !model->Definition) continue; // the resource service has reported the unknown id
        auto page = MakeViewModel<RewardBoxResourceViewModel>();
        const float multiplier = FillResource(services, reward, *model, _rewardOptions, *page);
        // FillResource sets this flag, so the check has to come after that call.
        if (page->HasMinBalanceForReward.Value()) page->RewardDescription.Set("Tree Currency");
        AddSummaryLine(viewModel, ResourceLine(reward, *model, multiplier));
        // The three lists grow together, and only for rewards that passed the check above, because
        // IsRare uses a page's index to look into _resources. The reward is moved last, after
        // everything that reads it.
        _itemVMs.push_back(std::move(page));
        _vipMultipliers.push_back(multiplier);
        _resources.push_back(std::move(reward));
    }
}

BoolProperty& RewardResourceState::Flag() {
    return _viewModel.ShowResourceRewards;
}

void RewardResourceState::Show(const std::shared_ptr<RewardBoxResourceViewModel>& item) {
    _viewModel.ResourceVM.Set(item);
}

RewardMergeObjectState::RewardMergeObjectState(RewardBoxViewModel& viewModel, std::vector<Reward> mergeObjectRewards)
    : RewardListPageState(viewModel, RewardFlowEvents::MERGE_OBJECT_DISPLAYED) {
    const RewardFlowServices& services = viewModel.GetServices();
    for (Reward& reward : mergeObjectRewards) {
        const auto definition = services.Merge.GetMergeObjectDefinition(reward.Id);
        if (!definition) continue;
        const auto rarity = services.Merge.GetMergeObjectRarity(reward.Id);
        // An object without a rarity gets index 0, which IsRare treats as common, since it asks
        // for an index above 3.
        const int rarityIndex = rarity ? rarity->Index : 0;
        const std::string level = std::to_string(services.Merge.GetMergeObjectLevel(reward.Id));
        const int balance = services.Merge.GetMergeObjectBalance(reward.Id);
        const bool needed = services.TaskChains.IsNeededInActiveTask(reward.Type, reward.Id);

        auto page = MakeViewModel<RewardBoxMergeObjectViewModel>();
        page->Name.Set(services.Texts.Get(definition->Name));
        page->Level.Set(level);
        page->Icon.Set(definition->Icon);
        page->Quantity.Set(reward.QuantityText());
        page->RarityIndex.Set(rarityIndex);
        page->WalletQuantity.Set(std::to_string(balance));
        page->ShowNeededForTasks.Set(needed);
        // Lines join the summary in the order the rewards are handled, whether or not the player
        // ever reaches their pages. An object whose definition was not found gets neither a page
        // nor a line.
        AddSummaryLine(viewModel,
                       {.Icon = definition->Icon,
                        .WalletIcon = definition->Icon,
                        .Quantity = reward.QuantityText(),
                        .ShowWalletIcon = false,
                        .ShowWalletNoIcon = true,
                        .WalletQuantity = static_cast<double>(balance),
                        .ShowWallet = true,
                        .IsNeededForTask = services.TaskChains.IsNeededInActiveTask(RewardType::MergeObject, reward.Id),
                        .ShowLevel = true,
                        .Level = level,
                        .RarityIndex = rarityIndex,
                        .ShowMergeObject = true,
                        .ShowQuantity = true});
        _itemVMs.push_back(std::move(page));
        _mergeObjectRewards.push_back(std::move(reward));
    }
}

BoolProperty& RewardMergeObjectState::Flag() {
    return _viewModel.ShowMergeObjectRewards;
}

void RewardMergeObjectState::Show(const std::shared_ptr<RewardBoxMergeObjectViewModel>& item) {
    _viewModel.MergeObjectVM.Set(item);
}

namespace {

// The rows of the abilities that the next level keeps, each with the gain it brings; those it first unlocks are left
// out. The rows show the animal as it stands, so one the player does not own yet shows its abilities as locked.
std::vector<AnimalAbilityViewModel::Data> AbilityRows(const IAnimalService& animals, const AnimalModel& animal) {
    const auto current = animals.GetAnimalAbilitiesAtLevel(animal.DefinitionId, animal.Level.Value());
    const auto next = animals.GetAnimalAbilitiesAtLevel(animal.DefinitionId, animal.Level.Value() + 1);
    std::vector<AnimalAbilityViewModel::Data> rows;
    // The loop runs over the next level, so an ability must exist at both levels to get a row.
    // With abilities A and B now and A, B and C at the next level, the rows are A and B.
    for (const AnimalAbility& ability : next) {
        const auto same = std::ranges::find_if(
            current, [&](const AnimalAbility& known) { return known.Definition == ability.Definition; });
        if (same == current.end()) continue;
        rows.push_back({.Current = *same,
                        .Next = ability,
                        .ShowNext = true,
                        .ShowImproveAnimation = false,
                        .DisplayEfficiencyOffset = true,
                        .AnimalAvailability = animal.Availability.Value()});
    }
    return rows;
}

void FillProgress(const RewardFlowServices& services, const AnimalModel& animal, RewardBoxAnimalCardViewModel& page) {
    // The last level's row only closes the table: an animal there has nothing left to level up to.
    const AnimalLevelItem* row = animal.GetCurrentLevelItem();
    // This way out sets only the text, so the bar, CanLevelUp and the banner keep what the page
    // had before the call.
    if (!row || animal.IsAtMaxLevel()) {
        page.ProgressText.Set(services.Texts.Get(AnimalMaxLevelProgressKey));
        return;
    }
    const int xp = animal.XP.Value();
    const bool canLevelUp = xp >= row->XPRequired;
    page.ProgressText.Set(fmt::format("{}/{}", xp, row->XPRequired));
    // The cast keeps the fraction: 7 of 10 gives 0.7, where whole-number division would give 0. At
    // 12 of 10 the value is 1.2 and the animal can level up. A row that requires nothing shows a
    // full bar.
    page.ProgressPercentage.Set(row->XPRequired > 0 ? static_cast<float>(xp) / row->XPRequired : 1.0f);
    page.CanLevelUp.Set(canLevelUp);
    page.BannerTitle.Set(
        services.Texts.Get(canLevelUp ? "LOC_REWARDFLOW_LEVELUPCARD_BANNER" : "LOC_REWARDFLOW_NEWCARD_BANNER"));
    page.ShowBanner.Set(canLevelUp || animal.IsNew);
}

RewardBoxSummaryViewModel::Data AnimalLine(const RewardFlowServices& services, const Reward& reward,
                                           const AnimalModel& animal) {
    // The definition is read unchecked, as the caller has already passed over animals that have
    // none. A missing rarity counts as index 0.
    RewardBoxSummaryViewModel::Data line{.Icon = animal.Definition->CardIcon,
                                         .Quantity = "+" + reward.QuantityText(),
                                         .ShowProgress = true,
                                         .ShowLevel = false,
                                         .Level = std::to_string(animal.Level.Value()),
                                         .RarityIndex = animal.Rarity ? animal.Rarity->Index : 0,
                                         .ShowDayNight = true,
                                         .DayNightIcon = animal.GetDayNightIconPath(),
                                         .ShowAnimalDetail = true,
                                         .ShowQuantity = false};
    // A level below 1 is looked up as level 1, so such an animal's progress is measured against
    // the first row.
    const AnimalLevelItem* row = animal.Levels ? animal.Levels->GetLevel(std::max(1, animal.Level.Value())) : nullptr;
    // The row is tested first, which guards the reads of XPRequired here and below. A requirement
    // of zero or less is shown as the maximum level, so the division in the other branch always
    // has a positive divisor.
    if (!row || row->XPRequired <= 0 || animal.IsAtMaxLevel()) {
        line.Progress = services.Texts.Get(AnimalMaxLevelProgressKey);
        line.ProgressPercentage = 1;
        line.IsAtMaxLevel = true;
    } else {
        line.Progress = fmt::format("{}/{}", animal.XP.Value(), row->XPRequired);
        line.ProgressPercentage = static_cast<float>(animal.XP.Value()) / row->XPRequired;
    }
    return line;
}

} // namespace

RewardAnimalState::RewardAnimalState(RewardBoxViewModel& viewModel, std::vector<Reward> animalCardRewards)
    : RewardListPageState(viewModel, RewardFlowEvents::ANIMAL_DISPLAYED) {
    const RewardFlowServices& services = viewModel.GetServices();
    for (Reward& reward : animalCardRewards) {
        const auto found = services.Animals.GetAnimal(reward.Id);
        // A failed lookup, an empty response or a missing definition drops the reward from both
        // the pages and the summary; the rest of the list carries on.
        if (found.HasError() || !found.Response || !found.Response->Definition) continue;
        AnimalModel& animal = *found.Response;
        // The granted cards are all the experience it has, at its first level: the player meets it now.
        const bool isNew = animal.XP.Value() - reward.WholeQuantity() == 0 && animal.Level.Value() == 1;

        auto page = MakeViewModel<RewardBoxAnimalCardViewModel>();
        page->AnimalName.Set(services.Texts.Get(animal.Definition->Name));
        page->AnimalType.Set(animal.Definition->Type);
        page->Level.Set(std::to_string(animal.Level.Value()));
        page->CardIcon.Set(animal.Definition->CardIcon);
        page->Quantity.Set("+" + reward.QuantityText());
        page->DayNightIcon.Set(animal.GetDayNightIconPath());
        page->ShowStoreCardLevel.Set(false);
        // The test relies on the cards having been added to the animal's XP already. With 5 cards
        // granted, an XP of 5 at level 1 means new, while an XP of 8 means that 3 came earlier.
        page->IsNew.Set(isNew);
        // This writes to the animal model and not to the page, so building this state has an
        // effect beyond the flow's own view models, even if the card is then skipped.
        if (isNew) animal.VisualStatus.Set(AnimalVisualStatus::Hidden, true);

        const auto plantable = services.Plantables.GetPlantableDefinitionByCompanionAnimalId(reward.Id);
        if (!plantable.HasError() && plantable.Response) {
            page->PlantableName.Set(services.Texts.Get(plantable.Response->Name));
            page->BannerTitle.Set(services.Texts.Get("LOC_REWARDFLOW_NEWCARD_BANNER"));
        } else {
            page->PlantableName.Set("");
        }
        page->AnimalRarityIndex.Set(animal.Rarity ? animal.Rarity->Index : 0);
        page->RewardTextContainerColor.Set(animal.Rarity ? animal.Rarity->SecondaryColor : "");
        page->Abilities.Set(AbilityRows(services.Animals, animal));
        // FillProgress may set the banner title again, so its place after the plantable lookup
        // decides which title stays: the lookup's remains only when FillProgress leaves early.
        FillProgress(services, animal, *page);

        AddSummaryLine(viewModel, AnimalLine(services, reward, animal));
        // Pages and rewards are kept in step, with the reward moved only after the summary line
        // has read it.
        _itemVMs.push_back(std::move(page));
        _animalCardRewards.push_back(std::move(reward));
    }
}

BoolProperty& RewardAnimalState::Flag() {
    return _viewModel.ShowAnimalCardRewards;
}

void RewardAnimalState::Show(const std::shared_ptr<RewardBoxAnimalCardViewModel>& item) {
    _viewModel.AnimalCardVM.Set(item);
}

void RewardSinglePageState::OnEnter() {
    _viewModel.RewardsPanelVisible.Set(true);
    // Unlike a list page, this one does not rewind on entry: once its content has been shown,
    // entering again raises the displayed event at once.
    if (_unshown) {
        Flag().Set(true);
        _nextHandler = _viewModel.OnNext.Add([this] { HandleNext(); });
        _skipHandler = _viewModel.OnSkip.Add([this] { StateEvent.Raise(RewardFlowEvents::REWARD_SKIPPED); });
    }
    HandleNext();
}

void RewardSinglePageState::OnExit() {
    Flag().Set(false);
    _viewModel.OnNext.Remove(_nextHandler);
    _viewModel.OnSkip.Remove(_skipHandler);
}

void RewardSinglePageState::HandleNext() {
    // The exchange reads the flag and clears it in one go. With a reward, the call from OnEnter
    // shows it and the next tap raises the event; without one, the call from OnEnter raises it.
    if (!std::exchange(_unshown, false)) {
        StateEvent.Raise(_displayed);
        return;
    }
    Show();
    // The VIP page alone goes without the appear sound; it still plays the rare one through
    // ShowItem.
    const bool withAppearSound = _displayed != RewardFlowEvents::VIP_BENEFITS_DISPLAYED;
    ShowItem(_viewModel, Flag(), true, withAppearSound);
}

// The base starts out with no reward, because only the lookups below can tell whether there is
// something to show. Each early return leaves it so, and the page is then passed over without a
// summary line.
RewardRealTreePointState::RewardRealTreePointState(RewardBoxViewModel& viewModel,
                                                   std::optional<Reward> realTreePointReward,
                                                   RewardOptions rewardOptions)
    : RewardSinglePageState(viewModel, RewardFlowEvents::REAL_TREE_POINT_DISPLAYED, false),
      _rewardOptions(std::move(rewardOptions)) {
    if (!realTreePointReward) return;
    const RewardFlowServices& services = viewModel.GetServices();
    const auto model = services.Resources.GetResource(realTreePointReward->Id);
    if (!model || !model->Definition) return;

    _realTreeVM = MakeViewModel<RewardBoxRealTreePointViewModel>();
    viewModel.RealTreePointVM.Set(_realTreeVM);
    _vipMultiplier = FillResource(services, *realTreePointReward, *model, _rewardOptions, *_realTreeVM);
    // These keys go to the view as they are; it translates them.
    _realTreeVM->RewardDescription.Set("LOC_TREEWALLET_PLANTREALTREE");
    _realTreeVM->ReadyToPlantTreeText.Set("LOC_REWARD_TREE_READY_TO_PLANT");
    // Progress is filled in only for the ladder's resource, so this must follow FillResource. The
    // limit of 1 is the one that decides CanClaimMinBalanceReward, which keeps the text and the
    // claim state in agreement.
    if (_realTreeVM->HasMinBalanceForReward.Value()) {
        _realTreeVM->ProgressDescription.Set(_realTreeVM->RewardProgress.Value() >= 1
                                                 ? "LOC_REWARD_PROGRESS_TREE_EARNED"
                                                 : "LOC_REWARD_PROGRESS_TREE_UNEARNED");
    }
    AddSummaryLine(viewModel, ResourceLine(*realTreePointReward, *model, _vipMultiplier));
    _realTreePointReward = std::move(realTreePointReward);
    // Set once the view model is complete, since this is what makes OnEnter show the page.
    SetHasReward(true);
}

BoolProperty& RewardRealTreePointState::Flag() {
    return _viewModel.ShowRealTreePointReward;
}

void RewardRealTreePointState::Show() {
    _viewModel.RealTreePointVM.Set(_realTreeVM);
}

// Show does nothing for this page, so turning this flag on is what brings the benefits into view.
BoolProperty& RewardVipState::Flag() {
    return _viewModel.ShowVipRewards;
}

} // namespace vallowyn
