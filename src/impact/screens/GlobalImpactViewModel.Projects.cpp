// The Global Impact form's carousel of planting projects: one card for each stage of each active project.
#include "impact/screens/GlobalImpactViewModel.h"

#include "base/math/Random.h"
#include "contracts/impact/ITovrelService.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "core/logging/Logger.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {
namespace {

constexpr Logger GlobalImpactViewModelProjectsLog("GlobalImpactViewModel");
constexpr std::int64_t MillisecondsPerSecond = 1000;

} // namespace

// Builds the carousel from scratch, both at an opening and after a successful claim. An error
// reply leaves the present cards alone and is only recorded; the opening shows its dialog later.
Task<> GlobalImpactViewModel::GetActiveProjects() {
    const auto projects = co_await _tovrel->GetCustomerInventories();
    if (projects.HasError()) {
        _errors.push_back(projects.ErrorCode);
        GlobalImpactViewModelProjectsLog.Error("Error with global impact data: {}", projects.ErrorCode);
        co_return;
    }

    _selectedPageIndex = 0;
    std::vector<GlobalImpactProjectViewModel::Data> cards;
    std::vector<GlobalImpactPaginationItemViewModel::Data> dots;
    for (const auto& inventory : projects.Response) {
        for (int index = 0; index < static_cast<int>(inventory->Allocations.size()); ++index) {
            const CustomerInventoryAllocationModel& allocation = inventory->Allocations[index];
            const bool claimed = co_await _tovrel->IsRewardClaimed(inventory->Id, index);
            PicturePtr background;
            if (!inventory->ImageUrls.empty()) {
                // The picture is drawn at random on each load, so a stage may look different after
                // a claim. An inventory without pictures leaves the background null.
                const int picture = Random::Shared().Below(static_cast<int>(inventory->ImageUrls.size()));
                background = co_await inventory->GetImageUrl(picture);
            }
            // Contributed is what is no longer remaining: a total of 500 with 120 remaining gives
            // 380.
            GlobalImpactProjectViewModel::Data card{
                .ProjectId = inventory->ProjectId,
                .ProjectTitle = allocation.Name.ToString(),
                .ProjectDescription = allocation.Description.ToString(),
                .BackgroundImage = background,
                .Contributed = allocation.InventoryTotal - allocation.InventoryRemaining,
                .Total = allocation.InventoryTotal,
                .CustomerInventoryId = inventory->Id,
                .inventoryModel = inventory,
                .AllocationIndex = index,
                .ProjectRewards = allocation.CompletionReward,
                .ProjectSelectedCallback = Guard(
                    [this](const GlobalImpactProjectViewModel::Data& project) { OnProjectSelectedCallback(project); }),
                .ProjectCompletedCallback = Guard([this](std::string inventoryId, int allocationIndex) {
                    OnProjectCompletedCallback(std::move(inventoryId), allocationIndex);
                })};
            // All four conditions must hold: a completion time is set, it has passed, the player
            // took part, and the reward is not yet claimed. The stored time is in milliseconds and
            // is cut to whole seconds for the check, so 1999 becomes 1.
            card.IsClaimable = allocation.CompletedAt > 0 &&
                               TimeHelper::IsTimeInThePast(allocation.CompletedAt / MillisecondsPerSecond) &&
                               _tovrel->ParticipatedInAllocation(inventory->Id, index) && !claimed;
            card.TimeRemainingToClaim = co_await _tovrel->GetRemainingClaimTime(inventory->Id, index);
            // The index is the number of cards before this one is added, so the first dot gets 0
            // and dot and card keep the same position. Adding the card first would shift every dot
            // by one.
            dots.push_back({.Index = static_cast<int>(cards.size()),
                            .ClickHandler = Guard([this](int page) { SelectProject(page); })});
            cards.push_back(std::move(card));
        }
    }

    // Must be set before MoveSelection below, which checks its target against this list.
    _projectData = cards;
    ActiveGlobalImpactProjects.Set(cards);
    IsNextPageAvailable.Set(cards.size() > 1);
    SelectedProjectIndex.Set(0);
    IsPreviousPageAvailable.Set(false);
    // With no cards this is -1.
    MaxPageIndex.Set(static_cast<int>(cards.size()) - 1);
    Pagination.Set(dots);
    // A step of zero selects the first card and lights its dot, which needs Pagination filled
    // already. With no cards it does nothing.
    MoveSelection(0);
}

void GlobalImpactViewModel::MoveSelection(int step) {
    const int target = _selectedPageIndex + step;
    // A step past either end is dropped; the carousel does not wrap round as the pictures in the
    // details form do.
    if (target >= 0 && target < static_cast<int>(_projectData.size())) SelectProject(target);
}

void GlobalImpactViewModel::SelectProject(int index) {
    const int cards = static_cast<int>(_projectData.size());
    // The index is taken as given, so callers must pass one within the list; MoveSelection checks
    // it and the dots are built from the same list.
    _selectedPageIndex = index;
    SelectedProjectIndex.Set(index);
    IsPreviousPageAvailable.Set(index > 0);
    IsNextPageAvailable.Set(cards >= 2 && index < cards - 1);
    for (int dot = 0; dot < static_cast<int>(Pagination.size()); ++dot) Pagination[dot]->ToggleSelection(dot == index);
}

void GlobalImpactViewModel::OnProjectSelectedCallback(const GlobalImpactProjectViewModel::Data& project) {
    // The whole record travels as the form's state, callbacks included, which is how a claim made
    // in the details comes back to OnProjectCompletedCallback.
    if (_forms) _forms->OpenWithPrevious(FormType::ProjectImpactDetailForm, ProjectDetailsState{project});
}

void GlobalImpactViewModel::OnProjectCompletedCallback(std::string inventoryId, int index) {
    ClaimProjectReward(std::move(inventoryId), index).Detach();
}

// The platform grants the reward whether or not the form is still there to see it.
Task<> GlobalImpactViewModel::ClaimProjectReward(std::string inventoryId, int index) {
    const auto claimed = co_await _tovrel->ClaimAllocationReward(inventoryId, index);
    // After a failure the cards are not reloaded, so the pressed card keeps its placeholder while
    // the dialog is up.
    if (claimed.HasError()) {
        _errors.push_back(claimed.ErrorCode);
        ShowErrorDialog();
        co_return;
    }
    // Reloading fetches the claim flags and remaining times again, and puts the selection back on
    // the first card.
    co_await GetActiveProjects();
}

} // namespace vallowyn
