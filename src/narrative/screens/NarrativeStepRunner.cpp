/*
 * Turns the actions stored in a narrative step into calls on services, messages on the broker and
 * requests to the stage. The constructor subscribes only to IdleLayerLoaded; Listen then adds the
 * two subscriptions that drive the rest, one starting RunStep for a step and one passing tag
 * reports to the narrative and the daily tasks. RunStep calls the handlers in a fixed sequence,
 * and they share nothing but the step itself, so each reads its own keys from it. A handler that
 * throws ends the run in RunStep's catch, while rewards and audio volumes catch their own failures
 * and let the run continue.
 */
#include "narrative/screens/NarrativeStepRunner.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "base/async/Waits.h"
#include "base/reactive/MessageBroker.h"
#include "base/text/Numbers.h"
#include "base/text/Strings.h"
#include "contracts/animals/AnimalEvents.h"
#include "contracts/backend/IGameContextManager.h"
#include "contracts/backend/IUserDataCache.h"
#include "contracts/economy/IAdWatchService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/island/IGeneratorService.h"
#include "contracts/island/INodeService.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/island/IslandScreenEvents.h"
#include "contracts/narrative/INarrativeService.h"
#include "contracts/narrative/INarrativeStage.h"
#include "contracts/narrative/IStoryMessageService.h"
#include "contracts/narrative/StoryDefinitions.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "contracts/progression/IDailyTaskService.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/ISceneFlow.h"
#include "contracts/ui/IToastSystem.h"
#include "contracts/ui/NavigationEvents.h"
#include "core/helpers/EnumHelper.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceContainer.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "narrative/screens/NarrativeStepValues.h"
#include "ui/audio/IAudioProducer.h"
#include "ui/content/AddressableContentResolver.h"

