/*
 * Remembers what building a template has found out, so that building it again can skip the
 * lookups. Of prepares an element once, TargetOn settles once per component class how an attribute
 * is applied, and ReadyValues keeps values that have been read. Names below a root and copies
 * built ahead are kept as well. The tables are keyed by the addresses of elements and point to
 * their attributes, so a template's elements must neither move nor die while this is in use.
 */
#include "engine/templates/ReadyTemplate.h"

#include <algorithm>

#include "base/reflect/FieldTable.h"
#include "base/text/Strings.h"

namespace vallowyn {
namespace {

template <class T>
bool ReadyTemplateIs(const TypeInfo& type) {
    // Comparing addresses relies on TypeOf returning the same TypeInfo for a type each time.
    return &type == &TypeOf<T>();
}

// Integers and enums of every width are kept as one number.
bool ReadyTemplateIsInteger(const TypeInfo& type) {
    return type.Kind == TypeKind::Integer || type.Kind == TypeKind::Enum;
}

} // namespace

// False means that the caller still has to read the value itself, which happens when no value of
// the target's type was kept. The match on the type is also what makes the cast below valid, as
// the kept alternative is then of the target's own type.
bool ReadyValues::CopyInto(ValueRef target) const {
    const TypeInfo& type = target.Type();
    const auto kept = std::ranges::find(_kept, &type, &Entry::Type);
    if (kept == _kept.end()) return false;
    if (ReadyTemplateIsInteger(type)) return type.SetInteger(target.Address(), std::get<std::int64_t>(kept->Value));
    std::visit([&]<class T>(const T& value) { *static_cast<T*>(target.Address()) = value; }, kept->Value);
    return true;
}

// At most one value is kept per type, and the first one stays. A type that is neither an integer,
// an enum nor one of the alternatives of Kept is skipped without notice, so CopyInto later returns
// false for it. The fold stops at its first match, because each push is followed by true.
void ReadyValues::Keep(ValueRef source) {
    const TypeInfo& type = source.Type();
    if (std::ranges::find(_kept, &type, &Entry::Type) != _kept.end()) return;
    if (ReadyTemplateIsInteger(type)) {
        // Alternative 1 has to be the std::int64_t that CopyInto asks for. The entry still carries
        // the exact type, so two enums with equal numbers are not mixed up.
        _kept.push_back({&type, Kept(std::in_place_index<1>, type.GetInteger(source.Address()))});
        return;
    }
    // The first alternative of the very type; an integer of the same width as std::int64_t is an integer above.
    [&]<std::size_t... Index>(std::index_sequence<Index...>) {
        ((ReadyTemplateIs<std::variant_alternative_t<Index, Kept>>(type) &&
          (_kept.push_back(
               {&type, Kept(std::in_place_index<Index>,
                            *static_cast<const std::variant_alternative_t<Index, Kept>*>(source.Address()))}),
           true)) ||
         ...);
    }(std::make_index_sequence<std::variant_size_v<Kept>>());
}

const ReadyElement& ReadyTemplate::Of(const TemplateElement& element) {
    const auto known = _elements.find(&element);
    if (known != _elements.end()) return known->second;
    return _elements.emplace(&element, Prepare(element)).first->second;
}

void ReadyTemplate::NoteComponents(const TemplateElement& element, std::size_t count) {
    // Of must have been called for this element, or at throws. The largest count wins: after 3, a
    // 2 changes nothing.
    ReadyElement& ready = _elements.at(&element);
    ready.Components = std::max(ready.Components, count);
}

ReadyElement ReadyTemplate::Prepare(const TemplateElement& element) const {
    ReadyElement ready{
        .Name = element.Find("name"), .Active = element.Find("active"), .Primary = _components.Find(element.Tag)};
    for (const TemplateElement& child : element.Children) {
        // The list runs parallel to element.Children. For the children Label, Button and Label it
        // gets three entries, and ObjectChildren becomes 2, since a Button joins the object around
        // it.
        ready.Children.push_back({_components.MakesObject(child.Tag), _components.Find(child.Tag)});
        ready.ObjectChildren += ready.Children.back().MakesObject ? 1 : 0;
    }
    for (const TemplateAttribute& attribute : element.Attributes) {
        if (attribute.Name == "with") {
            ReadyElement::Named& named = ready.NamedComponents.emplace_back(&attribute);
            // A list such as "Button, Mask" gives two types in that order. An unknown tag leaves a
            // null pointer in its place.
            for (const std::string& tag : SplitTrimmed(attribute.Text, ','))
                named.Types.push_back(_components.Find(tag));
        } else if (const std::size_t dot = attribute.Name.find('.'); dot != std::string::npos) {
            // The part before the dot is the tag, so "Image.color" looks up Image.
            ready.NamedComponents.push_back({&attribute, {_components.Find(attribute.Name.substr(0, dot))}});
        }
    }
    return ready;
}

const ReadyTarget& ReadyTemplate::TargetOn(ReadyAttribute& ready, Component& component, std::string_view name) const {
    const std::type_info& id = typeid(component);
    const auto known = std::ranges::find(ready.Targets, &id, &ReadyTarget::Class);
    if (known != ready.Targets.end()) return *known;

    ReadyTarget target{.Class = &id};
    const ComponentType* type = _components.FindFor(component);
    // Without a type this is an empty iterator that must not be compared, so the test below checks
    // the type first.
    const auto setter = type ? type->Attributes.find(name) : decltype(type->Attributes)::const_iterator();
    // The order sets the precedence: enabled comes first, then a registered setter, then a
    // writable field, which is how a setter can replace a field. A name that matches none is
    // remembered too, with How left as it was.
    if (name == "enabled") {
        target.How = ReadyTarget::Kind::Enabled;
    } else if (type && setter != type->Attributes.end()) {
        target.How = ReadyTarget::Kind::Setter;
        // This points into the registry, whose map entries stay where they are.
        target.Setter = &setter->second;
    } else if (const Member field = FindMember(component, name); field && field.CanWrite()) {
        target.How = ReadyTarget::Kind::Field;
        target.Field = &field.Info();
        target.IsOnWhole = ValueRef::Of(component).Resolve().Address() != static_cast<void*>(&component);
    }
    return ready.Targets.emplace_back(target);
}

const ReadyNames* ReadyTemplate::NamesBelow(const TemplateElement& root) const {
    const auto known = _names.find(&root);
    return known == _names.end() ? nullptr : &known->second;
}

const ReadyNames& ReadyTemplate::NoteNames(const TemplateElement& root,
                                           const std::vector<const TemplateElement*>& objects) {
    ReadyNames names;
    // The index is the object's position in the list, so whoever uses it must list the objects in
    // the same order. If objects 0 and 2 are both called Icon, that name gets two entries, 0 and
    // then 2.
    for (std::size_t index = 0; index < objects.size(); ++index)
        for (const TemplateAttribute& attribute : objects[index]->Attributes)
            if (attribute.Name == "name") names[attribute.Text].emplace_back(attribute.Origin, index);
    return _names.insert_or_assign(&root, std::move(names)).first->second;
}

std::optional<ReadyTemplate::Ahead> ReadyTemplate::TakeAhead(const TemplateElement& root, std::string_view layer) {
    const auto kept = _ahead.find(&root);
    if (kept == _ahead.end()) return std::nullopt;
    std::deque<Ahead>& copies = kept->second.Copies;
    while (!copies.empty() && !copies.front().Copy) copies.pop_front();
    // The loop above has dropped dead copies from the front, so the first one left can be asked
    // for its layer. Just that one is tried: if its layer differs, the miss is counted and the
    // caller gets nothing, even when a later copy would fit.
    if (copies.empty() || copies.front().Copy->Layer() != layer) {
        ++kept->second.BuiltPast;
        return std::nullopt;
    }
    // The copy must be moved out first, as pop_front destroys the entry.
    Ahead ahead = std::move(copies.front());
    copies.pop_front();
    return ahead;
}

std::size_t ReadyTemplate::CountAhead(const TemplateElement& root) const {
    const auto kept = _ahead.find(&root);
    // Dead copies may still lie behind a living one, so the length of the queue would be too high.
    return kept == _ahead.end() ? 0 : std::size_t(std::ranges::count_if(kept->second.Copies, [](const Ahead& ahead) {
        return bool(ahead.Copy);
    }));
}

std::size_t ReadyTemplate::CountBuiltPastAhead(const TemplateElement& root) const {
    const auto kept = _ahead.find(&root);
    return kept == _ahead.end() ? 0 : kept->second.BuiltPast;
}

} // namespace vallowyn
