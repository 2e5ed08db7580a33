/*
 * Turns the text and child elements of a template into typed values. ReadElement picks a way by
 * the target's type and recurses through lists, maps and records until ReadText is left with one
 * attribute. ReadText copies a value kept from an earlier read if it can, and otherwise parses,
 * with ReadSpecial as the callback for engine types, names, references and events. References go
 * through Resolve, which finds objects by their place in _nodes, so the whole tree has to exist
 * before they are read.
 */
#include "engine/templates/TemplateBuilder.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/text/Strings.h"
#include "engine/Engine.h"
#include "engine/templates/ValueForms.h"

namespace vallowyn {
namespace {

template <class T>
bool Is(ValueRef target) {
    return &target.Type() == &TypeOf<T>();
}

// Stores what `read` gives, if the target is of that type.
template <class Reader>
bool ReadIfSame(ValueRef target, Reader read) {
    using T = decltype(read());
    // The reader runs only on a match, so a chain of these looks nothing up, and throws nothing,
    // for types that the target is not.
    if (Is<T>(target)) *static_cast<T*>(target.Address()) = read();
    return Is<T>(target);
}

// Templates write names in camel case, whatever the enum does.
bool ReadEnum(ValueRef target, std::string_view text) {
    if (target.Type().Kind != TypeKind::Enum) return false;
    for (const EnumTable::Entry& entry : target.Type().Names().Entries())
        if (EqualsIgnoreCase(entry.Name, text)) return target.Type().SetInteger(target.Address(), entry.Value);
    return false;
}

// "Panel.Tween.Play(fast)" in its parts. Only the method is always there.
struct CallText {
    // The argument is cut off first, so a dot inside it does not part the name. For the text
    // above, '(' is at 16 and the size is 22, so 4 characters from 17 give "fast"; the last dot,
    // at 11, then leaves "Panel.Tween" and "Play". "Play()" gives an empty argument, not a missing
    // one.
    explicit CallText(std::string_view text) {
        if (const std::size_t open = text.find('('); open != text.npos && text.ends_with(')')) {
            Argument = text.substr(open + 1, text.size() - open - 2);
            text = text.substr(0, open);
        }
        const std::size_t dot = text.rfind('.');
        Method = text.substr(dot + 1);
        if (dot != text.npos) Target = text.substr(0, dot);
    }

