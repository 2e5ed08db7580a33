/*
 * Declares the service that ties set pieces, their task chains and their nodes together. Queries
 * derive their answers from the chains, and the private start methods are shared by
 * initialization, completion and refresh.
 */
#pragma once

#include "base/async/Scope.h"
#include "contracts/island/ISetPieceService.h"

namespace vallowyn {

class INodeService;
class IPlayerConditions;
class IRewardService;
class ITaskChainService;
class IZoneService;

// Starts the task chains that restore nodes as they fall due, and rewards each finished group of them.
class SetPieceService final : public Scope, public ISetPieceService {
public:
    SetPieceService(ITaskChainService& tasks, INodeService& nodes, IPlayerConditions& conditions,
                    IRewardService& rewards, IZoneService& zones);

    void LoadStaticData(const StaticDataContext& staticData) override;
    Task<> Initialize() override;

    void HandleTaskChainComplete(const std::string& taskChainId) override;
    // Can be called repeatedly: pieces already under way are passed over.
    void Refresh() override;

    std::vector<std::shared_ptr<SetPieceDefinition>> GetActiveSetPieces() const override;
    std::shared_ptr<SetPieceDefinition> GetActiveSetPieceByNodeId(const std::string& nodeId) const override;
    bool HasActiveSetPieceTaskInNode(const std::string& nodeId) const override;
    std::shared_ptr<SetPieceDefinition> GetSetPieceTaskByTaskChainId(const std::string& taskChainId) const override;

    std::vector<std::shared_ptr<SetPieceGroupDefinition>> GetAvailableSetPieceGroups() const override;
    std::shared_ptr<SetPieceGroupDefinition>
    GetSetPieceGroupDefinitionBySetPieceId(const std::string& setPieceId) const override;
    bool IsSetPieceGroupCompleted(const std::string& setPieceGroupId) const override;
    // Completed tasks first, then the total; both are 0 for an unknown group.
    std::pair<int, int> GetSetPieceGroupProgress(const std::string& setPieceGroupId) const override;

    int GetActiveSetPieceGroupProgressForZone(int zone) const override;
    // Maps a node id to whether it may be viewed. Nodes of the zone's groups that are not viewable
    // appear with false, and other nodes are absent.
    OrderedMap<std::string, bool> GetPlayerViewableNodesInZone(int zone) const override;

private:
    using SetPieces = std::vector<std::shared_ptr<SetPieceDefinition>>;
    enum class Stage { Active, Complete };

    // In the order in which their chains were started.
    SetPieces SetPiecesAt(Stage stage) const;
    // Leaves out the ids that name no set piece.
    SetPieces Known(const std::vector<std::string>& setPieceIds) const;
    // Started includes complete: it asks whether a chain exists, not whether it is still running.
    bool IsStarted(const SetPieceDefinition& setPiece) const;
    bool IsAnyStarted(const std::vector<std::string>& setPieceIds) const;
    bool IsComplete(const std::string& setPieceId) const;
    bool AreComplete(const std::vector<std::string>& setPieceIds) const;
    bool IsAvailableToStart(const SetPieceDefinition& setPiece) const;
    bool IsAvailable(const SetPieceGroupDefinition& group) const;

    // Checks the requirements but not whether the chain is already running.
    void StartSetPiece(const SetPieceDefinition& setPiece);
    void StartAvailableGroups();
    void ShowOnNode(const std::string& nodeId, const std::string& taskChainId);
    void RewardGroup(const SetPieceGroupDefinition& group);

    // All five services are held by reference and must outlive this one.
    ITaskChainService& _tasks;
    INodeService& _nodes;
    IPlayerConditions& _conditions;
    IRewardService& _rewards;
    IZoneService& _zones;

    DefinitionMap<SetPieceDefinition> _setPieces;
    // This index and the other two are derived from _setPieces and _groups, and must be rebuilt
    // whenever those are replaced.
    DefinitionMap<SetPieceDefinition> _setPieceByTaskChainId;
    OrderedMap<std::string, SetPieces> _dependentsBySetPieceId;
    DefinitionMap<SetPieceGroupDefinition> _groups;
    DefinitionMap<SetPieceGroupDefinition> _groupBySetPieceId;
};

} // namespace vallowyn
