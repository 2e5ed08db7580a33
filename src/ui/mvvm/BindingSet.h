#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/reactive/Event.h"
#include "base/reactive/ObservableList.h"
#include "base/reflect/Fields.h"

namespace vallowyn {

struct BindingOptions {
    // The value that is there when the view binds is not passed on; later ones are.
    bool SuppressFirstUpdate = false;
    // An absent value is passed on as an empty one, instead of being skipped.
    bool CanBeNull = false;
    // The path is taken as written, without the master paths above the component.
    bool IgnoresMasterPaths = false;
};

// One tie between a component and the member of a view model that a path names.
struct BindingDeclaration {
    enum class Kind { Value, Trigger, List, Command, WriteBack };

    Kind What;
    std::string Path;
    const TypeInfo* Type = nullptr; // of the value, the list's items or the command's argument
    BindingOptions Options = {};

    // Towards the component. The answer is false for a value that does not convert.
    std::function<bool(ValueRef value)> Receive = {};
    std::function<void(ValueRef list, ListChange change)> ReceiveChange = {};
    // Towards the view model: subscribes to the component's event.
    std::function<void(const Scope& owner, ValueVisitor send)> Listen = {};
    // What stores a value of Type in a member.
    void (*Store)(ValueRef member, ValueRef value) = nullptr;
};

// What a binding component asks of its view model. The running game connects the declarations, and the lint checks
// the very same ones against the field tables.
//
//     void SliderBinding::Bind(BindingSet& set) {
//         set.Value<float>(MaxValuePath, [this](float max) { ... });
//         set.WriteBack(Path, _edited);
//     }
//
// Paths are written as in the template. One that is empty declares nothing, which makes it optional.
class BindingSet {
public:
    using Kind = BindingDeclaration::Kind;

    // Calls the handler with the member's value as a T, now and at every notification. The path of a flag may start
    // with "!", for its opposite.
    template <class T, class Handler>
    void Value(std::string path, Handler handler, BindingOptions options = {}) {
        const bool isNegated = std::is_same_v<T, bool> && path.starts_with('!');
        if (isNegated) path.erase(0, 1);

        auto receive = [=](ValueRef source) {
            std::optional<T> value = source.Resolve() ? source.To<T>() : std::make_optional<T>();
            if constexpr (std::is_same_v<T, bool>) {
                if (value && isNegated) value = !*value;
            }
            if (value) handler(*value);
            return value.has_value();
        };
        Add({Kind::Value, std::move(path), &TypeOf<T>(), options, std::move(receive)});
    }

    // The same, for a method of the component.
    template <class Component, class Parameter>
    void Value(std::string path, std::type_identity_t<Component>* component, void (Component::*method)(Parameter),
               BindingOptions options = {}) {
        using T = std::remove_cvref_t<Parameter>;
        Value<T>(std::move(path), [component, method](const T& value) { (component->*method)(value); }, options);
    }

    // Calls the handler at every notification of a trigger or a property, and never for what is there already.
    void Trigger(std::string path, std::function<void()> handler);

    // Calls the handler after each change of a list of T, and with a reset when the path leads to another list or none.
    template <class T>
    void List(std::string path, std::function<void(ValueRef list, ListChange change)> handler) {
        Add({.What = Kind::List, .Path = std::move(path), .Type = &TypeOf<T>(), .ReceiveChange = std::move(handler)});
    }

    // Runs a command whenever the component raises its event.
    void Command(std::string path, const Event<>& event);

    template <class T>
    void Command(std::string path, const Event<T>& event) {
        Add({.What = Kind::Command, .Path = std::move(path), .Type = &TypeOf<T>(), .Listen = ListenTo(event)});
    }

    // Writes the player's edits to a property. What the component raises while it is being given a value is no edit.
    template <class T>
    void WriteBack(std::string path, const Event<T>& edited) {
        Add({.What = Kind::WriteBack,
             .Path = std::move(path),
             .Type = &TypeOf<T>(),
             .Listen = ListenTo(edited),
             .Store = [](ValueRef member, ValueRef value) { member.Set(*value.As<T>()); }});
    }

    const std::vector<BindingDeclaration>& Declarations() const { return _declarations; }
    std::vector<BindingDeclaration> TakeDeclarations() && { return std::move(_declarations); }

private:
    template <class T>
    static auto ListenTo(const Event<T>& event) {
        return [&event](const Scope& owner, ValueVisitor send) {
            event.Subscribe(owner, [send = std::move(send)](const T& value) { send(ValueRef::Of(value)); });
        };
    }

    void Add(BindingDeclaration declaration);

    std::vector<BindingDeclaration> _declarations;
};

} // namespace vallowyn