    std::string Target;
    std::string Method;
    std::optional<std::string> Argument;
};

Component& FindReceiver(const GameObject& object, const ComponentType* type, std::string_view method) {
    // With a type, only the component that FindOn gives is tried; without one, the first component
    // that has such a command receives the call.
    for (const auto& component : object.Components()) {
        if (type && component.get() != type->FindOn(object)) continue;
        if (const Member member = FindMember(*component, method); member && member.IsCommand()) return *component;
    }
    throw ValueError(fmt::format("{} has no command '{}'.", object.Name(), method));
}

} // namespace

// In play a text is read once into each type that it is asked for, and copied from then on.
void TemplateBuilder::ReadText(ValueRef target, const TemplateAttribute& attribute, GameObject& owner) {
    ReadyValues* kept = _purpose == Purpose::Play ? &_ready->Of(attribute).Values : nullptr;
    if (kept && kept->CopyInto(target)) return;
    // The reader holds one pointer, which the call keeps without allocating.
    const std::pair<const TemplateAttribute*, GameObject*> context{&attribute, &owner};
    target.SetFromText(attribute.Text, [this, at = &context](ValueRef part, std::string_view text) {
        return ReadSpecial(part, text, at->first->Origin, *at->second);
    });
    if (kept) kept->Keep(target);
}

bool TemplateBuilder::ReadSpecial(ValueRef target, std::string_view text, int origin, GameObject& owner) {
    ContentCatalog& content = _library.GetEngine().GetContent();
    const Theme& theme = _library.GetTheme();
    const auto picture = [&]() -> PicturePtr {
        if (text.empty()) return nullptr;
        if (_purpose == Purpose::Check && !content.FindPicture(text))
            throw ValueError(fmt::format("There is no picture or skin '{}'.", text));
        return content.GetPicture(text);
    };
    const auto sprite = [&] {
        const Sprite skin = theme.FindSkin(text);
        return skin ? skin : Sprite(picture());
    };
    const auto otherTemplate = [&] {
        const Template found = _library.Find(text);
        if (!found && !text.empty()) throw ValueError(fmt::format("There is no template '{}'.", text));
        // Template is not among the kept types, so this runs in each build and the list is filled
        // even when other values are copied.
        if (found) _namedTemplates.push_back(found);
        return found;
    };

    // A handle that takes a component of any class is told which: "Icon.Image".
    if (Is<Handle<Component>>(target)) {
        // The first dot parts object from tag: "Panel/Icon.Image" resolves "Panel/Icon" and looks
        // for Image on it. Empty text has no dot and throws.
        const std::size_t dot = text.find('.');
        if (dot == text.npos) throw ValueError(fmt::format("'{}' names no component, as 'Icon.Image' does.", text));
        Component* component = TypeOfTag(text.substr(dot + 1)).FindOn(Resolve(text.substr(0, dot), origin, owner));
        if (!component) throw ValueError(fmt::format("There is no component '{}'.", text));
        return ReadIfSame(target, [&] { return Handle<Component>(component); });
    }
    if (const FieldInfo* pointAt = target.Type().Table ? target.Type().Table().Find(PointAtCommand) : nullptr) {
        GameObject* object = text.empty() ? nullptr : &Resolve(text, origin, owner);
        Member(*pointAt, target.Address()).Invoke(ValueRef::Of(object));
        return true;
    }
    // The first form that fits ends the chain. An event is wired only if its payload is listed
    // here, so a new payload type needs its own Wire; a false result tells SetFromText that no
    // form fitted.
    return ReadEnum(target, text) || ReadIfSame(target, picture) || ReadIfSame(target, sprite) ||
           ReadIfSame(target, otherTemplate) || ReadIfSame(target, [&] { return theme.GetColor(text); }) ||
           ReadIfSame(target, [&] { return theme.GetTextStyle(text); }) ||
           ReadIfSame(target, [&] { return theme.GetMaterial(text); }) ||
           ReadIfSame(target, [&] { return ReadVec2(text); }) || ReadIfSame(target, [&] { return ReadVec3(text); }) ||
           ReadIfSame(target, [&] { return ReadInsets(text); }) ||
           ReadIfSame(target, [&] { return ReadLength(text); }) || Wire<>(target, text, origin, owner) ||
           Wire<bool>(target, text, origin, owner) || Wire<int>(target, text, origin, owner) ||
           Wire<float>(target, text, origin, owner) || Wire<char32_t>(target, text, origin, owner) ||
           Wire<std::string>(target, text, origin, owner) || Wire<glm::vec2>(target, text, origin, owner) ||
           Wire<PointerEvent>(target, text, origin, owner);
}

void TemplateBuilder::ReadField(const Member& field, std::string_view owningTag, const TemplateElement& element,
                                GameObject& owner) {
    if (!field || !field.CanWrite()) throw ValueError(fmt::format("{} has no field '{}'.", owningTag, element.Tag));
    field.Write([&](ValueRef value) { ReadElement(value, element, owner); });
}

// An element gives one value. For a list or a map, that is one more entry.
void TemplateBuilder::ReadElement(ValueRef target, const TemplateElement& element, GameObject& owner, bool isKeyed) {
    const TypeInfo& type = target.Type();
    if (Is<Template>(target) && !element.Children.empty()) {
        if (element.Children.size() > 1 || !_library.Components().MakesObject(element.Children.front().Tag))
            throw ValueError(fmt::format("<{}> holds exactly one object.", element.Tag));
        // The pointer shares ownership of the whole tree while pointing at the child, so the outer
        // elements live as long as this template does. Sharing _ready lets its copies reuse what
        // has been worked out.
        const Template inner(&_library, {_source._root, &element.Children.front()}, _source._ready);
        *static_cast<Template*>(target.Address()) = _inlineTemplates.emplace_back(inner);
    } else if (type.AddElement) {
        type.AddElement(target.Address(), [&](ValueRef entry) { ReadElement(entry, element, owner, isKeyed); });
    } else if (type.AddEntry) {
        type.AddEntry(target.Address(), [&](ValueRef key, ValueRef entry) {
            ReadText(key, element.Require("key"), owner);
            // The key has been taken from this same element, so the entry is told to pass over it.
            ReadElement(entry, element, owner, true);
        });
    } else if (type.MakeContent && type.Element->Table) {
        ReadElement({type.MakeContent(target.Address()), *type.Element}, element, owner, isKeyed);
    } else if (type.Table && !type.Table().Find(PointAtCommand)) {
        // Types with the point-at command are kept out of this branch, since ReadSpecial reads
        // them as one reference.
        ReadRecord(target, element, owner, isKeyed);
    } else {
        ReadText(target, element.Require("value"), owner);
    }
}

void TemplateBuilder::ReadRecord(ValueRef target, const TemplateElement& element, GameObject& owner, bool isKeyed) {
    for (const TemplateAttribute& attribute : element.Attributes) {
        if (isKeyed && attribute.Name == "key") continue;
        Attempt(attribute.Where, owner, [&] {
            const Member field = target.Find(attribute.Name);
            if (!field) throw ValueError(fmt::format("{} has no attribute '{}'.", element.Tag, attribute.Name));
            field.Write([&](ValueRef value) { ReadText(value, attribute, owner); });
        });
    }
    for (const TemplateElement& child : element.Children)
        Attempt(child.Where, owner, [&] { ReadField(target.Find(child.Tag), element.Tag, child, owner); });
}

// The first name is one that the same file gave. Those after it are looked for at any depth, in widgets too.
GameObject& TemplateBuilder::Resolve(std::string_view reference, int origin, GameObject& owner) {
    // Done at the first reference in a build. The first copy notes the names, and later ones reuse
    // the indexes, which hold because CreateObjects makes the objects in the same order each time.
    if (!_names) {
        _names = _ready->NamesBelow(_source.Root());
        if (!_names) {
            std::vector<const TemplateElement*> objects;
            for (const Node& node : _nodes) objects.push_back(node.Element);
            _names = &_ready->NoteNames(_source.Root(), objects);
        }
    }
    const std::size_t slash = std::min(reference.find('/'), reference.size());
    const std::string_view first = reference.substr(0, slash);
    GameObject* found = first == "self" ? &owner : nullptr;
    if (const auto named = _names->find(first); named != _names->end()) {
        for (const auto& [nameOrigin, index] : named->second) {
            // A name from another file is passed over. Two from this file throw, though only once
            // a reference uses the name; an object called "self" clashes with the owner in the
            // same way.
            if (nameOrigin != origin) continue;
            if (found) throw ValueError(fmt::format("Several objects are named '{}'.", first));
            found = _nodes[index].Object;
        }
    }
    // Each turn drops a slash and takes one name: "/Icon/Glow" finds Icon, then Glow below it. The
    // loop stops at the first miss.
    for (std::string_view rest = reference.substr(slash); found && !rest.empty();) {
        rest.remove_prefix(1);
        const std::size_t next = std::min(rest.find('/'), rest.size());
        found = found->FindDescendant(rest.substr(0, next));
        rest.remove_prefix(next);
    }
    if (!found) throw ValueError(fmt::format("There is no object '{}'.", reference));
    return *found;
}

// The call is skipped once its receiver is gone.
std::function<void(ValueRef)> TemplateBuilder::ReadCall(std::string_view text, int origin, GameObject& owner,
                                                        const TypeInfo* payload) {
    const CallText call(text);
    // CallText split at the last dot, this splits at the first: "Panel.Tween" is Tween on Panel. A
    // lone "Tween" is taken for an object, so a component on the owner is written "self.Tween".
    const std::size_t dot = call.Target.find('.');
    GameObject& object = call.Target.empty() ? owner : Resolve(call.Target.substr(0, dot), origin, owner);

    if (call.Method == "SetActive") {
        // A written argument wins over the payload. "SetActive(false)" fits any event wired here,
        // while a bare "SetActive" needs one that carries a bool.
        std::optional<bool> fixed;
        if (call.Argument) ValueRef::Of(fixed).SetFromText(*call.Argument);
        if (!fixed && payload != &TypeOf<bool>()) throw ValueError("SetActive needs true or false.");
        return object.Guard([&object, fixed](ValueRef given) { object.SetActive(fixed ? *fixed : *given.As<bool>()); });
    }

    const ComponentType* type = dot == std::string::npos ? nullptr : &TypeOfTag(call.Target.substr(dot + 1));
    Component& receiver = FindReceiver(object, type, call.Method);
    const Member command = FindMember(receiver, call.Method);
    const TypeInfo* parameter = command.Info().Type;
    // A command without a parameter fits whatever the event carries. With a written argument the
    // parameter has to be a string; otherwise it has to be exactly the payload's type, so an int
    // does not go into a float.
    if (parameter && parameter != (call.Argument ? &TypeOf<std::string>() : payload))
        throw ValueError(fmt::format("'{}' takes a {}.", call.Method, parameter->Name()));
    return receiver.Guard([command, argument = call.Argument](ValueRef given) {
        command.Invoke(argument ? ValueRef::Of(*argument) : given);
    });
}

template <class... Payload>
bool TemplateBuilder::Wire(ValueRef target, std::string_view calls, int origin, GameObject& owner) {
    if (!Is<Event<Payload...>>(target)) return false;
    // Stays null for an event without payload, so ReadCall then refuses a command that needs a
    // value, unless the call writes one.
    const TypeInfo* payloadType = nullptr;
    ((payloadType = &TypeOf<Payload>()), ...);
    for (const std::string& text : SplitTrimmed(calls, ',')) {
        const auto handler = [call = ReadCall(text, origin, owner, payloadType)](const Payload&... payload) {
            ValueRef given;
            ((given = ValueRef::Of(payload)), ...);
            call(given);
        };
        static_cast<Event<Payload...>*>(target.Address())->Subscribe(owner, handler);
    }
    return true;
}

} // namespace vallowyn
