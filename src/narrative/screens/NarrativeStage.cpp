/*
 * Carries out the story steps' requests on the scene, finding objects by name or tag and templates
 * by key, and mostly logging and returning when something is absent. Board hints are the part with
 * lasting state: each is kept with its step's id, and tag reports from the message broker remove
 * it when that step or the chapter ends. A drag hint without a matching pair is remembered as
 * waiting, points the hand at the last tapped object meanwhile, and is tried again whenever a
 * merge object is created. Phase updates go through the UI queue and must report their end to it.
 */
#include "narrative/screens/NarrativeStage.h"

#include "base/reactive/MessageBroker.h"
#include "base/reflect/Fields.h"
#include "contracts/merge/IMergeService.h"
#include "contracts/narrative/NarrativeStagingSteps.h"
#include "contracts/ui/ISceneObjectMapper.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/logging/Logger.h"
#include "core/services/ServiceContainer.h"
#include "core/services/ServiceLocator.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "engine/Engine.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLibrary.h"
#include "narrative/screens/HighlightCanvas.h"
#include "narrative/screens/PointerHints.h"
#include "ui/bindings/IInvokable.h"
#include "ui/shell/UiCanvas.h"

namespace vallowyn {
namespace {

constexpr Logger NarrativeStageLog("NarrativeSystem");

constexpr const char* StallNote = "Note that if this narrative chain contains steps that lock the camera or UI, this "
                                  "may prevent progress. The design team should be notified.";

// A tap on the highlight presses these for the player, in the order of the object's components.
std::function<void()> PressesOf(GameObject* object) {
    if (!object) return {};
    // Handles are kept because the tap comes later: a component destroyed by then, perhaps by an
    // earlier press in this same list, is skipped.
    std::vector<Handle<Component>> presses;
    for (const auto& component : object->Components())
        if (dynamic_cast<IInvokable*>(component.get())) presses.emplace_back(component.get());
    // An empty function, and not one that does nothing, lets the receiver tell that there is
    // nothing to press.
    if (presses.empty()) return {};
    return [presses] {
        for (const Handle<Component>& press : presses)
            if (press) dynamic_cast<IInvokable&>(*press).Invoke();
    };
}

} // namespace

void NarrativeStage::Describe(Fields<NarrativeStage>& fields) {
    fields.Field("presenter", &NarrativeStage::_presenter)
        .Field("highlightTemplate", &NarrativeStage::_highlightTemplate)
        .Field("fullscreenNarrativeTemplate", &NarrativeStage::_fullscreenNarrativeTemplate);
}

void NarrativeStage::OnCreated() {
    ServiceContainer::Application().Replace<INarrativeStage>(*this);
    MessageBroker::Default().Subscribe<TagsReported>(*this, [this](const TagsReported& tags) { EndHints(tags); });
}

// A step's hint lasts as long as the step: the narrative reports each step that its exit condition ends, and the end of
// the chapter, whose last step it does not name.
//
// A merge hint that waits for its pair looks again at every new object on the board.
void NarrativeStage::EndHints(const TagsReported& tags) {
    if (tags.Contains(TagEvent::NarrativeChapterComplete)) {
        RemoveHints([](const std::string&) { return true; });
        _waitingMerge.reset();
    } else if (tags.Contains(TagEvent::NarrativeStepComplete)) {
        // Steps are matched by id among the reported tags, so a hint placed by a step that is
        // still running stays.
        RemoveHints([&](const std::string& stepId) { return tags.Contains(stepId); });
        if (_waitingMerge && tags.Contains(_waitingMerge->first)) _waitingMerge.reset();
    } else if (_waitingMerge && tags.Contains(TagEvent::MergeObjectCreated)) {
        // Copied, not bound by reference: ShowMergeGridHint resets or replaces the waiting entry
        // and goes on using both strings afterwards.
        const auto [stepId, definitionId] = *_waitingMerge;
        ShowMergeGridHint(stepId, definitionId, MergeHintType::DragHint);
    }
}

void NarrativeStage::RemoveHints(const std::function<bool(const std::string& stepId)>& ended) {
    std::erase_if(_hints, [&](const auto& hint) {
        // A hint whose object is already gone is dropped whichever step is ending; the rest are
        // destroyed here before their entry goes.
        if (!hint.second) return true;
        if (!ended(hint.first)) return false;
        hint.second->Destroy();
        return true;
    });
}

void NarrativeStage::OnDestroyed() {
    ServiceContainer& services = ServiceContainer::Application();
    // OnCreated replaces whichever stage was registered, so a newer stage may hold the place by
    // now. Unregistering without this check would remove that one.
    if (services.Resolve<INarrativeStage>() == this) services.Unregister<INarrativeStage>();
}

GameObject* NarrativeStage::FindActive(const std::string& name) const {
    // Inactive objects are never found, and among several of the same name the first in the
    // scene's order wins.
    for (GameObject* object : GetScene().AllObjects(Inactive::Skip))
        if (object->Name() == name) return object;
    return nullptr;
}

void NarrativeStage::DestroySceneObject(const std::string&, const std::string& name) {
    if (GameObject* object = FindActive(name)) object->Destroy();
}

// Templates come from the pack by key, so a step can name nothing outside it.
void NarrativeStage::CreateTemplate(const std::string& stepId, const std::string& path, const std::string& parent) {
    const Template source = GetEngine().GetTemplates().Find(path);
    if (!source) {
        NarrativeStageLog.Error(
            "Narrative ({}): The template at {} was not found in the resources and will not be spawned.", stepId, path);
        return NarrativeStageLog.Error(StallNote);
    }
    GameObject* holder = FindActive(parent);
    if (!holder) {
        NarrativeStageLog.Error("Narrative ({}): The parent {} of the template {} was not found in the hierarchy.",
                                stepId, parent, path);
        return NarrativeStageLog.Error(StallNote);
    }
    source.Instantiate(holder);
    NarrativeStageLog.Info("Narrative ({}): Created template {}", stepId, path);
}

void NarrativeStage::SetCanvasEnabled(const std::vector<std::string>& names, bool enabled) {
    // The common tag anywhere in the list decides for the whole call; the other names are then
    // ignored.
    const bool isCommonLayer = std::ranges::find(names, SetActiveCanvasCommand::IdleLayerCommonTag) != names.end();
    if (isCommonLayer)
        std::make_shared<SetActiveCanvasCommand>(enabled, IdleLayerSearchType::ByIdleTag)->Execute();
    else
        std::make_shared<SetActiveCanvasCommand>(enabled, IdleLayerSearchType::ByName, names)->Execute();
}

void NarrativeStage::OverrideStoryMessage(const std::string& category, const std::string& value) {
    if (_presenter) _presenter->OverrideStoryMessage(category, value);
}

void NarrativeStage::ShowFullscreenImage(const std::string&, const std::string& path, const std::string& transition,
                                         float seconds) {
    // Made at the first picture and kept, so later pictures go to the same object.
    if (!_fullscreenNarrative && _fullscreenNarrativeTemplate)
        _fullscreenNarrative = _fullscreenNarrativeTemplate.Instantiate(&Object()).GetComponent<FullscreenNarrative>();
    if (_fullscreenNarrative)
        _fullscreenNarrative->CreateFullscreenImage(
            {.ImagePath = path, .TransitionType = transition, .TransitionTime = seconds});
}

void NarrativeStage::Highlight(const std::string& stepId, const std::string& objectName,
                               const std::optional<std::string>& button) {
    GameObject* target = FindActive(objectName);
    if (!target || !_highlightTemplate) {
        NarrativeStageLog.Error("Narrative ({}): Highlight {} not found.", stepId, objectName);
        return NarrativeStageLog.Error(StallNote);
    }
    HighlightCanvasState state;
    // The callback stays empty when the step names no button, when the named one is not active in
    // the scene, or when it has nothing to invoke. The highlight appears in all three cases.
    if (button) state.ClickCallback = PressesOf(*button == HighlightTargetButton ? target : FindActive(*button));
    GameObject& overlay = _highlightTemplate.Instantiate(target, [&](GameObject& made) {
        if (auto* view = made.GetComponent<HighlightCanvasView>()) view->SetRawState(state);
    });
    if (RectTransform* rect = overlay.Rect()) {
        // Anchors from corner to corner tie the overlay to the target's whole rectangle, so it
        // follows the target's size.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetAnchoredPosition({0, 0});
    }
}

// The board shows one hint at a time: a new one replaces whatever an earlier step left.
DynamicPointerSwipeView* NarrativeStage::CreateSwipeView(const std::string& stepId) {
    const Template hint = GetEngine().GetTemplates().Find(HintTemplateKey);
    GameObject* form = FindActive(MergeFormObjectName);
    // Checked before the old hints are removed, so a call that cannot place a new hint leaves the
    // present one standing.
    if (!hint || !form) return nullptr;
    RemoveHints([](const std::string&) { return true; });
    GameObject& made = hint.Instantiate(form);
    // Recorded even if the template lacks the swipe component, so that the object still goes when
    // its step ends. Callers must expect null.
    _hints.emplace_back(stepId, made);
    return made.GetComponent<DynamicPointerSwipeView>();
}

void NarrativeStage::ShowMergeGridHint(const std::string& stepId, const std::string& definitionId, MergeHintType type) {
    auto* merge = Resolve<IMergeService>();
    if (!merge) return;
    std::vector<int> cells;
    if (type == MergeHintType::TapHint || type == MergeHintType::SelectHint) {
        const auto objects = merge->GetMergeObjectModelsByDefinitionId(definitionId);
        if (objects.empty() || !objects.front())
            return NarrativeStageLog.Debug("NarrativeService:({}): No hint for {}", stepId, definitionId);
        cells = {objects.front()->Index};
        // Only a tap hint is remembered for PointBackAtLastTap; a select hint leaves the earlier
        // object in place. It is noted even if no view can be made below.
        if (type == MergeHintType::TapHint) _lastTapped = definitionId;
    } else {
        const auto pair = merge->GetCellIndexesForMatchingPairByID(definitionId);
        if (pair.HasError()) {
            // Replaces any earlier wait, as only one is kept. With a single matching object on the
            // board this branch runs; once a second appears, the retry from EndHints finds the
            // pair, say in cells 3 and 7, and shows a drag between them.
            _waitingMerge.emplace(stepId, definitionId);
            return PointBackAtLastTap(stepId, *merge);
        }
        _waitingMerge.reset();
        cells = {pair.Response[0], pair.Response[1]};
        // Any type other than tap or select ends up here and is shown as a drag, whatever the step
        // asked for.
        type = MergeHintType::DragHint;
    }
    if (DynamicPointerSwipeView* view = CreateSwipeView(stepId)) view->Initialize(cells, type);
}

// Until the pair is there, the player is to make more: the hand goes back to what the story last had them tap, as
// when the satchel's first roll brought something else.
void NarrativeStage::PointBackAtLastTap(const std::string& stepId, IMergeService& merge) {
    const auto objects =
        _lastTapped.empty() ? MergeObjectList() : merge.GetMergeObjectModelsByDefinitionId(_lastTapped);
    if (objects.empty() || !objects.front())
        return NarrativeStageLog.Debug("NarrativeService ({}): No hint until a pair is on the board", stepId);
    // The substitute hint is filed under the waiting step, so it ends with that step, or earlier
    // when the drag hint replaces it.
    if (DynamicPointerSwipeView* view = CreateSwipeView(stepId))
        view->Initialize({objects.front()->Index}, MergeHintType::TapHint);
}

void NarrativeStage::ShowTaskDragHint(const std::string& stepId, const std::string& definitionId,
                                      const std::string& targetKey) {
    auto* merge = Resolve<IMergeService>();
    // Without a merge service the list is empty, and the call ends in the same way as for an
    // object that is not on the board.
    const MergeObjectList objects = merge ? merge->GetMergeObjectModelsByDefinitionId(definitionId) : MergeObjectList();
    if (objects.empty() || !objects.front())
        return NarrativeStageLog.Debug("NarrativeService ({}): No hint for {}", stepId, definitionId);
    GameObject* cells = GetScene().FindWithTag(DynamicPointerSwipeView::MergeParentTag);
    const int index = objects.front()->Index;
    // The object's index doubles as the position of its cell among the parent's children. With 30
    // children, 0 to 29 are valid; an index outside that range shows no hint.
    if (!cells || index < 0 || index >= std::ssize(cells->Children())) return;
    const glm::vec3 start = cells->Children()[static_cast<std::size_t>(index)]->Position();

    auto* sceneObjects = ServiceLocator::Get<ISceneObjectMapper>();
    if (!sceneObjects || !sceneObjects->Contains(targetKey)) return;
    const glm::vec3 end = sceneObjects->Get(targetKey).Position();
    if (DynamicPointerSwipeView* view = CreateSwipeView(stepId)) view->StartMergeDragHintAnimation(start, end);
}

// One turn of the UI queue, which ends when the island's update is over, or at once when the island has none.
void NarrativeStage::PlayPhaseUpdate(const std::string& nodeId, const std::string& zoneId) {
    // The zone id is captured by value because this runs after PlayPhaseUpdate may have returned.
    // The tags go out before the queue is told that the turn is over.
    const auto finish = [zoneId] {
        MessageBroker::Default().Publish(TagsReported(std::vector<std::string>{"PhaseUpdated", zoneId}));
        MessageBroker::Default().Publish(UIFinished{.Type = UIEventType::MapReveal, .ActionTrigger = [] {}});
    };
    MessageBroker::Default().Publish(UIQueueRequested{
        .Type = UIEventType::MapReveal,
        .Context = RewardContext::None,
        .AllowDuplicate = false,
        .OnStart =
            [nodeId, zoneId, finish] {
                const auto& make = NarrativeStagingSteps::Shared().PhaseUpdate;
                const CommandPtr update = make ? make(nodeId, zoneId) : nullptr;
                // With no factory set, or none made for this node and zone, nothing else would
                // publish UIFinished, so the turn is ended here.
                if (!update) return finish();
                // Attached before Execute, since an update that finishes within that call would
                // otherwise end with nobody listening.
                update->IfFinishing(finish);
                update->Execute();
            },
    });
}

} // namespace vallowyn
