/*
 * Moves tutorial chapters through their steps in answer to reported tags, and publishes an event
 * for each step to be shown. HandleTagsReported passes a report to every chapter model: a started
 * one may finish its current step, and one that is not started may launch. Launching and
 * completing publish their messages inside Move, which makes reports arriving meanwhile wait until
 * the running transition is done. The models are built from the static data, so LoadStaticData
 * must come before CreateDefaultUserData or LoadUserData, and PostLoadUserData after them.
 */
#include "narrative/chapters/NarrativeService.h"

#include <algorithm>
#include <functional>
#include <ranges>
#include <utility>

#include "base/reactive/MessageBroker.h"
#include "base/text/Strings.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/progression/IPlayerConditions.h"
#include "core/json/JsonConverter.h"
#include "core/logging/Logger.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"
#include "sdk/StoredSettings.h"

namespace vallowyn {
namespace {

constexpr Logger NarrativeServiceLog("NarrativeService");

constexpr const char* DisabledSettingKey = "NarrativeDisabled";
constexpr const char* IdleFtueCompleteTag = "ftue_complete";

using NarrativeServiceStep = std::shared_ptr<NarrativeStepDefinition>;

NarrativeServiceStep FindStep(const NarrativeStepChainDefinition& chain, const std::string& stepId) {
    const auto found = std::ranges::find(chain.Items, stepId, &NarrativeStepDefinition::StepId);
    return found == chain.Items.end() ? nullptr : *found;
}

// The first step that is not disabled, from `index` on; null when the chapter ends before one.
NarrativeServiceStep FirstStepFrom(const NarrativeStepChainDefinition& chain, int index) {
    // `index` counts places in Items, so a step's Index has to match its place. With step 1
    // disabled, a search from 1 returns step 2; an index past the end gives an empty range and so
    // null.
    for (const NarrativeServiceStep& step : chain.Items | std::views::drop(index)) {
        if (!step->Disabled) return step;
        // The step marked as last ends the chapter even when it is disabled itself, so any items
        // behind it are not reached.
        if (step->IsLastStep) break;
    }
    return nullptr;
}

// One chapter's malformed expression must not keep the others from hearing the report.
bool Matches(const std::string& expression, const TagsReported& tags) {
    try {
        // An empty expression matches any report, so a step without an exit condition ends at the
        // next one.
        return expression.empty() || TagHelper::IsValid(expression, tags.Tags);
    } catch (const MalformedTagExpression& malformed) {
        NarrativeServiceLog.Error(expression, malformed);
        return false;
    }
}

} // namespace

NarrativeService::NarrativeService(IPlayerConditions& conditions, TelemetryAPI& telemetry, IRewardService& rewards,
                                   IStoredSettings& settings)
    : _conditions(conditions), _telemetry(telemetry), _rewards(rewards), _settings(settings) {}

// Returns the chapters that this report touched. A report that arrives during a move is queued and
// answered with an empty list, and chapters touched by queued reports are not returned to anyone.
ServiceResponse<NarrativeService::Models> NarrativeService::HandleTagsReported(const TagsReported& tags) {
    if (_isDisabled) return Error(ErrorCodes::NarrativeDisabled);

    Models concerned;
    if (_isMoving) {
        _waitingReports.push_back(tags);
    } else {
        Move([&] { concerned = ApplyReport(tags); });
    }
    return Ok(std::move(concerned));
}

// Runs a move and then, unless it is part of another, the reports that came in meanwhile.
void NarrativeService::Move(const std::function<void()>& move) {
    // A nested move runs at once and leaves both the flag and the queue to the outermost one.
    // LaunchNarrative called from ApplyReport is such a case.
    if (std::exchange(_isMoving, true)) return move();

    Scope untilReturn;
    // Tied to the scope rather than written after the loop, so that the flag does not stay set
    // when a move throws, which would leave later reports waiting.
    untilReturn.AtScopeEnd([this] { _isMoving = false; });
    move();
    while (!_waitingReports.empty()) {
        // The queue is swapped out before it is walked, because ApplyReport can cause new reports
        // to be appended to it. These form the next batch, and the outer loop goes on until a
        // batch leaves none behind.
        for (const TagsReported& tags : std::exchange(_waitingReports, {})) ApplyReport(tags);
    }
}

NarrativeService::Models NarrativeService::ApplyReport(const TagsReported& tags) {
    Models concerned;
    // Each model is visited once, so a report finishes at most one step of a chapter. Completion
    // is read live: a chapter completed early in the pass can let one that comes later launch on
    // the same report.
    for (const auto& model : _models.Values()) {
        if (model->IsStarted) {
            if (Advance(*model, tags)) concerned.push_back(model);
        } else if (IsDueToLaunch(*model, tags)) {
            LaunchNarrative(model->NarrativeChapterId);
            concerned.push_back(model);
        }
    }
    return concerned;
}

bool NarrativeService::Advance(NarrativeModel& model, const TagsReported& tags) {
    if (!model.StepDefinitions) return false;
    const NarrativeServiceStep step = FindStep(*model.StepDefinitions, model.CurrentStepId);
    if (!step) {
        NarrativeServiceLog.Error(
            "narrativeModel.Value.StepDefinitions.NarrativeStepDefinitions: {} - Step not found: {}",
            ErrorCodes::NarrativeStepInvalid, model.CurrentStepId);
        return false;
    }

    // The first report after a load just shows the current step again, whatever its tags. The exit
    // condition is not tested until the next report, so a step cannot end before it was shown.
    if (std::exchange(model.IsResuming, false)) {
        DispatchNarrativeChapter(model.NarrativeChapterId, step);
        return true;
    }
    if (!Matches(step->ExitCondition, tags)) return false;
    MarkStepAsComplete(model.NarrativeChapterId, step->StepId);
    return true;
}

bool NarrativeService::IsDueToLaunch(const NarrativeModel& model, const TagsReported& tags) const {
    // The cheap checks on state come before the tag expression. The player's conditions are not
    // tested here but in LaunchNarrative, which may still refuse.
    return !model.IsCompleted && model.Enabled() && ArePrerequisiteChaptersCompleted(*model.ChapterDefinition) &&
           Matches(model.ChapterDefinition->TagExpression, tags);
}

// The first prerequisite that is known decides alone.
bool NarrativeService::ArePrerequisiteChaptersCompleted(const NarrativeChapterDefinition& chapter) const {
    if (chapter.PrerequisiteNarrative.empty()) return true;

    for (const std::string& id : Split(chapter.PrerequisiteNarrative, ',')) {
        // With "a,b" and no model for a, b decides. When a has a model, b is not looked at.
        if (const auto model = _models.ValueOr(id)) return model->Enabled() && model->IsCompleted;
    }
    NarrativeServiceLog.Warn("NarrativeIds {} where not found for narrative: {}", chapter.PrerequisiteNarrative,
                             chapter.Id);
    // A chapter whose prerequisites are all unknown stays locked.
    return false;
}

NarrativeService::ModelResponse NarrativeService::LaunchNarrative(const std::string& chapterId) {
    if (_isDisabled) return Error(ErrorCodes::NarrativeDisabled);
    NarrativeServiceLog.Debug("Trying to launch Narrative: {}", chapterId);
    const ModelResponse chapter = FindOpenChapter(chapterId);
    if (chapter.HasError()) return chapter;

    NarrativeModel& model = *chapter.Response;
    const NarrativeServiceStep first = FirstStepFrom(*model.StepDefinitions, 0);
    // A chapter whose steps are all disabled cannot start.
    if (!first) return Error(ErrorCodes::NarrativeStepInvalid);
    if (model.IsStarted) return Error(ErrorCodes::NarrativeChapterAlreadyStarted);
    if (!_conditions.MeetsConditions(model.ChapterDefinition->PlayerCondition))
        return Error(ErrorCodes::ConditionsNotMet);

    // Set before the dispatch, so that code reacting to the event already finds the chapter
    // started and a second launch is refused.
    model.IsStarted = true;
    model.CurrentStepId = first->StepId;
    Move([&] { DispatchNarrativeChapter(chapterId, first); });
    return chapter;
}

NarrativeService::ModelResponse NarrativeService::MarkStepAsComplete(const std::string& chapterId,
                                                                     const std::string& stepId) {
    if (_isDisabled) return Error(ErrorCodes::NarrativeDisabled);
    const ModelResponse chapter = FindOpenChapter(chapterId);
    if (chapter.HasError()) return chapter;

    NarrativeModel& model = *chapter.Response;
    const NarrativeServiceStep step = FindStep(*model.StepDefinitions, stepId);
    if (!step) return Error(ErrorCodes::NarrativeChapterInvalid);
    // The search starts behind the named step and skips disabled ones: completing step 1 of 0 to 4
    // with step 2 disabled leads to step 3.
    const NarrativeServiceStep next =
        step->IsLastStep ? nullptr : FirstStepFrom(*model.StepDefinitions, step->Index + 1);
    // With nothing left to show, the chapter is complete. In that case only the chapter's
    // completion is published, with no NarrativeStepComplete for the final step.
    if (!next) {
        const ModelResponse completed = MarkChapterAsComplete(chapterId);
        if (completed.HasError()) {
            NarrativeServiceLog.Error(
                "NarrativeService: Error encountered while trying to mark a step ({}:{}) as complete: {}", chapterId,
                stepId, completed.ErrorCode);
        }
        return completed;
    }

    // Advanced before anything is published, so that a handler that calls back in sees the new
    // step.
    model.CurrentStepId = next->StepId;
    NarrativeServiceLog.Info("STEP complete: {} {}", chapterId, step->StepId);
    // One Move around both messages: a report that reaches HandleTagsReported because of the
    // completed step waits until the next step has been dispatched.
    Move([&] {
        MessageBroker::Default().Publish(TagsReported(TagEvent::NarrativeStepComplete, {chapterId, step->StepId}));
        _telemetry.LogTelemetry(
            TagEvent::NarrativeStepComplete,
            {{"chapterId", chapterId}, {"stepId", next->StepId}, {"tags", model.ChapterDefinition->Tags}});
        DispatchNarrativeChapter(chapterId, next);
    });
    return chapter;
}

NarrativeService::ModelResponse NarrativeService::MarkChapterAsComplete(const std::string& chapterId) {
    if (_isDisabled) return Error(ErrorCodes::NarrativeDisabled);
    const ModelResponse chapter = FindOpenChapter(chapterId);
    if (chapter.HasError()) {
        NarrativeServiceLog.Error("Narrative chapter {} encountered an error while trying to complete it: {}",
                                  chapterId, chapter.ErrorCode);
        return chapter;
    }

    NarrativeModel& model = *chapter.Response;
    // Both flags change before the publish. The completed flag makes FindOpenChapter refuse the
    // chapter from now on, so a second completion returns an error and publishes nothing.
    model.IsCompleted = true;
    model.IsStarted = false;
    NarrativeServiceLog.Info("Chapter complete: {}", chapterId);
    Move([&] {
        MessageBroker::Default().Publish(TagsReported(TagEvent::NarrativeChapterComplete));
        _telemetry.LogTelemetry(TagEvent::NarrativeChapterComplete,
                                {{"chapterId", chapterId}, {"tags", model.ChapterDefinition->Tags}});
    });
    return chapter;
}

// Each caller is inside a Move, so reports that come back while the event is handled are queued.
void NarrativeService::DispatchNarrativeChapter(const std::string& chapterId, NarrativeServiceStep step) {
    MessageBroker::Default().Publish(ShowTutorialEvent{std::move(step), chapterId});
}

// The gate for launching and completing. Callers dereference StepDefinitions after an Ok without a
// check; this rests on AddSavedModel storing no model without steps and AddFreshModel
// force-disabling a chapter that has none.
NarrativeService::ModelResponse NarrativeService::FindOpenChapter(const std::string& chapterId) const {
    const auto model = _models.ValueOr(chapterId);
    if (!model) return Error(ErrorCodes::NarrativeChapterInvalid);
    if (!model->Enabled()) return Error(ErrorCodes::NarrativeChapterIsNotActive);
    if (model->IsCompleted) return Error(ErrorCodes::NarrativeChapterAlreadyComplete);
    return Ok(model);
}

void NarrativeService::SetNarrativeSystemEnabled(bool enabled) {
    // Changes the stored setting and not the running service: the flag that the methods test is
    // read from it in LoadStaticData.
    _settings.SetInt(DisabledSettingKey, enabled ? 0 : 1);
}

ServiceResponse<std::vector<std::string>> NarrativeService::GetAllChapterIds() const {
    if (_chapters.empty()) return Error(ErrorCodes::NarrativeChapterInvalid);
    // Taken from the static data, so chapters that are disabled or have no steps are listed too.
    return Ok(_chapters.Keys());
}

bool NarrativeService::IsIdleFtueComplete() const {
    // One completed chapter carrying the tag is enough.
    return std::ranges::any_of(_models, [](const auto& entry) {
        const NarrativeModel& model = *entry.second;
        return model.IsCompleted && TagHelper::IsValid(IdleFtueCompleteTag, *model.ChapterDefinition);
    });
}

void NarrativeService::LoadStaticData(const StaticDataContext& staticData) {
    // Without a stored setting the flag keeps its value; any number above 0 disables the system.
    if (const auto setting = _settings.GetInt(DisabledSettingKey)) _isDisabled = *setting > 0;
    _stepChains = staticData.GetDefinitions<NarrativeStepChainDefinition>();
    _chapters = staticData.GetDefinitions<NarrativeChapterDefinition>();
}

Task<> NarrativeService::CreateDefaultUserData() {
    _models.clear();
    for (const auto& [id, chapter] : _chapters) AddFreshModel(chapter);
    co_return;
}

Task<> NarrativeService::LoadUserData(std::string userDataJson) {
    const auto section = JsonConverter::Deserialize<JsonValue>(userDataJson);
    // Anything but an array is read as an empty list, so all chapters then start fresh.
    const auto savedModels = FromJsonValue<std::vector<NarrativeModel>>(section.IsArray() ? section : JsonArray());

    _models.clear();
    // Driven by the static data: a saved chapter that is no longer defined is dropped, and a newly
    // defined one gets a fresh model. If an id was saved twice, the first entry counts.
    for (const auto& [id, chapter] : _chapters) {
        const auto saved = std::ranges::find(savedModels, id, &NarrativeModel::NarrativeChapterId);
        if (saved != savedModels.end()) {
            AddSavedModel(chapter, *saved);
            continue;
        }
        if (!_stepChains.contains(id))
            NarrativeServiceLog.Warn("No definitions found for Narrative ID: {}. CID: True - SCD: False", id);
        AddFreshModel(chapter);
    }
    co_return;
}

void NarrativeService::AddFreshModel(const std::shared_ptr<NarrativeChapterDefinition>& chapter) {
    const auto steps = _stepChains.ValueOr(chapter->Id);
    // A chapter without a step chain still gets a model, but a force-disabled one, so that
    // FindOpenChapter refuses it instead of handing out a null chain.
    const auto model = std::make_shared<NarrativeModel>(chapter->Id, /*isForceDisabled=*/!steps);
    model->ChapterDefinition = chapter;
    if (model->Enabled()) model->StepDefinitions = steps;
    _models.emplace(chapter->Id, model);
}

// What the steps so far had put on the screen is gone, so an unfinished chapter starts over.
void NarrativeService::AddSavedModel(const std::shared_ptr<NarrativeChapterDefinition>& chapter,
                                     const NarrativeModel& saved) {
    const auto model = std::make_shared<NarrativeModel>(saved);
    model->ChapterDefinition = chapter;
    model->StepDefinitions = _stepChains.ValueOr(chapter->Id);
    if (!model->StepDefinitions || !model->Enabled()) return;

    const NarrativeServiceStep first = FirstStepFrom(*model->StepDefinitions, 0);
    if (model->IsStarted && !model->IsCompleted && first) {
        // A chapter saved at its third step goes back to its first enabled one. IsResuming makes
        // the next report show that step, since nothing is dispatched during loading.
        model->CurrentStepId = first->StepId;
        model->IsResuming = true;
    }
    _models.emplace(chapter->Id, model);
}

Task<> NarrativeService::PostLoadUserData() {
    for (const auto& model : _models.Values()) {
        const RewardString& permissions = model->ChapterDefinition->PermissionRewards;
        // Runs over all completed chapters after a load, so their permissions are processed again
        // each time and not just at completion.
        if (!model->IsCompleted || permissions.IsEmpty()) continue;
        _rewards.ProcessRewardAction(RewardContext::NarrativeFeatureGrants, permissions);
    }
    co_return;
}

std::string NarrativeService::GetDataForPersistence() {
    Models touched = _models.Values();
    // Chapters never begun are left out, and LoadUserData builds them afresh. The filter works on
    // a list of its own and leaves _models unchanged.
    std::erase_if(touched, [](const auto& model) {
        return model->CurrentStepId.empty() && !model->IsCompleted && !model->IsStarted;
    });
    return JsonConverter::Serialize(touched);
}

} // namespace vallowyn
