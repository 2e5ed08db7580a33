#include "devtools/options/DeveloperOptionsTab.h"

#include <cctype>
#include <stdexcept>

#include <fmt/format.h>

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/backend/IUserDataCache.h"
#include "contracts/economy/IAdWatchService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/island/IGameTimeService.h"
#include "contracts/island/IGeneratorService.h"
#include "contracts/merge/IMergeService.h"
#include "contracts/progression/IDailyTaskService.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/progression/ITaskPoolService.h"
#include "contracts/progression/TaskChainModel.h"
#include "contracts/progression/TaskEvents.h"
#include "contracts/progression/TaskPoolModel.h"
#include "core/lookup/ILocalizationService.h"
#include "devtools/options/ServiceLookup.h"
#include "sdk/StoredSettings.h"

namespace vallowyn {
namespace {

constexpr int ExperienceWhenStuck = 10;
constexpr std::int64_t DailyRefreshSkip = 86500; // a day and a hundred seconds, so the bucket has surely expired
constexpr double FastTimeBeatSeconds = 0.125;    // eight extra seconds per real second

template <class... Args>
void Did(fmt::format_string<Args...> what, Args&&... args) {
    DevLog.Info("<color=cyan>DebugPanel =></color> |  {}", fmt::format(what, std::forward<Args>(args)...));
}

// The objects of the board that the player plays on, in the order of their arrival.
MergeObjectList FirstBoardObjects(const IMergeService& merge) {
    const auto model = merge.GetMergeModel();
    if (model.HasError() || !model.Response || model.Response->MergeGridModels.empty()) return {};
    return model.Response->MergeGridModels.front()->MergeObjects;
}

// "MO_Cone12" is the chain "MO_Cone" at level 12.
std::pair<std::string, int> ChainAndLevel(const std::string& id) {
    std::size_t digits = id.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(id[digits - 1]))) --digits;
    if (digits == id.size()) throw std::invalid_argument(id + " has no level at its end");
    return {id.substr(0, digits), std::stoi(id.substr(digits))};
}

// The first chain that the automation would work on: shown now, busy with a task, and not a pledge, which the player
// makes in the real world.
std::shared_ptr<TaskChainModel> FirstWorkableChain(const ITaskChainService& chains, bool skipPledges) {
    for (const auto& chain : chains.GetActiveTaskChains()) {
        if (!chain || !chains.IsDisplayable(*chain)) continue;
        const auto task = chain->ActiveTask.Value();
        if (!task || (skipPledges && task->TaskType == TaskType::Pledge)) continue;
        return chain;
    }
    return nullptr;
}

} // namespace

void DeveloperOptionsTab::OneButtonProgress() {
    if (MergeSomething() || ProgressATask()) return;
    Did("Gave Experience {0}", ExperienceWhenStuck);
    if (auto* rewards = FindService<IRewardService>()) {
        rewards->ProcessRewardAction(RewardContext::Debug,
                                     RewardString(fmt::format("RR:G:PlayerXP:XP:{}", ExperienceWhenStuck)),
                                     RewardOptions{.ForceRewardBoxFlow = false, .SuppressAnimations = false});
    }
}

// The switch outlives the run, so that a developer who tests with a throwaway save keeps it thrown away after a
// restart; the cache has a reason of its own for it, which nothing else sets or clears.
void DeveloperOptionsTab::DisableAutoSave() {
    auto* cache = RequireService<IUserDataCache>("UserDataCache");
    if (!cache) return;
    Did("Disabled Auto Save");
    _settings.SetInt(DisablePersistenceKey, 1);
    _settings.Save();
    cache->DisablePersistence(PersistStoppedBy::DebugPanel).Detach();
}

void DeveloperOptionsTab::EnableAutoSave() {
    auto* cache = RequireService<IUserDataCache>("UserDataCache");
    if (!cache) return;
    Did("Enabled Auto Save");
    _settings.SetInt(DisablePersistenceKey, 0);
    _settings.Save();
    cache->EnablePersistence(PersistStoppedBy::DebugPanel);
}

void DeveloperOptionsTab::HoldAutoSaveSwitch(const IStoredSettings& settings) {
    if (settings.GetInt(DisablePersistenceKey).value_or(0) != 1) return;
    if (auto* cache = ServiceLocator::Get<IUserDataCache>())
        cache->DisablePersistence(PersistStoppedBy::DebugPanel).Detach();
}

void DeveloperOptionsTab::PerformAMerge() {
    static_cast<void>(MergeSomething());
}

