/*
 * Connects the tags and attributes of templates with the component types behind them. The Add
 * functions each register one group of tags, and RegisterBindingTags runs them all, followed by
 * the groups that register themselves elsewhere. The short-hand attributes work on an object that
 * already exists: they look at its components, add the fitting binding and give it the path. A
 * tag's text is what a template has to write, so changing one breaks the templates that use it.
 */
#include "ui/bindings/BindingTags.h"

#include "ui/audio/AudioComponents.h"
#include "ui/bindings/ActionBindings.h"
#include "ui/bindings/ActivationBindings.h"
#include "ui/bindings/AddressableBindings.h"
#include "ui/bindings/AnimationBindings.h"
#include "ui/bindings/ButtonEvents.h"
#include "ui/bindings/ButtonStateBindings.h"
#include "ui/bindings/ChoiceBindings.h"
#include "ui/bindings/ControlBindings.h"
#include "ui/bindings/ImageBindings.h"
#include "ui/bindings/PageBindings.h"
#include "ui/bindings/PermissionBindings.h"
#include "ui/bindings/ProgressBindings.h"
#include "ui/bindings/TextBindings.h"
#include "ui/bindings/TweenBindings.h"
#include "ui/mvvm/ViewTags.h"

namespace vallowyn {
namespace {

void AddActions(ComponentRegistry& registry) {
    registry.Add<ButtonEvents>("ButtonEvents");
    registry.Add<InvokableButton>("InvokableButton");
    // CustomButton is an alias of Button, so this tag creates a plain Button.
    registry.Add<CustomButton>("CustomButton");
    registry.Add<ActionInvokerBinding>("ActionInvokerBinding");
    registry.Add<PointerEventActionBinding>("PointerEventActionBinding");
    registry.Add<ButtonActionBinding>("ButtonActionBinding");
    registry.Add<ButtonEventActionBinding>("ButtonEventActionBinding");
    registry.Add<DropActionBinding>("DropActionBinding");
    registry.Add<DropPointerEventActionBinding>("DropPointerEventActionBinding");
    registry.Add<BlurBinding>("BlurBinding");
}

void AddControls(ComponentRegistry& registry) {
    registry.Add<ToggleBinding>("ToggleBinding");
    registry.Add<InputFieldBinding>("InputFieldBinding");
    // This tag differs from the one above only in its small f. Both spellings are registered, and
    // a template may use either.
    registry.Add<InputfieldBinding>("InputfieldBinding");
    registry.Add<InputFieldFocusBinding>("InputFieldFocusBinding");
    registry.Add<InputFieldSubmitBinding>("InputFieldSubmitBinding");
    registry.Add<SliderBinding>("SliderBinding");
    registry.Add<SliderValueBinding>("SliderValueBinding");
    registry.Add<DropdownBinding>("DropdownBinding");
    registry.Add<DropdownWithImageOptionsBinding>("DropdownWithImageOptionsBinding");
    registry.Add<TabIndexBinding>("TabIndexBinding");
    registry.Add<IndexPositionBinding>("IndexPositionBinding");
    registry.Add<ButtonInteractableBinding>("ButtonInteractableBinding");
    registry.Add<DisableButtonBinding>("DisableButtonBinding");
    registry.Add<ToggleButtonBinding>("ToggleButtonBinding");
    registry.Add<ToggleSceneObjectButtonBinding>("ToggleSceneObjectButtonBinding");
    // The permission bindings are registered with the controls, including the one below that
    // switches a whole scene object.
    registry.Add<ButtonInteractablePermissionBinding>("ButtonInteractablePermissionBinding");
    registry.Add<SetActiveSceneObjectPermissionBinding>("SetActiveSceneObjectPermissionBinding");
}

void AddPictures(ComponentRegistry& registry) {
    // The first three take a content key and load what it names. The `bind` attribute adds the
    // first two by itself, and `bindTemplate` adds the third.
    registry.Add<AddressableImageBinding>("AddressableImageBinding");
    registry.Add<AddressableSpriteRendererBinding>("AddressableSpriteRendererBinding");
    registry.Add<AddressableTemplateBinding>("AddressableTemplateBinding");
    registry.Add<ImageStringBinding>("ImageStringBinding");
    registry.Add<ImageTextureBinding>("ImageTextureBinding");
    registry.Add<ImageFocusBinding>("ImageFocusBinding");
    registry.Add<AlternatingImageBinding>("AlternatingImageBinding");
    registry.Add<ImageIndexBinding>("ImageIndexBinding");
    registry.Add<SpriteRendererIndexBinding>("SpriteRendererIndexBinding");
    registry.Add<ImageStringStateBinding>("ImageStringStateBinding");
    registry.Add<ImageStateBinding>("ImageStateBinding");
}

// The tags mix the spellings Color and Colour, and some differ only in word order, such as
// FontColorBooleanBinding and BooleanFontColorBinding. Each is a name of its own, so none can be
// brought into line without touching the templates.
void AddColors(ComponentRegistry& registry) {
    registry.Add<ColourHexStringBinding>("ColourHexStringBinding");
    registry.Add<ImageColorBinding>("ImageColorBinding");
    registry.Add<FontColorBinding>("FontColorBinding");
    registry.Add<ImageColourBooleanBinding>("ImageColourBooleanBinding");
    registry.Add<FontColorBooleanBinding>("FontColorBooleanBinding");
    registry.Add<BooleanFontColorBinding>("BooleanFontColorBinding");
    registry.Add<ColourIndexBinding>("ColourIndexBinding");
    registry.Add<FontColourIndexBinding>("FontColourIndexBinding");
    registry.Add<ImageColourIndexBinding>("ImageColourIndexBinding");
    registry.Add<FontColorStateBinding>("FontColorStateBinding");
    registry.Add<GraphicOpacityBinding>("GraphicOpacityBinding");
}

void AddTexts(ComponentRegistry& registry) {
    registry.Add<TextBinding>("TextBinding");
    registry.Add<RawTextBinding>("RawTextBinding");
    registry.Add<LocalizedTextBinding>("LocalizedTextBinding");
    registry.Add<TransformNameStringBinding>("TransformNameStringBinding");
    registry.Add<FontAssetBooleanBinding>("FontAssetBooleanBinding");
    registry.Add<FontAssetIndexBinding>("FontAssetIndexBinding");
    registry.Add<FontAssetStateBinding>("FontAssetStateBinding");
    registry.Add<FontMaterialBooleanBinding>("FontMaterialBooleanBinding");
    registry.Add<FontAssetMaterialIndexBinding>("FontAssetMaterialIndexBinding");
    registry.Add<FontMaterialStateBinding>("FontMaterialStateBinding");
    registry.Add<BooleanFontThemeBinding>("BooleanFontThemeBinding");
}

// Answers whether the object has a Target, so that a chain of calls can stop at the first match. A
// Binding already on the object is reused and its path overwritten, so the object doesn't end up
// with a second one.
template <class Target, class Binding>
bool BindIfItHas(GameObject& object, const std::string& path) {
    if (!object.GetComponent<Target>()) return false;
    object.GetOrAddComponent<Binding>().Path = path;
    return true;
}

// Binds what the object is there for. An image comes last, since it is often only the background.
void Bind(GameObject& object, const AttributeValue& value) {
    const std::string& path = value.Text();
    // The chain stops at the first component found, so one attribute sets one binding. An object
    // with a Slider and an Image gets a SliderBinding, and its image stays unbound. A new kind of
    // control belongs before the pictures.
    const bool isBound =
        BindIfItHas<Toggle, ToggleBinding>(object, path) || BindIfItHas<TextField, InputFieldBinding>(object, path) ||
        BindIfItHas<Slider, SliderBinding>(object, path) || BindIfItHas<Dropdown, DropdownBinding>(object, path) ||
        BindIfItHas<Label, TextBinding>(object, path) ||
        BindIfItHas<SpriteRenderer, AddressableSpriteRendererBinding>(object, path) ||
        BindIfItHas<Image, AddressableImageBinding>(object, path);
    // Reached only when no candidate matched, so nothing has been added to the object by then. The
    // component must already be on the object when the attribute is applied.
    if (!isBound) throw ValueError("`bind` needs a control, a label or a picture.");
}

// A toggle with a command does not switch itself: it shows what the command has decided.
void BindCommand(GameObject& object, const AttributeValue& value) {
    if (auto* toggle = object.GetComponent<Toggle>()) toggle->SetEnabled(false);
    // The button comes before the binding, which acts on taps of its object's button. A button
    // that is already there is kept.
    object.GetOrAddComponent<Button>();
    object.GetOrAddComponent<ButtonActionBinding>().Path = value.Text();
    // The click sound is only a default: an object that already has a PlayAudioEventOnButton keeps
    // its own sound.
    if (!object.GetComponent<PlayAudioEventOnButton>())
        object.AddComponent<PlayAudioEventOnButton>().AudioEventToPlay = AudioEvent::FromText("ButtonClick");
}

void SetTextOrKey(Label& label, const AttributeValue& value) {
    label.SetText(value.Text());
    // Only a text that begins with exactly LOC_ counts as a key. LOC_Start is set as the label's
    // text and also becomes the Key of a LocalizedTextBinding, while Start stays plain text and
    // adds no binding.
    if (value.Text().starts_with("LOC_")) label.Object().GetOrAddComponent<LocalizedTextBinding>().Key = value.Text();
}

void AddShorthands(ComponentRegistry& registry) {
    // These two inspect the object and may add several components, so they have functions of their
    // own. The attributes made by AddBindingShorthand each stand for one fixed binding type.
    registry.AddShorthand("bind", Bind);
    registry.AddShorthand("command", BindCommand);
    AddBindingShorthand<RawTextBinding>(registry, "bindRaw");
    AddBindingShorthand<ColourHexStringBinding>(registry, "bindColor");
    AddBindingShorthand<ButtonInteractableBinding>(registry, "bindInteractable");
    AddBindingShorthand<TransformNameStringBinding>(registry, "bindName");
    AddBindingShorthand<AddressableTemplateBinding>(registry, "bindTemplate");
    // This extends the Label tag itself, so `text` is an attribute of labels and not a short-hand
    // for every object.
    registry.Extend<Label>().Attribute("text", SetTextOrKey);
}

} // namespace

// A new binding needs a line in the function of its group to be usable as a tag. The last four
// calls lead to groups that keep their list beside their own bindings, and RegisterActivationTags
// also adds `bindActive`.
void RegisterBindingTags(ComponentRegistry& registry) {
    AddActions(registry);
    AddControls(registry);
    AddPictures(registry);
    AddColors(registry);
    AddTexts(registry);
    AddShorthands(registry);
    RegisterActivationTags(registry);
    RegisterProgressTags(registry);
    RegisterTweenTags(registry);
    RegisterAnimationTags(registry);
}

} // namespace vallowyn
