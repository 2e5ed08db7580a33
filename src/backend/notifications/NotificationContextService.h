/*
 * Declares a scheduler of reminders that reaches the game's services through one bundle of
 * references, and itself keeps only static data and a counter. Callers load the static data before
 * they schedule, and may clear at any time, even while a scheduling run is waiting.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "contracts/backend/INotificationContextService.h"

namespace vallowyn {

class IAdWatchService;
class IContextualPlayerService;
class IGameTimeService;
class IGeneratorService;
class ILocalNotificationService;
class ILocalizationService;
class INarrativeService;
class IPlantableService;
class ISharedPlayerService;
class IStoreService;
class ITaskChainService;
class ITovrelRewardLadderService;
class ITovrelService;
class IVIPService;
struct ConfigurationDefinition;
// A declaration is enough for the return type and the references below. Code that builds the facts
// or reads them needs the full definition.
struct ReminderFacts;

// Gathers the state of the game when the player leaves, and schedules the reminders that it calls for.
class NotificationContextService final : public Scope, public INotificationContextService {
public:
    // Members with names keep the many services from being mixed up at construction. Copying the
    // bundle copies references and no services, so each service has to outlive this object.
    struct Dependencies {
        ILocalNotificationService& Notifications;
        ITaskChainService& TaskChains;
        IAdWatchService& AdWatch;
        IStoreService& Store;
        IPlantableService& Plantables;
        INarrativeService& Narrative;
        ILocalizationService& Localization;
        IGameTimeService& GameTime;
        IGeneratorService& Generators;
        IContextualPlayerService& ContextualPlayer;
        ISharedPlayerService& SharedPlayer;
        ITovrelService& Tovrel;
        ITovrelRewardLadderService& Ladder;
        IVIPService& Vip;
    };

    explicit NotificationContextService(Dependencies services) : _services(services) {}

    void LoadStaticData(const StaticDataContext& staticData) override;
    void ClearLocalNotifications() override;
    Task<> ScheduleLocalNotifications() override;

private:
    ReminderFacts GatherFacts() const;
    void GatherStoreFacts(ReminderFacts& facts) const;
    void GatherIslandFacts(ReminderFacts& facts) const;
    std::int64_t SecondsToFirstPlanting() const;

    Dependencies _services;
    DefinitionMap<LocalNotificationDefinition> _localNotificationDefinitions;
    // Null until LoadStaticData has run, so it is tested before use.
    std::shared_ptr<ConfigurationDefinition> _configurationDefinition;
    // Only compared for a change; the number itself has no meaning.
    int _timesCleared = 0;
};

} // namespace vallowyn