// A merge on the chosen board, else a step towards one: the overflow's head onto the board, or a tap on a spawner.
bool DeveloperOptionsTab::MergeSomething() {
    auto* merge = FindService<IMergeService>();
    if (!merge) return false;
    // The board's flag takes the objects that tasks need in when set, so the tab's field, which leaves them out, is
    // turned round.
    const auto hint = merge->GetHintCoordinates(MergeType::Personal, MergeGridIndex, /*excludeOverflow=*/true,
                                                /*excludeTaskMergeObjects=*/!ExcludeRequiredForTaskMOs);
    if (!hint.HasError() && hint.Response[0] != OverflowStackCoordinates &&
        hint.Response[1] != OverflowStackCoordinates) {
        const auto merged = merge->MergeObjects(hint.Response[0], hint.Response[1], MergeGridIndex);
        Did("Made a merge");
        return !merged.HasError();
    }

    const auto board = merge->GetGrid(0);
    if (board.HasError() || !board.Response || board.Response->IsFull()) return false;
    if (!merge->PopFirstFromOverflowStack(MergeType::Personal).HasError()) {
        Did("Pop from overflow");
        return true;
    }
    for (const MergeObjectPtr& object : FirstBoardObjects(*merge)) {
        if (object->SpawnerGuid.empty() || !object->IsMovable || object->IsClone.Value()) continue;
        merge->InteractMergeObjectbyGuid(object->Guid, AdjacentType::AnyOpenSpace);
        Did("Interact with spawner {}", object->DefinitionId);
        return true;
    }
    return false;
}

// The chains say themselves whether they show for the player's level and the time of day.
bool DeveloperOptionsTab::ProgressATask() {
    return TryProgressTaskChain();
}

// Works on the first chain only: hand in what its task needs, else make it by splitting a higher object, else gift
// it; a full board is emptied instead.
bool DeveloperOptionsTab::TryProgressTaskChain() {
    auto* chains = FindService<ITaskChainService>();
    auto* merge = FindService<IMergeService>();
    if (!chains || !merge) return false;
    const auto chain = FirstWorkableChain(*chains, /*skipPledges=*/true);
    if (!chain) return false;
    const auto task = chain->ActiveTask.Value();
    const std::vector<Reward> costs = task->CompleteCost.ToList();
    if (costs.empty()) return false;
    const Reward& required = costs.front();

    for (const MergeObjectPtr& object : FirstBoardObjects(*merge)) {
        if (!object->IsMovable || object->DefinitionId != required.Id) continue;
        merge->InteractMergeObjectbyGuid(object->Guid, AdjacentType::Burst1);
        const auto* texts = FindService<ILocalizationService>();
        Did("Contribute to <b>TaskChain</b>: <i>{}</i>", texts ? texts->Get(task->Name) : task->Name);
        return true;
    }

    if (merge->AreGridsFull(MergeType::Personal)) {
        Did("Grid is full, just sell everything");
        ClearAll();
        return true;
    }
    if (SplitTowards(required.Id)) return true;
    GrantCopies(costs, "Gifting task completion cost");
    return true;
}

// Splits the nearest object up to three levels above the one needed; two of the level below come out.
bool DeveloperOptionsTab::SplitTowards(const std::string& itemId) {
    auto* merge = FindService<IMergeService>();
    try {
        const auto [chain, level] = ChainAndLevel(itemId);
        const auto isAbove = [&](const std::string& id) {
            for (int step = 1; step <= 3; ++step)
                if (id == chain + std::to_string(level + step)) return true;
            return false;
        };
        for (const MergeObjectPtr& object : FirstBoardObjects(*merge)) {
            if (!object->IsMovable || !isAbove(object->DefinitionId)) continue;
            if (merge->SplitMergeObject(object->Coordinates, 0, AdjacentType::Burst1).HasError()) return false;
            Did("SplitMergeObject");
            return true;
        }
    } catch (const std::exception& failure) {
        DevLog.Info("<color=cyan>DebugPanel =></color> |  SplitMergeObject failed: {}", failure.what());
    }
    return false;
}

void DeveloperOptionsTab::GrantCopies(const std::vector<Reward>& costs, const char* note) {
    auto* rewards = FindService<IRewardService>();
    if (!rewards) return;
    for (const Reward& cost : costs) {
        if (note) Did("{}", note);
        rewards->ProcessRewardAction(
            RewardContext::Debug,
            RewardString::FromReward(Reward(RewardAction::Grant, cost.Type, cost.Id, cost.Quantity)));
    }
}

