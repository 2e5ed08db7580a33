/*
 * Fills the wallet from two independent platform reads, one for the player's own trees and one for
 * the global figures. Initialize starts both and starts them again after each finished tree
 * celebration. Each card carries a click action that leads to OpenTreeDetails, and the details
 * form reports back through two callbacks that set and release the lock on further openings.
 * Closing tells the rest of the game through the broker before the opener's own callback runs.
 */
#include "impact/screens/TreeWalletViewModel.h"

#include <algorithm>
#include <vector>

#include "base/collections/Sorting.h"
#include "base/reactive/MessageBroker.h"
#include "base/text/Numbers.h"
#include "contracts/impact/ITovrelService.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceContainer.h"
#include "impact/screens/RealTreeDetailsViewModel.h"

namespace vallowyn {

void TreeWalletViewModel::Describe(Fields<TreeWalletViewModel>& fields) {
    using Self = TreeWalletViewModel;
    fields.Base<UiViewModel>()
        .Property("TotalGlobalTreesPlanted", &Self::TotalGlobalTreesPlanted)
        .Property("TotalGlobalTreesProgress", &Self::TotalGlobalTreesProgress)
        .Property("TotalRealTreesPlanted", &Self::TotalRealTreesPlanted)
        .Property("GlobalTreeGoalText", &Self::GlobalTreeGoalText)
        .Property("SpeedBoostMagnitude", &Self::SpeedBoostMagnitude)
        .Property("DisplaySpeedBoostIcon", &Self::DisplaySpeedBoostIcon)
        .Property("CarbonImpactCards", &Self::CarbonImpactCards)
        .Command("ShowTreeImpact", &Self::ShowTreeImpact)
        .Command("ShowRealTreeBoostDetail", &Self::ShowRealTreeBoostDetail)
        .Command("LockFormOpenAction", &Self::LockFormOpenAction);
}

void TreeWalletViewModel::Register(ServiceContainer& services) {
    _forms = services.Resolve<IForms>();
    _tovrel = services.Resolve<ITovrelService>();
    _localization = services.Resolve<ILocalizationService>();
}

void TreeWalletViewModel::Initialize(const UserReadGuard&) {
    SpeedBoostMagnitude.Set("");
    DisplaySpeedBoostIcon.Set(false);
    Load();
    MessageBroker::Default().Subscribe<UIFinished>(*this, [this](const UIFinished& finished) {
        // Other finished queue entries do not touch the trees, so they cause no reload.
        if (finished.Type == UIEventType::RealTreeCelebration) Load();
    });
}

// The two reads run side by side, and each shows what it has as soon as it has it.
void TreeWalletViewModel::Load() {
    if (!_tovrel) return;
    // Detached, so neither the caller nor the other read waits for this one.
    LoadPlayerTrees().Detach();
    LoadGlobalFigures().Detach();
}

// A failed read shows an empty wallet; the player is not troubled with it.
Task<> TreeWalletViewModel::LoadPlayerTrees() {
    const auto inventory = co_await _tovrel->GetInventory(false);
    std::vector<CarbonImpactCardViewModel::Data> cards;
    if (!inventory.HasError() && inventory.Response) {
        for (const auto& [id, item] : inventory.Response->InventoryItems) {
            // An entry without an item gets no card, and so is missing from the total below too.
            if (!item) continue;
            cards.push_back(
                {.Item = item, .CardClickAction = Guard([this](const CarbonImpactCardViewModel::Data& card) {
                                   OpenTreeDetails(card);
                               })});
        }
        // Being stable, the sort leaves trees with the same creation time in the order the
        // inventory gave them.
        StableSortByDescending(cards, [](const CarbonImpactCardViewModel::Data& card) { return card.Item->CreatedAt; });
    }
    CarbonImpactCards.Set(cards);
    // Counts the cards rather than the inventory's entries, so the number always agrees with what
    // is listed. Without localization the bare number is shown.
    TotalRealTreesPlanted.Set(
        _localization ? _localization->Get("LOC_GI_LADDER_SHARE_PLAYER_CONTRIBUTION", std::to_string(cards.size()))
                      : std::to_string(cards.size()));
}

// A failed read leaves the figures as they were.
Task<> TreeWalletViewModel::LoadGlobalFigures() {
    const auto impact = co_await _tovrel->GetGlobalImpact();
    if (!impact.HasError() && impact.Response) ShowGlobalFigures(*impact.Response);
}

// The trees are the figure of assigned inventory, wherever the platform lists it among the others.
void TreeWalletViewModel::ShowGlobalFigures(const GlobalImpactModel& impact) {
    // Compares the Stat of each figure, so the platform may list them in any order. If none
    // matches, the text, the bar and the goal all keep their former values.
    const auto trees = std::ranges::find(impact.ImpactItems, ImpactItemType::InventoryAssigned, &ImpactItemModel::Stat);
    if (trees == impact.ImpactItems.end()) return;
    const std::string planted = trees->CurrentImpact.ToString();
    // The text is shown exactly as the platform's figure prints it; only the bar needs it as a
    // number. The bar takes a fraction of the goal: a figure of 25000000 gives 25,000,000 /
    // 100,000,000 = 0.25.
    TotalGlobalTreesPlanted.Set(planted);
    // A figure that is no plain number leaves the bar where it was.
    if (const auto count = ParseFloat(planted)) TotalGlobalTreesProgress.Set(*count / GlobalTreeGoal);
    const std::string goal = IntegerText(static_cast<std::int64_t>(GlobalTreeGoal), "N0") + " trees";
    GlobalTreeGoalText.Set(_localization ? _localization->Get("LOC_TREEWALLET_GLOBALTREESPLANTED", goal) : goal);
}

// Once a tree's details have loaded, further taps wait until they close. A closed wallet is never called back.
void TreeWalletViewModel::OpenTreeDetails(const CarbonImpactCardViewModel::Data& card) {
    if (_lockFormOpenAction || !_forms || !card.Item) return;
    // The tree is handed over as a shared pointer, so it stays alive in the details form even if a
    // reload replaces the cards meanwhile. The lock is set by the form's callback and not here, so
    // a form that never finishes loading never sets it.
    _forms->OpenWithPrevious(FormType::RealTreeDetailsForm,
                             RealTreeDetailsState{.TreeModel = card.Item,
                                                  .OpenCallback = Guard([this] { LockFormOpenAction(true); }),
                                                  .CloseCallback = Guard([this] { LockFormOpenAction(false); })});
}

void TreeWalletViewModel::ShowTreeImpact() {
    if (_forms) _forms->OpenWithPrevious(FormType::GlobalImpactForm);
}

void TreeWalletViewModel::ShowRealTreeBoostDetail() {
    if (_forms) _forms->OpenWithPrevious(FormType::RealTreeBoostDetailForm);
}

// Serves both as a bound command and as the target of the details form's callbacks. It is a plain
// flag and not a count, so a single release undoes any number of locks.
void TreeWalletViewModel::LockFormOpenAction(bool locked) {
    _lockFormOpenAction = locked;
}

void TreeWalletViewModel::IsClosing() {
    MessageBroker::Default().Publish(UpdateRealTreeNotificationEvent{});
    // The callback is optional, and an opener that passes none is simply not told.
    if (const auto& callback = CurrentState().ClosingCallback) callback();
}

} // namespace vallowyn
