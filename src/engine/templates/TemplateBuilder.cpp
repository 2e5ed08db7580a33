/*
 * Builds the objects of a template in passes over one node list: CreateObjects makes the tree with
 * its components, then short-hands are applied, then fields. Each pass finishes for all nodes
 * before the next starts, so a field may refer to an object anywhere in the tree and may land on a
 * component that a short-hand added. What is found about elements and attributes goes into _ready,
 * which the copies of a template share in play. Report throws in play and collects messages in a
 * check.
 */
#include "engine/templates/TemplateBuilder.h"

#include <fmt/format.h>

#include "base/text/Strings.h"
#include "engine/Engine.h"

namespace vallowyn {
namespace {

// CreateObjects has used these already, so ApplyFields must not look for fields of these names.
bool IsStructural(const TemplateAttribute& attribute) {
    return attribute.Name == "name" || attribute.Name == "with" || attribute.Name == "active";
}

} // namespace

class TemplateBuilder::Value final : public AttributeValue {
public:
    Value(TemplateBuilder& builder, const TemplateAttribute& attribute, GameObject& owner)
        : _builder(builder), _attribute(attribute), _owner(owner) {}

    const std::string& Text() const override { return _attribute.Text; }
    const Theme& GetTheme() const override { return _builder._library.GetTheme(); }
    void ReadInto(ValueRef target) const override { _builder.ReadText(target, _attribute, _owner); }

private:
    TemplateBuilder& _builder;
    const TemplateAttribute& _attribute;
    GameObject& _owner;
};

// A check reports every mistake of its own build, so it keeps nothing for play and takes nothing from it.
TemplateBuilder::TemplateBuilder(Template source, Purpose purpose)
    : _source(std::move(source)), _library(*_source._library), _purpose(purpose),
      _ready(purpose == Purpose::Play && _source._ready ? _source._ready
                                                        : std::make_shared<ReadyTemplate>(_library.Components())) {}

GameObject& TemplateBuilder::Build(GameObject* parent) {
    try {
        CreateObjects(_source.Root(), parent);
        for (const Node& node : _nodes) ApplyShorthands(node);
        for (const Node& node : _nodes) ApplyFields(node);
        for (const Node& node : _nodes) _ready->NoteComponents(*node.Element, node.Object->Components().size());
    } catch (...) {
        // The first node is the root. The list is empty if making the root itself failed, and then
        // there is nothing to destroy.
        if (!_nodes.empty()) Root().Destroy();
        throw;
    }
    return Root();
}

SourceLine TemplateBuilder::WhereIs(const Component& component) const {
    const auto found = _lines.find(&component);
    return found == _lines.end() ? _source.Root().Where : found->second;
}

void TemplateBuilder::Report(const SourceLine& where, std::string_view problem) {
    if (_purpose == Purpose::Play) throw TemplateError(where, problem);
    _problems.emplace_back(TemplateError(where, problem).what());
}

void TemplateBuilder::CreateObjects(const TemplateElement& element, GameObject* parent) {
    // This reference outlives the recursion below, which adds entries to the same unordered_map:
    // growth does not move its elements.
    const ReadyElement& ready = _ready->Of(element);
    GameObject& object = _library.GetEngine().GetScene().Create(ready.Name ? ready.Name->Text : element.Tag, parent);
    object.Reserve(ready.Components, ready.ObjectChildren);
    // The recursion below adds nodes, so this one is reached by its index, not by a reference that
    // growth could invalidate.
    const std::size_t index = _nodes.size();
    _nodes.push_back({&element, &object});

    bool isActive = true;
    if (ready.Active)
        Attempt(ready.Active->Where, object, [&] { isActive = Value(*this, *ready.Active, object).As<bool>(); });
    // For the root, the value read moves to _startsActive and false takes its place, so the tree
    // stays inactive until the caller activates the root. Other objects get their own value at
    // once.
    if (index == 0) _startsActive = std::exchange(isActive, false);
    object.SetActive(isActive);

    if (ready.Primary) Attempt(element.Where, object, [&] { _nodes[index].Primary = &ready.Primary->AddTo(object); });
    for (std::size_t at = 0; at < element.Children.size(); ++at) {
        const TemplateElement& child = element.Children[at];
        const ReadyElement::Child& readyChild = ready.Children[at];
        if (readyChild.MakesObject) {
            // Depth first, parent before children: the order that the indexes in ReadyNames count
            // on.
            CreateObjects(child, &object);
            continue;
        }
        Attempt(child.Where, object, [&] {
            // A null type means an unknown tag; TypeOfTag looks it up again to throw with the
            // tag's name.
            const ComponentType& type = readyChild.Type ? *readyChild.Type : TypeOfTag(child.Tag);
            _nodes[index].Attached.emplace_back(&child, &type.AddTo(object));
        });
    }
    // Walks beside the attributes, so NamedComponents has to be in the same order as
    // element.Attributes; an entry out of order would stop the walk, and it and those after it
    // would be passed over.
    auto named = ready.NamedComponents.begin();
    for (const TemplateAttribute& attribute : element.Attributes) {
        const bool isNamed = named != ready.NamedComponents.end() && named->Source == &attribute;
        Attempt(attribute.Where, object, [&] {
            if (isNamed) AddNamedComponents(*named, object);
        });
        if (isNamed) ++named;
    }
}

void TemplateBuilder::AddNamedComponents(const ReadyElement::Named& named, GameObject& object) const {
    // Reading the text again names the tag that is unknown.
    if (std::ranges::find(named.Types, nullptr) != named.Types.end()) return AddNamedComponents(*named.Source, object);
    for (const ComponentType* type : named.Types) type->GetOrAddTo(object);
}

void TemplateBuilder::AddNamedComponents(const TemplateAttribute& attribute, GameObject& object) const {
    if (attribute.Name == "with") {
        for (const std::string& tag : SplitTrimmed(attribute.Text, ',')) TypeOfTag(tag).GetOrAddTo(object);
    } else if (const std::size_t dot = attribute.Name.find('.'); dot != std::string::npos) {
        TypeOfTag(attribute.Name.substr(0, dot)).GetOrAddTo(object);
    }
}

const ComponentType& TemplateBuilder::TypeOfTag(std::string_view tag) const {
    const ComponentType* type = _library.Components().Find(tag);
    if (!type) throw ValueError(fmt::format("There is no component or widget '{}'.", tag));
    return *type;
}

// An attribute of the object's own tag goes before a short-hand of the same name.
const ComponentRegistry::Shorthand* TemplateBuilder::ShorthandFor(const Node& node,
                                                                  const TemplateAttribute& attribute) {
    ReadyAttribute& ready = _ready->Of(attribute);
    // An empty optional is undecided; a null pointer inside it means decided, no short-hand. The
    // answer can be kept by attribute, as an attribute belongs to one element and so meets the
    // same primary type in each copy.
    if (!ready.Shorthand) {
        const ComponentRegistry::Shorthand* shorthand = _library.Components().FindShorthand(attribute.Name);
        ready.Shorthand =
            shorthand && node.Primary && Accepts(*node.Primary, attribute.Name, attribute) ? nullptr : shorthand;
    }
    return *ready.Shorthand;
}

void TemplateBuilder::ApplyShorthands(const Node& node) {
    GameObject& object = *node.Object;
    for (const TemplateAttribute& attribute : node.Element->Attributes)
        if (const ComponentRegistry::Shorthand* shorthand = ShorthandFor(node, attribute))
            Attempt(attribute.Where, object, [&] { (*shorthand)(object, Value(*this, attribute, object)); });
}

// The object's attributes come last, since that is where the user of a template overrides it.
void TemplateBuilder::ApplyFields(const Node& node) {
    for (const auto& [element, component] : node.Attached) Configure(*component, *element);
    for (const TemplateAttribute& attribute : node.Element->Attributes)
        if (!IsStructural(attribute) && !ShorthandFor(node, attribute))
            Attempt(attribute.Where, *node.Object, [&] { SetOnObject(node, attribute); });
}

void TemplateBuilder::SetOnObject(const Node& node, const TemplateAttribute& attribute) {
    const std::string_view name = attribute.Name;
    if (const std::size_t dot = name.find('.'); dot != name.npos) {
        const ComponentType* type = _library.Components().Find(name.substr(0, dot));
        // An unknown tag was already reported in CreateObjects, so it is passed over here and a
        // check does not list it twice.
        if (type) Set(type->GetOrAddTo(*node.Object), name.substr(dot + 1), attribute);
        return;
    }
    // The primary component goes first, then the others in their order on the object; the first
    // that accepts the name takes it alone.
    if (node.Primary && Accepts(*node.Primary, name, attribute)) return Set(*node.Primary, name, attribute);
    for (const auto& component : node.Object->Components())
        if (Accepts(*component, name, attribute)) return Set(*component, name, attribute);
    throw ValueError(fmt::format("{} has no attribute '{}'.", node.Object->Name(), name));
}

void TemplateBuilder::Configure(Component& component, const TemplateElement& element) {
    GameObject& object = component.Object();
    // Names are not filtered here: inside a component's element, "name" or a short-hand's name is
    // looked up as a field of that component like any other.
    for (const TemplateAttribute& attribute : element.Attributes)
        Attempt(attribute.Where, object, [&] { Set(component, attribute.Name, attribute); });
    for (const TemplateElement& child : element.Children)
        Attempt(child.Where, object, [&] { ReadField(FindMember(component, child.Tag), element.Tag, child, object); });
}

const ReadyTarget& TemplateBuilder::TargetOn(Component& component, std::string_view name,
                                             const TemplateAttribute& attribute) {
    // The name may be only the part after the dot, while the cache entry is that of the whole
    // attribute.
    return _ready->TargetOn(_ready->Of(attribute), component, name);
}

bool TemplateBuilder::Accepts(Component& component, std::string_view name, const TemplateAttribute& attribute) {
    return TargetOn(component, name, attribute).How != ReadyTarget::Kind::None;
}

void TemplateBuilder::Set(Component& component, std::string_view name, const TemplateAttribute& attribute) {
    const ReadyTarget& target = TargetOn(component, name, attribute);
    const Value value(*this, attribute, component.Object());
    switch (target.How) {
    case ReadyTarget::Kind::None: {
        const ComponentType* type = _library.Components().FindFor(component);
        throw ValueError(fmt::format("{} has no attribute '{}'.", type ? type->Tag : component.Object().Name(), name));
    }
    case ReadyTarget::Kind::Enabled: component.SetEnabled(value.As<bool>()); break;
    case ReadyTarget::Kind::Setter: (*target.Setter)(component, value); break;
    case ReadyTarget::Kind::Field: {
        // The field is found from this address. With several base classes the component part may
        // start elsewhere than the whole object, and dynamic_cast to void* gives the start of the
        // whole.
        void* record = target.IsOnWhole ? dynamic_cast<void*>(&component) : static_cast<void*>(&component);
        Member(*target.Field, record).Write([&](ValueRef field) { value.ReadInto(field); });
        break;
    }
    }
}

} // namespace vallowyn
