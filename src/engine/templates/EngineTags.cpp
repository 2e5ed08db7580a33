/*
 * Fills a registry with the engine's part of the template language. Short-hands work on any object
 * and fetch or add the component they need, whereas tags name component classes. A tag marked with
 * MakesObject opens a new object, and the others add to the object around them. The lambdas are
 * stored here and run later, when an object is built, so they capture names and setters by value.
 * Short-hand names must differ from each other, and so must tags, or the registry throws.
 */
#include "engine/templates/EngineTags.h"

#include "engine/Engine.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/controls/Button.h"
#include "engine/controls/Dropdown.h"
#include "engine/controls/ScrollView.h"
#include "engine/controls/Slider.h"
#include "engine/controls/TextField.h"
#include "engine/controls/Toggle.h"
#include "engine/input/KeyShortcut.h"
#include "engine/scene/SceneUtilities.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/templates/ValueForms.h"

namespace vallowyn {
namespace {

using Value = const AttributeValue&;

// A short-hand for a setter of a component, which the object gets if it lacks it.
template <class Owner, class Parameter>
ComponentRegistry::Shorthand Sets(void (Owner::*setter)(Parameter)) {
    // The setter's own signature decides how the text is read: its parameter type, stripped of
    // const and reference, is what As produces. An overloaded setter cannot be passed by name
    // alone, as the compiler could not tell which Owner and Parameter are meant. The component is
    // fetched or added before the value is read, so it stays on the object even if reading throws.
    return [setter](GameObject& object, Value value) {
        (object.GetOrAddComponent<Owner>().*setter)(value.As<std::remove_cvref_t<Parameter>>());
    };
}

RectTransform& RectOf(GameObject& object) {
    return object.GetOrAddComponent<RectTransform>();
}

void SetSize(GameObject& object, Value value) {
    const std::vector<std::string> lengths = ReadWords(value.Text());
    // The empty list must be turned away before front and back are called. With a single word both
    // return it, so a size of 100 makes a square, while 100 50 sets the width to 100 and the
    // height to 50. The width is set before the second length is read, so an error there leaves it
    // changed.
    if (lengths.empty() || lengths.size() > 2) throw ValueError("A size is one length or two.");
    RectOf(object).SetWidth(ReadLength(lengths.front()));
    RectOf(object).SetHeight(ReadLength(lengths.back()));
}

void AddObjectAttributes(ComponentRegistry& registry) {
    registry.AddShorthand("tag", [](GameObject& object, Value value) { object.SetTag(value.Text()); });
    registry.AddShorthand("layer", [](GameObject& object, Value value) { object.SetLayerWithChildren(value.Text()); });
    registry.AddShorthand("at", [](GameObject& object, Value value) {
        const auto position = value.As<glm::vec3>();
        // An object without a RectTransform is placed by its local position alone. One with a
        // RectTransform is placed by its anchored position, and its local position is written just
        // when there is a depth to keep: (10, 20, 0) skips it, (10, 20, 5) does not. The anchored
        // position is written last, so that it has the final word where the two overlap.
        if (!object.Rect() || position.z != 0) object.SetLocalPosition(position);
        if (object.Rect()) object.Rect()->SetAnchoredPosition(position);
    });
    registry.AddShorthand("rotation", [](GameObject& object, Value value) {
        // A single number is a turn about the z axis, so 90 becomes (0, 0, 90). Anything else is
        // read as three angles.
        const bool isFlat = ReadWords(value.Text()).size() == 1;
        object.SetLocalEulerAngles(isFlat ? glm::vec3(0, 0, value.As<float>()) : value.As<glm::vec3>());
    });
    registry.AddShorthand("scale",
                          [](GameObject& object, Value value) { object.SetLocalScale(ReadVec3(value.Text(), 1)); });
}

void AddRectAttributes(ComponentRegistry& registry) {
    registry.AddShorthand("size", SetSize);
    registry.AddShorthand("width", Sets(&RectTransform::SetWidth));
    registry.AddShorthand("height", Sets(&RectTransform::SetHeight));
    registry.AddShorthand("minWidth", Sets(&RectTransform::SetMinWidth));
    registry.AddShorthand("minHeight", Sets(&RectTransform::SetMinHeight));
    registry.AddShorthand("maxWidth", Sets(&RectTransform::SetMaxWidth));
    registry.AddShorthand("maxHeight", Sets(&RectTransform::SetMaxHeight));
    registry.AddShorthand("aspect", Sets(&RectTransform::SetAspect));
    registry.AddShorthand("weight", Sets(&RectTransform::SetWeight));
    registry.AddShorthand("margin", Sets(&RectTransform::SetMargin));
    registry.AddShorthand("padding", Sets(&RectTransform::SetPadding));
    registry.AddShorthand("alignSelf", Sets(&RectTransform::SetSelfAlignment));
    registry.AddShorthand("hit", Sets(&RectTransform::SetHitTest));
    registry.AddShorthand("reach", Sets(&RectTransform::SetReach));
    // Anchor and pivot go through ReadPoint, so they cannot use Sets, which reads by the type of
    // the setter's parameter.
    registry.AddShorthand("anchor",
                          [](GameObject& object, Value value) { RectOf(object).SetAnchor(ReadPoint(value.Text())); });
    registry.AddShorthand("pivot",
                          [](GameObject& object, Value value) { RectOf(object).SetPivot(ReadPoint(value.Text())); });
}

void AddLookAttributes(ComponentRegistry& registry) {
    // Each of these four belongs to a different component, so an object that uses them all ends up
    // with an Image, a CanvasGroup, a Mask and a Canvas.
    registry.AddShorthand("skin", Sets(&Image::SetSprite));
    registry.AddShorthand("alpha", Sets(&CanvasGroup::SetAlpha));
    registry.AddShorthand("clip", Sets(&Mask::SetRadius));
    registry.AddShorthand("order", Sets(&Canvas::SetSortingOrder));
    for (const std::string& name : Theme::BoxAttributes())
        registry.AddShorthand(name, [name](GameObject& object, Value value) {
            // The box is edited in place, so several box attributes on one object add up instead
            // of replacing each other.
            value.GetTheme().Apply(object.GetOrAddComponent<Image>().EditBox(), name, value.Text());
        });
}

void AddLabel(ComponentRegistry& registry) {
    ComponentOptions<Label> options = registry.Add<Label>("Label");
    // The preset lays down the theme's default style before any attribute is set, so a label that
    // names one text attribute keeps the defaults for the rest. It needs the engine, which is why
    // AddTo attaches the component first.
    options.MakesObject().Preset(
        [](Label& label) { label.SetStyle(label.GetEngine().GetTemplates().GetTheme().DefaultTextStyle()); });
    // These are attributes of Label instead of short-hands, so they mean nothing on other objects.
    // They also win over a field of the same name, as setters are looked up first.
    for (const std::string& name : Theme::TextAttributes())
        options.Attribute(name, [name](Label& label, Value value) {
            // The style is copied, changed in one part and set again as a whole. The next
            // attribute starts from that result, and if Apply throws, the label keeps its old
            // style.
            TextStyle style = label.Style();
            value.GetTheme().Apply(style, name, value.Text());
            label.SetStyle(style);
        });
}

} // namespace

// This can run once per registry; a second run throws at the first short-hand, since its name is
// taken.
void RegisterEngineTags(ComponentRegistry& registry) {
    AddObjectAttributes(registry);
    AddRectAttributes(registry);
    AddLookAttributes(registry);

    registry.Add<RectTransform>("Box").MakesObject();
    registry.Add<RowLayout>("Row").MakesObject();
    registry.Add<ColumnLayout>("Column").MakesObject();
    registry.Add<GridLayout>("Grid").MakesObject();
    registry.Add<Canvas>("Canvas").MakesObject();
    registry.Add<Image>("Image").MakesObject();
    AddLabel(registry);

    // From here on the tags add to the object they stand in: a Mask inside an Image masks that
    // same object and makes no child.
    registry.Add<CanvasGroup>("CanvasGroup");
    registry.Add<Mask>("Mask");
    registry.Add<SafeArea>("SafeArea");
    registry.Add<ScreenWide>("ScreenWide");
    registry.Add<KeepClear>("KeepClear");
    registry.Add<ScreenRoom>("ScreenRoom");
    registry.Add<DoNotDestroy>("DoNotDestroy");
    registry.Add<SetMaxSortingOrder>("SetMaxSortingOrder");
    registry.Add<SetActiveRandomOnAwake>("SetActiveRandomOnAwake");
    registry.Add<Typewriter>("Typewriter");

    registry.Add<Button>("Button");
    registry.Add<Toggle>("Toggle");
    registry.Add<ToggleGroup>("ToggleGroup");
    registry.Add<Slider>("Slider");
    registry.Add<ScrollView>("ScrollView");
    registry.Add<Dropdown>("Dropdown");
    registry.Add<TextField>("TextField");
    registry.Add<KeyShortcut>("KeyShortcut");

    registry.Add<BoxCollider>("BoxCollider");
    registry.Add<SphereCollider>("SphereCollider");
    registry.Add<CapsuleCollider>("CapsuleCollider");
}

} // namespace vallowyn