// Nothing is paid for what goes; one object that will not leave does not stop the rest.
void DeveloperOptionsTab::ClearAll() {
    auto* merge = FindService<IMergeService>();
    if (!merge) return;
    const auto model = merge->GetMergeModel();
    if (model.HasError() || !model.Response) return;
    for (const auto& board : model.Response->MergeGridModels) {
        for (const MergeGridCellPtr& cell : board->CellGrid.GetUnlockedCells()) {
            const MergeObjectPtr object = cell->AttachedModel.Value();
            if (!object) continue;
            try {
                static_cast<void>(merge->RemoveMergeObjectFromGrid(object));
            } catch (const std::exception& failure) {
                DevLog.Error(failure.what());
            }
        }
    }
}

void DeveloperOptionsTab::GetAllItemsForAFirstTask() {
    if (const auto* chains = FindService<ITaskChainService>()) {
        if (const auto chain = FirstWorkableChain(*chains, /*skipPledges=*/false)) {
            GrantCopies(chain->ActiveTask.Value()->CompleteCost.ToList());
            return;
        }
    }
    if (const auto* pool = FindService<ITaskPoolService>()) {
        const auto tasks = pool->GetActiveTasks();
        if (!tasks.empty() && tasks.front()) GrantCopies(tasks.front()->CompleteCost().ToList());
    }
}

void DeveloperOptionsTab::ToggleTaskDebugInformation() {
    _taskDebugInformation = !_taskDebugInformation;
    MessageBroker::Default().Publish(UserDebugInformationEvent{.ShowTaskDebugInformation = _taskDebugInformation});
    MessageBroker::Default().Publish(ActiveTaskListChangedEvent{});
}

void DeveloperOptionsTab::NewDailyTasks() {
    if (auto* daily = FindService<IDailyTaskService>()) {
        daily->AdjustTimeUntilNextRefresh(DailyRefreshSkip);
        static_cast<void>(daily->RollDailyTasksIfExpired());
    }
}

// The services that count down on their own; the game clock itself stays where it is.
void DeveloperOptionsTab::AddTime(float seconds) {
    for (ITickable* service : std::initializer_list<ITickable*>{
             FindService<ITaskChainService>(), FindService<IAdWatchService>(), FindService<IMergeService>()})
        if (service) service->Tick(seconds);
    if (auto* daily = FindService<IDailyTaskService>())
        daily->AdjustTimeUntilNextRefresh(static_cast<std::int64_t>(seconds));
}

void DeveloperOptionsTab::AddOneHour() {
    AddTime(3600);
}

void DeveloperOptionsTab::AddMinute() {
    AddTime(60);
}

void DeveloperOptionsTab::SpeedUpTime() {
    _timeDisposable.Cancel();
    _timeDisposable = Every(*this, FastTimeBeatSeconds, [] {
        for (ITickable* service :
             std::initializer_list<ITickable*>{FindService<IGeneratorService>(), FindService<ITaskChainService>(),
                                               FindService<IAdWatchService>(), FindService<IMergeService>()})
            if (service) service->Tick(1);
    });
}

void DeveloperOptionsTab::ResumeRegularSpeed() {
    _timeDisposable.Cancel();
}

void DeveloperOptionsTab::ChangeDayNightCycle() {
    if (auto* time = FindService<IGameTimeService>()) time->ChangeDayNightCycle();
}

void DeveloperOptionsTab::ResetConsentInformation() {
    if (auto* ads = FindService<IAdWatchService>()) ads->ResetConsentInformation();
}

void DeveloperOptionsTab::WatchStackableAd() {
    if (auto* ads = FindService<IAdWatchService>()) ads->QueueAdWatch(AdWatchType::Stackable, [](bool) {}, "");
}

void DeveloperOptionsTab::GenerateAdHocAd() {
    if (auto* ads = FindService<IAdWatchService>()) ads->GenerateAdHocAd();
}

void DeveloperOptionsTab::WatchSkipGeneratorTimerAd() {
    if (auto* ads = FindService<IAdWatchService>()) ads->QueueAdWatch(AdWatchType::SkipGeneratorTime, [](bool) {}, "");
}

void DeveloperOptionsTab::WatchFreeRewardBoxAd() {
    if (auto* ads = FindService<IAdWatchService>()) ads->QueueAdWatch(AdWatchType::FreeRewardBox, [](bool) {}, "");
}

void DeveloperOptionsTab::WatchClonedMergeObjectAd() {
    if (auto* ads = FindService<IAdWatchService>()) ads->QueueAdWatch(AdWatchType::ClonedMergeObject, [](bool) {}, "");
}

DebugGeography DeveloperOptionsTab::GetDebugRegion() const {
    const auto* ads = FindService<IAdWatchService>();
    return ads ? ads->ConsentDebugGeography() : DebugGeography::Disabled;
}

void DeveloperOptionsTab::SetDebugRegion(DebugGeography region) {
    if (auto* ads = FindService<IAdWatchService>()) ads->SetConsentDebugGeography(region);
}

} // namespace vallowyn
