/*
 * Starts set pieces when their requirements are met, marks the running chain on its node, and
 * rewards a group once all its members are complete. Progress is not stored here: it is read from
 * the task chains each time, while this class keeps definitions and indexes built from them. A
 * completed chain enters through HandleTaskChainComplete, which settles the group, frees the node,
 * starts the dependents and then lets Refresh pick up whatever else has fallen due. Both static
 * data and the task chains must be loaded before Initialize.
 */
#include "island/map/SetPieceService.h"

#include <algorithm>

#include "base/reactive/MessageBroker.h"
#include "base/text/Numbers.h"
#include "base/text/Strings.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/island/INodeService.h"
#include "contracts/island/IZoneService.h"
#include "contracts/progression/IPlayerConditions.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/ui/NavigationEvents.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/staticdata/StaticDataContext.h"

namespace vallowyn {
namespace {

bool IsSetPieceChain(const TaskChainModel& chain) {
    return chain.Definition && chain.Definition->Type() == TaskType::SetPiece;
}

// A group's id names its zone, as in "SPG_Z1_3". The tutorial's groups belong to zone 0.
bool IsInZone(const SetPieceGroupDefinition& group, int zone) {
    const std::string zoneName = "Z" + std::to_string(zone);
    // Whole parts are compared, so "SPG_Z1_3" splits into SPG, Z1 and 3 and matches zone 1, while
    // a group with Z10 does not.
    return std::ranges::any_of(Split(ToUpper(group.Id), '_'), [&](const std::string& part) {
        return part == zoneName || (zone == 0 && part == "FTUE");
    });
}

std::optional<int> NumberInZone(const SetPieceGroupDefinition& group) {
    // The last part is the number: "SPG_Z1_3" gives 3. The caller turns a missing number into 0.
    return ParseInt(Split(group.Id, '_').back());
}

} // namespace

SetPieceService::SetPieceService(ITaskChainService& tasks, INodeService& nodes, IPlayerConditions& conditions,
                                 IRewardService& rewards, IZoneService& zones)
    : _tasks(tasks), _nodes(nodes), _conditions(conditions), _rewards(rewards), _zones(zones) {}

void SetPieceService::LoadStaticData(const StaticDataContext& staticData) {
    _setPieces = staticData.GetDefinitions<SetPieceDefinition>();
    _setPieceByTaskChainId.clear();
    _dependentsBySetPieceId.clear();
    for (const auto& [id, setPiece] : _setPieces) {
        // If two set pieces name the same chain, the first one keeps it.
        _setPieceByTaskChainId.emplace(setPiece->TaskChainId, setPiece);
        // Turns the dependency round: if B needs A, B is filed under A, so that finishing A leads
        // straight to B.
        for (const std::string& needed : setPiece->GetDependedSetPieces())
            _dependentsBySetPieceId[needed].push_back(setPiece);
    }

    _groups = staticData.GetDefinitions<SetPieceGroupDefinition>();
    _groupBySetPieceId.clear();
    for (const auto& [id, group] : _groups) {
        // A set piece counts toward the first group that lists it.
        for (const std::string& member : group->GetSetPieceIds()) _groupBySetPieceId.emplace(member, group);
    }
}

Task<> SetPieceService::Initialize() {
    // NodeService does not restore the active chain id from its save, so it is put back from the
    // chains that are still running. The nodes must exist by now.
    for (const auto& setPiece : GetActiveSetPieces()) ShowOnNode(setPiece->NodeId, setPiece->TaskChainId);
    StartAvailableGroups();
    co_return;
}

// Expects the chain to be marked complete already, because the group check reads that flag. Call
// it once per completion, as a finished group is rewarded on each call. Chains that belong to no
// set piece are ignored.
void SetPieceService::HandleTaskChainComplete(const std::string& taskChainId) {
    const auto setPiece = GetSetPieceTaskByTaskChainId(taskChainId);
    if (!setPiece) return;

    const auto group = GetSetPieceGroupDefinitionBySetPieceId(setPiece->Id);
    if (group && IsSetPieceGroupCompleted(group->Id)) RewardGroup(*group);

    // Clears the node before the dependents start. One of them may sit on the same node, and
    // clearing afterwards would wipe its chain id.
    ShowOnNode(setPiece->NodeId, {});
    for (const auto& dependent : _dependentsBySetPieceId.ValueOr(setPiece->Id)) StartSetPiece(*dependent);
    Refresh();
}

void SetPieceService::RewardGroup(const SetPieceGroupDefinition& group) {
    // The rewards are granted at once, without waiting for the queued celebration.
    _rewards.ProcessRewardAction(RewardContext::SetPieceGroupCompleted, group.Rewards);

    // The island's screen hears of the completion, and ends the turn once it has told the group's story.
    const auto celebrate = [completed = SetPieceGroupCompleted{group.Id, group.Rewards}] {
        MessageBroker::Default().Publish(completed);
        MessageBroker::Default().Publish(ForceNavigationChangeEvent{.Target = FocusTarget::IdleLayer});
    };
    MessageBroker::Default().Publish(UIQueueRequested{.Type = UIEventType::SetPieceGroupUnlock, .OnStart = celebrate});
}

void SetPieceService::Refresh() {
    // SetPiecesAt returns its own list, so starting chains inside the loop does not disturb the
    // iteration.
    for (const auto& completed : SetPiecesAt(Stage::Complete)) {
        for (const auto& dependent : _dependentsBySetPieceId.ValueOr(completed->Id)) {
            // Keeps a dependent whose chain is under way or finished from being started again, for
            // instance when it is reached through two completed pieces.
            if (IsAvailableToStart(*dependent)) StartSetPiece(*dependent);
        }
    }
    StartAvailableGroups();
}

// Each group is judged at its turn, because starting one may meet the condition of the next.
void SetPieceService::StartAvailableGroups() {
    for (const auto& group : _groups.Values()) {
        if (!IsAvailable(*group)) continue;
        for (const auto& entry : Known(group->GetEntrySetPieceIds())) {
            // Checked anew for each entry, because an earlier one in the list may have changed
            // what is started.
            if (!IsStarted(*entry)) StartSetPiece(*entry);
        }
    }
}

// Each check that fails leaves without a trace, so the piece waits for a later call to try it
// again.
void SetPieceService::StartSetPiece(const SetPieceDefinition& setPiece) {
    if (!_tasks.AreTaskChainStartConditionsMet(setPiece.TaskChainId).Response) return;
    if (!AreComplete(setPiece.GetDependedSetPieces())) return;
    const auto node = _nodes.GetNode(setPiece.NodeId);
    // A hidden node takes no set piece until its fog is lifted.
    if (!node || HasFlag(node->State.Value(), NodeState::Hidden)) return;

    _tasks.StartTaskChain(setPiece.TaskChainId, RewardContext::None, true);
    // Set before the event goes out, so a subscriber that looks at the node finds the new chain.
    node->ActiveSetPieceTaskChainId.Set(setPiece.TaskChainId);
    MessageBroker::Default().Publish(SetPieceStarted{});
}

// An empty chain id clears the node; an unknown node is ignored.
void SetPieceService::ShowOnNode(const std::string& nodeId, const std::string& taskChainId) {
    if (const auto node = _nodes.GetNode(nodeId)) node->ActiveSetPieceTaskChainId.Set(taskChainId);
}

SetPieceService::SetPieces SetPieceService::SetPiecesAt(Stage stage) const {
    SetPieces setPieces;
    for (const auto& chain : _tasks.GetActiveTaskChains()) {
        // The stage selects by the flag: Active takes chains with IsComplete false, Complete those
        // with it true.
        if (!IsSetPieceChain(*chain) || chain->IsComplete != (stage == Stage::Complete)) continue;
        if (const auto setPiece = GetSetPieceTaskByTaskChainId(chain->Id)) setPieces.push_back(setPiece);
    }
    return setPieces;
}

SetPieceService::SetPieces SetPieceService::Known(const std::vector<std::string>& setPieceIds) const {
    SetPieces setPieces;
    for (const std::string& id : setPieceIds) {
        if (const auto setPiece = _setPieces.ValueOr(id)) setPieces.push_back(setPiece);
    }
    return setPieces;
}

bool SetPieceService::IsStarted(const SetPieceDefinition& setPiece) const {
    return _tasks.GetTaskChain(setPiece.TaskChainId) != nullptr;
}

bool SetPieceService::IsAnyStarted(const std::vector<std::string>& setPieceIds) const {
    // An empty list gives false, as does one whose ids are all unknown.
    return std::ranges::any_of(Known(setPieceIds), [this](const auto& setPiece) { return IsStarted(*setPiece); });
}

// An unknown id, or a chain that has not been started, counts as incomplete.
bool SetPieceService::IsComplete(const std::string& setPieceId) const {
    const auto setPiece = _setPieces.ValueOr(setPieceId);
    const auto chain = setPiece ? _tasks.GetTaskChain(setPiece->TaskChainId) : nullptr;
    return chain && IsSetPieceChain(*chain) && chain->IsComplete;
}

bool SetPieceService::AreComplete(const std::vector<std::string>& setPieceIds) const {
    // True for an empty list, so a piece without dependencies is not held back. One unknown id
    // makes the whole list incomplete.
    return std::ranges::all_of(setPieceIds, [this](const std::string& id) { return IsComplete(id); });
}

// A chain that was started but never got to its first task counts as not yet begun.
bool SetPieceService::IsAvailableToStart(const SetPieceDefinition& setPiece) const {
    const auto chain = _tasks.GetTaskChain(setPiece.TaskChainId);
    // LastCompletedTaskId guards the moment between two tasks: a chain with one task done and none
    // active has begun and must not be restarted.
    return !chain || (!chain->IsComplete && chain->LastCompletedTaskId.empty() && !chain->ActiveTask.Value());
}

bool SetPieceService::IsAvailable(const SetPieceGroupDefinition& group) const {
    // Once an entry piece is started the group is no longer available, which keeps it from being
    // started twice.
    return _conditions.MeetsConditions(group.PlayerCondition) && !IsAnyStarted(group.GetEntrySetPieceIds()) &&
           AreComplete(group.GetDependsOnSetPieceIds());
}

std::vector<std::shared_ptr<SetPieceDefinition>> SetPieceService::GetActiveSetPieces() const {
    return SetPiecesAt(Stage::Active);
}

std::shared_ptr<SetPieceDefinition> SetPieceService::GetActiveSetPieceByNodeId(const std::string& nodeId) const {
    const SetPieces active = GetActiveSetPieces();
    // The projection reads NodeId through the shared pointer. If several active pieces share the
    // node, the one started first is returned.
    const auto found = std::ranges::find(active, nodeId, &SetPieceDefinition::NodeId);
    return found == active.end() ? nullptr : *found;
}

bool SetPieceService::HasActiveSetPieceTaskInNode(const std::string& nodeId) const {
    return GetActiveSetPieceByNodeId(nodeId) != nullptr;
}

std::shared_ptr<SetPieceDefinition>
SetPieceService::GetSetPieceTaskByTaskChainId(const std::string& taskChainId) const {
    return _setPieceByTaskChainId.ValueOr(taskChainId);
}

std::vector<std::shared_ptr<SetPieceGroupDefinition>> SetPieceService::GetAvailableSetPieceGroups() const {
    auto groups = _groups.Values();
    std::erase_if(groups, [this](const auto& group) { return !IsAvailable(*group); });
    return groups;
}

std::shared_ptr<SetPieceGroupDefinition>
SetPieceService::GetSetPieceGroupDefinitionBySetPieceId(const std::string& setPieceId) const {
    return _groupBySetPieceId.ValueOr(setPieceId);
}

bool SetPieceService::IsSetPieceGroupCompleted(const std::string& setPieceGroupId) const {
    const auto group = _groups.ValueOr(setPieceGroupId);
    return group && AreComplete(group->GetSetPieceIds());
}

std::pair<int, int> SetPieceService::GetSetPieceGroupProgress(const std::string& setPieceGroupId) const {
    const auto group = _groups.ValueOr(setPieceGroupId);
    if (!group) return {0, 0};

    TaskChainProgress sum;
    // Sums tasks, not set pieces: members at 2 of 3 and 1 of 4 give 3 of 7. Unknown ids add
    // nothing.
    for (const auto& setPiece : Known(group->GetSetPieceIds())) {
        const TaskChainProgress progress = _tasks.GetTaskChainProgress(setPiece->TaskChainId);
        sum.Completed += progress.Completed;
        sum.Total += progress.Total;
    }
    return {sum.Completed, sum.Total};
}

int SetPieceService::GetActiveSetPieceGroupProgressForZone(int zone) const {
    int highest = 0;
    for (const auto& [id, group] : _groups) {
        if (!IsInZone(*group, zone)) continue;
        if (IsSetPieceGroupCompleted(id) || IsAnyStarted(group->GetSetPieceIds())) {
            // Takes the highest number rather than a count: with group 1 complete, group 2 begun
            // and group 3 untouched, the result is 2.
            highest = std::max(highest, NumberInZone(*group).value_or(0));
        }
    }
    return highest;
}

OrderedMap<std::string, bool> SetPieceService::GetPlayerViewableNodesInZone(int zone) const {
    OrderedMap<std::string, bool> viewable;
    for (const auto& [id, group] : _groups) {
        const auto nodeGroup = _zones.GetNodeGroup(group->NodeGroupId);
        if (!nodeGroup || !IsInZone(*group, zone)) continue;

        // A complete group has the last word on its nodes; among the others, the first to list a node decides.
        const bool isComplete = IsSetPieceGroupCompleted(id);
        const bool hasBegun = IsAnyStarted(group->GetSetPieceIds());
        for (const std::string& nodeId : nodeGroup->GetNodeIds()) {
            if (isComplete) {
                // Overwrites an earlier answer: a node entered as false by an unstarted group
                // becomes true here.
                viewable.insert_or_assign(nodeId, true);
            } else {
                // Leaves an existing entry alone, so a node already true through a complete group
                // stays true when an unstarted group lists it later.
                viewable.emplace(nodeId, hasBegun);
            }
        }
    }
    return viewable;
}

} // namespace vallowyn
