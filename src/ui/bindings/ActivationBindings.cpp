/*
 * Turns values into the active state of scene objects. A changed value reaches PropertyUpdated,
 * which switches the objects of a list or a target's children, or swaps one object for a new copy.
 * Performance mode listens to the message broker instead, and ForceSetActive acts once, on
 * creation. RegisterActivationTags ties these types to the names that templates use.
 */
#include "ui/bindings/ActivationBindings.h"

#include "base/reactive/MessageBroker.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/ui/SettingsEvents.h"
#include "core/services/ServiceContainer.h"
#include "engine/Engine.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/templates/TemplateLibrary.h"

namespace vallowyn {

void SetActiveSceneObjectPerformanceModeBinding::OnCreated() {
    const auto apply = [this](const PerformanceModeUpdateEvent& mode) {
        Switch(mode.LevelIsWithinPerformanceModeThreshold());
    };
    MessageBroker::Default().Subscribe<PerformanceModeUpdateEvent>(*this, apply);
    // The event only tells of updates, so the current quality level is applied once by hand to
    // give the target its first state. Without the player service, the target stays as it is until
    // an event comes.
    if (const auto* players = Resolve<ISharedPlayerService>()) apply({players->GetPlayer()->QualityLevel});
}

void SetActiveSceneObjectIndexBinding::Describe(Fields<SetActiveSceneObjectIndexBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("sceneObjects", &SetActiveSceneObjectIndexBinding::_sceneObjects)
        .Field("targetMethod", &SetActiveSceneObjectIndexBinding::_targetMethod);
}

void SetActiveSceneObjectIndexBinding::PropertyUpdated(int index) {
    const bool enablesIndex = _targetMethod == TargetMethod::EnableIndexDisableRest;
    // With three objects and index 1, EnableIndexDisableRest gives off, on, off, and the other
    // method gives on, off, on. Index -1 matches none, so all go off or all go on. An empty handle
    // is skipped but keeps its place in the count.
    for (int at = 0; at < std::ssize(_sceneObjects); ++at)
        if (_sceneObjects[at]) _sceneObjects[at]->SetActive((at == index) == enablesIndex);
}

void AdditiveChildrenActiveSceneObjectBinding::Describe(Fields<AdditiveChildrenActiveSceneObjectBinding>& fields) {
    fields.Base<PropertyBindingBase>().Field("target", &AdditiveChildrenActiveSceneObjectBinding::_target);
}

void AdditiveChildrenActiveSceneObjectBinding::PropertyUpdated(int count) {
    const std::vector<GameObject*> children = _target->Children();
    // A count of 2 with five children leaves the first two active. Zero or less hides them all,
    // and a count above five shows them all.
    for (int at = 0; at < std::ssize(children); ++at) children[at]->SetActive(at < count);
}

void SceneObjectReplaceBinding::Describe(Fields<SceneObjectReplaceBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("target", &SceneObjectReplaceBinding::_target)
        .Field("container", &SceneObjectReplaceBinding::_container);
}

void SceneObjectReplaceBinding::PropertyUpdated(const std::string& path) {
    // The old object goes before the lookup, so a path without a template leaves nothing in its
    // place. A new copy becomes the target, and the next change destroys it in turn.
    if (_target) _target->Destroy();
    if (const Template found = GetEngine().GetTemplates().Find(path))
        _target = found.Instantiate(_container ? _container.Get() : &Object());
}

void ForceSetActive::Describe(Fields<ForceSetActive>& fields) {
    fields.Field("target", &ForceSetActive::_target).Field("active", &ForceSetActive::_active);
}

void ForceSetActive::OnCreated() {
    if (_target) _target->SetActive(_active);
}

void RegisterActivationTags(ComponentRegistry& registry) {
    registry.Add<SetActiveSceneObjectBinding>("SetActiveSceneObjectBinding");
    registry.Add<SetActiveSceneObjectPerformanceModeBinding>("SetActiveSceneObjectPerformanceModeBinding");
    registry.Add<SetActiveSceneObjectStringEmptyBinding>("SetActiveSceneObjectStringEmptyBinding");
    registry.Add<ActiveFocusBinding>("ActiveFocusBinding");
    registry.Add<ActiveTreeStatusBinding>("ActiveTreeStatusBinding");
    registry.Add<SetEnabledBinding<Canvas>>("SetActiveCanvasBinding");
    registry.Add<SetEnabledBinding<Image>>("SetImageEnabledBinding");
    // Templates know the component switch by both of these names; they are one binding.
    registry.Add<SetEnabledBinding<Component>>("ScriptEnableBinding");
    registry.Add<SetEnabledBinding<Component>>("EnableScriptBinding");
    registry.Add<SetActiveSceneObjectIndexBinding>("SetActiveSceneObjectIndexBinding");
    registry.Add<AdditiveChildrenActiveSceneObjectBinding>("AdditiveChildrenActiveSceneObjectBinding");
    registry.Add<SceneObjectReplaceBinding>("SceneObjectReplaceBinding");
    registry.Add<ForceSetActive>("ForceSetActive");

    registry.AddShorthand("bindActive", [](GameObject& object, const AttributeValue& path) {
        auto& binding = object.AddComponent<SetActiveSceneObjectBinding>();
        binding.Path = path.Text();
        // Switch does nothing without a target, so the object is made its own.
        binding.Target = object;
    });
}

} // namespace vallowyn
