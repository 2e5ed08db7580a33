#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/async/Scope.h"
#include "base/async/Task.h"

namespace vallowyn {

class IAdWatchService;
class IContextualPlayerService;
class IDailyTaskService;
class IGameContextManager;
class IGeneratorService;
class ILocalizationService;
class INarrativeService;
class INodeService;
class IPermissionService;
class IPlantableService;
class IRewardService;
class IStoryMessageService;
class ITaskChainService;
class IUserDataCache;
struct NarrativeStepDefinition;
struct ShowTutorialEvent;
namespace TagsReportedEvent {
struct TagsReported;
}
using TagsReportedEvent::TagsReported;

// Performs the actions of every step that the narrative makes current, in one fixed order, and hands every tag report
// to the narrative, whose exit conditions end the steps, and to the daily tasks. A step never ends itself.
//
// A value that does not fit its action stops the step's run there; the step stays current all the same. What a step
// shows on the screen goes to the stage of the story screens (INarrativeStage), resolved when it is needed.
class NarrativeStepRunner final : public Scope {
public:
    struct Services {
        INarrativeService& Narrative;
        IStoryMessageService& StoryMessages;
        IRewardService& Rewards;
        IUserDataCache& Saves;
        IGeneratorService& Generators;
        ITaskChainService& TaskChains;
        IAdWatchService& AdWatch;
        IContextualPlayerService& Player;
        IGameContextManager& Contexts;
        IPlantableService& Plantables;
        INodeService& Nodes;
        IDailyTaskService& DailyTasks;
        IPermissionService& Permissions;
        ILocalizationService& Localization;
    };

    // Listens once the island has loaded.
    explicit NarrativeStepRunner(Services services);

    // Begins to run steps and to pass reports on. Reports made before are lost to the narrative and the daily tasks.
    // Listening again changes nothing, so each event is handled once.
    void Listen();

    // Runs the step's actions, whether or not the narrative dispatched it.
    Task<> RunStep(std::shared_ptr<NarrativeStepDefinition> step);

private:
    // What the island's plants and generators held when a story took the player to another map.
    struct HomeMapData {
        std::string Plantables;
        std::string TransientPlantables;
        std::string Generators;
        std::string TransientGenerators;
    };

    void HandleTagsReported(const TagsReported& tags);
    void UpdateNarrativeFromTags(const TagsReported& tags);
    void UpdateDailyTasksFromTags(const TagsReported& tags);

    void HandleStoryMessage(const NarrativeStepDefinition& step);
    void HandleOpenForm(const NarrativeStepDefinition& step);
    void HandleSceneTransition(const NarrativeStepDefinition& step);
    void HandleTimeSkip(const NarrativeStepDefinition& step);
    void HandlePersistence(const NarrativeStepDefinition& step);
    void HandleCameraAction(const NarrativeStepDefinition& step);
    void HandlePlayerService(const NarrativeStepDefinition& step);
    void HandleMessageBrokerData(const NarrativeStepDefinition& step);
    void HandleReward(const NarrativeStepDefinition& step);
    void HandGameLogicAction(const NarrativeStepDefinition& step);
    void HandleAnimalAnimation(const NarrativeStepDefinition& step);
    void HandleAnimalGrantsMergeObject(const NarrativeStepDefinition& step);
    void HandlePlantable(const NarrativeStepDefinition& step);
    Task<> HandleWait(std::string value);

    Task<> HandleMapTransition(std::string mapId);
    bool IsMainMap(const std::string& mapId);
    Task<> LeaveMainMap();
    Task<> ReturnToMainMap();

    Services _services;
    bool _isListening = false;
    // Only in memory: a game that ends away starts again at home, since the save has kept the island all along. Kept
    // until the return has brought the island back whole.
    std::optional<HomeMapData> _home;
};

} // namespace vallowyn