namespace vallowyn {
namespace {

constexpr Logger NarrativeStepRunnerLog("NarrativeSystem");

// Logged after the failures that the run survives, a reward or an audio volume. The catch in
// RunStep does not add it.
constexpr const char* StallNote = "Note that if this narrative chain contains steps that lock the camera or UI, this "
                                  "may prevent progress. The design team should be notified.";

// A camera move that asks for longer than this, or for less than nothing, takes the usual time.
constexpr float LongestCameraMoveSeconds = 10;
constexpr float UsualCameraMoveSeconds = 1.25F;

using Step = NarrativeStepDefinition;

std::string Prefix(const Step& step) {
    return "Narrative (" + step.StepId + "): ";
}

// What goes to the stage has been read whole before it goes, so a value that does not fit shows nothing.

void HandleDestroySceneObject(const Step& step, INarrativeStage* stage) {
    const auto name = step.GetActionText(NarrativeAction::DestroyGameObject);
    // There is nothing to parse in this value, so a missing stage can end the handler at once. The
    // log line below is therefore written only when the request really goes to the stage.
    if (!name || !stage) return;
    NarrativeStepRunnerLog.Debug("NarrativeService ({}): Destroying object: {}", step.StepId, *name);
    stage->DestroySceneObject(step.StepId, *name);
}

void HandleCreateTemplate(const Step& step, INarrativeStage* stage) {
    const auto value = StringOf(step, NarrativeAction::CreatePrefab);
    if (!value) return;
    // A malformed value throws here whether or not there is a stage, so bad step data shows up in
    // both cases. Parts after the second are ignored.
    const auto parts = PartsOf(*value, ':', 2, NarrativeAction::CreatePrefab);
    const std::string& path = PackKeyIn(parts[0], NarrativeAction::CreatePrefab);
    if (stage) stage->CreateTemplate(step.StepId, path, parts[1]);
}

void HandleSetCanvasEnabled(const Step& step, INarrativeStage* stage) {
    const auto value = step.GetActionText(NarrativeAction::SetCanvasEnabled);
    if (!value) return;
    const auto parts = PartsOf(*value, ':', 2, NarrativeAction::SetCanvasEnabled);
    const bool enabled = BooleanIn(parts[1], NarrativeAction::SetCanvasEnabled);
    // The first part may name several canvases joined by hyphens: "Hud-Map:false" passes Hud and
    // Map together with false. A canvas name that itself holds a hyphen would be taken apart.
    if (stage) stage->SetCanvasEnabled(Split(parts[0], '-'), enabled);
}

void HandleFullscreenImage(const Step& step, INarrativeStage* stage) {
    const auto value = step.GetActionText(NarrativeAction::FullscreenImage);
    if (!value) return;
    const auto parts = PartsOf(*value, ':', 3, NarrativeAction::FullscreenImage);
    NarrativeStepRunnerLog.Debug("Narrative ({}): Found FullscreenImage: {}", step.StepId, *value);
    const std::string& path = PackKeyIn(parts[0], NarrativeAction::FullscreenImage);
    // The duration is the third part and may be a fraction: "Story/Dawn:Intro:2.5" gives the
    // picture key Story/Dawn, the text Intro and 2.5 seconds.
    const float seconds = NumberIn<float>(parts[2], NarrativeAction::FullscreenImage);
    if (stage) stage->ShowFullscreenImage(step.StepId, path, parts[1], seconds);
}

void HandleHighlight(const Step& step, INarrativeStage* stage) {
    const auto name = StringOf(step, NarrativeAction::HighlightId);
    if (!name) return;
    // The button is looked at only when there is something to highlight. An empty button name
    // counts as none, so the stage gets either a usable name or nullopt.
    const auto button = StringOf(step, NarrativeAction::MapHighlightButton);
    if (stage) stage->Highlight(step.StepId, *name, button && !button->empty() ? button : std::nullopt);
}

void HandleDynamicSwipe(const Step& step, INarrativeStage* stage) {
    const auto value = StringOf(step, NarrativeAction::MergeGridHint);
    if (!value) return;
    const auto parts = Split(*value, ':');
    // The hint type is optional. A value without a colon gets DragHint, while in "A:B" the B is
    // looked up as a MergeHintType and A goes to the stage.
    const auto type = parts.size() > 1 ? EnumHelper<MergeHintType>::Get(parts[1]) : MergeHintType::DragHint;
    if (stage) stage->ShowMergeGridHint(step.StepId, parts[0], type);
}

void HandleTaskDragHint(const Step& step, INarrativeStage* stage) {
    const auto value = StringOf(step, NarrativeAction::TaskDragHint);
    if (!value) return;
    const auto parts = PartsOf(*value, ':', 2, NarrativeAction::TaskDragHint);
    if (stage) stage->ShowTaskDragHint(step.StepId, parts[0], parts[1]);
}

void HandlePhaseUpdate(const Step& step, INarrativeStage* stage) {
    const auto value = step.GetActionText(NarrativeAction::PhaseUpdate);
    if (!value) return;
    const auto parts = PartsOf(*value, ':', 2, NarrativeAction::PhaseUpdate);
    if (stage) stage->PlayPhaseUpdate(parts[0], parts[1]);
}

void HandleStoryMessageOverride(const Step& step) {
    // Runs only from HandleStoryMessage, just before the message is played, so the overrides reach
    // the stage ahead of the message. Commas separate the entries: "A:x,B:y" overrides A with x
    // and B with y.
    const auto overrides = step.GetActionText(NarrativeAction::StoryMessageOverride);
    if (!overrides) return;
    INarrativeStage* stage = Resolve<INarrativeStage>();
    for (const std::string& entry : Split(*overrides, ',')) {
        const auto parts = PartsOf(entry, ':', 2, NarrativeAction::StoryMessageOverride);
        if (stage) stage->OverrideStoryMessage(parts[0], parts[1]);
    }
}

// Asks for the content now, so that it is there when a later step needs it.
void HandleAddressableRequest(const Step& step) {
    const auto keys = step.GetActionText(NarrativeAction::LoadAddressableAsset);
    // The resolver is looked up only when the step names keys, and without one the keys are not
    // even checked.
    auto* content = keys ? Resolve<IAddressableContentResolver>() : nullptr;
    if (!content) return;
    // Each key is checked just before it is requested. A refused key ends the step's run, but the
    // keys before it have already been requested.
    for (const std::string& key : Split(*keys, ':')) {
        content->GetAssetReferenceByKey<Template>(PackKeyIn(key, NarrativeAction::LoadAddressableAsset), {});
    }
}

void HandleAudio(const Step& step, IAudioProducer* audio) {
    if (const auto value = step.GetActionText(NarrativeAction::PlayAudio)) {
        const auto parts = Split(*value, ':');
        // Three parts play the event with a parameter: "Rain:Level:3" sets Level to 3. With one or
        // two parts only the name is used, so the second of two is ignored. The number is checked
        // even when there is no audio producer.
        if (parts.size() >= 3) {
            const int parameter = NumberIn<int>(parts[2], NarrativeAction::PlayAudio);
            if (audio) audio->PlayAudioEventByName(parts[0], parts[1], parameter);
        } else if (audio) {
            audio->PlayAudioEventByName(parts[0]);
        }
    }
    // Stopping goes by guid, and only the producer can turn a name into one, so without a producer
    // there is nothing to check or do.
    if (const auto value = step.GetActionText(NarrativeAction::StopAudio); value && audio) {
        for (const std::string& name : Split(*value, ':')) {
            audio->StopAudioEventByGuid(audio->GetGuidFromAudioEventName(name));
        }
    }
    if (const auto value = step.GetActionText(NarrativeAction::AudioIgnoreList)) {
        for (const std::string& entry : Split(*value, ':')) {
            const auto parts = PartsOf(entry, '-', 2, NarrativeAction::AudioIgnoreList);
            if (!audio) continue;
            // Only the exact word "Add" puts the event on the ignore list. Whatever else stands
            // before the hyphen takes the event off it.
            if (parts[0] == "Add")
                audio->AddAudioEventToIgnoreList(parts[1]);
            else
                audio->RemoveAudioEventFromIgnoreList(parts[1]);
        }
    }
    if (const auto value = step.GetActionText(NarrativeAction::UpdateAudioEventParam)) {
        const auto parts = PartsOf(*value, ':', 3, NarrativeAction::UpdateAudioEventParam);
        const int parameter = NumberIn<int>(parts[2], NarrativeAction::UpdateAudioEventParam);
        if (audio) audio->UpdateParamForGuid(audio->GetGuidFromAudioEventName(parts[0]), parts[1], parameter);
    }
    // One track that fails leaves the others to be set.
    if (const auto value = step.GetActionText(NarrativeAction::UpdateAudioEventVolume)) {
        for (const std::string& entry : Split(*value, ':')) {
            // The try stands inside the loop so that a failure costs one entry only:
            // "Music-0.5:Wind-x:Birds-1" sets Music and Birds and logs the error for Wind. It also
            // keeps a bad volume from ending the step's run.
            try {
                const auto parts = PartsOf(entry, '-', 2, NarrativeAction::UpdateAudioEventVolume);
                const float volume = NumberIn<float>(parts[1], NarrativeAction::UpdateAudioEventVolume);
                if (audio) audio->SetVolumeOfAudioTrack(parts[0], volume);
            } catch (const std::exception& failure) {
                NarrativeStepRunnerLog.Error(Prefix(step) + "AudioError: " + failure.what());
                NarrativeStepRunnerLog.Error(StallNote);
            }
        }
    }
}

} // namespace

// The struct is copied, but its members are references, so every service in it must outlive this
// runner.
NarrativeStepRunner::NarrativeStepRunner(Services services) : _services(services) {
    MessageBroker::Default().Subscribe<IdleLayerLoaded>(*this, [this](const IdleLayerLoaded&) { Listen(); });
}

void NarrativeStepRunner::Listen() {
    // exchange sets the flag and hands back its old value in one go. The first call sees false and
    // subscribes; a later IdleLayerLoaded sees true and returns, since a second subscription would
    // run each step twice.
    if (std::exchange(_isListening, true)) return;
    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<ShowTutorialEvent>(*this, [this](const ShowTutorialEvent& event) {
        // The run is detached, so the broker is not held up while a step waits. Nothing here keeps
        // a second event from starting another run meanwhile, so the runs of two steps can
        // overlap.
        if (event.StepDefinition) RunStep(event.StepDefinition).Detach();
    });
    broker.Subscribe<TagsReported>(*this, [this](const TagsReported& tags) { HandleTagsReported(tags); });
}

void NarrativeStepRunner::HandleTagsReported(const TagsReported& tags) {
    // The narrative gets the report first. An error there only ends UpdateNarrativeFromTags, so
    // the daily tasks still receive the same report.
    UpdateNarrativeFromTags(tags);
    UpdateDailyTasksFromTags(tags);
}

// A story that has been switched off answers every report so, and that is no fault.
void NarrativeStepRunner::UpdateNarrativeFromTags(const TagsReported& tags) {
    const auto concerned = _services.Narrative.HandleTagsReported(tags);
    // This check has to come before the general one, which would otherwise log a warning for every
    // report while the narrative is disabled.
    if (concerned.HasError(INarrativeService::ErrorCodes::NarrativeDisabled)) return;
    if (concerned.HasError()) {
        NarrativeStepRunnerLog.Warn(
            "NarrativeService returned an error ({}) while trying to handle tags reported ({}).", concerned.ErrorCode,
            Join(tags.Tags, ","));
    }
}

// Every daily task that the report completes is announced, and its notice leads to the tasks.
void NarrativeStepRunner::UpdateDailyTasksFromTags(const TagsReported& tags) {
    // Without the permission the report does not reach the daily task service at all, so it cannot
    // count towards a task.
    if (!_services.Permissions.HasPermission(Feature::DailyTasks)) return;
    const auto reports = _services.DailyTasks.HandleTagsReported(tags);
    if (reports.HasError()) return;
    for (const DailyTaskReportModel& report : reports.Response) {
        // Compares the counts as they stand after the report: 2 of 3 is passed over, 3 of 3 is
        // announced, and so is a count beyond the goal. A report without progress is skipped
        // before its numbers are read.
        if (!report.Success || !report.Progress || report.Progress->Numerator < report.Progress->Denominator) continue;
        const auto task = _services.DailyTasks.GetDailyTaskItemDefinition(report.DailyTaskId);
        auto* toasts = Resolve<IToastSystem>();
        if (task.HasError() || !task.Response || !toasts) continue;
        // The callback runs after this method has returned, so it captures nothing and resolves
        // the forms only when it is called.
        toasts->ShowTaskUpdatedToast(*report.Progress, _services.Localization.Get(task.Response->TitleKey), [] {
            if (auto* forms = Resolve<IForms>()) forms->OpenWithPrevious(FormType::GlobalImpactForm);
        });
    }
}

// The message and its follow-ups are shown however often the step runs.
void NarrativeStepRunner::HandleStoryMessage(const Step& step) {
    // Comes before RunStep looks at the metadata, so a step that has only a message still plays
    // it.
    if (step.StoryMessageId.empty()) return;
    const auto key = Split(step.StoryMessageId, ':');
    // Checked before the overrides are applied, so a bad id changes nothing on the stage.
    // "Intro:Hello" passes both parts to PlayMessage, while "Intro" throws and none of the step's
    // other actions run.
    if (key.size() < 2) throw StepValueError("The story message \"" + step.StoryMessageId + "\" names no chain");
    HandleStoryMessageOverride(step);
    _services.StoryMessages.PlayMessage(key[0], key[1], /*allowReplay=*/true);
}

void NarrativeStepRunner::HandleOpenForm(const Step& step) {
    const auto name = step.GetActionText(NarrativeAction::OpenForm);
    const FormType form = name ? EnumHelper<FormType>::Get(*name) : FormType::None;
    // A missing key and FormType::None end the same way: the forms are not resolved and nothing
    // opens.
    auto* forms = form == FormType::None ? nullptr : Resolve<IForms>();
    if (forms) forms->OpenWithPrevious(form);
}

void NarrativeStepRunner::HandleSceneTransition(const Step& step) {
    const auto name = StringOf(step, NarrativeAction::LoadScene);
    const GameScene scene = name ? EnumHelper<GameScene>::Get(*name) : GameScene::NotSupported;
    // NotSupported stands for a missing key as well, and in either case the scene flow is left
    // alone.
    auto* scenes = scene == GameScene::NotSupported ? nullptr : Resolve<ISceneFlow>();
    if (scenes) scenes->TransitTo(scene);
}

// Less than a second skips nothing.
void NarrativeStepRunner::HandleTimeSkip(const Step& step) {
    const auto value = step.GetActionText(NarrativeAction::SkipSeconds);
    // Uses ParseFloat directly and not NumberIn, so text that is no number skips nothing instead
    // of ending the run. "90" advances the generators, the task chains and the ad watch by 90
    // seconds each; "0.5" advances none of them.
    const std::optional<float> seconds = value ? ParseFloat(*value) : std::nullopt;
    if (!seconds || *seconds < 1) return;
    _services.Generators.Tick(*seconds);
    _services.TaskChains.Tick(*seconds);
    _services.AdWatch.Tick(*seconds);
}

void NarrativeStepRunner::HandlePersistence(const Step& step) {
    // Read before ForceSaveGame, so a step that holds both keys first switches saving and then
    // asks for the forced save.
    if (const auto value = step.GetActionText(NarrativeAction::SavingEnabled)) {
        const bool enabled = BooleanIn(*value, NarrativeAction::SavingEnabled);
        // Both branches pass PersistStoppedBy::Narrative, so saving is given back under the same
        // reason it was stopped with. Disabling is detached, so the log line below may be written
        // before it has finished.
        if (enabled)
            _services.Saves.EnablePersistence(PersistStoppedBy::Narrative);
        else
            _services.Saves.DisablePersistence(PersistStoppedBy::Narrative).Detach();
        NarrativeStepRunnerLog.Info("NarrativeService ({}): Autosave is now {}", step.StepId,
                                    enabled ? "enabled" : "disabled");
    }
    // Only the presence of the key counts. Its value is not read, so even false forces a save.
    if (step.TryGetAction(NarrativeAction::ForceSaveGame)) {
        NarrativeStepRunnerLog.Info("NarrativeService ({}): Forcing a player save.", step.StepId);
        _services.Saves.Persist({}, {}, /*force=*/true);
    }
}

void NarrativeStepRunner::HandleCameraAction(const Step& step) {
    const auto value = step.GetActionText(NarrativeAction::MoveCameraToPosition);
    if (!value) return;
    const auto parts = PartsOf(*value, ':', 3, NarrativeAction::MoveCameraToPosition);
    float seconds = NumberIn<float>(parts[2], NarrativeAction::MoveCameraToPosition);
    // Both limits are themselves allowed: 0 and 10 are kept, while 12 or -1 becomes 1.25.
    if (seconds > LongestCameraMoveSeconds || seconds < 0) seconds = UsualCameraMoveSeconds;
    // The coordinates are parsed while the event is being built, before Publish is called, so a
    // bad one throws and no camera move is sent. "3:4.5:12" publishes 3, 4.5 and 1.25 seconds.
    MessageBroker::Default().Publish(
        ForceCameraToPositionEvent{NumberIn<float>(parts[0], NarrativeAction::MoveCameraToPosition),
                                   NumberIn<float>(parts[1], NarrativeAction::MoveCameraToPosition), seconds});
}

void NarrativeStepRunner::HandlePlayerService(const Step& step) {
    // A missing key compares unequal to the text, so it needs no check of its own. Other tutorial
    // names have no effect here.
    if (step.GetActionText(NarrativeAction::CompleteTutorial) == "FtueSocial")
        _services.Contexts.CompleteSocialTutorial();
    // As with a forced save, the key being there is enough and its value is not read.
    if (step.TryGetAction(NarrativeAction::LevelUpPlayer)) _services.Player.ForceLevelUp();
}

void NarrativeStepRunner::HandleMessageBrokerData(const Step& step) {
    const auto value = step.GetActionText(NarrativeAction::FireMessageBrokerEvent);
    if (!value) return;
    const auto parts = Split(*value, ':');
    // Messages need different numbers of parts, so each part is checked only when a case asks for
    // it. UnselectTile needs none, while "TriggerAnimation:a:b" splits into three parts and throws
    // at argument(3), before anything is published.
    const auto argument = [&](std::size_t index) {
        if (parts.size() <= index) throw StepValueError("FireMessageBrokerEvent lacks a part in \"" + *value + "\"");
        return parts[index];
    };
    MessageBroker& broker = MessageBroker::Default();
    switch (EnumHelper<CustomBrokerEventAction>::Get(parts[0])) {
    case CustomBrokerEventAction::UnselectTile: broker.Publish(UnselectAllEvent{}); break;
    case CustomBrokerEventAction::NavigationChangeEvent:
        broker.Publish(ForceNavigationChangeEvent{EnumHelper<FocusTarget>::Get(argument(1))});
        break;
    case CustomBrokerEventAction::SetTouchControlsEnabled:
        broker.Publish(SystemSetEnableTouchInput{BooleanIn(argument(1), NarrativeAction::FireMessageBrokerEvent)});
        break;
    case CustomBrokerEventAction::TriggerAnimation:
        broker.Publish(PlayAnimationEvent{argument(1), argument(2), argument(3)});
        break;
    case CustomBrokerEventAction::SetTileInteractionEnabled:
        broker.Publish(SetTilesInteractabilityEvent{BooleanIn(argument(1), NarrativeAction::FireMessageBrokerEvent)});
        break;
    case CustomBrokerEventAction::CloseAllDialogs: broker.Publish(CloseStoryMessagesEvent{}); break;
    default: break; // a number that names no message
    }
}

// A reward that cannot be granted is logged, and the step goes on.
void NarrativeStepRunner::HandleReward(const Step& step) {
    // This try also takes in StepValueError, so a bad option costs the reward but not the rest of
    // the step, unlike a bad value in most other handlers.
    try {
        const auto rewards = StringOf(step, NarrativeAction::RewardData);
        if (!rewards || rewards->empty()) return;
        const auto option = [&step](NarrativeAction action, bool byDefault) {
            const auto text = step.GetActionText(action);
            return text ? BooleanIn(*text, action) : byDefault;
        };
        RewardOptions options;
        options.UseTapLocationAsAnimationStartingPoint = option(NarrativeAction::UseTapLocation, false);
        // The only option that is on by default: a step that does not mention animations grants
        // its reward without them.
        options.SuppressAnimations = option(NarrativeAction::SuppressAnimations, true);
        options.ForceRewardBoxFlow = option(NarrativeAction::ForceRewardBox, false);
        // ForceRewardBox works twice, as an option and as the context the reward is granted under,
        // so the two must stay in agreement.
        const RewardContext context =
            options.ForceRewardBoxFlow ? RewardContext::FTUEForceRewardBox : RewardContext::Narrative;
        _services.Rewards.ProcessRewardAction(context, RewardString::FromString(*rewards), options);
    } catch (const std::exception& failure) {
        NarrativeStepRunnerLog.Error(Prefix(step) + "Exception resolving reward: " + failure.what());
        NarrativeStepRunnerLog.Error(StallNote);
    }
}

void NarrativeStepRunner::HandGameLogicAction(const Step& step) {
    // Needs a JSON boolean; the text "true" throws. False is passed on to StopAll just as true is,
    // and only a missing key leaves the generators alone.
    if (const auto pause = BooleanOf(step, NarrativeAction::PauseGame)) {
        _services.Generators.StopAll(*pause, GeneratorStoppedBy::Narrative);
    }
}

void NarrativeStepRunner::HandleAnimalAnimation(const Step& step) {
    if (const auto value = step.GetActionText(NarrativeAction::PlayAnimalAnimation)) {
        const auto parts = PartsOf(*value, ':', 3, NarrativeAction::PlayAnimalAnimation);
        MessageBroker::Default().Publish(AnimalAnimationTriggerEvent{
            .AnimalDefinitionId = parts[0], .IsCelebration = true, .TriggerId = parts[1], .AnimationId = parts[2]});
    }
}

void NarrativeStepRunner::HandleAnimalGrantsMergeObject(const Step& step) {
    if (const auto value = step.GetActionText(NarrativeAction::AnimalGrantsMergeObject)) {
        const auto parts = PartsOf(*value, ':', 2, NarrativeAction::AnimalGrantsMergeObject);
        // The quantity is optional, which is why PartsOf asks for two parts only: "fox:berry"
        // gives 1 and "fox:berry:3" gives 3.
        const int quantity = parts.size() > 2 ? NumberIn<int>(parts[2], NarrativeAction::AnimalGrantsMergeObject) : 1;
        NarrativeStepRunnerLog.Info("Narrative ({}): Broadcasting: AnimalMergeObject {} - {}", step.StepId, parts[0],
                                    parts[1]);
        MessageBroker::Default().Publish(AnimalMergeItemBubbleEvent{parts[0], parts[1], quantity});
    }
}

void NarrativeStepRunner::HandlePlantable(const Step& step) {
    const auto nodeId = step.GetActionText(NarrativeAction::ActivatePlantableByNodeId);
    const auto node = nodeId ? _services.Nodes.GetNode(*nodeId) : nullptr;
    // A missing key, a node that was not found and a node without a plantable all come down to an
    // empty guid, so the single test below covers the three.
    const std::string guid = node ? node->PlantableGuid.Value() : std::string();
    if (!guid.empty() && _services.Plantables.IsPlantActivationEnabled(guid)) {
        _services.Plantables.FinishPlantActivation(guid);
    }
}

// A unit that is no unit waits for nothing, and the end of the wait is reported all the same.
Task<> NarrativeStepRunner::HandleWait(std::string value) {
    // A malformed value throws before any wait begins, and then WaitComplete is not reported. The
    // text is taken by value because a coroutine's reference parameter could outlive what it
    // refers to.
    const auto parts = PartsOf(value, ':', 2, NarrativeAction::Wait);
    const WaitTypes unit = EnumHelper<WaitTypes>::Get(parts[0]);
    const int count = NumberIn<int>(parts[1], NarrativeAction::Wait);
    switch (unit) {
    case WaitTypes::Frames: co_await DelayFrames(count); break;
    case WaitTypes::Milliseconds: co_await Delay(count); break;
    // Delay counts in milliseconds, so "Seconds:2" waits 2000. Multiplying by a double keeps a
    // count above 2147483 from overflowing an int.
    case WaitTypes::Seconds: co_await Delay(count * 1000.0); break;
    default: break;
    }
    // Once Listen has run, this report comes back through the runner's own subscription and so
    // reaches the narrative. It is sent before RunStep gets to the highlights and hints.
    MessageBroker::Default().Publish(TagsReported(TagEvent::WaitComplete));
}

// Each action is skipped when its key is absent. Only the map, the wait and the end of the frame are waited for;
// whatever else an action starts goes on by itself.
Task<> NarrativeStepRunner::RunStep(std::shared_ptr<NarrativeStepDefinition> step) {
    // The coroutine holds its own shared_ptr, so the step stays alive over every wait below, and
    // the handlers can take it by reference.
    try {
        HandleStoryMessage(*step);
        if (step->MetadataRaw.empty()) co_return;

        INarrativeStage* stage = Resolve<INarrativeStage>();
        HandleDestroySceneObject(*step, stage);
        HandleCreateTemplate(*step, stage);
        HandleOpenForm(*step);
        HandleTimeSkip(*step);
        HandlePersistence(*step);
        // The rest of the step waits for the map, so the scene, camera and canvas actions below
        // come after the change. The step's saving actions have been called before it.
        if (const auto map = StringOf(*step, NarrativeAction::LoadMap)) co_await HandleMapTransition(*map);
        HandleSceneTransition(*step);
        HandGameLogicAction(*step);
        HandleCameraAction(*step);
        HandleSetCanvasEnabled(*step, stage);
        HandlePlayerService(*step);
        HandleMessageBrokerData(*step);
        HandleReward(*step);
        HandleFullscreenImage(*step, stage);
        HandleAnimalAnimation(*step);
        HandleAnimalGrantsMergeObject(*step);
        HandleAddressableRequest(*step);
        HandleAudio(*step, Resolve<IAudioProducer>());
        HandlePlantable(*step);
        if (const auto value = step->GetActionText(NarrativeAction::Wait)) co_await HandleWait(*value);

        // What the earlier actions opened is laid out before anything points at it.
        co_await EndOfFrame();
        // Resolved afresh because the map, the wait and the end of the frame have let other code
        // run since the first lookup, and the old pointer may no longer be the current stage.
        stage = Resolve<INarrativeStage>();
        HandleHighlight(*step, stage);
        HandleDynamicSwipe(*step, stage);
        HandleTaskDragHint(*step, stage);
        HandlePhaseUpdate(*step, stage);
    } catch (const std::exception& failure) {
        // A run started by Listen is detached and has no caller to catch for it, so the failure is
        // logged here. Actions already performed are not undone.
        NarrativeStepRunnerLog.Error(Prefix(*step) + "The step's actions stop here.", failure);
    }
}

} // namespace vallowyn
