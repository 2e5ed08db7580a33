/*
 * Keeps the definitions of chapters and step chains beside one ordered map of chapter models, and
 * answers most calls with shared pointers to those models. Calls from outside either report tags
 * or name a chapter, sometimes with a step. The private helpers split the work of a report into
 * whether a chapter is due, whether its prerequisites are met and how its model advances, while a
 * flag and a list of reports carry the state of a move in progress.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contracts/narrative/INarrativeService.h"

namespace vallowyn {

// The header only holds references to these, so their full declarations are not forced on whoever
// includes it.
class IPlayerConditions;
class IRewardService;
class IStoredSettings;
class TelemetryAPI;

// Launches chapters and moves them from step to step as tags are reported.
//
// Moving on reports tags itself, and so do the actions of the step that is dispatched. Those reports wait until the
// move is over, which is what makes every step run once, whole, and before the next.
class NarrativeService final : public Scope, public INarrativeService {
public:
    using ModelResponse = ServiceResponse<std::shared_ptr<NarrativeModel>>;
    using Models = std::vector<std::shared_ptr<NarrativeModel>>;

    // Reference members have to be bound on construction and cannot be bound again, so the objects
    // behind them must outlive this service.
    NarrativeService(IPlayerConditions& conditions, TelemetryAPI& telemetry, IRewardService& rewards,
                     IStoredSettings& settings);

    ServiceResponse<Models> HandleTagsReported(const TagsReported& tags) override;
    ModelResponse LaunchNarrative(const std::string& chapterId) override;
    ModelResponse MarkStepAsComplete(const std::string& chapterId, const std::string& stepId) override;
    ModelResponse MarkChapterAsComplete(const std::string& chapterId) override;
    void DispatchNarrativeChapter(const std::string& chapterId, std::shared_ptr<NarrativeStepDefinition> step) override;

    void SetNarrativeSystemEnabled(bool enabled) override;
    // The flag is stored as its opposite: _isDisabled starts as false, so a service that was told
    // nothing answers true.
    bool GetNarrativeSystemEnabled() const override { return !_isDisabled; }
    ServiceResponse<std::vector<std::string>> GetAllChapterIds() const override;
    bool IsIdleFtueComplete() const override;

    void LoadStaticData(const StaticDataContext& staticData) override;
    std::string GetPersistenceKey() const override { return "narrative"; }
    Task<> LoadUserData(std::string userDataJson) override;
    Task<> CreateDefaultUserData() override;
    Task<> PostLoadUserData() override;
    std::string GetDataForPersistence() override;

private:
    // The work comes in as a callable that returns nothing, so a result has to leave through what
    // it captures.
    void Move(const std::function<void()>& move);
    Models ApplyReport(const TagsReported& tags);
    bool Advance(NarrativeModel& model, const TagsReported& tags);
    bool IsDueToLaunch(const NarrativeModel& model, const TagsReported& tags) const;
    bool ArePrerequisiteChaptersCompleted(const NarrativeChapterDefinition& chapter) const;
    ModelResponse FindOpenChapter(const std::string& chapterId) const;

    void AddFreshModel(const std::shared_ptr<NarrativeChapterDefinition>& chapter);
    void AddSavedModel(const std::shared_ptr<NarrativeChapterDefinition>& chapter, const NarrativeModel& saved);

    IPlayerConditions& _conditions;
    TelemetryAPI& _telemetry;
    IRewardService& _rewards;
    IStoredSettings& _settings;

    DefinitionMap<NarrativeChapterDefinition> _chapters;
    DefinitionMap<NarrativeStepChainDefinition> _stepChains;
    OrderedMap<std::string, std::shared_ptr<NarrativeModel>> _models;
    bool _isDisabled = false;

    bool _isMoving = false;
    // Kept by value: a report arrives as a reference to its sender's object, which need not last
    // until the move ends.
    std::vector<TagsReported> _waitingReports;
};

} // namespace vallowyn
